// One calibration run over an indexing file: the workbook is made, handed to the desktop's
// spreadsheet program, read back when the user finished with it, and deleted. The project's
// calibration and the library manager's share it.
#include "imports/hosted_tools/calibration.h"

#include "imports/app_utility/app_utils.h"
#include "platform/cstring.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace {

constexpr const char* kCalibrationOpenFailed = "Failed to Open Calibration Excel File.";
constexpr const char* kCalibrationNotEnded =
    "The spreadsheet program did not end in time or its wait was cancelled: the calibration was not "
    "read back and the indexing specifications were not changed.";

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

int CalibrateIndexingFile(const char* accountsFile, const char* indexFile, const char* workbook)
{
    int count = 0;
    std::string error;
    if (!CreateCalibrationExcel(accountsFile, indexFile, workbook, &count, &error)) {
        TellCalibrationNotMade(error);
        return 0;
    }
    // Only a workbook the user finished with is read back; otherwise the indexing stays as it was.
    bool readBack = false;
    if (EditCalibrationWorkbook(workbook)) {
        readBack = CreateCalibrationIndxFile(accountsFile, indexFile, workbook, count, &error) != 0;
        if (!readBack)
            TellCalibrationRefused(error);
    }
    const BOOL deleted = DeleteFile(workbook);
    return readBack && deleted ? 1 : 0;
}
