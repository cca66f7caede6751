// The whole-project evaluation run: the "Evaluate Project" and "Scan for Errors" commands, the
// driver they share with the automation server, the preparation, the scan and the capital cost
// evaluation through the project model, and the markers that tell later commands a project has
// been evaluated.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/openprojectstate.h"
#include "controller/resultlinks.h"

#include "controller/zovshell_lifecycle.h"
#include "controller/evalfiles.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/error_message/errmsg.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/costing/run.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/atomicfile.h"
#include "platform/doctemplate.h"
#include "platform/durablenames.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "platform/wnd.h"
#include "project/projectfiles.h"
#include "resources/resource_ids.h"

namespace {

constexpr const char* kReportSlot = "Capital Report File";
constexpr const char* kProposedReportName = "CAP_REP";
constexpr int kSpecsType = 4;

struct MessageCounts
{
    int errors = 0;
    int warnings = 0;
    int infos = 0;

    bool Any() const { return errors != 0 || warnings != 0 || infos != 0; }
    bool AnyAboveZero() const { return errors > 0 || warnings > 0 || infos > 0; }
};

// A run is clean when it succeeded without errors and warnings: the engine answers nonzero for
// success, so a zero answer is never clean.
bool IsClean(int result, const MessageCounts& counts)
{
    return result != 0 && counts.errors == 0 && counts.warnings == 0;
}

// The files of a whole-project run, named after the capital report file's name part.
struct RunFiles
{
    CString report;
    CString scan;
    CString messages;
};

RunFiles RunFilesOf(const CString& report)
{
    const CString baseName = CString(platform::BaseNameOf(report));
    return {report, baseName + ".SCN", baseName + ".mg1"};
}

bool Exists(const char* file)
{
    return file && *file && platform::FileExists(file);
}

void Remove(const char* file)
{
    if (file && *file)
        ::DeleteFile(file);
}

DWORD SettingOrOne(const char* value)
{
    DWORD number = 1;
    if (!VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", value, &number))
        return 1;
    return number;
}

bool IsAutomatedMode()
{
    return ErrMsgDll_GetUserMode() == 1;
}

void RepaintMainWindow(HWND window)
{
    if (CWnd* main = CWnd::FromHandle(window))
        main->UpdateWindow();
}

// The result-grid template closes its open documents before a run replaces their data.
void CloseResultDocuments()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (auto* docTemplate = app->GetNextDocTemplate(position);
            docTemplate && docTemplate->GetResourceID() == resources::IDR_SPREADSHEET_TYPE)
            docTemplate->CloseAllDocuments(TRUE);
}

} // namespace

// The local time of the run log and the completion marker.
SYSTEMTIME ZovShell::LocalTime() const
{
    SYSTEMTIME time{};
    m_openProject->localTime(&time);
    return time;
}

CString ZovShell::EvaluationOps::EvaluationReportFile(ZovShell& shell)
{
    // A template may carry the slot with no name in it: the run's files would then be called
    // ".SCN" and ".mg1", so an empty slot is proposed a name like a missing one.
    const CStrList* names = shell.GetProjectInfoNames();
    if (names && names->Find(kReportSlot) >= 0) {
        const CString named = shell.GetProjectInfoValue(kReportSlot);
        if (!named.IsEmpty())
            return named;
    }
    const CString file = shell.GetProjectName() + (shell.IsPipelineProject() ? ".ppp" : ".ccp");
    shell.SetProjectInfoValue(kReportSlot, file.c_str());
    return file;
}

// The "Evaluate Project" command: the options dialog, or the driver at once for the RXT and
// Brindle editions and for projects whose bulks are suppressed.
int ZovShell::DoEvaluateProject()
{
    m_openProject->changeMark.BeforeEvaluation();
    AutoBackup(1);
    const bool directRun = IsEdition(Edition::RXT) || IsEdition(Edition::Brindle) ||
                           CvlZOVLib::IsBulksSuppressed(GetProjectName().c_str(), GetScenarioName().c_str());
    const int result = directRun ? EvaluateProject(0, 0) : EvaluationOps::EvaluateProjectCommand(*this);
    m_openProject->changeMark.AfterEvaluation();
    return result;
}

