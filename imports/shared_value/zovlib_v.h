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

// The project-properties flag: nonzero while the project-properties editor runs, when the
// specification choosers take their units subfolder from the file-system units name.
void zovlib_v_set_pr_proj_flag(int flag);
int zovlib_v_get_pr_proj_flag();
// The file-system units name ("Metric", "I-P" ...) the project-properties editor chose.
void zovlib_v_set_fss_uom(const char* units);
const char* zovlib_v_get_fss_uom();
// The insulation or steel schedule files chosen for a custom-file command (22018, 22021,
// 22023): file names, one a line.
void zovlib_v_set_selected_insulfiles(int command, const char* files);
const char* zovlib_v_get_selected_insulfiles(int command);
// The project properties the project-properties editor works on, as a slot-list pair owned
// by this library for the life of the program.
void zovlib_v_get_pr_proj_list2(CStrList** names, CStrList** values);
