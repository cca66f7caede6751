// The whole-project evaluation run: the "Evaluate Project" and "Scan for Errors" commands, the
// driver they share with the automation server, the preparation, the scan and the capital cost
// evaluation through the project model, and the markers that tell later commands a project has
// been evaluated.
#include "controller/zovshell.h"
#include "controller/openprojectstate.h"
#include "controller/resultlinks.h"

#include "controller/zovshell_lifecycle.h"
#include "evaluation/evalfiles.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/error_message/errmsg.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/atomicfile.h"
#include "platform/doctemplate.h"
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
    // Differs from Any for negative counts, which Any takes as messages and this does not. The
    // scans test Any; a successful evaluation tests this one.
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

// A null or empty name counts as a missing file, so callers need not check first.
bool Exists(const char* file)
{
    return file && *file && platform::FileExists(file);
}

// The answer of DeleteFile is ignored: a file that is already gone is no error here.
void Remove(const char* file)
{
    if (file && *file)
        ::DeleteFile(file);
}

// A setting that cannot be read counts as 1, so both the scan before the evaluation and the
// display of results are on unless the registry says otherwise.
DWORD SettingOrOne(const char* value)
{
    DWORD number = 1;
    if (!VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", value, &number))
        return 1;
    return number;
}

// In this mode EvaluateProject and its helpers show no messages and start no reporter or results
// view; the evaluation itself is the same.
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
    // GetNextDocTemplate moves the position on by itself, and it runs before the test, so
    // templates of other types are passed over and the loop still ends.
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (auto* docTemplate = app->GetNextDocTemplate(position);
            docTemplate && docTemplate->GetResourceID() == resources::IDR_SPREADSHEET_TYPE)
            docTemplate->CloseAllDocuments(TRUE);
}

} // namespace

SYSTEMTIME ZovShell::LocalTime() const
{
    SYSTEMTIME time{};
    m_openProject->localTime(&time);
    return time;
}

CString ZovShell::EvaluationReportFile()
{
    // A template may carry the slot with no name in it: the run's files would then be called
    // ".SCN" and ".mg1", so an empty slot is proposed a name like a missing one.
    const CStrList* names = GetProjectInfoNames();
    if (names && names->Find(kReportSlot) >= 0) {
        const CString named = GetProjectInfoValue(kReportSlot);
        if (!named.IsEmpty())
            return named;
    }
    const CString file = GetProjectName() + (IsPipelineProject() ? ".ppp" : ".ccp");
    // Storing the proposal makes later calls answer the same name, so the scan and message files
    // derived from it keep their names too.
    SetProjectInfoValue(kReportSlot, file.c_str());
    return file;
}

int ZovShell::DoEvaluateProject()
{
    m_openProject->changeMark.BeforeEvaluation();
    AutoBackup(1);
    // These cases skip the dialog and run at once, with neither results view asked for.
    const bool directRun = IsEdition(Edition::RXT) || IsEdition(Edition::Brindle) ||
                           CvlZOVLib::IsBulksSuppressed(GetProjectName().c_str(), GetScenarioName().c_str());
    const int result = directRun ? EvaluateProject(0, 0) : EvaluateProjectCommand();
    m_openProject->changeMark.AfterEvaluation();
    return result;
}