int ZovShell::EvaluationOps::EvaluateProjectCommand(ZovShell& shell)
{
    // The run, the backup copy and the mapped areas write many files into the working folder:
    // it is flushed once, when they are all in place, instead of after each.
    platform::FolderFlushOnce workingFolderFlush(shell.ProjectFolder(0).str());
    const char* extension =
        CvlZOVLib::IsPipelineProject(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()) ? ".ppp" : ".ccp";
    const CString proposedReport = CString(kProposedReportName) + extension;
    const int reportExists = Exists(proposedReport.c_str()) ? 1 : 0;

    CString selection;
    CString reportName = kProposedReportName;
    int run = 1, showOperatingCosts = 0, showInvestment = 0;
    if (dlgbridge_eval_process(selection, reportName, reportExists, 0, run, showOperatingCosts, showInvestment) <= 0)
        return 0;

    if (run == 1 && selection.IsEmpty())
        shell.SetProjectInfoValue(kReportSlot, (reportName + extension).c_str());
    CloseResultDocuments();
    RepaintMainWindow(shell.m_mainWindow);

    if (run == 1) {
        if (selection.IsEmpty()) {
            shell.FreeEngineProjectIds();
            shell.EvaluateProject(showOperatingCosts, showInvestment);
        }
        _vl_af3_5("proj");
        ffile_obj_file_copy("proj", "projbk");
        MappingOps::SaveMappedAreas(shell, "projmap");
        _vl_af3_2("proj");
        return 1;
    }
    if (reportExists && (showOperatingCosts || showInvestment)) {
        EvaluationOps::ShowResultsIfEvaluated(shell, showOperatingCosts, showInvestment);
        return 1;
    }
    return 0;
}

// The automation server's evaluation: the plain run with neither results view. What the results
// document reads is brought up to date all the same: the report's name in the scenario's project
// information (the run's messages are found by it), and the project's costs in the summary sheet
// (left closed).
// Scans (unless "ScanFirst" is 0) and evaluates the open project without dialogs, writing
// the cost-done marker; 0 only when the project cannot be opened or the scan fails.
int ZovShell::EvaluateProjectDefault()
{
    m_openProject->changeMark.BeforeEvaluation();
    const int evaluated = EvaluateProject(0, 0);
    ProjectOps::SaveObjectFile(*this, platform::PathJoin(ProjectFolder(0).str(), projectfiles::kProjectInfoFile).c_str(),
                   lifecycle::kProjectInfoKind);
    if (evaluated)
        EvaluationOps::UpdateInvestmentSheets(*this, 0, 1);
    m_openProject->changeMark.AfterEvaluation();
    return evaluated;
}

