// What end-to-end scripts say to the main window: the ids of the commands, dialog controls and
// answers they use, the names of the explorer tab and list window they read, and the steps of
// opening and listing a project as a user does.
#pragma once

#include "tests/e2e/program_run.h"

#include <string>

namespace e2e {

// Command ids of the File and Run menus.
constexpr const char* kNew = "1006";
constexpr const char* kOpen = "1007";
constexpr const char* kClose = "1008";
constexpr const char* kSave = "1012";
constexpr const char* kEvaluateProject = "32952";
constexpr const char* kFirstRecentProject = "57616";
// The project dialog's controls and the answers of boxes and dialogs.
constexpr const char* kProjectField = "1005";
constexpr const char* kScenarioField = "1006";
constexpr const char* kUnitsField = "1007";
constexpr const char* kOk = "1";
constexpr const char* kCancel = "2";
constexpr const char* kNo = "7";

constexpr const char* kProjectView = "Project View";
constexpr const char* kProcessView = "Process View";
constexpr const char* kListWindow = "List";

// The Open dialog worked as a user works it: the project and scenario typed, then OK.
inline void OpenProject(ProgramRun& run, const std::string& project, const std::string& scenario)
{
    run.Step({"drive"})
        .Step({"type", kProjectField, project})
        .Step({"type", kScenarioField, scenario})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"command", kOpen});
}

// Shows every component of the project in the list: a click on the project view's top item.
inline void ListProject(ProgramRun& run, const std::string& caption)
{
    run.Step({"select", kProjectView, caption + " - Project View"});
}

} // namespace e2e
