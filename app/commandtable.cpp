#include "app/commandtable.h"

#include "app/mainfrm.h"
#include "app/velmaronline.h"
#include "controller/zovshell.h"
#include "controller/repasstfile.h"
#include "evaluation/vlsframe.h"
#include "exchange/addsp3dsheetsdlg.h"
#include "imports/list/idlist.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/document.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <array>

using namespace resources;

namespace frame_commands {

namespace {

std::function<void(UINT, const char*)>& Observer()
{
    static std::function<void(UINT, const char*)> observer;
    return observer;
}

// ---- Ticks ----

int ShellFlag(CMainFrame& frame, int (ZovShell::*flag)() const)
{
    ZovShell* shell = frame.GetShell();
    return shell && (shell->*flag)() ? 1 : 0;
}

int ExplorerShown(CMainFrame& frame, UINT)
{
    ZovShell* shell = frame.GetShell();
    return shell && shell->IsProjectOpen() && frame.GetExplorerBar().IsVisible() ? 1 : 0;
}
int PalettesShown(CMainFrame& frame, UINT) { return frame.GetPalettesBar().IsVisible() ? 1 : 0; }
int PropertiesShown(CMainFrame& frame, UINT)
{
    auto* bar = dynamic_cast<CControlBar*>(frame.GetPropertiesWnd());
    return bar && bar->GetSafeHwnd() && bar->IsVisible() ? 1 : 0;
}
int AreaSpreadsheetOpen(CMainFrame& frame, UINT)
{
    ZovShell* shell = frame.GetShell();
    return shell && shell->IsAreaSpreadsheetOpen() ? 1 : 0;
}
int DocumentInSlot(CMainFrame& frame, CDocument* (ZovShell::*slot)() const)
{
    ZovShell* shell = frame.GetShell();
    return shell && (shell->*slot)() ? 1 : 0;
}
int BlockDiagramOpen(CMainFrame& f, UINT) { return DocumentInSlot(f, &ZovShell::GetBlockDiagramDoc); }
int FlowDiagramOpen(CMainFrame& f, UINT) { return DocumentInSlot(f, &ZovShell::GetProcessFlowDiagramDoc); }
int PidDiagramOpen(CMainFrame& f, UINT) { return DocumentInSlot(f, &ZovShell::GetPidDiagramDoc); }
int PlotPlanOpen(CMainFrame& f, UINT) { return DocumentInSlot(f, &ZovShell::GetPlotPlanDoc); }
int SpreadsheetsInExcel(CMainFrame& f, UINT) { return ShellFlag(f, &ZovShell::ShowsSpreadsheetsInExcel); }
int StreamsListOpen(CMainFrame& f, UINT) { return ShellFlag(f, &ZovShell::IsProcessStreamsListOpen); }
int AdditionalData(CMainFrame& f, UINT) { return ShellFlag(f, &ZovShell::GetReportAdditionalData); }
int EditorForCapitalCosts(CMainFrame& f, UINT) { return ShellFlag(f, &ZovShell::UsesEditorForCapitalCosts); }
int PfdVelmarMode(CMainFrame& f, UINT) { return ShellFlag(f, &ZovShell::GetPfdVelmarMode); }

// ---- Operations the frame runs itself ----

ZovShell* Shell(CMainFrame& frame)
{
    return frame.GetShell();
}

void File(CMainFrame& f, UINT id) { f.RunFileCommand(id); }
void Recent(CMainFrame& f, UINT id) { f.OpenRecentProject(static_cast<int>(id - CMainFrame::kFirstRecentFileCommand)); }
void ImportNotice(CMainFrame& f, UINT) { f.ShowImportProcedure(); }
void ToggleExplorer(CMainFrame& f, UINT) { f.ShowWorkspaceBar(!f.GetExplorerBar().IsVisible()); }
void TogglePalettes(CMainFrame& f, UINT) { f.ToggleDockedRightBar(0); }
void ToggleProperties(CMainFrame& f, UINT) { f.ToggleDockedRightBar(1); }
// The specification commands and the tables they edit.
constexpr std::pair<UINT, int> kSpecificationCommands[] = {
    {ID_EDIT_UTILITY_SPECS, 2005},         {ID_EDIT_DESIGN_CRITERIA, 2105},    {ID_EDIT_OPERATING_UNIT_COSTS, 2305},
    {ID_EDIT_CAPITAL_COST_BASIS, 2205},    {ID_EDIT_INVESTMENT_PARAMETERS, 2405}, {ID_EDIT_RAW_MATERIAL_SPECS, 1805},
    {ID_EDIT_PRODUCT_SPECS, 1905},
};
void EditSpecification(CMainFrame& f, UINT id)
{
    ZovShell* shell = Shell(f);
    for (const auto& [command, code] : kSpecificationCommands)
        if (shell && command == id)
            shell->EditSpecByCode(code);
}
void EditStreams(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->EditStreams();
}
void Login(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->DoLogin();
}
void ChangeUserSecurity(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->DoChangeUserSecurity();
}
void SetProjectPassword(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SetProjectPassword();
}
void ChangeProjectPassword(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ChangeProjectPassword();
}
void RemoveProjectPassword(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->RemoveProjectPassword();
}
void Merge(CMainFrame& f, UINT id)
{
    constexpr int kWholeProject = 101;
    constexpr int kChosenAreas = 151;
    if (ZovShell* shell = Shell(f))
        shell->MergeProject(id == ID_MERGE_AREAS ? kChosenAreas : kWholeProject);
}
void NoEffect(CMainFrame&, UINT) {}
void HelpContents(CMainFrame& f, UINT) { f.ShowHelp(0, 1); }
void WhatsNew(CMainFrame& f, UINT) { f.ShowWhatsNew(); }
void Documentation(CMainFrame& f, UINT) { f.RequestDocumentation(); }
void StartPage(CMainFrame& f, UINT) { f.RunStartPageCommand(); }
void Training(CMainFrame& f, UINT) { f.ShowTrainingUnavailable(); }
void VelmarOnline(CMainFrame&, UINT) { OpenVelmarOnline(); }
void EstimatePlan(CMainFrame& f, UINT) { f.OpenEstimatePlan(); }
void PlotPlan(CMainFrame& f, UINT) { f.RunPlotPlanProgram(); }
void Preferences(CMainFrame& f, UINT) { f.OnPreferences(); }
// The evaluation run and its reports.
void EvaluateProject(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->DoEvaluateProject();
}
void LoadSimulatorData(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->LoadSimulatorData(1);
}
void SelectUnitsFile(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SelectUnitsFile();
}
void SelectComponentMap(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SelectComponentMap();
}
void MapItems(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->MapItems();
}
void ScanProject(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ScanProject();
}
void CapitalCostsView(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowCapitalCosts();
}
void OperatingCostsView(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowOperatingCosts();
}
void InvestmentAnalysisView(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowInvestmentAnalysis();
}
void ReportEditor(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->RunReportEditor();
}
void RunTqnVlsProgram(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->RunTqnVlsProgram();
}
void ReportingAssistantInfo(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->OpenReportingAssistantInfo();
}
void ReportingAssistantEntry(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->AddReportingAssistantEntry();
}
void ResultsGrid(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->OpenResultsGrid();
}
void ToggleStreamsList(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->OpenProcessStreamsList(shell->IsProcessStreamsListOpen() ? 0 : 1);
}
void ToggleBlockDiagram(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowBlockDiagram(shell->IsBlockDiagramOpen() ? 0 : 1);
}
void TogglePlotPlan(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowPlotPlan(shell->IsPlotPlanOpen() ? 0 : 1);
}
void SetPlotPlanBaseScale(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SetPlotPlanBaseScale();
}
void RegenerateBlockDiagram(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->RegenerateBlockDiagram();
}
void ToggleProcessFlowDiagram(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowProcessFlowDiagram(shell->IsPfdOpen() ? 0 : 1);
}
void TogglePidDiagram(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ShowPidDiagram(shell->IsPidDiagramOpen() ? 0 : 1);
}
void RegenerateProcessFlowDiagram(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->GeneratePfdPositions();
}
void TogglePfdVelmarMode(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SetPfdVelmarMode(shell->GetPfdVelmarMode() ? 0 : 1);
}
void ToggleTreeBrowser(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SetUseVLEdit32ForCC(!shell->GetUseVLEdit32ForCC());
}
void ToggleSpreadsheetsInExcel(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SetViewSpreadsheetsInExcel(!shell->GetViewSpreadsheetsInExcel());
}
void ExportResultSheets(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ExportResultSheetsToText(1);
}
// A command that runs one controller operation of its own.
template <auto operation>
void ShellOperation(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        (shell->*operation)();
}
void DetailedEstimating(CMainFrame& f, UINT id)
{
    constexpr UINT kDisplayUnitRateReport = ID_RUN_DISPLAY_UNIT_RATE_REPORT;
    if (ZovShell* shell = Shell(f))
        shell->RunDetailedEstimating(id == kDisplayUnitRateReport ? 1 : 0);
}
void ToggleAdditionalData(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->SetReportAdditionalData(shell->GetReportAdditionalData() ? 0 : 1);
}
void Renumber(CMainFrame& f, UINT id)
{
    constexpr UINT kRenumberAreas = ID_RENUMBER_PROJECT_AREAS;
    if (ZovShell* shell = Shell(f))
        shell->RenumberProject(id == kRenumberAreas ? 1 : 0, id == kRenumberAreas ? 0 : 1);
}
// A "Spreadsheet View" command opens its class's window when none of the family is open, and
// otherwise closes its own class's window (Areas, always enabled, toggles that way).
void ClassSpreadsheet(CMainFrame& f, UINT id)
{
    ZovShell* shell = Shell(f);
    const FrameCommand* command = Find(id);
    if (!shell || !command)
        return;
    const int classId = command->spreadsheetClass;
    shell->OpenClassSpreadsheet(classId, shell->IsSpreadsheetViewOpen(classId) ? 0 : 1);
}
// The two export commands and the format each writes.
void ExportProject(CMainFrame& f, UINT id)
{
    constexpr UINT kExportRxt = ID_EXPORT_RXT_FILE;
    if (ZovShell* shell = Shell(f))
        shell->ExportProject(id == kExportRxt ? "RXT" : "VELMAR 2000 (specs)");
}
// The Project Scheduler hands the schedule on without running the module first.
void ProjectScheduler(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->ExportScheduleToPrimavera("", "", 0);
}
void SetStyle(CMainFrame& f, UINT)
{
    CFrameWnd* active = f.GetActiveFrame();
    auto* view = active ? dynamic_cast<CView*>(active->GetActiveViewWnd()) : nullptr;
    SetStyleOfGridDocument(view ? view->GetDocument() : nullptr);
}
// The cost mapper lives in the sibling product's install folder; without that folder there is
// nothing to run.
void PlinthworkLink(CMainFrame& f, UINT)
{
    constexpr int kCostMapperFolderSize = 260;
    char folder[kCostMapperFolderSize] = {};
    if (!VlRegCostMapperPath(folder, kCostMapperFolderSize) || !folder[0]) {
        AfxMessageBox("Unable to get path to Cost Mapper interface. Check if Tarvo Plinthwork is installed.", MB_OK);
        return;
    }
    const std::string program = platform::PathJoin(folder, "x64bin", "WUXCostMapper.exe");
    if (ZovShell* shell = Shell(f))
        shell->RunPidToolAndReload(program.c_str());
}
// The P&ID commands.
void ImportPidDrawing(CMainFrame& f, UINT) { f.OnImportPidDrawing(); }
void MapPidToDvxe(CMainFrame& f, UINT) { f.OnMapPidToDvxe(); }
void InterconnectPipingLines(CMainFrame& f, UINT) { f.OnInterconnectPipingLines(); }
void MapStreamToLines(CMainFrame& f, UINT) { f.OnMapStreamToLines(); }
// The sheets of a 3D-model import are chosen in their dialog and handed to the loader on OK.
void ImportSp3d(CMainFrame& f, UINT)
{
    ZovShell* shell = Shell(f);
    CAddSP3DSpreadSheetsDLG dialog(&f);
    if (shell && dialog.DoModal() == IDOK)
        shell->ImportSp3dSpreadsheets(dialog.m_sheetFolder.c_str(), dialog.m_sheets, dialog.m_pipes, dialog.m_fittings);
}


constexpr std::uint64_t kOpenNotTemplate = kOpen | kNotTemplate;
constexpr std::uint64_t kLoadData = kOpen | kSimulator | kZovEdition | kNotTemplate;
constexpr std::uint64_t kRiskFile = kPlexoEdition | kOpen | kRiskReport;
constexpr std::uint64_t kUnitRate =
    kOpen | kSpreadsheetProgram | kProductPlexo | kNotTemplate | kBulksNotSuppressed;
constexpr std::uint64_t kInsights = kOpen | kPlexoOrZovEdition | kBulksNotSuppressed | kRemoteDatabase;
constexpr std::uint64_t kClassSheet = kOpen | kNoFamilySpreadsheet;

// clang-format off
const FrameCommand kTable[] = {
    // File
    {ID_PROJECT_NEW, ID_PROJECT_NEW, "New...", "ZovShell::NewProject", &File, kCanStart, nullptr, 0},
    {ID_PROJECT_NEW_TEMPLATE, ID_PROJECT_NEW_TEMPLATE, "New Template", "ZovShell::NewProject", &File, kCanStart, nullptr, 0},
    {ID_PROJECT_OPEN, ID_PROJECT_OPEN, "Open...", "ZovShell::OpenProject", &File, kCanStart, nullptr, 0},
    {ID_PROJECT_OPEN_TEMPLATE, ID_PROJECT_OPEN_TEMPLATE, "Open Template", "ZovShell::OpenProject", &File, kCanStart, nullptr, 0},
    {ID_PROJECT_CLOSE, ID_PROJECT_CLOSE, "Close", "CMainFrame::ConfirmAndCloseProject", &File, kOpen, nullptr, 0},
    {ID_PROJECT_SAVE, ID_PROJECT_SAVE, "Save...", "ZovShell::SaveProject", &File, kOpen, nullptr, 0},
    {ID_PROJECT_SAVE_AS, ID_PROJECT_SAVE_AS, "Save As...", "ZovShell::SaveProjectAs", &File, kOpen, nullptr, 0},
    {ID_PROJECT_SAVE_AS_TEMPLATE, ID_PROJECT_SAVE_AS_TEMPLATE, "Save As Template", "ZovShell::SaveProjectAs", &File, kOpen, nullptr, 0},
    {ID_PROJECT_SET_PASSWORD, ID_PROJECT_SET_PASSWORD, "Set Password", "ZovShell::SetProjectPassword", &SetProjectPassword, kOpenNotTemplate | kProductPlexo | kNoPassword, nullptr, 0},
    {ID_PROJECT_CHANGE_PASSWORD, ID_PROJECT_CHANGE_PASSWORD, "Change Password", "ZovShell::ChangeProjectPassword", &ChangeProjectPassword, kOpenNotTemplate | kProductPlexo | kHasPassword, nullptr, 0},
    {ID_PROJECT_REMOVE_PASSWORD, ID_PROJECT_REMOVE_PASSWORD, "Remove Password", "ZovShell::RemoveProjectPassword", &RemoveProjectPassword, kOpenNotTemplate | kProductPlexo | kHasPassword, nullptr, 0},
    {ID_FILE_IMPORT, ID_FILE_IMPORT, "Import", "CMainFrame::ShowImportProcedure", &ImportNotice, kOpenNotTemplate | kProductNotTqn, nullptr, 0},
    {ID_FILE_IMPORT_SP3D, ID_FILE_IMPORT_SP3D, "Import SP 3D", "ZovShell::ImportSp3dSpreadsheets", &ImportSp3d, kOpenNotTemplate | kPlexoEdition, nullptr, 0},
    {ID_FILE_IMPORT_PID_DRAWING, ID_FILE_IMPORT_PID_DRAWING, "Import PID Drawing", "CMainFrame::OnImportPidDrawing", &ImportPidDrawing, kOpenNotTemplate | kPlexoEdition, nullptr, 0},
    {ID_FILE_EXPORT_SPECS, ID_FILE_EXPORT_SPECS, "Export to SPECS File", "ZovShell::ExportProject", &ExportProject, kNotTemplate, nullptr, 0},
    {ID_FILE_SPREADSHEET_IMPORT_EXPORT, ID_FILE_SPREADSHEET_IMPORT_EXPORT, "Spreadsheet Import/Export", "ZovShell::RunSpreadsheetApp", &ShellOperation<&ZovShell::RunSpreadsheetApp>,
     kOpenNotTemplate | kSpreadsheetProgram | kProductPlexo | kNotPipeline, nullptr, 0},
    {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE6, "Recent File", "CMainFrame::OpenRecentProject", &Recent, kAlways, nullptr, 0},
    // Run
    {ID_RUN_LOAD_DATA, ID_RUN_LOAD_DATA, "Load Data", "ZovShell::LoadSimulatorData", &LoadSimulatorData, kLoadData, nullptr, 0},
    {ID_RUN_MAP_ITEMS, ID_RUN_MAP_ITEMS, "Map Items", "ZovShell::MapItems", &MapItems, kLoadData, nullptr, 0},
    {ID_RUN_EVALUATE_PROJECT, ID_RUN_EVALUATE_PROJECT, "Evaluate Project", "ZovShell::DoEvaluateProject", &EvaluateProject, kOpenNotTemplate | kProductNotTqn, nullptr, 0},
    {ID_RUN_SCHEDULE_ONLY, ID_RUN_SCHEDULE_ONLY, "Schedule Only", "ZovShell::DoScheduleOnly", &ShellOperation<&ZovShell::DoScheduleOnly>, kRxtEdition, nullptr, 0},
    {ID_RUN_SCHEDULE_AND_COST_REPORTING, ID_RUN_SCHEDULE_AND_COST_REPORTING, "Schedule and Cost Reporting", "ZovShell::DoScheduleAndCostReporting", &ShellOperation<&ZovShell::DoScheduleAndCostReporting>, kRxtEdition, nullptr, 0},
    {ID_RUN_VIEW_SCHEDULE, ID_RUN_VIEW_SCHEDULE, "View an Existing Schedule", "ZovShell::ViewExistingSchedule", &ShellOperation<&ZovShell::ViewExistingSchedule>, kRxtEdition, nullptr, 0},
    {ID_RISK_CREATE_INPUT_FILE, ID_RISK_CREATE_INPUT_FILE, "Create Input File", "ZovShell::CreateRiskInput", &ShellOperation<&ZovShell::CreateRiskInput>, kPlexoEdition | kOpen, nullptr, 0},
    {ID_RISK_OPEN_INPUT_FILE, ID_RISK_OPEN_INPUT_FILE, "Open Input File", "ZovShell::OpenRiskInput", &ShellOperation<&ZovShell::OpenRiskInput>, kRiskFile, nullptr, 0},
    {ID_RISK_DELETE_INPUT_FILE, ID_RISK_DELETE_INPUT_FILE, "Delete Input File", "ZovShell::DeleteRiskInput", &ShellOperation<&ZovShell::DeleteRiskInput>, kRiskFile, nullptr, 0},
    {ID_RISK_RUN_ANALYSIS, ID_RISK_RUN_ANALYSIS, "Run Analysis", "ZovShell::RunRiskAnalysis", &ShellOperation<&ZovShell::RunRiskAnalysis>, kRiskFile, nullptr, 0},
    {ID_RUN_DECISION_TESSARY, ID_RUN_DECISION_TESSARY, "Decision Tessary", "ZovShell::RunDecisionTessary", &ShellOperation<&ZovShell::RunDecisionTessary>, kOpenNotTemplate | kTessaryEdition, nullptr, 0},
    {ID_RUN_UTILITY_MODEL, ID_RUN_UTILITY_MODEL, "Utility Model", "ZovShell::RunUtilityModel", &ShellOperation<&ZovShell::RunUtilityModel>, kOpenNotTemplate | kTessaryEdition, nullptr, 0},
    {ID_RUN_DISPLAY_UNIT_RATE_REPORT, ID_RUN_DISPLAY_UNIT_RATE_REPORT, "Display Unit Rate Report", "ZovShell::RunDetailedEstimating", &DetailedEstimating, kUnitRate, nullptr, 0},
    {ID_RUN_DETAILED_UNIT_RATE_ESTIMATING, ID_RUN_DETAILED_UNIT_RATE_ESTIMATING, "Detailed Unit Rate Estimating", "ZovShell::RunDetailedEstimating", &DetailedEstimating, kUnitRate, nullptr, 0},
    {ID_RUN_PROJECT_SCHEDULER, ID_RUN_PROJECT_SCHEDULER, "Project Scheduler", "ZovShell::ExportScheduleToPrimavera", &ProjectScheduler, kTqnEdition | kNotPipeline, nullptr, 0},
    {ID_RUN_SCAN_FOR_ERRORS, ID_RUN_SCAN_FOR_ERRORS, "Scan for Errors", "ZovShell::ScanProject", &ScanProject, kOpen | kProductNotTqn, nullptr, 0},
    {ID_RUN_REPORTING_ASSISTANT_ENTRY, ID_RUN_REPORTING_ASSISTANT_ENTRY, "Add Entry for Reporting Assistant", "ZovShell::AddReportingAssistantEntry",
     &ReportingAssistantEntry, kOpen | kReportingAssistant | kZovEdition, nullptr, 0},
    {ID_RUN_PLINTHWORK_LINK, ID_RUN_PLINTHWORK_LINK, "Plinthwork Link", "CMainFrame::OnPlinthworkLink", &PlinthworkLink, kOpenNotTemplate, nullptr, 0},
    {ID_RUN_MAP_PID_TO_DVXE, ID_RUN_MAP_PID_TO_DVXE, "Map PID to DVXE", "CMainFrame::OnMapPidToDvxe", &MapPidToDvxe, kOpen | kPlexoEdition | kPidImported, nullptr, 0},
    {ID_RUN_INTERCONNECT_PIPING_LINES, ID_RUN_INTERCONNECT_PIPING_LINES, "Interconnect Piping Lines", "CMainFrame::OnInterconnectPipingLines", &InterconnectPipingLines, kPlexoEdition | kOpen, nullptr, 0},
    {ID_RUN_MAP_STREAM_TO_LINES, ID_RUN_MAP_STREAM_TO_LINES, "Map Stream to Lines", "CMainFrame::OnMapStreamToLines", &MapStreamToLines, kOpen | kPlexoEdition | kHasStreams, nullptr, 0},
    {ID_RUN_REGENERATE_BLOCK_DIAGRAM, ID_RUN_REGENERATE_BLOCK_DIAGRAM, "Regenerate Block Diagram", "ZovShell::RegenerateBlockDiagram", &RegenerateBlockDiagram, kOpen | kSimulator | kZovEdition, nullptr, 0},
    {ID_RUN_REGENERATE_PFD, ID_RUN_REGENERATE_PFD, "Regenerate Process Flow Diagram", "ZovShell::GeneratePfdPositions", &RegenerateProcessFlowDiagram, kHasComponents | kZovEdition, nullptr, 0},
    {ID_RENUMBER_PROJECT_AREAS, ID_RENUMBER_PROJECT_AREAS, "Project Areas", "ZovShell::RenumberProject", &Renumber, kAlways, nullptr, 0},
    {ID_RENUMBER_PROJECT_COMPONENTS, ID_RENUMBER_PROJECT_COMPONENTS, "Project Components", "ZovShell::RenumberProject", &Renumber, kAlways, nullptr, 0},
    {ID_MERGE_PROJECT, ID_MERGE_PROJECT, "Merge Project", "ZovShell::MergeProject", &Merge, kPlexoEdition | kOpen, nullptr, 0},
    {ID_MERGE_AREAS, ID_MERGE_AREAS, "Merge Areas", "ZovShell::MergeProject", &Merge, kPlexoEdition | kOpen, nullptr, 0},
    // View (59392 and 59393 are the framework's; 32772 is the workbook's)
    {ID_VIEW_PROJECT_EXPLORER, ID_VIEW_PROJECT_EXPLORER, "Project Explorer", "CMainFrame::ShowWorkspaceBar", &ToggleExplorer, kOpen, &ExplorerShown, 0},
    {ID_VIEW_PALETTE, ID_VIEW_PALETTE, "Palette", "CMainFrame::ShowPaletteBar", &TogglePalettes, kAlways, &PalettesShown, 0},
    {ID_VIEW_PROPERTIES_WINDOW, ID_VIEW_PROPERTIES_WINDOW, "Properties Window", "CMainFrame::ShowPropertiesBar", &ToggleProperties, kAlways, &PropertiesShown, 0},
    {ID_VIEW_DVXE_INSIGHTS, ID_VIEW_DVXE_INSIGHTS, "View DVXE Insights", "ZovShell::ShowInsightsDashboard", &ShellOperation<&ZovShell::ShowInsightsDashboard>, kInsights | kDashboardAddress, nullptr, 0},
    {ID_VIEW_MILESTONES, ID_VIEW_MILESTONES, "Milestones", "ZovShell::ManageMilestones", &ShellOperation<&ZovShell::ManageMilestones>, kInsights, nullptr, 0},
    {ID_VIEW_CAPITAL_COSTS, ID_VIEW_CAPITAL_COSTS, "Capital Costs View", "ZovShell::ShowCapitalCosts", &CapitalCostsView, kOpenNotTemplate | kProductNotTqn, nullptr, 0},
    {ID_VIEW_INVESTMENT_ANALYSIS, ID_VIEW_INVESTMENT_ANALYSIS, "Investment Analysis View", "ZovShell::ShowInvestmentAnalysis", &InvestmentAnalysisView, kOpenNotTemplate | kZovEdition, nullptr, 0},
    {ID_SHEET_AREAS, ID_SHEET_AREAS, "Areas", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kOpen | kPlexoEdition, &AreaSpreadsheetOpen, 25001},
    {ID_SHEET_COMPRESSORS_ALL, ID_SHEET_COMPRESSORS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25037},
    {ID_SHEET_COMPRESSORS_AIR, ID_SHEET_COMPRESSORS_AIR, "Air", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25040},
    {ID_SHEET_GAS_COMPRESSORS_CENTRIFUGAL, ID_SHEET_GAS_COMPRESSORS_CENTRIFUGAL, "Centrifugal", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25038},
    {ID_SHEET_GAS_COMPRESSORS_RECIPROCATING, ID_SHEET_GAS_COMPRESSORS_RECIPROCATING, "Reciprocating", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25039},
    {ID_SHEET_EXCHANGERS_AND_REBOILERS_ALL, ID_SHEET_EXCHANGERS_AND_REBOILERS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25019},
    {ID_SHEET_HEAT_EXCHANGERS_ALL, ID_SHEET_HEAT_EXCHANGERS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25020},
    {ID_SHEET_HEAT_EXCHANGERS_TEMA, ID_SHEET_HEAT_EXCHANGERS_TEMA, "TEMA", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25030},
    {ID_SHEET_HEAT_EXCHANGERS_SANITARY, ID_SHEET_HEAT_EXCHANGERS_SANITARY, "Sanitary", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25031},
    {ID_SHEET_HEAT_EXCHANGERS_AIR_COOLER, ID_SHEET_HEAT_EXCHANGERS_AIR_COOLER, "Air Cooler", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25032},
    {ID_SHEET_HEAT_EXCHANGERS_MISCELLANEOUS, ID_SHEET_HEAT_EXCHANGERS_MISCELLANEOUS, "Miscellaneous", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25033},
    {ID_SHEET_REBOILERS, ID_SHEET_REBOILERS, "Reboilers", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25021},
    {ID_SHEET_PUMPS_ALL, ID_SHEET_PUMPS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25023},
    {ID_SHEET_PUMPS_GEAR, ID_SHEET_PUMPS_GEAR, "Gear", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25025},
    {ID_SHEET_PUMPS_POSITIVE_DISPLACEMENT, ID_SHEET_PUMPS_POSITIVE_DISPLACEMENT, "Positive Displacement", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25026},
    {ID_SHEET_CENTRIFUGAL_PUMPS_ALL, ID_SHEET_CENTRIFUGAL_PUMPS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25024},
    {ID_SHEET_CENTRIFUGAL_PUMPS_PROCESS, ID_SHEET_CENTRIFUGAL_PUMPS_PROCESS, "Process", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25034},
    {ID_SHEET_CENTRIFUGAL_PUMPS_VERTICAL_SUMP, ID_SHEET_CENTRIFUGAL_PUMPS_VERTICAL_SUMP, "Vertical/Sump", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25035},
    {ID_SHEET_CENTRIFUGAL_PUMPS_SANITARY_STOCK, ID_SHEET_CENTRIFUGAL_PUMPS_SANITARY_STOCK, "Sanitary/Stock", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25036},
    {ID_SHEET_QUOTED_ITEMS_ALL, ID_SHEET_QUOTED_ITEMS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25042},
    {ID_SHEET_TOWERS_ALL, ID_SHEET_TOWERS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25016},
    {ID_SHEET_TOWERS_SINGLE, ID_SHEET_TOWERS_SINGLE, "Single", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25017},
    {ID_SHEET_TOWERS_DOUBLE, ID_SHEET_TOWERS_DOUBLE, "Double", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25018},
    {ID_SHEET_TOWERS_MULTIPLE, ID_SHEET_TOWERS_MULTIPLE, "Multiple", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25041},
    {ID_SHEET_VESSELS_ALL, ID_SHEET_VESSELS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25013},
    {ID_SHEET_VESSELS_HORIZONTAL, ID_SHEET_VESSELS_HORIZONTAL, "Horizontal", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25014},
    {ID_SHEET_VERTICAL_VESSELS_ALL, ID_SHEET_VERTICAL_VESSELS_ALL, "All", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25015},
    {ID_SHEET_VERTICAL_VESSELS_PRESSURE, ID_SHEET_VERTICAL_VESSELS_PRESSURE, "Pressure", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25027},
    {ID_SHEET_VERTICAL_VESSELS_STORAGE, ID_SHEET_VERTICAL_VESSELS_STORAGE, "Storage", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25028},
    {ID_SHEET_VERTICAL_VESSELS_TILE_CHEST, ID_SHEET_VERTICAL_VESSELS_TILE_CHEST, "Tile Chest", "ZovShell::OpenClassSpreadsheet", &ClassSpreadsheet, kClassSheet, nullptr, 25029},
    {ID_VIEW_BLOCK_FLOW_DIAGRAM, ID_VIEW_BLOCK_FLOW_DIAGRAM, "Block Flow Diagram", "ZovShell::ShowBlockDiagram", &ToggleBlockDiagram, kOpen | kSimulator | kZovEdition, &BlockDiagramOpen, 0},
    {ID_VIEW_PROCESS_FLOW_DIAGRAM, ID_VIEW_PROCESS_FLOW_DIAGRAM, "Process Flow Diagram", "ZovShell::ShowProcessFlowDiagram", &ToggleProcessFlowDiagram, kZovEdition, &FlowDiagramOpen, 0},
    {ID_VIEW_STREAMS_LIST, ID_VIEW_STREAMS_LIST, "Streams List", "ZovShell::OpenProcessStreamsList", &ToggleStreamsList, kOpen | kZovEdition,
     &StreamsListOpen, 0},
    {ID_VIEW_ERROR_MESSAGES, ID_VIEW_ERROR_MESSAGES, "Error Messages", "ZovShell::ShowErrorMessages", &ShellOperation<&ZovShell::ShowErrorMessages>, kMessageFile, nullptr, 0},
    {ID_VIEW_PLOT_PLAN, ID_VIEW_PLOT_PLAN, "Plinthwork Link", "ZovShell::ShowPlotPlan", &TogglePlotPlan, kHasAreas, &PlotPlanOpen, 0},
    {ID_PLOT_PLAN_SET_BASE_SCALE, ID_PLOT_PLAN_SET_BASE_SCALE, "Set Base Scale...", "ZovShell::SetPlotPlanBaseScale", &SetPlotPlanBaseScale, kAlways, nullptr, 0},
    // Tools
    {ID_TOOLS_REPORT_EDITOR, ID_TOOLS_REPORT_EDITOR, "Report Editor", "ZovShell::RunReportEditor", &ReportEditor, kAlways, nullptr, 0},
    {ID_TOOLS_OPEN_ESTIMATE_PLAN, ID_TOOLS_OPEN_ESTIMATE_PLAN, "Open Estimate Plan", "CMainFrame::OpenEstimatePlan", &EstimatePlan, kOpenNotTemplate | kProductPlexo, nullptr, 0},
    {ID_TOOLS_CUSTOM_USER_ATTRIBUTES, ID_TOOLS_CUSTOM_USER_ATTRIBUTES, "Custom User Attributes", "ZovShell::UpdateCustomUserAttributes", &ShellOperation<&ZovShell::UpdateCustomUserAttributes>,
     kProductPlexoOrRxt | kNoProject | kCanStart, nullptr, 0},
    {ID_OPTIONS_SPREADSHEETS_IN_EXCEL, ID_OPTIONS_SPREADSHEETS_IN_EXCEL, "View Spreadsheets in Excel", "ZovShell::SetViewSpreadsheetsInExcel", &ToggleSpreadsheetsInExcel, kOpen | kZovEdition,
     &SpreadsheetsInExcel, 0},
    {ID_OPTIONS_REPORTING_ASSISTANT, ID_OPTIONS_REPORTING_ASSISTANT, "Reporting Assistant...", "ZovShell::OpenReportingAssistantInfo", &ReportingAssistantInfo, kOpen | kZovEdition, nullptr, 0},
    {ID_TOOLS_CUSTOM_TASKS, ID_TOOLS_CUSTOM_TASKS, "CustomTasks...", "ZovShell::ShowCustomTasks", &ShellOperation<&ZovShell::ShowCustomTasks>, kProductNotExactlyRxt, nullptr, 0},
    {ID_SET_STYLE, ID_SET_STYLE, "Set Style", "SetStyleOfGridDocument", &SetStyle, kOpen, nullptr, 0},
    {ID_OPTIONS_PREFERENCES, ID_OPTIONS_PREFERENCES, "Preferences...", "CMainFrame::OnPreferences", &Preferences, kAlways, nullptr, 0},
    // Help
    {ID_HELP_CONTENTS, ID_HELP_CONTENTS, "Contents", "ZovShell::ShowHelpContents", &HelpContents, kAlways, nullptr, 0},
    {ID_HELP_OVERVIEW, ID_HELP_OVERVIEW, "Overview", "ZovShell::ShowHelpContents", &HelpContents, kAlways, nullptr, 0},
    {ID_HELP_WHATS_NEW, ID_HELP_WHATS_NEW, "What's New?", "CZovtestApp::WinHelp", &WhatsNew, kAlways, nullptr, 0},
    {ID_HELP_SHOW_COST_BASIS, ID_HELP_SHOW_COST_BASIS, "Show Cost Basis", "ZovShell::ShowCostBasis", &ShellOperation<&ZovShell::ShowCostBasis>, kAlways, nullptr, 0},
    {ID_HELP_DOCUMENTATION, ID_HELP_DOCUMENTATION, "Documentation", "CMainFrame::RequestDocumentation", &Documentation, kAlways, nullptr, 0},
    {ID_HELP_START_PAGE, ID_HELP_START_PAGE, "Start Page", "CMainFrame::RunStartPageCommand", &StartPage, kNoStartPage, nullptr, 0},
    {ID_HELP_TRAINING, ID_HELP_TRAINING, "Training", "training component", &Training, kAlways, nullptr, 0},
    {ID_HELP_ONLINE_DOCUMENTATION, ID_HELP_ONLINE_DOCUMENTATION, "Online Documentation", "training component", &Training, kAlways, nullptr, 0},
    {ID_HELP_PRODUCT_SUPPORT, ID_HELP_PRODUCT_SUPPORT, "Product Support on the Web", "training component", &Training, kAlways, nullptr, 0},
    {ID_HELP_TARVO_KNOWLEDGE, ID_HELP_TARVO_KNOWLEDGE, "Tarvo Knowledge", "ZovShell::LaunchWebExchange", &ShellOperation<&ZovShell::LaunchWebExchange>, kAlways, nullptr, 0},
    {ID_HELP_ABOUT, ID_HELP_ABOUT, "About...", "ZovShell::ShowAbout", &ShellOperation<&ZovShell::ShowAbout>, kAlways, nullptr, 0},
    {ID_HELP_REFERENCE, ID_HELP_REFERENCE, "VELMAR Reference", "ZovShell::ShowReference", &ShellOperation<&ZovShell::ShowReferenceHelp>, kAlways, nullptr, 0},
    {ID_HELP_ONLINE, ID_HELP_ONLINE, "VELMAR Online", "OpenVelmarOnline", &VelmarOnline, kAlways, nullptr, 0},
    // Commands without a menu item
    {ID_EDIT_PROJECT, ID_EDIT_PROJECT, "Edit Project", "ZovShell::EditProject", &ShellOperation<&ZovShell::EditProject>, kOpen, nullptr, 0},
    {ID_SELECT_UNITS_FILE, ID_SELECT_UNITS_FILE, "Select Units File", "ZovShell::SelectUnitsFile", &SelectUnitsFile, kNoProjectOrSimulator, nullptr, 0},
    {ID_SELECT_COMPONENT_MAP, ID_SELECT_COMPONENT_MAP, "Select Component Map", "ZovShell::SelectComponentMap", &SelectComponentMap, kNoProjectOrSimulator, nullptr, 0},
    {ID_NO_OPERATION_OPEN, ID_NO_OPERATION_OPEN, "", "", &NoEffect, kOpen, nullptr, 0},
    {ID_NO_OPERATION_2, ID_NO_OPERATION_2, "", "", &NoEffect, kAlways, nullptr, 0},
    {ID_NO_OPERATION_1, ID_NO_OPERATION_1, "", "", &NoEffect, kAlways, nullptr, 0},
    // The Delete dialog is opened by the window that sends this; the frame only greys it while a
    // project is open.
    {ID_DELETE_DIALOG, ID_DELETE_DIALOG, "", "", &NoEffect, kNoProject, nullptr, 0},
    {1024, 1024, "Report Additional Process Data", "ZovShell::SetReportAdditionalData", &ToggleAdditionalData, kOpen | kSimulator,
     &AdditionalData, 0},
    {ID_EDIT_UTILITY_SPECS, ID_EDIT_UTILITY_SPECS, "Edit Utility Specs", "ZovShell::EditUtilitySpecs", &EditSpecification, kAlways, nullptr, 0},
    {ID_EDIT_DESIGN_CRITERIA, ID_EDIT_DESIGN_CRITERIA, "Edit Design Criteria", "ZovShell::EditDesignCriteria", &EditSpecification, kAlways, nullptr, 0},
    {ID_EDIT_OPERATING_UNIT_COSTS, ID_EDIT_OPERATING_UNIT_COSTS, "Edit Operating Unit Costs", "ZovShell::EditOperatingUnitCosts", &EditSpecification, kAlways, nullptr, 0},
    {ID_EDIT_CAPITAL_COST_BASIS, ID_EDIT_CAPITAL_COST_BASIS, "Edit Capital Cost Basis", "ZovShell::EditCapitalCostBasis", &EditSpecification, kAlways, nullptr, 0},
    {ID_RUN_PROGRAM, ID_RUN_PROGRAM, "Run Program", "ZovShell::RunTqnVlsProgram", &RunTqnVlsProgram, kAlways, nullptr, 0},
    {ID_EXPORT_RXT_FILE, ID_EXPORT_RXT_FILE, "Export RXT File", "ZovShell::ExportProject", &ExportProject, kOpen, nullptr, 0},
    {ID_EDIT_INVESTMENT_PARAMETERS, ID_EDIT_INVESTMENT_PARAMETERS, "Edit Investment Parameters", "ZovShell::EditInvestmentParameters", &EditSpecification, kAlways, nullptr, 0},
    {ID_EDIT_RAW_MATERIAL_SPECS, ID_EDIT_RAW_MATERIAL_SPECS, "Edit Raw Material Specs", "ZovShell::EditRawMaterialSpecs", &EditSpecification, kAlways, nullptr, 0},
    {ID_EDIT_PRODUCT_SPECS, ID_EDIT_PRODUCT_SPECS, "Edit Product Specs", "ZovShell::EditProductSpecs", &EditSpecification, kAlways, nullptr, 0},
    {ID_ITEM_REPORT, ID_ITEM_REPORT, "Item Report", "ZovShell::OpenItemReportFile", &ShellOperation<&ZovShell::OpenItemReportFile>, kOpenNotTemplate, nullptr, 0},
    {ID_VIEW_OPERATING_COSTS, ID_VIEW_OPERATING_COSTS, "Operating costs", "ZovShell::ShowOperatingCosts", &OperatingCostsView, kOpen | kEvaluated, nullptr, 0},
    {ID_PROJECT_SECURITY, ID_PROJECT_SECURITY, "Project Security", "ZovShell::DoChangeUserSecurity", &ChangeUserSecurity, kOpen, nullptr, 0},
    {ID_LOGIN, ID_LOGIN, "Login", "ZovShell::DoLogin", &Login, kAlways, nullptr, 0},
    {ID_EDIT_STREAMS, ID_EDIT_STREAMS, "Edit Streams", "ZovShell::EditStreams", &EditStreams, kOpen, nullptr, 0},
    {ID_VIEW_PID_DIAGRAM, ID_VIEW_PID_DIAGRAM, "P&ID Diagram", "ZovShell::ShowPidDiagram", &TogglePidDiagram, kHasComponents, &PidDiagramOpen, 0},
    {ID_EXPORT_RESULT_SHEETS, ID_EXPORT_RESULT_SHEETS, "Export Result Sheets", "ZovShell::ExportResultSheetsToText", &ExportResultSheets, kOpen, nullptr, 0},
    {ID_RESULTS_GRID, ID_RESULTS_GRID, "Results Grid", "ZovShell::OpenResultsGrid", &ResultsGrid, kOpen | kReportingAssistant, nullptr, 0},
    {ID_IMPORT_PROJECT, ID_IMPORT_PROJECT, "Import Project", "ZovShell::ImportProject", &ShellOperation<&ZovShell::ImportProject>, kOpen, nullptr, 0},
    {ID_USE_TREE_BROWSER, ID_USE_TREE_BROWSER, "Use Tree Browser", "ZovShell::SetUseVLEdit32ForCC", &ToggleTreeBrowser, kOpen, &EditorForCapitalCosts, 0},
    {ID_PFD_VELMAR_MODE, ID_PFD_VELMAR_MODE, "Velmar Mode", "ZovShell::SetPfdVelmarMode", &TogglePfdVelmarMode, kOpen, &PfdVelmarMode, 0},
    {ID_RUN_PLOT_PLAN_PROGRAM, ID_RUN_PLOT_PLAN_PROGRAM, "PlotPlan", "CMainFrame::RunPlotPlanProgram", &PlotPlan, kOpen, nullptr, 0},
    {ID_COA_MANAGER, ID_COA_MANAGER, "Code of Accounts Manager", "ZovShell::RunCoaManager", &ShellOperation<&ZovShell::RunCoaManager>, kAlways, nullptr, 0},
    {ID_MANAGE_REPORT_GROUPS, ID_MANAGE_REPORT_GROUPS, "Manage Report Groups", "ZovShell::ManageReportGroups", &ShellOperation<&ZovShell::ManageReportGroups>, kPlexoEdition | kOpen, nullptr, 0},
};
// clang-format on


struct Family
{
    int familyClass;
    std::array<int, 7> classes;
};

constexpr Family kFamilies[] = {
    {25001, {25001}},
    {25037, {25037, 25040, 25038, 25039}},
    {25019, {25019, 25020, 25030, 25031, 25032, 25033, 25021}},
    {25023, {25023, 25025, 25026, 25024, 25034, 25035, 25036}},
    {25042, {25042}},
    {25016, {25016, 25017, 25018, 25041}},
    {25013, {25013, 25014, 25015, 25027, 25028, 25029}},
};

const Family* FamilyOf(int classId)
{
    for (const Family& family : kFamilies)
        if (classId && std::find(family.classes.begin(), family.classes.end(), classId) != family.classes.end())
            return &family;
    return nullptr;
}

bool IsFamilySpreadsheetOpen(const ZovShell& shell, int classId)
{
    const Family* family = FamilyOf(classId);
    if (!family)
        return false;
    for (int member : family->classes) {
        CString name;
        if (member && CvlZOVLib::GetDefaultMultiCompNameByClass(member, name) && shell.IsSpreadsheetDocOpen(name.c_str()))
            return true;
    }
    return false;
}

CString RuleProductCode()
{
    char product[256] = {};
    VlRegGetProductName(product, sizeof product);
    return CString(product);
}

bool HasDashboardAddress()
{
    char address[261] = {};
    VlRegGetUserInfo("Settings\\Miscellaneous", "DUQDashboardURL", address, sizeof address);
    CString text(address);
    text.Trim();
    return !text.IsEmpty();
}

bool ProjectHasComponents(const ZovShell& shell)
{
    CIdList ids;
    shell.GetComponentIds(&ids);
    return ids.GetCount() > 0;
}

// Conditions that need no controller.
constexpr std::uint64_t kWithoutController =
    kProductPlexo | kProductNotTqn | kProductPlexoOrRxt | kProductNotExactlyRxt | kNoStartPage | kNotTemplate;

bool Holds(CMainFrame& frame, std::uint64_t condition, const FrameCommand& command)
{
    const ZovShell* shell = frame.GetShell();
    if (!shell && !(condition & kWithoutController))
        return false;
    const bool open = shell && shell->IsProjectOpen();
    switch (condition) {
    case kOpen: return open;
    case kNoProject: return !open;
    case kSimulator: return shell->HasSimulator() != 0;
    case kNotTemplate: return CvlOpenMode::IsTemplateMode() == 0;
    case kCanStart: return shell->CanStartProject() != 0;
    case kZovEdition: return shell->IsEdition(Edition::Zov) != 0;
    case kRxtEdition: return shell->IsEdition(Edition::RXT) != 0;
    case kPlexoEdition: return shell->IsEdition(Edition::Plexo) != 0;
    case kTessaryEdition: return shell->IsEdition(Edition::Tessary) != 0;
    case kTqnEdition: return shell->IsEdition(Edition::TQN) != 0;
    case kPlexoOrZovEdition: return shell->IsEdition(Edition::Plexo) || shell->IsEdition(Edition::Zov);
    case kProductPlexo: return RuleProductCode().CompareNoCase("Plexo") == 0;
    case kProductNotTqn: return RuleProductCode().CompareNoCase("TQN") != 0;
    case kProductPlexoOrRxt: return RuleProductCode().CompareNoCase("Plexo") == 0 || RuleProductCode().CompareNoCase("RXT") == 0;
    case kProductNotExactlyRxt: return RuleProductCode() != "RXT";
    case kNotPipeline:
        return !CvlZOVLib::IsPipelineProject(shell->GetProjectName().c_str(), shell->GetScenarioName().c_str());
    case kBulksNotSuppressed:
        return !CvlZOVLib::IsBulksSuppressed(shell->GetProjectName().c_str(), shell->GetScenarioName().c_str());
    case kRiskReport: return shell->RiskReportExists() != 0;
    case kEvaluated: return shell->IsProjectEvaluated() != 0;
    case kHasComponents: return ProjectHasComponents(*shell);
    case kHasAreas: return shell->ProjectHasAreas();
    case kNoStartPage: return frame.GetStartPageWnd() == nullptr;
    case kRemoteDatabase: return shell->IsDatabaseServerRemote() != 0;
    case kDashboardAddress: return HasDashboardAddress();
    case kNoProjectOrSimulator: return !open || shell->HasSimulator();
    case kNoPassword: return !shell->HasProjectPassword();
    case kHasPassword: return shell->HasProjectPassword() != 0;
    case kNoFamilySpreadsheet: return !IsFamilySpreadsheetOpen(*shell, command.spreadsheetClass);
    case kSpreadsheetProgram: return IsExcelNewerThan11() != 0;
    case kReportingAssistant: return open && HasReportingAssistantInfo() != 0;
    case kMessageFile: return frame.GetShell()->HasMessageFile() != 0;
    case kPidImported: return frame.ProjectHoldsPidImport() != 0;
    case kHasStreams: return frame.ProjectHasStreams() != 0;
    default: return false;
    }
}

} // namespace

std::span<const FrameCommand> Table()
{
    return kTable;
}

const FrameCommand* Find(UINT id)
{
    for (const FrameCommand& command : kTable)
        if (id >= command.firstId && id <= command.lastId)
            return &command;
    return nullptr;
}

bool IsEnabled(CMainFrame& frame, const FrameCommand& command, UINT)
{
    for (std::uint64_t rest = command.rule; rest; rest &= rest - 1) {
        const std::uint64_t condition = rest & ~(rest - 1);
        if (!Holds(frame, condition, command))
            return false;
    }
    return true;
}

BOOL Run(CMainFrame& frame, UINT id)
{
    const FrameCommand* command = Find(id);
    if (!command)
        return FALSE;
    if (!command->run) {
        TellNotAvailable(command->name);
        return TRUE;
    }
    if (Observer())
        Observer()(id, command->operation);
    command->run(frame, id);
    return TRUE;
}

BOOL Update(CMainFrame& frame, CCmdUI& ui)
{
    const FrameCommand* command = Find(ui.m_nID);
    if (!command)
        return FALSE;
    const bool enabled = IsEnabled(frame, *command, ui.m_nID);
    ui.Enable(enabled);
    if (command->tick)
        ui.SetCheck(command->tick(frame, ui.m_nID));
    return TRUE;
}

void SetOperationObserver(std::function<void(UINT id, const char* operation)> observer)
{
    Observer() = std::move(observer);
}

int SpreadsheetFamilyOf(int classId)
{
    const Family* family = FamilyOf(classId);
    return family ? family->familyClass : 0;
}

} // namespace frame_commands
