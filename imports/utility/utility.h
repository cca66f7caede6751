// Plain utilities of the product libraries: folders and the owner of the library's message boxes.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

// Answers 1 when the folder exists and at least `megabytes` megabytes are free on its file
// system, and then sets `megabytes` to the free megabytes (at most INT_MAX). Otherwise answers 0
// and, when showMessage is nonzero, says why in a message box; `megabytes` is left alone.
int dir_chk_free_space(const char* folder, int& megabytes, int showMessage);

// Remembers the current folder / goes back to the one remembered last (one slot); restore
// answers 0 when nothing was remembered or the folder cannot be entered.
int dir_save_path();
int dir_restore_path();
// Copies the files (not the subfolders) of source into target, replacing files of the same name;
// nonzero when every file was copied.
int dir_copy_dir(const char* source, const char* target);
// Deletes the folder with everything below it; nonzero when nothing of it is left.
int dir_delete_tree(const char* folder);
// The base names (no folder, no extension) of the files that match the pattern, a folder and a
// file mask ("<folder>/*.DAT", "<folder>/*.tjq"; the mask's case is ignored), each followed by a
// line feed, in name order: every file, however many. Answers how many; 0 (names empty) for a
// folder that does not exist.
int dir_get_filelist_basename(const char* pattern, CString& names);

// The window that owns the library's message boxes (null: none).
void m_printf_set_hwnd(HWND window);
HWND m_printf_get_hwnd();
// The formatted text in the library's message box (OK, owned by the window set above).
void m_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads the whole text (blanks around it allowed) as a decimal number; 1 with value set, 0
// (value untouched) for an empty text, a text with anything else in it, or a value out of range.
int convert_todouble(const char* text, double& value);
// The number as the engine's input cards write it: at most fifteen significant digits, without
// trailing zeros or a trailing decimal point ("75", "0.125", "1e+20").
CString compiler_float_to_string(double value);
