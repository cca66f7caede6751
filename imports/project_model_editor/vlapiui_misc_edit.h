// The one-value edit of the project-model editor library: picks or types value (128) with the
// choices of list ("\n"-separated, read to its end however long) under title (256). 1 OK, 0 Cancel.
#pragma once

#include "platform/wintypes.h"

constexpr int VLAPIUI_NAME_SIZE = 128;
constexpr int VLAPIUI_TEXT_SIZE = 256;
constexpr int VLAPIUI_LIST_SIZE = 4096;

int vlapiui_misc_edit(HWND owner, char* list, char* value, char* title, int kind, int flag);
