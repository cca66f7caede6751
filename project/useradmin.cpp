#include "project/useradmin.h"

#include "platform/files.h"

int admin_login(CString& user, CString& password, CString& installation)
{
    user = CString(platform::UserName());
    password.Empty();
    installation.Empty();
    return user.IsEmpty() ? 0 : 1;
}
