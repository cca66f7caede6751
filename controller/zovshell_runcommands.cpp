// The Run menu's commands beside the evaluation: the error messages of the last evaluation, the
// risk analysis workbook, custom tasks and the renumbering of areas and components.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/toolops.h"
#include "controller/treeops.h"
#include "controller/componentlistdocument.h"
#include "controller/diagramdocuments.h"

#include "controller/zovshell_lifecycle.h"
#include "controller/evalfiles.h"
#include "imports/app_utility/app_utils.h"
#include "imports/base_object/genericobject.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/hosted_tools/hostedtools.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/user_task/usertask.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <string>

namespace {

// Each command tests its preconditions first, such as an open project, an evaluation or an
// existing workbook, and then hands the work to a dialog, the reporter or another program, whose
// answer it passes back; 0 means that nothing was done. The risk commands meet in the workbook
// that the registry's quantity setting selects. A custom task goes from its stored text through a
// list of runs, one argument list per selected item, to the launcher that works on the released
// project. Renumbering changes the project first and then brings the tree and the component list
// after it.
constexpr const char* kMessageFileExtension = ".mg1";
constexpr const char* kRiskCaption = "Risk analysys";
constexpr const char* kRiskCreateCaption = "Risk analysys: Create file";
constexpr const char* kRiskMissingText =
    "Risk analysis input file doesn't exist in this project. Please create risk analysis input file.";
constexpr const char* kRenumberCaption = "Re-number";
constexpr const char* kNothingToRenumberText = "No project is open: there is nothing to renumber.";
// A task's stored text may go on after the program: what follows the first newline is the reload
// request.
constexpr char kReloadSeparator = '\n';
constexpr const char* kReloadRequest = "Yes";

// The choice follows the registry setting of the moment, so changing that setting makes the
// commands look at the other workbook.
const char* RiskWorkbook(int quantityBased)
{
    return quantityBased ? "QtyRiskReport.xlsm" : "CostRiskReport.xlsm";
}

void ShowRiskError(HWND owner, const char* text, const char* caption)
{
    MessageBox(owner, text, caption, MB_OK | MB_ICONERROR);
}

// The reason is appended as it stands, so callers pass a full sentence.
CString RiskInputNotCreatedText(const CString& reason)
{
    return "The risk analysis input file was not created. " + reason;
}

} // namespace

// The name follows the evaluation report's base name. Both the menu test and the display ask here,
// so they look at the same file.
CString ZovShell::EvaluationOps::GetMessageFileName(ZovShell& shell)
{
    return CString(platform::BaseNameOf(EvaluationOps::EvaluationReportFile(shell))) + kMessageFileExtension;
}

// Whether a project is open and its message file exists (the "Error Messages" command).
int ZovShell::HasMessageFile()
{
    // The project test comes first and cuts the rest short, so no file name is built without a
    // project.
    return IsProjectOpen() && platform::FileExists(EvaluationOps::GetMessageFileName(*this).str()) ? 1 : 0;
}

int ZovShell::ShowErrorMessages()
{
    // Closed before the file is looked for, so messages of an earlier evaluation do not stay on
    // screen when there is no file now.
    dlgbridge_close_errors();
    const CString file = EvaluationOps::GetMessageFileName(*this);
    if (!platform::FileExists(file.str()))
        return 0;
    return dlgbridge_show_errors(file.c_str());
}

int ZovShell::CreateRiskInput()
{
    // The branches below run from the cheapest test to the launch. Only the last one can set the
    // result, so a refusal in an earlier branch returns 0 after its own message.
    status_write_simple("Creating risk analysis file");
    int created = 0;
    CString reporter;
    if (!IsProjectEvaluated()) {
        ShowRiskError(m_mainWindow, "Project should be evaluated in order to create risk analysis input file.",
                      kRiskCreateCaption);
    } else if (!EvaluationOps::FindReporterProgram(reporter)) {
        // The reporter makes the file; without it the status bar's note would be gone at once
        // under "Ready" and nothing would tell that no file was made.
        ShowRiskError(m_mainWindow, RiskInputNotCreatedText(CvlAppUtils::MissingProgramText(EvaluationOps::ExpectedReporterProgram().c_str())).c_str(),
                      kRiskCreateCaption);
    } else if (!(created = EvaluationOps::LaunchReporter(*this, VLRegIsQtyBased() ? "REPORTER_QTYRISK" : "REPORTER_RISK"))) {
        ShowRiskError(m_mainWindow, RiskInputNotCreatedText("The reporter could not be started.").c_str(),
                      kRiskCreateCaption);
    }
    // Reached from each branch above, so the progress note does not outlast the command.
    status_write_simple("Ready");
    return created;
}

int ZovShell::RunRiskAnalysis()
{
    // Tested before the status bar is written, so the early return has no note to take back.
    if (!RiskReportExists()) {
        ShowRiskError(m_mainWindow, kRiskMissingText, kRiskCaption);
        return 0;
    }
    status_write_simple("Running risk analysis");
    // Read once, so the workbook and the flag handed over with it cannot disagree.
    const int quantityBased = VLRegIsQtyBased();
    const int result = LaunchRiskAnalysis(RiskWorkbook(quantityBased), quantityBased);
    status_write_simple("Ready");
    return result;
}

int ZovShell::OpenRiskInput()
{
    if (!RiskReportExists()) {
        ShowRiskError(m_mainWindow, kRiskMissingText, "Risk analysys: Open file");
        return 0;
    }
    status_write_simple("Opening risk analysis file");
    const int result = OpenRiskAnalysisFile(RiskWorkbook(VLRegIsQtyBased()));
    status_write_simple("Ready");
    return result;
}

