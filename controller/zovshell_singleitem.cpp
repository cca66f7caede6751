// The reporter's single-item report of one component: the reporter runs in its single-item mode
// on the evaluated project and its HTML page opens in a report window.
#include "controller/zovshell.h"

#include "controller/zovshell_lifecycle.h"
#include "controller/evalfiles.h"
#include "imports/app_utility/app_utils.h"
#include "imports/project_model/project.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kSingleItemMode = "REPORTER_SI";
constexpr const char* kOutputFolder = "Output/html";
constexpr const char* kSingleItemFiles = "SingleItem*.*";
constexpr const char* kSingleItemOutput = "SingleItem.html";
constexpr const char* kSingleItemPage = "SingleItem.htm";
constexpr const char* kHtmExtension = ".htm";

enum ReportFileKind
{
    kCopyAsHtm = 1,
    kDelete = 2,
    kDeleteAgain = 3,
};

// The reference number as the reporter takes it: four wide, no decimals.
std::string SingleItemReference(double referenceNumber)
{
    CString text;
    text.Format("%4.0f", referenceNumber);
    return text.str();
}

} // namespace

int ZovShell::RunReporterSingleItem(double referenceNumber)
{
    CanStartReporter(kSingleItemMode);
    CString program;
    if (!FindReporterProgram(program)) {
        // The user asked for this report: a missing reporter is named rather than ignored.
        AfxMessageBox(CvlAppUtils::MissingProgramText(ExpectedReporterProgram().c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!platform::FileExists(evalfiles::kEngineRunFile))
        return 0;
    SetReporterUserDataFolder();
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const std::string path = project.Path().str();
    const std::string output = platform::PathJoin(path, kOutputFolder);
    DeleteReportFiles(output.c_str(), kSingleItemFiles);
    const std::vector<std::string> arguments = {path, SingleItemReference(referenceNumber), "PROJID", "FULL", ""};
    int exitCode = 0;
    bool started = false;
    CvlAppUtils::LaunchProcessWait(program.c_str(), arguments, CvlAppUtils::WaitTimeoutSetting(), &exitCode, nullptr,
                                   &started);
    if (!started) {
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CopyReportFilesAsHtm(output.c_str(), kSingleItemOutput);
    OpenReportPage(platform::PathJoin(kOutputFolder, kSingleItemPage).c_str());
    return exitCode;
}

int ZovShell::CopyReportFilesAsHtm(const char* folder, const char* pattern)
{
    return ProcessReportFiles(folder, pattern, kCopyAsHtm);
}

int ZovShell::DeleteReportFiles(const char* folder, const char* pattern)
{
    if (!ProcessReportFiles(folder, pattern, kDelete))
        return 0;
    ProcessReportFiles(folder, pattern, kDeleteAgain);
    return 1;
}

int ZovShell::ProcessReportFiles(const char* folder, const char* pattern, int kind)
{
    if (!folder || !pattern)
        return 0;
    const std::vector<std::string> matches = platform::ListFolder(folder, pattern);
    for (const std::string& name : matches) {
        const std::string source = platform::PathJoin(folder, name);
        if (kind == kCopyAsHtm) {
            const std::string target = platform::WithExtension(source, kHtmExtension);
            CopyFile(source.c_str(), target.c_str(), FALSE);
        } else {
            DeleteFile(source.c_str());
        }
    }
    return matches.empty() ? 0 : 1;
}