// Answers 0 when the dialog is not confirmed or there is nothing to show. After a run it answers 1
// even if the evaluation failed, so the answer does not tell success.
int ZovShell::EvaluateProjectCommand()
{
    const char* extension =
        CvlZOVLib::IsPipelineProject(GetProjectName().c_str(), GetScenarioName().c_str()) ? ".ppp" : ".ccp";
    const CString proposedReport = CString(kProposedReportName) + extension;
    // Looks for the default name only, "CAP_REP.ppp" or "CAP_REP.ccp", not for the name held in
    // the project's report slot.
    const int reportExists = Exists(proposedReport.c_str()) ? 1 : 0;

    CString selection;
    CString reportName = kProposedReportName;
    int run = 1, showOperatingCosts = 0, showInvestment = 0;
    // The dialog changes the variables passed to it; the rest of the method acts on what it leaves
    // in them.
    if (dlgbridge_eval_process(selection, reportName, reportExists, 0, run, showOperatingCosts, showInvestment) <= 0)
        return 0;

    // Must come before EvaluateProject, which reads this slot to name the report, scan and message
    // files.
    if (run == 1 && selection.IsEmpty())
        SetProjectInfoValue(kReportSlot, (reportName + extension).c_str());
    CloseResultDocuments();
    RepaintMainWindow(m_mainWindow);

    if (run == 1) {
        if (selection.IsEmpty()) {
            FreeEngineProjectIds();
            EvaluateProject(showOperatingCosts, showInvestment);
        }
        _vl_af3_5("proj");
        // Copied after the run, so projbk holds the object file as the run left it.
        ffile_obj_file_copy("proj", "projbk");
        SaveMappedAreas("projmap");
        _vl_af3_2("proj");
        return 1;
    }
    // Reached when no run was asked for: the results of an earlier evaluation are shown, provided
    // its report was there before the dialog opened.
    if (reportExists && (showOperatingCosts || showInvestment)) {
        ShowResultsIfEvaluated(showOperatingCosts, showInvestment);
        return 1;
    }
    return 0;
}

// The automation server's evaluation: the plain run with neither results view. What the results
// document reads is brought up to date all the same: the report's name in the scenario's project
// information (the run's messages are found by it), and the project's costs in the summary sheet
// (left closed).
int ZovShell::EvaluateProjectDefault()
{
    m_openProject->changeMark.BeforeEvaluation();
    const int evaluated = EvaluateProject(0, 0);
    // The run may have filled the report slot, so the project information is saved after it, and
    // after a failed run as well.
    SaveObjectFile(platform::PathJoin(ProjectFolder(0).str(), projectfiles::kProjectInfoFile).c_str(),
                   lifecycle::kProjectInfoKind);
    if (evaluated)
        UpdateInvestmentSheets(0, 1);
    m_openProject->changeMark.AfterEvaluation();
    return evaluated;
}