// Scans, evaluates and shows the results; 0 when the project cannot be opened, the scan
// stops the run or the capital cost evaluation failed.
int ZovShell::EvaluateProject(int showOperatingCosts, int showInvestmentAnalysis)
{
    platform::FolderFlushOnce workingFolderFlush(ProjectFolder(0).str());
    const DWORD displayResults = SettingOrOne("DisplayResults");
    const DWORD scanFirst = SettingOrOne("ScanFirst");
    const RunFiles files = RunFilesOf(EvaluationOps::EvaluationReportFile(*this));
    EvaluationOps::PrepareEvaluation(*this, files.report.c_str(), 1);
    const CString& reportFile = files.report;
    const CString& scanFile = files.scan;
    const CString& messagesFile = files.messages;

    CWaitCursor wait;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    ProjectOps::CommitProjectFiles(*this);

    costing::ScannedEvaluation run(project);
    if (scanFirst && !EvaluationOps::ScanBeforeEvaluation(&project, run, scanFile.c_str(), messagesFile.c_str())) {
        ProjectOps::ReloadProjectFiles(*this);
        Remove(scanFile.c_str());
        _vl_ld_33("proj");
        TreeOps::RefreshAllItemAttributes(*this);
        return 0;
    }

    status_write_simple("Evaluating project...");
    const int evaluated = EvaluationOps::EvaluateCapitalCosts(*this, &project, run, reportFile.c_str(), messagesFile.c_str());
    status_write_simple("Capital cost evaluation completed.");
    _vl_ld_31("proj");
    _vl_ld_33("proj");
    TreeOps::RefreshAllItemAttributes(*this);

    const bool reducedEdition = IsEdition(Edition::RXT) || IsEdition(Edition::Brindle);
    if (evaluated) {
        if (!reducedEdition) {
            status_write_simple("Evaluating operating and investment costs...");
            EvaluationOps::WriteCompletionMarker(*this);
            status_write_simple("Operating and investment cost evaluation completed...");
        }
        if (!IsAutomatedMode()) {
            // What the estimator sees after a successful run, by edition, bulks and setting.
            const bool shown = showOperatingCosts || showInvestmentAnalysis;
            const bool plexo = IsEdition(Edition::Plexo) != 0;
            const bool bulksSuppressed =
                CvlZOVLib::IsBulksSuppressed(GetProjectName().c_str(), GetScenarioName().c_str()) != 0;
            const auto showCapitalCostReport = [&] {
                if (GetUseVLEdit32ForCC())
                    EvaluationOps::SelectCapitalCostReport(*this, 1, 1);
                else
                    EvaluationOps::ShowCapitalCostReportPage(*this, reportFile.c_str());
            };
            if (shown && !reducedEdition && !plexo) {
                if (displayResults)
                    EvaluationOps::DisplayResults(*this, showOperatingCosts, showInvestmentAnalysis);
                EvaluationOps::LaunchReporter(*this, "REPORTER_PROJ");
            } else if (!reducedEdition && !bulksSuppressed) {
                EvaluationOps::LaunchReporter(*this, "REPORTER_PROJ");
                if (displayResults)
                    showCapitalCostReport();
            } else if (!EvaluationOps::LaunchReporter(*this, "REPORTER_PROJ")) {
                showCapitalCostReport();
            }
        }
    }

    ProjectOps::ReloadProjectFiles(*this);
    if (CZOVObjTree* tree = GetObjTree()) {
        CIdList ids;
        if (tree->GetTreeVlCompIds(ids)) {
            TreeOps::QueueUpdatedList(*this, &ids);
            FlushTreeChanges();
        }
    }
    status_write_simple("Ready...");
    if (!evaluated) {
        // A failed run leaves no marker: an older one would still call the project evaluated
        // while its report is gone.
        Remove(evalfiles::kCompletionMarker);
        return 0;
    }
    return 1;
}

int ZovShell::EvaluationOps::PrepareEvaluation(ZovShell& shell, const char* reportFile, int wholeProject)
{
    const char* label = "Evaluate Item";
    if (wholeProject) {
        Remove((shell.GetProjectName() + ".mg1").c_str());
        MappingOps::SaveMappedAreas(shell, "projmap");
        if (_vl_af3_2("proj") == OBJF_OK)
            _vl_af3_4("proj");
        Remove("TQN_PRJ.TMP");
        Remove("TQN_ELEC.TMP");
        label = "Evaluate Project";
    }
    EvaluationOps::DeleteReportFile(reportFile);
    dlgbridge_close_errors();
    evalfiles::WriteResourcesLog(evalfiles::kResourcesLog, label);
    return 1;
}

