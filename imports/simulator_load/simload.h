// The simulator-load library: a report in our XML form read into a scenario as its process file
// and the project's simulator streams, and the read paths the controller chooses among.
// Every entry answers nonzero on success; a failed read changes no file and leaves its reason in
// simload_last_fault().
#pragma once

#include "imports/simulator_load/simreport.h"

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <string>

namespace simload {

// Writes the records as the object file of that name (with its folder), replacing it on disk in
// one step; a loaded copy of it takes the records too.
bool WriteProcessFile(const std::string& objectFile, objfile::RecordSet records);

// Reads the report and, only when all of it reads, writes the process file (an object-file name
// in the scenario's working folder) and adds the streams to the scenario's project.
int LoadReportIntoScenario(const char* reportPath, const char* project, const char* scenario, const char* processFile);

// Reads the report and writes only the process file at the given object-file path (a check
// copy, no project touched).
int LoadReportIntoFile(const char* reportPath, const char* processPath);

// The simulator a report names; empty with the fault set when it does not read.
std::string ReportSimulator(const char* reportPath);

} // namespace simload

// "<file>, line <n>: <reason>" of the last refused read; empty after a read that succeeded.
const std::string& simload_last_fault();

// The report loader: reads the report into the process file of the current folder (the
// template file "TQN0000I" and the options are accepted for the callers' form; a preview file,
// when named, is not written).
int wasc_load_data(HWND window, const char* templateFile, const char* reportPath, const char* processFile,
                   const char* option, const char* previewFile);
// The project loader of a "Tarvo Plus" case (the folder ends with the path separator).
int wasc_load_tarvo_sim_proj(int flag, const char* reportPath, const char* folder, const char* processFile, int flag2);
// Copies the process file "<reportBase>.d01" (an object file written by a simulator) as the
// process file of the current folder.
int wasc_copy_data(HWND window, const char* reportBase, const char* processFile);
// The page-break repair of a report: a copy of the report (nothing is repaired in our form).
int fix_rep_do_simsci_pagebreak(const char* reportPath, const char* copyPath);
// Compares the simulator a check file names with the expected type code: 1 when they agree,
// the found code in *foundCode either way (0 when the check file names none).
int CheckSimReport(unsigned userInstance, const char* checkFile, int expectedCode, CString& message, int& count,
                   int& foundCode);