int ZovShell::EvaluateProject(int showOperatingCosts, int showInvestmentAnalysis)
{
    const DWORD displayResults = SettingOrOne("DisplayResults");
    const DWORD scanFirst = SettingOrOne("ScanFirst");
    // The names are settled before PrepareEvaluation, which needs the report's name to delete the
    // old report.
    const RunFiles files = RunFilesOf(EvaluationReportFile());
    PrepareEvaluation(files.report.c_str(), 1);
    const CString& reportFile = files.report;
    const CString& scanFile = files.scan;
    const CString& messagesFile = files.messages;

    CWaitCursor wait;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    // ReloadProjectFiles is the counterpart of this commit and is called on both ways out below; a
    // new early return after this line needs it too. The return above comes before the commit and
    // does not.
    CommitProjectFiles();

    // With the setting off the scan is skipped altogether. With it on, a 0 from the scan, whether
    // it failed or the user chose not to go on, ends the run before any costs are evaluated.
    if (scanFirst && !ScanBeforeEvaluation(&project, scanFile.c_str(), messagesFile.c_str())) {
        ReloadProjectFiles();
        Remove(scanFile.c_str());
        _vl_ld_33("proj");
        RefreshAllItemAttributes();
        return 0;
    }

    status_write_simple("Evaluating project...");
    const int evaluated = EvaluateCapitalCosts(&project, reportFile.c_str(), messagesFile.c_str());
    status_write_simple("Capital cost evaluation completed.");
    _vl_ld_31("proj");
    _vl_ld_33("proj");
    RefreshAllItemAttributes();

    // These editions get no completion marker, so a successful run alone does not make
    // IsProjectEvaluated or ShowResultsIfEvaluated treat the project as evaluated.
    const bool reducedEdition = IsEdition(Edition::RXT) || IsEdition(Edition::Brindle);
    if (evaluated) {
        if (!reducedEdition) {
            status_write_simple("Evaluating operating and investment costs...");
            WriteCompletionMarker();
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
                    SelectCapitalCostReport(1, 1);
                else
                    ShowCapitalCostReportPage(reportFile.c_str());
            };
            // The order differs by branch: here the results views open before the reporter, in the
            // next branch the reporter starts first and the capital cost report follows. Plexo
            // never takes this branch, so a request for operating costs there falls through to the
            // ones below.
            if (shown && !reducedEdition && !plexo) {
                if (displayResults)
                    DisplayResults(showOperatingCosts, showInvestmentAnalysis);
                LaunchReporter("REPORTER_PROJ");
            } else if (!reducedEdition && !bulksSuppressed) {
                LaunchReporter("REPORTER_PROJ");
                if (displayResults)
                    showCapitalCostReport();
            } else if (!LaunchReporter("REPORTER_PROJ")) {
                // Reached in the reduced editions, or with bulks suppressed when the branch for
                // the views was not taken. The report is shown only if the reporter did not start,
                // and the DisplayResults setting is not asked.
                showCapitalCostReport();
            }
        }
    }

    ReloadProjectFiles();
    // Done after a failed run as well; the changes are flushed only when the tree could give its
    // component ids.
    if (CZOVObjTree* tree = GetObjTree()) {
        CIdList ids;
        if (tree->GetTreeVlCompIds(ids)) {
            QueueUpdatedList(&ids);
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

// The first block is for whole-project runs only; deleting the old report, closing the error
// window and writing the resources log are done for a single item too. The answer is always 1.
int ZovShell::PrepareEvaluation(const char* reportFile, int wholeProject)
{
    const char* label = "Evaluate Item";
    if (wholeProject) {
        Remove((GetProjectName() + ".mg1").c_str());
        SaveMappedAreas("projmap");
        // The second call depends on the first: it is made only when _vl_af3_2 answers OBJF_OK.
        if (_vl_af3_2("proj") == OBJF_OK)
            _vl_af3_4("proj");
        Remove("TQN_PRJ.TMP");
        Remove("TQN_ELEC.TMP");
        label = "Evaluate Project";
    }
    // The old report goes before the engine runs, so that a run that stops early does not leave it
    // behind looking like a new result.
    DeleteReportFile(reportFile);
    dlgbridge_close_errors();
    evalfiles::WriteResourcesLog(evalfiles::kResourcesLog, label);
    return 1;
}

int ZovShell::ScanBeforeEvaluation(const CvlProject* project, const char* scanFile, const char* messagesFile)
{
    // Removed even before the arguments are checked, because EvaluateCapitalCosts takes the
    // existence of this file as a sign that the present scan had messages.
    Remove(evalfiles::kSavedScanMessages);
    Remove(scanFile);
    if (!project || !project->IsValid() || !scanFile || !*scanFile || !messagesFile || !*messagesFile)
        return 0;
    status_write_simple("Scanning project...");
    MessageCounts counts;
    int result = project->Scan(scanFile, kSpecsType, &counts.errors, &counts.warnings, &counts.infos);
    status_write_simple("Project scan completed. Processing scan information ...");
    // Kept under another name because the evaluation's messages are looked for in the same
    // messages file; AppendScanErrors later adds this copy to them.
    if (counts.Any() && Exists(messagesFile))
        ::CopyFile(messagesFile, evalfiles::kSavedScanMessages, FALSE);
    if (!IsAutomatedMode() && Exists(messagesFile) && !IsClean(result, counts)) {
        // An answer of 0 stops the run even when the scan succeeded with mere warnings. Any other
        // answer leaves the result as it was, so a failed scan stays failed whatever the user
        // chooses. In automated mode the question is not asked and the scan's own result decides.
        if (dlgbridge_show_scan_errors(messagesFile, result == 0 ? 1 : 0) == 0) {
            dlgbridge_show_errors(messagesFile);
            result = 0;
        }
    }
    status_write_simple("Ready...");
    return result;
}

int ZovShell::EvaluateCapitalCosts(const CvlProject* project, const char* reportFile, const char* messagesFile)
{
    if (!project || !project->IsValid() || !reportFile || !*reportFile || !messagesFile || !*messagesFile)
        return 0;
    MessageCounts counts;
    const int result = project->Evaluate(reportFile, kSpecsType, &counts.errors, &counts.warnings, &counts.infos);
    // Read after success and failure alike, and before the failure path removes the engine's work
    // files.
    ReadEngineProjectIds();
    if (result) {
        // Messages saved from the scan open the window even when the evaluation itself had none.
        if (!IsAutomatedMode() && (counts.AnyAboveZero() || Exists(evalfiles::kSavedScanMessages))) {
            AppendScanErrors(messagesFile);
            dlgbridge_show_errors(messagesFile);
        }
        return 1;
    }
    RemoveEngineWorkFiles(reportFile);
    DeleteReportFile(reportFile);
    // The result is 0 here, so IsClean is always false and only the mode and the messages file
    // decide.
    if (!IsAutomatedMode() && Exists(messagesFile) && !IsClean(result, counts)) {
        AppendScanErrors(messagesFile);
        dlgbridge_show_errors(messagesFile);
    }
    return 0;
}

int ZovShell::AppendScanErrors(const char* messagesFile)
{
    if (!Exists(evalfiles::kSavedScanMessages) || !messagesFile || !*messagesFile)
        return 0;
    // Append mode keeps the evaluation's messages and creates the file if there is none, so the
    // scan's messages are shown in that case too.
    std::FILE* file = std::fopen(messagesFile, "a");
    if (!file)
        return 0;
    const std::string banner = evalfiles::ScanErrorsBanner();
    std::fwrite(banner.data(), 1, banner.size(), file);
    // Closed before AppendFile opens the same file by name, so that the banner is written out and
    // stands above the scan's messages.
    std::fclose(file);
    evalfiles::AppendFile(evalfiles::kSavedScanMessages, messagesFile);
    // Removed once it is added, so that a later run does not add the same messages again.
    Remove(evalfiles::kSavedScanMessages);
    return 1;
}

void ZovShell::RemoveEngineWorkFiles(const char* reportFile)
{
    Remove(reportFile);
    for (const char* file : evalfiles::kEngineWorkFiles)
        Remove(file);
}

int ZovShell::ReadEngineProjectIds()
{
    // The ids of the earlier run are dropped first, so they do not pass for current ones when the
    // id file cannot be read.
    FreeEngineProjectIds();
    return evalfiles::ReadEngineIds(evalfiles::kEngineIdFile, m_results->engineIdNames, m_results->engineIdValues) ? 1 : 0;
}

void ZovShell::WriteCompletionMarker()
{
    status_write_simple("Updating Operating Costs and Investment analysis data. Please wait...");
    {
        CWaitCursor wait;
        for (const char* file : {"tqn_eqp.tmp", "tqn_imp.tmp", "tqn_op.tmp", "tqn_fil.tmp"})
            Remove(file);
        // Written atomically, so a reader finds either a whole marker or the former state.
        // IsProjectEvaluated tests only that the file exists, not the text or time in it.
        platform::WriteFileAtomically(evalfiles::kCompletionMarker, evalfiles::CompletionMarkerText(LocalTime()));
    }
    status_write_simple("Completed updating operating Costs and investment analysis data. Please wait...");
}

int ZovShell::IsProjectEvaluated() const
{
    // Both files are needed: the marker shows that an evaluation was completed, and the engine's
    // run file must still be there beside it.
    return IsProjectOpen() && IsInputFileRead() && Exists(evalfiles::kCompletionMarker) &&
                   Exists(evalfiles::kEngineRunFile)
               ? 1
               : 0;
}

void ZovShell::DisplayResults(int showOperatingCosts, int showInvestmentAnalysis)
{
    CWaitCursor wait;
    // The sheets are brought up to date before any of them is opened, so the views below do not
    // show the figures of an earlier run.
    UpdateInvestmentSheets(0, 1);
    if (showOperatingCosts)
        ShowOperatingSheets(0);
    if (showInvestmentAnalysis)
        ShowInvestmentSheets(0);
    // When sheets are shown in Excel, the program's own results frame is not opened and its titles
    // and tab are left alone.
    if (!ShowsSpreadsheetsInExcel()) {
        OpenCommonInfoResults();
        InitialUpdateVlsFrame(nullptr, 1);
        SetVlsTitles("Results");
        ShowVlsTab("Executive Summary");
        RepaintMainWindow(m_mainWindow);
    }
}

void ZovShell::ShowResultsIfEvaluated(int showOperatingCosts, int showInvestmentAnalysis)
{
    // Without project information the command ends silently, as it does further down when there is
    // no completion marker; only an unread input file is reported to the user.
    if (!GetProjectInfoNames())
        return;
    if (!IsInputFileRead()) {
        AfxMessageBox("Project files have not been properly specified");
        return;
    }
    // The project's files are read with its flowsheet (the areas of the project file) when the
    // input file is read, so both the flowsheet-loaded and the input-processed state hold here.
    if (Exists(evalfiles::kCompletionMarker)) {
        // The commit and the reload enclose DisplayResults and belong together, as in
        // EvaluateProject.
        CommitProjectFiles();
        DisplayResults(showOperatingCosts, showInvestmentAnalysis);
        ReloadProjectFiles();
    }
}

void ZovShell::ShowOperatingCosts()
{
    ShowResultsIfEvaluated(1, 0);
    status_write_simple("Waiting for user input.");
}

void ZovShell::ShowInvestmentAnalysis()
{
    ShowResultsIfEvaluated(0, 1);
    status_write_simple("Waiting for user input.");
}

// Scans without evaluating costs. It does not ask whether to go on, as the scan before an
// evaluation does, and it shows its messages whatever the user mode.
int ZovShell::ScanProject()
{
    AutoBackup(1);
    const RunFiles files = RunFilesOf(EvaluationReportFile());
    // The preparation is that of a full evaluation, so a scan also deletes the capital report of
    // an earlier run.
    PrepareEvaluation(files.report.c_str(), 1);
    const CString& scanFile = files.scan;
    const CString& messagesFile = files.messages;

    CWaitCursor wait;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    CommitProjectFiles();
    Remove(evalfiles::kSavedScanMessages);
    Remove(scanFile.c_str());

    status_write_simple("Scanning project...");
    MessageCounts counts;
    const int result = project.Scan(scanFile.c_str(), kSpecsType, &counts.errors, &counts.warnings, &counts.infos);
    RefreshAllItemAttributes();
    FlushChanges();
    status_write_simple("Project scan completed. Processing scan information ...");
    // This copy outlasts the command. When ScanFirst is off, the next evaluation does not clear it
    // but adds it to its own messages.
    if (counts.Any() && Exists(messagesFile.c_str()))
        ::CopyFile(messagesFile.c_str(), evalfiles::kSavedScanMessages, FALSE);
    if (Exists(messagesFile.c_str()) && !IsClean(result, counts))
        dlgbridge_show_errors(messagesFile.c_str());
    // A scan that succeeded opens its report even if it had errors or warnings, which were shown
    // just before.
    if (result) {
        LaunchReportViewer(scanFile.c_str(), 1, 0, nullptr);
        status_write_simple("Ready...");
        return 1;
    }
    ReloadProjectFiles();
    return 0;
}