int ZovShell::EvaluationOps::ScanBeforeEvaluation(const CvlProject* project, costing::ScannedEvaluation& run,
                                                  const char* scanFile, const char* messagesFile)
{
    Remove(evalfiles::kSavedScanMessages);
    Remove(scanFile);
    if (!project || !project->IsValid() || !scanFile || !*scanFile || !messagesFile || !*messagesFile)
        return 0;
    status_write_simple("Scanning project...");
    costing::Counts found;
    int result = run.Scan(scanFile, found);
    const MessageCounts counts{found.errors, found.warnings, found.infos};
    status_write_simple("Project scan completed. Processing scan information ...");
    if (counts.Any() && Exists(messagesFile))
        ::CopyFile(messagesFile, evalfiles::kSavedScanMessages, FALSE);
    if (!IsAutomatedMode() && Exists(messagesFile) && !IsClean(result, counts)) {
        if (dlgbridge_show_scan_errors(messagesFile, result == 0 ? 1 : 0) == 0) {
            dlgbridge_show_errors(messagesFile);
            result = 0;
        }
    }
    status_write_simple("Ready...");
    return result;
}

int ZovShell::EvaluationOps::EvaluateCapitalCosts(ZovShell& shell, const CvlProject* project, costing::ScannedEvaluation& run,
                                                  const char* reportFile, const char* messagesFile)
{
    if (!project || !project->IsValid() || !reportFile || !*reportFile || !messagesFile || !*messagesFile)
        return 0;
    costing::Counts found;
    const int result = run.Evaluate(reportFile, found);
    const MessageCounts counts{found.errors, found.warnings, found.infos};
    EvaluationOps::ReadEngineProjectIds(shell);
    if (result) {
        if (!IsAutomatedMode() && (counts.AnyAboveZero() || Exists(evalfiles::kSavedScanMessages))) {
            EvaluationOps::AppendScanErrors(messagesFile);
            dlgbridge_show_errors(messagesFile);
        }
        return 1;
    }
    EvaluationOps::RemoveEngineWorkFiles(reportFile);
    EvaluationOps::DeleteReportFile(reportFile);
    if (!IsAutomatedMode() && Exists(messagesFile) && !IsClean(result, counts)) {
        EvaluationOps::AppendScanErrors(messagesFile);
        dlgbridge_show_errors(messagesFile);
    }
    return 0;
}

int ZovShell::EvaluationOps::AppendScanErrors(const char* messagesFile)
{
    if (!Exists(evalfiles::kSavedScanMessages) || !messagesFile || !*messagesFile)
        return 0;
    std::FILE* file = std::fopen(messagesFile, "a");
    if (!file)
        return 0;
    const std::string banner = evalfiles::ScanErrorsBanner();
    std::fwrite(banner.data(), 1, banner.size(), file);
    std::fclose(file);
    evalfiles::AppendFile(evalfiles::kSavedScanMessages, messagesFile);
    Remove(evalfiles::kSavedScanMessages);
    return 1;
}

void ZovShell::EvaluationOps::RemoveEngineWorkFiles(const char* reportFile)
{
    Remove(reportFile);
    for (const char* file : evalfiles::kEngineWorkFiles)
        Remove(file);
}

int ZovShell::EvaluationOps::ReadEngineProjectIds(ZovShell& shell)
{
    shell.FreeEngineProjectIds();
    return evalfiles::ReadEngineIds(evalfiles::kEngineIdFile, shell.m_results->engineIdNames, shell.m_results->engineIdValues) ? 1 : 0;
}

void ZovShell::EvaluationOps::WriteCompletionMarker(ZovShell& shell)
{
    status_write_simple("Updating Operating Costs and Investment analysis data. Please wait...");
    {
        CWaitCursor wait;
        for (const char* file : {"tqn_eqp.tmp", "tqn_imp.tmp", "tqn_op.tmp", "tqn_fil.tmp"})
            Remove(file);
        platform::WriteFileAtomically(evalfiles::kCompletionMarker, evalfiles::CompletionMarkerText(shell.LocalTime()));
    }
    status_write_simple("Completed updating operating Costs and investment analysis data. Please wait...");
}

