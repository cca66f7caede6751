// Project security: the security record of a project's object files, its propagation, the
// project-password prompt and change, and the access rule of the security levels.
#pragma once

#include "imports/project_security/securityrecord.h"
#include "platform/cstring.h"

inline constexpr int kProjectPasswordTries = 5;

// Fills record from the file's security record; leaves it untouched when the file cannot be
// opened (0).
int admin_read_security_record(const char* folder, const char* file, security::Record& record);
// Writes the record and the time; 1 when written.
int admin_write_security_record(const char* folder, const char* file, const security::Record& record);
// Copies the record of "projinfo" into "proj", "proc" and "procbk" (when the process file
// exists) and the numbered project file of every import; 1 when every copy was written.
int admin_propagate_project_security(const char* folder);
// The security dialog with the signed-in user: 1 when a level was chosen and written, 0 when
// cancelled.
int admin_edit_project_security(const char* folder, const char* projectName);
// 1 when the file has no project password or the right one was entered within tries (one at
// least); 0 when cancelled or every try was wrong. first and second name what is opened and may
// be null.
int admin_prompt_project_password(const char* folder, const char* file, const char* first, const char* second,
                                  int tries);
// Asks for the present project password (when there is one), then for the new one, and writes it
// into "projinfo": 1 changed, 0 cancelled or refused.
int admin_change_project_password(const char* folder);
int admin_has_project_password(const char* folder, const char* file);
// The password prompt, then the level rule for the signed-in user: 1 allowed, 0 refused. A
// file without a security record is public.
int admin_check_user_access(const char* folder, const char* file, const char* first, const char* second);
// The level rule: 1 allowed, 0 depends on owner or group, -1 refused.
int admin_security_level(const char* level, const char* company, const char* installation);
// 1 for a project of an older release that carries no security record yet.
int admin_is_unsecured_project(const char* project, const char* scenario);
