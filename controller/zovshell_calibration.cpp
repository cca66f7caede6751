// Calibrating the project's indexing: the indexing goes into a workbook the user edits in the
// desktop's spreadsheet program, and the calibrated indices come back into "INDEXING.DAT".
#include "controller/zovshell.h"

#include "controller/zovshell_lifecycle.h"
#include "imports/app_utility/app_utils.h"
#include "imports/hosted_tools/calibration.h"
#include "imports/project_model/projectpaths.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

constexpr const char* kCalibrationWorkbookName = "Calibration.xlsx";
constexpr const char* kCalibratedIndexingName = "INDEXING.DAT";
constexpr const char* kCalibrationAccountsName = "COA.DAT";
constexpr const char* kCalibrationSystemAccounts = "VELMAR.COA";
constexpr const char* kCalibrationOpenFailed = "Failed to Open Calibration Excel File.";
constexpr const char* kCalibrationNotEnded =
    "The spreadsheet program did not end in time or its wait was cancelled: the calibration was not "
    "read back and the indexing specifications were not changed.";

// The project's code of accounts, or the system's when the project has none.
std::string CalibrationAccountsFile(const std::string& folder)
{
    const std::string own = platform::PathJoin(folder, kCalibrationAccountsName);
    if (platform::FileExists(own))
        return own;
    return platform::PathJoin(lifecycle::InstallDir("SystemCacheDir").str(), kCalibrationSystemAccounts);
}

void TellCalibrationNotMade(const std::string& reason)
{
    CString text;
    text.Format("The calibration workbook could not be made: %s.", reason.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
}

void TellCalibrationRefused(const std::string& reason)
{
    CString text;
    text.Format("The calibration workbook could not be read back: %s. The indexing specifications were not "
                "changed.",
                reason.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
}

// Runs the spreadsheet program on the workbook until it ends; false (the user told) when it could
// not start, was cancelled or did not end in time.
bool EditCalibrationWorkbook(const std::string& workbook)
{
    const std::string program = platform::DesktopProgramFor(workbook);
    bool started = false;
    const int ended = program.empty()
                          ? 0
                          : CvlAppUtils::LaunchProcessWait(program.c_str(), {workbook},
                                                           CvlAppUtils::WaitTimeoutSetting(), nullptr, nullptr,
                                                           &started);
    if (!started) {
        AfxMessageBox(kCalibrationOpenFailed, MB_OK | MB_ICONERROR);
        return false;
    }
    if (ended != 1) {
        AfxMessageBox(kCalibrationNotEnded, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

} // namespace

int ZovShell::CalibrateIndexing()
{
    // "ProjectsDir"/project/scenario, empty for names that are no folder names.
    const std::string folder = projmodel::WorkingFolder(GetProjectName().c_str(), m_scenarioName.c_str());
    if (folder.empty())
        return 0;
    const std::string indexing = platform::PathJoin(folder, kCalibratedIndexingName);
    const std::string accounts = CalibrationAccountsFile(folder);
    const std::string workbook = platform::PathJoin(folder, kCalibrationWorkbookName);
    int count = 0;
    std::string error;
    if (!CreateCalibrationExcel(accounts.c_str(), indexing.c_str(), workbook.c_str(), &count, &error)) {
        TellCalibrationNotMade(error);
        return 0;
    }
    // Only a workbook the user finished with is read back; otherwise the indexing stays as it was.
    bool readBack = false;
    if (EditCalibrationWorkbook(workbook)) {
        readBack = CreateCalibrationIndxFile(accounts.c_str(), indexing.c_str(), workbook.c_str(), count, &error) != 0;
        if (!readBack)
            TellCalibrationRefused(error);
    }
    const BOOL deleted = DeleteFile(workbook.c_str());
    return readBack && deleted ? 1 : 0;
}