int ZovShell::IsProjectEvaluated() const
{
    return IsProjectOpen() && IsInputFileRead() && Exists(evalfiles::kCompletionMarker) &&
                   Exists(evalfiles::kEngineRunFile)
               ? 1
               : 0;
}

void ZovShell::EvaluationOps::DisplayResults(ZovShell& shell, int showOperatingCosts, int showInvestmentAnalysis)
{
    CWaitCursor wait;
    EvaluationOps::UpdateInvestmentSheets(shell, 0, 1);
    if (showOperatingCosts)
        EvaluationOps::ShowOperatingSheets(shell, 0);
    if (showInvestmentAnalysis)
        EvaluationOps::ShowInvestmentSheets(shell, 0);
    if (!shell.ShowsSpreadsheetsInExcel()) {
        EvaluationOps::OpenCommonInfoResults(shell);
        EvaluationOps::InitialUpdateVlsFrame(nullptr, 1);
        EvaluationOps::SetVlsTitles("Results");
        EvaluationOps::ShowVlsTab("Executive Summary");
        RepaintMainWindow(shell.m_mainWindow);
    }
}

void ZovShell::EvaluationOps::ShowResultsIfEvaluated(ZovShell& shell, int showOperatingCosts, int showInvestmentAnalysis)
{
    if (!shell.GetProjectInfoNames())
        return;
    if (!shell.IsInputFileRead()) {
        AfxMessageBox("Project files have not been properly specified");
        return;
    }
    // The project's files are read with its flowsheet (the areas of the project file) when the
    // input file is read, so both the flowsheet-loaded and the input-processed state hold here.
    if (Exists(evalfiles::kCompletionMarker)) {
        ProjectOps::CommitProjectFiles(shell);
        EvaluationOps::DisplayResults(shell, showOperatingCosts, showInvestmentAnalysis);
        ProjectOps::ReloadProjectFiles(shell);
    }
}

// The "Operating costs" (1070) and "Investment Analysis View" (1071) commands.
void ZovShell::ShowOperatingCosts()
{
    EvaluationOps::ShowResultsIfEvaluated(*this, 1, 0);
    status_write_simple("Waiting for user input.");
}

void ZovShell::ShowInvestmentAnalysis()
{
    EvaluationOps::ShowResultsIfEvaluated(*this, 0, 1);
    status_write_simple("Waiting for user input.");
}

int ZovShell::ScanProject()
{
    AutoBackup(1);
    const RunFiles files = RunFilesOf(EvaluationOps::EvaluationReportFile(*this));
    EvaluationOps::PrepareEvaluation(*this, files.report.c_str(), 1);
    const CString& scanFile = files.scan;
    const CString& messagesFile = files.messages;

    CWaitCursor wait;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    ProjectOps::CommitProjectFiles(*this);
    Remove(evalfiles::kSavedScanMessages);
    Remove(scanFile.c_str());

    status_write_simple("Scanning project...");
    MessageCounts counts;
    const int result = project.Scan(scanFile.c_str(), kSpecsType, &counts.errors, &counts.warnings, &counts.infos);
    TreeOps::RefreshAllItemAttributes(*this);
    FlushChanges();
    status_write_simple("Project scan completed. Processing scan information ...");
    if (counts.Any() && Exists(messagesFile.c_str()))
        ::CopyFile(messagesFile.c_str(), evalfiles::kSavedScanMessages, FALSE);
    if (Exists(messagesFile.c_str()) && !IsClean(result, counts))
        dlgbridge_show_errors(messagesFile.c_str());
    if (result) {
        EvaluationOps::LaunchReportViewer(*this, scanFile.c_str(), 1, 0, nullptr);
        status_write_simple("Ready...");
        return 1;
    }
    ProjectOps::ReloadProjectFiles(*this);
    return 0;
}
