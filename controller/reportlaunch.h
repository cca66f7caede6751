// Plain functions of the report programs: the capital cost report chooser, the reporter's start
// with an extended search path, and the spreadsheet-integration program.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <vector>

// The names of the report files with the extension (".ccp", ".ppp", ".cci") in the current folder:
// none shows "Capital cost report not found, may need to evaluate item." and answers 0; one is
// given back; of several the user picks one. Answers 1 with the base name (no extension) in name.
int projfile_select_capital_cost_report(const char* extension, CString& name);
// The report file of a base name and extension in the current folder as it is spelled there: the
// chooser matches extensions without regard to case, and the evaluation writes the item report as
// "TEMP.CCI" where the commands ask for ".cci". The joined name when no file matches.
CString CapitalCostReportPath(const CString& baseName, const char* extension);

// The longest search path, with its terminating zero, that the reporter's start accepts.
constexpr std::size_t kSearchPathLimit = 10000;
// The reporter's search path: the current one, ":" and the folder, when the folder is an existing
// absolute one; the current one unchanged otherwise. False when the result would not fit the limit.
bool ExtendedSearchPath(const std::string& current, const std::string& folder, std::string& extended);
// Starts the reporter at normal priority with "PATH" extended by the folder of the reporter's export
// component for the child only; this process's environment is never changed. Answers the process
// id, 0 when nothing was started (no program, no arguments, a path too long, a failed start).
int LaunchReporterWithSharedPath(const char* program, const std::vector<std::string>& arguments,
                                 const char* componentFolder);

// Starts "tqn_vls.exe" in the install folder "SourceDir"; a missing program is reported by
// name and folder. Answers the process id, 0 when it did not start.
int exttool_run_tqn_vls();

// Resolves a program path as the platform starts it: the file itself, or the same name without
// ".exe"; empty when neither exists.
std::string ExistingProgram(const std::string& path);
