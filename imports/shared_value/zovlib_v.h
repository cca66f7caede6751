// Values shared with the other product libraries while the program runs.
#pragma once

class CStrList;
class ZovShell;

// The controller record that the libraries call back (null: none).
void zovlib_v_set_zovshell(ZovShell* shell);
ZovShell* zovlib_v_get_zovshell();

// The imported projects of the open project as a slot-list pair: slot = the source name of an
// imported project, value = its import number as decimal text. The pair belongs to this library
// for the life of the program; callers read and change it through the list2_* functions.
void zovlib_v_get_import_files_list2(CStrList** names, CStrList** values);

// The units system of the open project's files ("metric", "I-P" ...), as its units-of-measure
// file names it; empty while no project is loaded.
void zovlib_v_set_file_system_units(const char* units);
const char* zovlib_v_get_file_system_units();
