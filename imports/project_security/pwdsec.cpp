#include "imports/project_security/pwdsec.h"

#include <string>

namespace {
std::string g_user;
std::string g_text2;
std::string g_text3;
int g_loginOn = 0;
}

void pwd_set_vars(const char* user, const char* text2, const char* text3, int loginOn)
{
    g_user = user ? user : "";
    g_text2 = text2 ? text2 : "";
    g_text3 = text3 ? text3 : "";
    g_loginOn = loginOn;
}

const char* pwd_get_user()
{
    return g_user.c_str();
}

int pwd_login_on()
{
    return g_loginOn;
}
