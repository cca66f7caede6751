// The report viewer and the reporter program: the viewer's arguments, the capital cost report
// choosers, the reporter's start check, mode and arguments, and the commands that start them.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/installsettings.h"

#include "controller/evalfiles.h"
#include "controller/reportlaunch.h"
#include "imports/app_utility/app_utils.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// Builds the command lines for two external programs, a report viewer and a reporter, and starts
// them. The chooser functions turn a dialog answer into a report path, or into the decision to
// start the reporter instead of the viewer. LaunchReporter works in a fixed order: start check,
// program search, engine run file, user data folder, project, mode, and only then the launch.
// Registry settings and the project's "Capital Report File" value steer the choices; the functions
// here keep no state of their own between calls.
constexpr const char* kViewerProgram = "VLEDIT32.EXE";
constexpr const char* kReporterKey = "Tarvo-VELMAR Reporter";
constexpr const char* kReporterProgram = "velmar-reporter";
constexpr const char* kReporterDataKey = "Reporter 2.0\\InstallDir";
// The report chooser's first choice: the reporter's interactive reports.
constexpr int kInteractiveReports = 1;

// The buffer starts zeroed, so a product name that is not filled in comes back as an empty string.
// The viewer then gets a bare "-A:" and the reporter an empty last argument.
CString ProductName()
{
    char product[256] = {};
    VlRegGetProductName(product, sizeof product);
    return product;
}

// Compares the whole text without regard to case. A null mode matches no name, and a joined mode
// such as "REPORTER_PROJ|REPORTER_AUTORUN" does not match "REPORTER_PROJ".
bool IsMode(const char* mode, const char* name)
{
    return mode && CString(mode).CompareNoCase(name) == 0;
}

// A stored 0 is returned as 0; the fallback stands in only when the read reports failure.
// ChooseReporterMode needs this difference, as "ShowReporter" counts as on unless it is stored as
// 0.
DWORD SettingOr(const char* value, DWORD fallback)
{
    DWORD number = fallback;
    if (!VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", value, &number))
        return fallback;
    return number;
}

// The viewer's program: the file in "SourceDir", else the viewer built beside this program.
std::string ViewerProgram(const CString& sourceDir)
{
    const std::string inSource = platform::PathJoin(sourceDir.str(), kViewerProgram);
    if (!ExistingProgram(inSource).empty())
        return inSource;
    const std::string companion = platform::CompanionProgram("VLEDIT32");
    // When neither file exists the "SourceDir" path is returned, so the message after a failed
    // launch names that place.
    return platform::FileExists(companion) ? companion : inSource;
}

// Where the reporter may be, in the order it is looked for: the path registered for it, the
// reporter's install folder, and beside this program as the other companion programs are.
std::vector<std::string> ReporterProgramPlaces()
{
    std::vector<std::string> places;
    char appPath[260] = {};
    VlRegGetVelmarSubValue(kReporterKey, "AppPath", appPath, sizeof appPath, 0);
    // An empty registered path adds no entry, so the next place found moves to the front of the
    // list, where ExpectedReporterProgram reads it.
    if (*appPath)
        places.emplace_back(appPath);
    // An install folder that is not there (the installed default, when no reporter was
    // installed) is passed over, so that a missing reporter is looked for and named beside us.
    const CString folder(vlreg::InstallFolder("ReporterDir"));
    if (!folder.IsEmpty() && platform::FolderExists(folder.str()))
        places.push_back(platform::PathJoin(folder.str(), kReporterProgram));
    // Added without a check, so the list is never empty; ExpectedReporterProgram calls front() on
    // it and depends on that.
    places.push_back(platform::CompanionProgram(kReporterProgram));
    return places;
}

} // namespace

