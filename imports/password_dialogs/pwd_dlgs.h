// The password dialogs of the password library. Each is modal to the owner window given first
// and works on the caller's 256-byte buffers; 1 OK, 0 Cancel.
#pragma once

#include "platform/wintypes.h"

constexpr int PWD_DLGS_TEXT_SIZE = 256;

int pwd_dlgs_get_password(HWND owner, char* title, char* prompt, char* password);
int pwd_dlgs_change_password(HWND owner, char* userName, char* password);
int pwd_dlgs_set_password(HWND owner, char* password);
// Picks a user of users ("\n"-separated) and asks the password: userNameOut and passwordOut.
int pwd_dlgs_get_user_password(HWND owner, char* userName, char* users, char* userNameOut, char* passwordOut);
int pwd_dlgs_new_user_password(HWND owner, char* userName, char* userNameOut, char* passwordOut);
// Edits the security level (1 user, 2 group, 3 company, 4 everyone) of the project.
int pwd_dlgs_modify_project_security(HWND owner, char* projectName, int* level);
