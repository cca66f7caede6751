// The specification file choosers: each lists the candidate files of one kind in its reference
// folder (an install folder by name; some kinds keep a subfolder per system of units) and lets
// the user pick one, taking the current value in and giving the chosen one back; none writes
// the project. Beside them the choosers of the units of measure and the simulator type, the
// completion of the project-properties list, and the units test of a stored project.
//
// A listing chooser answers what its dialog answered: 1 when a file was chosen (value then holds
// it, in the kind's result form), another value otherwise (value unchanged).
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <optional>
#include <string>

// Kinds kept per system of units: the files of the units subfolder. The subfolder is the
// caller's units text while the project-properties flag is clear (empty: the folder itself),
// else the units code ("met", "ip") of the file-system units name; with the flag set and no
// such name the user is told "You must first select the Units of Measure." and the answer is 0.
int projfile_select_standard_basis(const char* prompt, const char* units, CString& value);
int projfile_select_design(const char* prompt, const char* units, CString& value);
int projfile_select_raw_materials(const char* prompt, const char* units, CString& value);
int projfile_select_products(const char* prompt, const char* units, CString& value);
int projfile_select_utilities(const char* prompt, const char* units, CString& value);
int projfile_select_operating_costs(const char* prompt, const char* units, CString& value);
int projfile_select_pipe_specs(const char* prompt, const char* units, CString& value);
int projfile_select_fittings(const char* prompt, const char* units, CString& value);
// Kinds kept in the folder itself.
int projfile_select_reference_file(const char* prompt, CString& value);   // investment analysis
int projfile_select_coa(const char* prompt, CString& value);
int projfile_select_index(const char* prompt, CString& value);
int projfile_select_schedule(const char* prompt, CString& value);
int projfile_select_sizing_selection(const char* prompt, CString& value);
// The custom external files by command number (22004 to 22026); 0 at once for any other. The
// steel (22018), hot (22021) and cold (22023) insulation schedules choose several files: the
// value becomes every chosen name with ".DAT" and a line feed, whatever the dialog answered.
int projfile_select_custom_external(int command, CString& value);

// "I-P" or "METRIC"; 0 when cancelled.
int projfile_select_units(CString& value);
// A simulator name of the list, or "No Simulator"; "Tessary" is offered only when the install
// setting "VELMAR Internal" is "Yes".
void projfile_select_simulator_type(const CStrList& simulatorNames, CString& value, int unused);
// Adds the missing default slots to the shared project-properties list and sets the mapping
// and report options.
void projfile_complete_project_properties(const char* projectName);
// 1 when the stored project's "BaseCase" (loose, or inside its project archive) has the units
// of measure given, without regard to case; 0 otherwise, after telling the user when its
// information cannot be read.
int projfile_read_archive_info(const char* project, const char* units);
// The bytes of a plain file of a stored scenario (its folder): its loose copy, else the one the
// scenario's data archive holds; nothing when neither has it.
std::optional<std::string> projfile_read_stored_file(const char* scenarioFolder, const char* name);
