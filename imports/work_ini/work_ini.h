// The product INI file (installed, read-only: "zov.ini" in the installed data folder) and the
// user's work INI file ("zovwork.ini" in the user's settings folder). Values that carry a
// Windows drive ("C:\...") are given without it by the "no drive" readers. The work INI is
// written atomically. A damaged or unreadable file reads as empty; the user is told once per run
// which file it is, what is wrong and where its damaged content was copied ("<file>.damaged").
// The next write starts the file anew, unless no copy could be kept: then it is left as it is.
#pragma once

// Copies the value into buffer (size bytes, cut to fit) with any leading drive removed;
// answers its length, 0 (and the empty text) when the entry is missing.
int zov_ini_get_string_no_drive(const char* section, const char* key, char* buffer, int size);
// Copies the work INI's value into buffer (size bytes, cut to fit); answers its length, 0 (and
// the empty text) when the entry is missing.
int zov_ini_work_get_entry(const char* section, const char* key, char* buffer, int size);
// Writes the entry into the work INI; 1 on success, 0 when the entry would not read back as
// written (see IniFile::Set) or the file could not be written, or is damaged and could not be
// copied aside.
int zov_ini_work_write_string(const char* section, const char* key, const char* value);

// Where the two files are.
const char* zov_ini_product_path();
const char* zov_ini_work_path();
