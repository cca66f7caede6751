// The reporter's single-item report of one component: the reporter runs in its single-item mode
// on the evaluated project and its HTML page opens in a report window.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"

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

// ProcessReportFiles tests for kCopyAsHtm alone and deletes on every other value, so a new kind
// needs its own branch there before it is used.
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
    // Shorter numbers are padded with blanks on the left and fractions are rounded: 7 gives "   7"
    // and 12.6 gives "  13". Four is a minimum width, so 12345 keeps its five digits.
    text.Format("%4.0f", referenceNumber);
    return text.str();
}

} // namespace

// Returns the reporter's exit code once it has run; 0 also stands for every early return, so 0
// alone does not tell the two apart.
int ZovShell::EvaluationOps::RunReporterSingleItem(ZovShell& shell, double referenceNumber)
{
    EvaluationOps::CanStartReporter(shell, kSingleItemMode);
    CString program;
    if (!EvaluationOps::FindReporterProgram(program)) {
        // The user asked for this report: a missing reporter is named rather than ignored.
        AfxMessageBox(CvlAppUtils::MissingProgramText(EvaluationOps::ExpectedReporterProgram().c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!platform::FileExists(evalfiles::kEngineRunFile))
        return 0;
    EvaluationOps::SetReporterUserDataFolder();
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const std::string path = project.Path().str();
    const std::string output = platform::PathJoin(path, kOutputFolder);
    // Must come before the launch: a page left from an earlier component could otherwise be opened
    // as this one's result.
    shell.DeleteReportFiles(output.c_str(), kSingleItemFiles);
    const std::vector<std::string> arguments = {path, SingleItemReference(referenceNumber), "PROJID", "FULL", ""};
    int exitCode = 0;
    bool started = false;
    CvlAppUtils::LaunchProcessWait(program.c_str(), arguments, CvlAppUtils::WaitTimeoutSetting(), &exitCode, nullptr,
                                   &started);
    // exitCode begins at 0, so only this flag tells a program that never started from one that
    // ended with 0.
    if (!started) {
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    EvaluationOps::CopyReportFilesAsHtm(output.c_str(), kSingleItemOutput);
    EvaluationOps::OpenReportPage(platform::PathJoin(kOutputFolder, kSingleItemPage).c_str());
    return exitCode;
}

int ZovShell::EvaluationOps::CopyReportFilesAsHtm(const char* folder, const char* pattern)
{
    return EvaluationOps::ProcessReportFiles(folder, pattern, kCopyAsHtm);
}

// The second pass lists the folder afresh and retries whatever the first left behind. The result
// is 1 when the first pass found a match, even if a file could not be deleted, and 0 when there
// was none.
int ZovShell::DeleteReportFiles(const char* folder, const char* pattern)
{
    if (!EvaluationOps::ProcessReportFiles(folder, pattern, kDelete))
        return 0;
    EvaluationOps::ProcessReportFiles(folder, pattern, kDeleteAgain);
    return 1;
}

int ZovShell::EvaluationOps::ProcessReportFiles(const char* folder, const char* pattern, int kind)
{
    if (!folder || !pattern)
        return 0;
    // The names are gathered before the loop, so copies written into the same folder are not
    // themselves processed.
    const std::vector<std::string> matches = platform::ListFolder(folder, pattern);
    for (const std::string& name : matches) {
        const std::string source = platform::PathJoin(folder, name);
        if (kind == kCopyAsHtm) {
            const std::string target = platform::WithExtension(source, kHtmExtension);
            // FALSE lets the copy replace an existing target; "SingleItem.html" stays beside its
            // copy "SingleItem.htm".
            CopyFile(source.c_str(), target.c_str(), FALSE);
        } else {
            DeleteFile(source.c_str());
        }
    }
    return matches.empty() ? 0 : 1;
}
