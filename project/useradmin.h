// User administration: signing in at start-up.
#pragma once

#include "platform/cstring.h"

// Signs a user in: 1 signed in; -1 wrong password (name kept, password emptied); 0 cancelled
// (all outputs emptied). Until the administration files exist, the user of this system session
// is signed in without a password.
int admin_login(CString& user, CString& password, CString& installation);
