// The project security library: the signed-in user's texts.
#pragma once

void pwd_set_vars(const char* user, const char* text2, const char* text3, int loginOn);
const char* pwd_get_user();
int pwd_login_on();