// The viewer's program and arguments, as LaunchReportViewer starts them.
std::vector<std::string> ZovShell::ReportViewerCommand(const char* file, int readOnly, int secondSwitch,
                                                       const char* title) const
{
    // The first element is the program and the rest are its arguments; LaunchReportViewer splits
    // them by that position. With readOnly and secondSwitch set, no title and a file, the list is
    // program, "-A:" with the product name, "-R", "-L", and the file's path in the project folder.
    std::vector<std::string> command = {ViewerProgram(vlreg::InstallFolder("SourceDir")), "-A:" + ProductName().str()};
    if (readOnly)
        command.push_back("-R");
    if (secondSwitch)
        command.push_back("-L");
    // The title is joined to its switch in one element, so a title with spaces is still a single
    // entry in the list. A null or empty title adds no switch at all.
    if (title && *title)
        command.push_back(std::string("-T") + title);
    if (file && *file) {
        CString folder;
        vlGetProjectDir(GetProjectName().c_str(), GetScenarioName().c_str(), folder);
        command.push_back(platform::PathJoin(folder.str(), file));
    }
    return command;
}

int ZovShell::EvaluationOps::LaunchReportViewer(ZovShell& shell, const char* file, int readOnly, int secondSwitch, const char* title)
{
    std::vector<std::string> command = shell.ReportViewerCommand(file, readOnly, secondSwitch, title);
    const std::string program = command.front();
    // The program was copied out above; with the front element erased, only the arguments are left
    // for the launch.
    command.erase(command.begin());
    const int started = CvlAppUtils::LaunchProcess(program.c_str(), command);
    if (!started)
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return started;
}

// The extension becomes part of the page name: base name CAP with extension ".ccp" gives
// "CAP_ccp.HTM", so a ".ccp" and a ".cci" report of the same name get different pages. Without an
// extension the result is "CAP.HTM". A null or empty path returns 0 and leaves page as it was.
int ZovShell::EvaluationOps::GetReportPageName(const char* reportPath, CString& page)
{
    if (!reportPath || !*reportPath)
        return 0;
    const std::string name = platform::BaseNameOf(reportPath);
    const std::string extension = platform::ExtensionOf(reportPath);
    if (!extension.empty() && extension.front() == '.')
        page.Format("%s_%s.HTM", name.c_str(), extension.substr(1).c_str());
    else
        page.Format("%s.HTM", name.c_str());
    return 1;
}

// A kind of -1 takes the single item report and 1 the report for all items, both without a
// question; other values ask the user. A nonzero noChooser skips the file choice and uses the base
// name stored in the project.
void ZovShell::EvaluationOps::SelectCapitalCostReport(ZovShell& shell, int noChooser, int kind)
{
    const CString baseName = CString(platform::BaseNameOf(shell.GetProjectInfoValue("Capital Report File")));
    int allItems = 1;
    if (kind == -1) {
        allItems = 0;
    } else if (kind != 1) {
        // Preselects the report for all items. A dialog result of 0 or less ends the command;
        // otherwise choice holds the answer, where 0 means the single item report.
        int choice = 1;
        if (dlgbridge_choose_one("Select Capital Cost Report Type", "Evaluation Report for all items (*.ccp)",
                                 "Evaluation Report for a single item (*.cci)", choice) <= 0)
            return;
        allItems = choice;
    }
    // The project type matters only for the report on all items: ".ppp" for a pipeline project,
    // else ".ccp". A single item report is ".cci" in both.
    const char* extension = allItems ? (shell.IsPipelineProject() ? ".ppp" : ".ccp") : ".cci";
    CString chosen = baseName;
    if (noChooser == 0 && !projfile_select_capital_cost_report(extension, chosen))
        return;
    const CString path = CapitalCostReportPath(chosen, extension);
    // A report that has not been written yet opens nothing, and no message is shown.
    if (platform::FileExists(path.str()))
        EvaluationOps::LaunchReportViewer(shell, path.c_str(), 1, 1, nullptr);
}

// Path is set only when 1 is returned. The file itself is not looked for here, so a caller that
// means to open it has to check that it exists.
int ZovShell::EvaluationOps::ChooseCapitalCostReport(ZovShell& shell, CString& path)
{
    int choice = 1;
    if (dlgbridge_choose_one("Select Capital Cost Report Type", "Evaluation Report for all items (*.ccp)",
                             "Evaluation Report for a single item (*.cci)", choice) <= 0)
        return 0;
    const char* extension = choice ? (shell.IsPipelineProject() ? ".ppp" : ".ccp") : ".cci";
    CString chosen = CString(platform::BaseNameOf(shell.GetProjectInfoValue("Capital Report File")));
    if (!projfile_select_capital_cost_report(extension, chosen))
        return 0;
    path = CapitalCostReportPath(chosen, extension);
    return 1;
}

