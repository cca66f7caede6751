// Calibrating the project's indexing: the indexing goes into a workbook the user edits in the
// desktop's spreadsheet program, and the calibrated indices come back into "INDEXING.DAT".
#include "controller/zovshell.h"

#include "controller/zovshell_lifecycle.h"
#include "imports/hosted_tools/calibration.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

constexpr const char* kCalibrationWorkbookName = "Calibration.xlsx";
constexpr const char* kCalibratedIndexingName = "INDEXING.DAT";
constexpr const char* kCalibrationAccountsName = "COA.DAT";
constexpr const char* kCalibrationSystemAccounts = "VELMAR.COA";

// The project's code of accounts, or the system's when the project has none.
std::string CalibrationAccountsFile(const std::string& folder)
{
    const std::string own = platform::PathJoin(folder, kCalibrationAccountsName);
    if (platform::FileExists(own))
        return own;
    return platform::PathJoin(vlreg::InstallFolder("SystemCacheDir"), kCalibrationSystemAccounts);
}

} // namespace

int ZovShell::CalibrateIndexing()
{
    // "ProjectsDir"/project/scenario, empty for names that are no folder names.
    const std::string folder = projmodel::WorkingFolder(GetProjectName().c_str(), GetScenarioName().c_str());
    if (folder.empty())
        return 0;
    const std::string indexing = platform::PathJoin(folder, kCalibratedIndexingName);
    const std::string accounts = CalibrationAccountsFile(folder);
    const std::string workbook = platform::PathJoin(folder, kCalibrationWorkbookName);
    return CalibrateIndexingFile(accounts.c_str(), indexing.c_str(), workbook.c_str());
}
