// Installation and working files: the process-wide window and instance handles of the
// plain-function modules (modulehandles.h), the start-up chores of the controller (custom flag, system cache,
// user libraries, new-release check) and the export of a card file for another estimating format.
#pragma once

#include "imports/dialog_bridge/modulehandles.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

// The flag of "custom.dat" in the working folder: 1 and the value of its fifth line
// "Custom Flag=<value>" (blanks removed), or 0 and the empty text.
int sysutil_read_custom_flag(CString& value);
// Copies the product's object files that the per-user system cache lacks; never overwrites.
int sysutil_seed_system_cache();
// Makes each of the user's own libraries (custom pipe specifications, customer external files)
// that does not exist yet, with its units folders, and fills it with the installation's seed
// files; a library the user already has is never touched. Always 1.
int sysutil_seed_user_libraries();
// Notes a release newer than the one this user last ran in the work INI file.
int sysutil_check_fresh_install();
// Exports the block file card as output in the format named by format; answers the export's
// answer.
int sysutil_export_input_file(const char* card, const char* output, const char* format, const char* option);

// Compares two release texts such as "9.0" and "10.0" part by part, numbers by value and other
// parts without regard to case; an empty text is older than any other. <0, 0 or >0.
int sysutil_compare_releases(const char* first, const char* second);
