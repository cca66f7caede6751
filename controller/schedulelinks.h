// The pieces of the scheduling links that stand apart from the controller: the line of the
// schedule settings file and the lookup of the program registered for schedule files.
#pragma once

#include "platform/cstring.h"

#include <array>
#include <string>

class CvlProject;

namespace schedulelinks {

constexpr std::size_t kSettingsFields = 11;
using SettingsFields = std::array<std::string, kSettingsFields>;

// The one line of "sch0000.tmp": the fields right-aligned in their widths, separated by tabs,
// ended by a carriage return and a line feed.
std::string SettingsLine(const SettingsFields& fields);
// The project-management name as the settings file takes it: "DFLT" for an empty one, and "_"
// appended up to four characters.
std::string PrimaveraName(std::string name);
// The fields of the project's schedule set-up specification, with the defaults of missing
// slots; 0 when the project has no such specification.
int ReadSettings(const CvlProject& project, SettingsFields& fields);

// The open command registered for a class under the classes root, its variables expanded; 1 when
// read.
int ReadOpenCommand(const char* className, CString& command);
// The program of an open command: its first word by the platform's command-line rules, without
// blanks around it; empty for an empty command.
std::string ProgramOfCommand(const std::string& command);
// %NAME% replaced by the variable's value; a name that is not set stays as it is.
std::string ExpandVariables(const std::string& text);
// The program registered for schedule files ("xerFile", else ".xer"); 1 when one is registered.
int FindScheduleApplication(std::string& program);

// "schedule.exe" in the install folder on the project's folder: mode 0 "1" (Schedule Only), mode
// 1 "0" (Schedule and Cost Reporting). 1 when it ran.
int RunScheduleModule(int mode, const CvlProject& project);

} // namespace schedulelinks
