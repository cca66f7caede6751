// The project security library: the signed-in user's texts, a project's first security record,
// its level and group membership.
#pragma once

#include "platform/cstring.h"

// Keeps the signed-in user, the two further texts (the password is never kept: pass "") and
// whether login is on.
void pwd_set_vars(const char* user, const char* text2, const char* text3, int loginOn);
const char* pwd_get_user();
// The installation number handed over with the signed-in user.
const char* pwd_get_installation();
int pwd_login_on();

// Writes the security record of "projinfo" in the folder: the signed-in user as owner, the
// level, the group "EVERYONE" for the group level (else none), the installation's company name
// and number, and the password as its hash (none when empty). 1 when written.
int pwd_set_security(const char* folder, const char* projectName, const char* level, const char* password);
// Reads the level, owner and group of the folder's "projinfo": 1 read, 0 when it cannot be opened.
int pwd_get_security_level(const char* folder, CString& level, CString& owner, CString& group);
// Gives the folder's object file the record of its "projinfo", when that has one: 1 when
// written, 0 when there was nothing to copy or the write failed.
int pwd_set_proj_file_security(const char* folder, const char* file);
// Nonzero when the user, signed in, belongs to the group: "EVERYONE" holds every signed-in
// user, any other group the members its slot in the group table of "admin1" names (compared
// without regard to case). With login off nobody is a member.
int pwd_is_group_member(const char* group, const char* user);
// A new installation number: random, in decimal.
CString pwd_new_installation_number();
