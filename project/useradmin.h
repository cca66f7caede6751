// User administration: the administration files in the install folder "AdminDir", signing in,
// creating a user and changing the signed-in user's password. Passwords are kept only as their
// hashes (imports/project_security/README.md).
#pragma once

#include "platform/cstring.h"

// Signs a user in: 1 signed in (name, an empty password and the installation number given
// back); -1 wrong password (name kept, password emptied); 0 cancelled, refused or user not
// created (all outputs emptied). An unknown name registers itself as a new user; when the
// administration files exist but the user list cannot be read, sign-in is refused.
int admin_login(CString& user, CString& password, CString& installation);
// Adds the user with the password after the user confirmed it: 1 added (installation number
// given back); 0 cancelled, refused (the name is taken) or not written.
int admin_create_user(CString& user, CString& password, CString& installation);
// Makes "admin1" (the path given without extension), "admin.ini" beside it and the copy
// "adminr": 1 made, 0 when "admin.ini" cannot be written.
int admin_create_admin_files(const char* masterPath);
// Changes the signed-in user's password after checking the present one: 1 changed, 0 cancelled
// or refused.
int admin_change_password();