// A result of 1 has two meanings, and the caller must test choice first: for the interactive
// reports path is left untouched, for an evaluation report it names an existing file. A cancelled
// dialog and a missing file both give 0.
int ZovShell::EvaluationOps::ChooseReportToView(ZovShell& shell, int initialChoice, int& choice, CString& path)
{
    choice = initialChoice;
    if (dlgbridge_choose_one("Select Report Type To View", "Interactive Reports (On-Screen, *.pdf, *.doc, *.xls\\*.xlsm)",
                             "Evaluation Reports (*.ccp\\*.ppp)", choice) <= 0)
        return 0;
    if (choice == kInteractiveReports)
        return 1;
    const char* extension = shell.IsPipelineProject() ? ".ppp" : ".ccp";
    CString chosen = CString(platform::BaseNameOf(shell.GetProjectInfoValue("Capital Report File")));
    if (!projfile_select_capital_cost_report(extension, chosen))
        return 0;
    const CString report = CapitalCostReportPath(chosen, extension);
    if (!platform::FileExists(report.str()))
        return 0;
    path = report;
    return 1;
}

int ZovShell::EvaluationOps::OpenReporterManual(ZovShell& shell, int initialChoice)
{
    int choice = initialChoice;
    CString path;
    if (!EvaluationOps::ChooseReportToView(shell, initialChoice, choice, path))
        return 0;
    if (choice == kInteractiveReports)
        return EvaluationOps::LaunchReporter(shell, "REPORTER_MANUAL");
    // The launch shows its own message on failure, so its result is not passed on; the evaluation
    // report branch returns 1 once a report was chosen.
    EvaluationOps::LaunchReportViewer(shell, path.c_str(), 1, 1, nullptr);
    return 1;
}

// Commands 1069 "Capital Costs View", 32853 "Report Editor" and 1037 "Run Program".
int ZovShell::ShowCapitalCosts()
{
    // These two editions go straight to the reporter and never see the report type question.
    if (IsEdition(Edition::RXT) || IsEdition(Edition::Brindle))
        return EvaluationOps::LaunchReporter(*this, "REPORTER_MANUAL");
    return EvaluationOps::OpenReporterManual(*this, kInteractiveReports);
}

int ZovShell::RunReportEditor()
{
    return EvaluationOps::LaunchReportViewer(*this, nullptr, 0, 0, nullptr);
}

int ZovShell::RunTqnVlsProgram()
{
    return exttool_run_tqn_vls();
}

// The three listed modes may start beside a running reporter; other modes, a null one included,
// pass only while the reporter is closed.
int ZovShell::EvaluationOps::CanStartReporter(const ZovShell& shell, const char* mode)
{
    if (IsMode(mode, "REPORTER_RISK") || IsMode(mode, "REPORTER_QTYRISK") || IsMode(mode, "REPORTER_SI"))
        return 1;
    return shell.IsReporterClosed();
}

int ZovShell::EvaluationOps::FindReporterProgram(CString& path)
{
    for (const std::string& place : ReporterProgramPlaces()) {
        // The path handed back is the one ExistingProgram returns for the place, not the place
        // itself; the first place with a result wins.
        const std::string program = ExistingProgram(place);
        if (!program.empty()) {
            path = program.c_str();
            return 1;
        }
    }
    return 0;
}

std::string ZovShell::EvaluationOps::ExpectedReporterProgram()
{
    return ReporterProgramPlaces().front();
}

