// What end-to-end scripts say to the main window: its command steps, the ids of the dialog
// controls and answers they use, the names of the explorer tab and list window they read, and
// the steps of opening and listing a project as a user does.
#pragma once

#include "resources/resource_ids.h"
#include "tests/e2e/program_run.h"

#include <string>

namespace e2e {

// A step that carries out the command of that id, as a menu item or tool-bar button does.
inline Record Command(UINT id)
{
    return {"command", std::to_string(id)};
}

// The project dialog's controls and the answers of boxes and dialogs.
constexpr const char* kProjectField = "1005";
constexpr const char* kScenarioField = "1006";
constexpr const char* kUnitsField = "1007";
constexpr const char* kOk = "1";
constexpr const char* kCancel = "2";
constexpr const char* kYes = "6";
constexpr const char* kNo = "7";

// The dialogs an evaluation shows, and the path field of a file dialog (after its pattern and
// mode).
constexpr const char* kEvaluationOptionsDialog = "5201";
constexpr const char* kScanErrorsDialog = "5202";
constexpr const char* kFilePathField = "1002";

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
        .Step(Command(resources::ID_PROJECT_OPEN));
}

// Run > Evaluate Project as a user gives it: the options taken as offered, the scan's errors
// dialog answered OK.
inline void EvaluateProject(ProgramRun& run)
{
    run.Step({"drive", kEvaluationOptionsDialog})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"dialog", kOk, kScanErrorsDialog})
        .Step(Command(resources::ID_RUN_EVALUATE_PROJECT));
}

// Shows every component of the project in the list: a click on the project view's top item.
inline void ListProject(ProgramRun& run, const std::string& caption)
{
    run.Step({"select", kProjectView, caption + " - Project View"});
}

} // namespace e2e