int ZovShell::DeleteRiskInput()
{
    // No message here, unlike running or opening: with no workbook there is nothing to delete.
    if (!RiskReportExists())
        return 0;
    status_write_simple("Deleting risk analysis file");
    int deleted = 0;
    if (MessageBox(m_mainWindow, "The risk analysis file (including results) will be deleted. Do you want to continue?",
                   "Risk analysys: Delete file", MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        deleted = DeleteRiskAnalysisFile(RiskWorkbook(VLRegIsQtyBased()));
    status_write_simple("Ready");
    return deleted;
}

namespace {

// The class a task is told for an item: the tree's own, else the model's class of its kind.
int ItemClassOf(const CZOVObjTreeNode& node)
{
    // The first answer that fits wins. A result of 0 means no class can be told, and
    // CustomTaskRuns then leaves the item out of that run's arguments.
    if (node.GetClassId())
        return node.GetClassId();
    if (node.IsVelmarComp())
        return VL_CLASS_COMPONENT;
    if (node.IsArea())
        return VL_CLASS_AREA;
    if (node.IsSimModel())
        return VL_CLASS_BLOCK;
    return 0;
}

} // namespace

// The task dialog and RunCustomTask both take the path from here, so they work on the same file.
std::string ZovShell::CustomTasksFile()
{
    return platform::PathJoin(vlreg::InstallFolder("UserDataDir"), kCustomTasksFile);
}

// The result is never empty: a null or empty list gives one run with project and scenario.
// Otherwise there is one run per id, in list order. Three ids of which the second is not in the
// tree give runs of 4, 2 and 4 arguments.
std::vector<std::vector<std::string>> ZovShell::EvaluationOps::CustomTaskRuns(const ZovShell& shell, const CIdList* ids)
{
    const std::vector<std::string> projectOnly = {shell.GetProjectName().str(), shell.GetScenarioName().str()};
    if (!ids || ids->GetCount() == 0)
        return {projectOnly};
    std::vector<std::vector<std::string>> runs;
    for (int i = 0; i < ids->GetCount(); ++i) {
        const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(ids->GetAt(i)) : nullptr;
        const int classId = node ? ItemClassOf(*node) : 0;
        // Name and class are passed together or not at all, so a program can tell the two forms
        // apart by the number of arguments.
        if (node && *node->Name() && classId != 0)
            runs.push_back({projectOnly[0], projectOnly[1], node->Name(), std::to_string(classId)});
        else
            runs.push_back(projectOnly);
    }
    return runs;
}

int ZovShell::EvaluationOps::RunCustomTask(ZovShell& shell, const char* taskObject, const char* taskSlot, const CIdList* ids)
{
    if (!taskObject || !*taskObject || !taskSlot || !*taskSlot)
        return 0;
    CString value;
    {
        // The inner block ends the task object before the program is launched; only the text read
        // into value goes on.
        CvlGenericObject task(shell.m_userInstance, CustomTasksFile().c_str(), taskObject);
        if (!task.IsValid() || !task.GetValue(taskSlot, value) || value.IsEmpty())
            return 0;
    }
    std::string program = value.str();
    bool reload = false;
    // For the text "calc.exe", a newline and " yes ", the program becomes "calc.exe", and the
    // trimmed, case-blind comparison turns the reload on. Without a newline the whole text is the
    // program and nothing is reloaded.
    if (const std::size_t newline = program.find(kReloadSeparator); newline != std::string::npos) {
        CString request(program.substr(newline + 1));
        request.Trim();
        reload = request.CompareNoCase(kReloadRequest) == 0;
        // Cut after the request was copied, because this drops the tail it was read from.
        program.resize(newline);
    }
    // A text that begins with the newline leaves no program to run.
    if (program.empty())
        return 0;
    return ToolOps::RunOnReleasedProject(shell, program.c_str(), EvaluationOps::CustomTaskRuns(shell, ids), reload);
}

int ZovShell::EvaluationOps::RunCustomTaskOnItem(ZovShell& shell, const char* taskObject, const char* taskSlot, DWORD_PTR id)
{
    if (!taskObject || !*taskObject || !taskSlot || !*taskSlot)
        return 0;
    CIdList ids;
    // An id of 0 leaves the list empty, which CustomTaskRuns answers with the single run for the
    // project.
    if (id)
        ids.AddTail(id);
    return EvaluationOps::RunCustomTask(shell, taskObject, taskSlot, &ids);
}

int ZovShell::ShowCustomTasks()
{
    return InvokeCustomTasksModalDlg(CWnd::FromHandle(m_mainWindow), CustomTasksFile().c_str(), m_userInstance);
}

int ZovShell::RenumberProject(int areas, int components)
{
    // Without a project there is nothing to renumber, and the backup would ask to save nothing.
    if (!IsProjectOpen()) {
        MessageBox(m_mainWindow, kNothingToRenumberText, kRenumberCaption, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CWaitCursor wait;
    // Made before the numbers change, so the backup is taken of the project with its old ones.
    AutoBackup(1);
    const int renumbered = vlRenumberProject(GetProjectName().c_str(), GetScenarioName().c_str(), areas, components);
    // Gathers just the kinds that were asked for. With both flags 0 it stays empty, and the
    // refresh and the flush below are skipped.
    CIdList ids;
    if (areas)
        TreeOps::GetAreaIds(*this, ids);
    if (components)
        GetComponentIds(&ids);
    if (ids.GetCount() > 0)
        TreeOps::RefreshItemAttributes(*this, &ids);
    if (areas || components) {
        // The cast gives null for no document or one of another type; the tree's changes are
        // flushed even then.
        if (auto* document = dynamic_cast<CComponentListDocument*>(m_documents->projectDoc))
            document->SetListChanged(1);
        FlushTreeChanges();
    }
    return renumbered;
}