void ZovShell::EvaluationOps::SetReporterUserDataFolder()
{
    // The folder is on by default: only a stored 0 that can be read stops the write below, while a
    // missing value counts as 1.
    DWORD useUserData = 1;
    if (VlRegGetUserInfoDW(kReporterDataKey, "UseUserDataDir", &useUserData) && useUserData == 0)
        return;
    const std::string customFolder = vlreg::InstallFolder("CustomRepDir");
    if (!customFolder.empty())
        VlRegSetUserInfo(kReporterDataKey, "UserDataDir", customFolder.c_str());
}

// Turns the requested mode into the one passed to the reporter. With ShowReporter and
// AutoRunReports both 1, a manual start gives "REPORTER_PROJ" and other starts that get this far
// give both modes joined by a bar. With 0 and 1 a start that is not manual gives
// "REPORTER_AUTORUN", with 0 and 0 "REPORTER_UPDATE".
CString ZovShell::EvaluationOps::ChooseReporterMode(const char* mode, int startCheckPassed)
{
    if (IsMode(mode, "REPORTER_RISK") || IsMode(mode, "REPORTER_QTYRISK"))
        return mode;
    // Must come before the settings are read: with a reporter already open, a project start
    // becomes an update whatever the settings say.
    if (IsMode(mode, "REPORTER_PROJ") && !startCheckPassed)
        return "REPORTER_UPDATE";
    const DWORD showReporter = SettingOr("ShowReporter", 1);
    const DWORD autoRun = SettingOr("AutoRunReports", 0);
    const bool manual = IsMode(mode, "REPORTER_MANUAL");
    if (!manual && showReporter && autoRun)
        return "REPORTER_PROJ|REPORTER_AUTORUN";
    if (manual || showReporter)
        return "REPORTER_PROJ";
    return autoRun ? "REPORTER_AUTORUN" : "REPORTER_UPDATE";
}

int ZovShell::EvaluationOps::LaunchReporter(ZovShell& shell, const char* mode)
{
    const int startCheckPassed = EvaluationOps::CanStartReporter(shell, mode);
    const bool manual = IsMode(mode, "REPORTER_MANUAL");
    // A failed start check stops only the manual mode. Other modes go on, and ChooseReporterMode
    // receives the failed check.
    if (!startCheckPassed && manual) {
        AfxMessageBox("Only one instance of Reporter may be opened.", MB_OK);
        return 0;
    }
    CString program;
    if (!EvaluationOps::FindReporterProgram(program)) {
        const CString text = "The reporter program was not found.";
        // A manual start answers with a message box; the other modes report on the status bar and
        // in the log, so a missing reporter does not hold them up with a dialog.
        if (manual) {
            AfxMessageBox(CvlAppUtils::MissingProgramText(EvaluationOps::ExpectedReporterProgram().c_str()).c_str(),
                          MB_OK | MB_ICONEXCLAMATION);
        } else {
            status_write_simple(text.c_str());
            shell.m_install->logFile.Write(text.c_str(), 0, __FILE__, "LaunchReporter");
        }
        return 0;
    }
    if (!platform::FileExists(evalfiles::kEngineRunFile))
        return 0;
    // Written before either launch below, so the folder is already in the registry when the
    // reporter starts.
    EvaluationOps::SetReporterUserDataFolder();
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    const CString passed = EvaluationOps::ChooseReporterMode(mode, startCheckPassed);
    // The order is fixed, as most entries carry no switch: project path, mode, two constant words,
    // product name.
    const std::vector<std::string> arguments = {project.Path().str(), passed.str(), "PROJID", "FULL", ProductName().str()};

    char sharedPath[256] = {};
    VlRegGetInfo(HKEY_CURRENT_USER, "Settings", "SharedPath", sharedPath, sizeof sharedPath);
    // Only "On", in upper or lower case, selects the shared path launch; an empty or different
    // value falls through to the plain launch.
    if (CString(sharedPath).CompareNoCase("On") == 0) {
        char componentFolder[10000] = {};
        VlRegGetVelmarSubValue(kReporterKey, "ExportComponentDir", componentFolder, sizeof componentFolder, 0);
        return LaunchReporterWithSharedPath(program.c_str(), arguments, componentFolder);
    }
    return CvlAppUtils::LaunchProcess(program.c_str(), arguments) ? 1 : 0;
}
