#include "app/commandtable.h"

#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "evaluation/repasstfile.h"
#include "evaluation/vlsframe.h"
#include "platform/document.h"
#include "imports/list/idlist.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <array>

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
void NoEffect(CMainFrame&, UINT) {}
void HelpContents(CMainFrame& f, UINT) { f.ShowHelp(0, 1); }
void WhatsNew(CMainFrame& f, UINT) { f.ShowWhatsNew(); }
void Documentation(CMainFrame& f, UINT) { f.RequestDocumentation(); }
void StartPage(CMainFrame& f, UINT) { f.RunStartPageCommand(); }
void Training(CMainFrame& f, UINT) { f.ShowTrainingUnavailable(); }
void EstimatePlan(CMainFrame& f, UINT) { f.OpenEstimatePlan(); }
void PlotPlan(CMainFrame& f, UINT) { f.RunPlotPlanProgram(); }
void Preferences(CMainFrame& f, UINT) { f.OnPreferences(); }
// The evaluation run and its reports.
void EvaluateProject(CMainFrame& f, UINT)
{
    if (ZovShell* shell = Shell(f))
        shell->DoEvaluateProject();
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
    constexpr UINT kDisplayUnitRateReport = 34101;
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
    constexpr UINT kRenumberAreas = 32955;
    if (ZovShell* shell = Shell(f))
        shell->RenumberProject(id == kRenumberAreas ? 1 : 0, id == kRenumberAreas ? 0 : 1);
}
void SetStyle(CMainFrame& f, UINT)
{
    CFrameWnd* active = f.GetActiveFrame();
    auto* view = active ? dynamic_cast<CView*>(active->GetActiveViewWnd()) : nullptr;
    SetStyleOfGridDocument(view ? view->GetDocument() : nullptr);
}


constexpr std::uint64_t kOpenNotTemplate = kOpen | kNotTemplate;
constexpr std::uint64_t kLoadData = kOpen | kSimulator | kZovEdition | kNotTemplate;
constexpr std::uint64_t kRiskFile = kPlexoEdition | kOpen | kRiskReport;
constexpr std::uint64_t kUnitRate =
    kOpen | kSpreadsheetProgram | kProductPlexo | kNotTemplate | kBulksNotSuppressed;
constexpr std::uint64_t kInsights = kOpen | kPlexoOrZovEdition | kBulksNotSuppressed | kRemoteDatabase;
constexpr std::uint64_t kClassSheet = kOpen | kNoFamilySpreadsheet;

#define LATER nullptr

// clang-format off
const FrameCommand kTable[] = {
    // File
    {1006, 1006, "New...", "ZovShell::NewProject", &File, kCanStart, nullptr, 0},
    {1077, 1077, "New Template", "ZovShell::NewProject", &File, kCanStart, nullptr, 0},
    {1007, 1007, "Open...", "ZovShell::OpenProject", &File, kCanStart, nullptr, 0},
    {1076, 1076, "Open Template", "ZovShell::OpenProject", &File, kCanStart, nullptr, 0},
    {1008, 1008, "Close", "CMainFrame::ConfirmAndCloseProject", &File, kOpen, nullptr, 0},
    {1012, 1012, "Save...", "ZovShell::SaveProject", &File, kOpen, nullptr, 0},
    {1013, 1013, "Save As...", "ZovShell::SaveProjectAs", &File, kOpen, nullptr, 0},
    {1075, 1075, "Save As Template", "ZovShell::SaveProjectAs", &File, kOpen, nullptr, 0},
    {1078, 1078, "Set Password", "ZovShell::SetProjectPassword", LATER, kOpenNotTemplate | kProductPlexo | kNoPassword, nullptr, 0},
    {1079, 1079, "Change Password", "ZovShell::ChangeProjectPassword", LATER, kOpenNotTemplate | kProductPlexo | kHasPassword, nullptr, 0},
    {1080, 1080, "Remove Password", "ZovShell::RemoveProjectPassword", LATER, kOpenNotTemplate | kProductPlexo | kHasPassword, nullptr, 0},
    {32968, 32968, "Import", "CMainFrame::ShowImportProcedure", &ImportNotice, kOpenNotTemplate | kProductNotTqn, nullptr, 0},
    {33062, 33062, "Import SP 3D", "ZovShell::ImportSp3dSpreadsheets", LATER, kOpenNotTemplate | kPlexoEdition, nullptr, 0},
    {33033, 33033, "Import PID Drawing", "CMainFrame::OnImportPidDrawing", LATER, kOpenNotTemplate | kPlexoEdition, nullptr, 0},
    {1040, 1040, "Export to SPECS File", "ZovShell::ExportSpecsFile", LATER, kNotTemplate, nullptr, 0},
    {33098, 33098, "Spreadsheet Import/Export", "ZovShell::RunSpreadsheetApp", &ShellOperation<&ZovShell::RunSpreadsheetApp>,
     kOpenNotTemplate | kSpreadsheetProgram | kProductPlexo | kNotPipeline, nullptr, 0},
    {57616, 57621, "Recent File", "CMainFrame::OpenRecentProject", &Recent, kAlways, nullptr, 0},
    // Run
    {1054, 1054, "Load Data", "ZovShell::LoadSimulatorData", LATER, kLoadData, nullptr, 0},
    {32773, 32773, "Map Items", "ZovShell::MapItems", LATER, kLoadData, nullptr, 0},
    {32952, 32952, "Evaluate Project", "ZovShell::DoEvaluateProject", &EvaluateProject, kOpenNotTemplate | kProductNotTqn, nullptr, 0},
    {32953, 32953, "Schedule Only", "ZovShell::DoScheduleOnly", LATER, kRxtEdition, nullptr, 0},
    {32965, 32965, "Schedule and Cost Reporting", "ZovShell::DoScheduleAndCostReporting", LATER, kRxtEdition, nullptr, 0},
    {32966, 32966, "View an Existing Schedule", "ZovShell::DoViewSchedule", LATER, kRxtEdition, nullptr, 0},
    {33108, 33108, "Create Input File", "ZovShell::CreateRiskInput", &ShellOperation<&ZovShell::CreateRiskInput>, kPlexoEdition | kOpen, nullptr, 0},
    {33110, 33110, "Open Input File", "ZovShell::OpenRiskInput", &ShellOperation<&ZovShell::OpenRiskInput>, kRiskFile, nullptr, 0},
    {33111, 33111, "Delete Input File", "ZovShell::DeleteRiskInput", &ShellOperation<&ZovShell::DeleteRiskInput>, kRiskFile, nullptr, 0},
    {33109, 33109, "Run Analysis", "ZovShell::RunRiskAnalysis", &ShellOperation<&ZovShell::RunRiskAnalysis>, kRiskFile, nullptr, 0},
    {32972, 32972, "Decision Tessary", "ZovShell::RunDecisionTessary", LATER, kOpenNotTemplate | kTessaryEdition, nullptr, 0},
    {33027, 33027, "Utility Model", "ZovShell::RunUtilityModel", LATER, kOpenNotTemplate | kTessaryEdition, nullptr, 0},
    {34101, 34101, "Display Unit Rate Report", "ZovShell::RunDetailedEstimating", &DetailedEstimating, kUnitRate, nullptr, 0},
    {34100, 34100, "Detailed Unit Rate Estimating", "ZovShell::RunDetailedEstimating", &DetailedEstimating, kUnitRate, nullptr, 0},
    {33021, 33021, "Project Scheduler", "ZovShell::DoProjectScheduler", LATER, kTqnEdition | kNotPipeline, nullptr, 0},
    {32951, 32951, "Scan for Errors", "ZovShell::ScanProject", &ScanProject, kOpen | kProductNotTqn, nullptr, 0},
    {32824, 32824, "Add Entry for Reporting Assistant", "ZovShell::AddReportingAssistantEntry",
     &ReportingAssistantEntry, kOpen | kReportingAssistant | kZovEdition, nullptr, 0},
    {33063, 33063, "Plinthwork Link", "CMainFrame::OnPlinthworkLink", LATER, kOpen, nullptr, 0},
    {33030, 33030, "Map PID to DVXE", "CMainFrame::OnMapPidToDvxe", LATER, kOpen | kPlexoEdition, nullptr, 0},
    {33031, 33031, "Interconnect Piping Lines", "CMainFrame::OnInterconnectPipingLines", LATER, kPlexoEdition | kOpen, nullptr, 0},
    {33032, 33032, "Map Stream to Lines", "CMainFrame::OnMapStreamToLines", LATER, kOpen | kPlexoEdition, nullptr, 0},
    {32829, 32829, "Regenerate Block Diagram", "ZovShell::RegenerateBlockDiagram", LATER, kOpen | kSimulator | kZovEdition, nullptr, 0},
    {32854, 32854, "Regenerate Process Flow Diagram", "ZovShell::GeneratePfdPositions", LATER, kHasComponents | kZovEdition, nullptr, 0},
    {32955, 32955, "Project Areas", "ZovShell::RenumberProject", &Renumber, kAlways, nullptr, 0},
    {32956, 32956, "Project Components", "ZovShell::RenumberProject", &Renumber, kAlways, nullptr, 0},
    {33093, 33093, "Merge Project", "ZovShell::MergeProject", LATER, kPlexoEdition | kOpen, nullptr, 0},
    {33094, 33094, "Merge Areas", "ZovShell::MergeProject", LATER, kPlexoEdition | kOpen, nullptr, 0},
    // View (59392 and 59393 are the framework's; 32772 is the workbook's)
    {32771, 32771, "Project Explorer", "CMainFrame::ShowWorkspaceBar", &ToggleExplorer, kOpen, &ExplorerShown, 0},
    {32860, 32860, "Palette", "CMainFrame::ShowPaletteBar", &TogglePalettes, kAlways, &PalettesShown, 0},
    {32950, 32950, "Properties Window", "CMainFrame::ShowPropertiesBar", &ToggleProperties, kAlways, &PropertiesShown, 0},
    {53304, 53304, "View DVXE Insights", "ZovShell::ShowInsightsDashboard", &ShellOperation<&ZovShell::ShowInsightsDashboard>, kInsights | kDashboardAddress, nullptr, 0},
    {53305, 53305, "Milestones", "ZovShell::ManageMilestones", &ShellOperation<&ZovShell::ManageMilestones>, kInsights, nullptr, 0},
    {1069, 1069, "Capital Costs View", "ZovShell::ShowCapitalCosts", &CapitalCostsView, kOpenNotTemplate | kProductNotTqn, nullptr, 0},
    {1071, 1071, "Investment Analysis View", "ZovShell::ShowInvestmentAnalysis", &InvestmentAnalysisView, kOpenNotTemplate | kZovEdition, nullptr, 0},
    {33068, 33068, "Areas", "ZovShell::OpenClassSpreadsheet", LATER, kOpen | kPlexoEdition, &AreaSpreadsheetOpen, 25001},
    {33089, 33089, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25037},
    {33090, 33090, "Air", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25040},
    {33091, 33091, "Centrifugal", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25038},
    {33092, 33092, "Reciprocating", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25039},
    {33066, 33066, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25019},
    {33075, 33075, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25020},
    {33076, 33076, "TEMA", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25030},
    {33077, 33077, "Sanitary", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25031},
    {33078, 33078, "Air Cooler", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25032},
    {33079, 33079, "Miscellaneous", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25033},
    {33080, 33080, "Reboilers", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25021},
    {33067, 33067, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25023},
    {33081, 33081, "Gear", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25025},
    {33082, 33082, "Positive Displacement", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25026},
    {33083, 33083, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25024},
    {33084, 33084, "Process", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25034},
    {33085, 33085, "Vertical/Sump", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25035},
    {33086, 33086, "Sanitary/Stock", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25036},
    {33096, 33096, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25042},
    {33065, 33065, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25016},
    {33087, 33087, "Single", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25017},
    {33088, 33088, "Double", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25018},
    {33095, 33095, "Multiple", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25041},
    {33064, 33064, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25013},
    {33069, 33069, "Horizontal", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25014},
    {33074, 33074, "All", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25015},
    {33071, 33071, "Pressure", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25027},
    {33072, 33072, "Storage", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25028},
    {33073, 33073, "Tile Chest", "ZovShell::OpenClassSpreadsheet", LATER, kClassSheet, nullptr, 25029},
    {32775, 32775, "Block Flow Diagram", "ZovShell::ShowBlockDiagram", LATER, kOpen | kSimulator | kZovEdition, &BlockDiagramOpen, 0},
    {32780, 32780, "Process Flow Diagram", "ZovShell::ShowProcessFlowDiagram", LATER, kZovEdition, &FlowDiagramOpen, 0},
    {32818, 32818, "Streams List", "ZovShell::OpenProcessStreamsList", &ToggleStreamsList, kOpen | kZovEdition,
     &StreamsListOpen, 0},
    {33014, 33014, "Error Messages", "ZovShell::ShowErrorMessages", &ShellOperation<&ZovShell::ShowErrorMessages>, kMessageFile, nullptr, 0},
    {32862, 32862, "Plinthwork Link", "ZovShell::ShowPlotPlan", LATER, kHasAreas, &PlotPlanOpen, 0},
    {32873, 32873, "Set Base Scale...", "ZovShell::SetPlotPlanBaseScale", LATER, kAlways, nullptr, 0},
    // Tools
    {32853, 32853, "Report Editor", "ZovShell::RunReportEditor", &ReportEditor, kAlways, nullptr, 0},
    {33100, 33100, "Open Estimate Plan", "CMainFrame::OpenEstimatePlan", &EstimatePlan, kOpenNotTemplate | kProductPlexo, nullptr, 0},
    {34102, 34102, "Custom User Attributes", "ZovShell::UpdateCustomUserAttributes", &ShellOperation<&ZovShell::UpdateCustomUserAttributes>,
     kProductPlexoOrRxt | kNoProject | kCanStart, nullptr, 0},
    {32822, 32822, "View Spreadsheets in Excel", "ZovShell::SetViewSpreadsheetsInExcel", &ToggleSpreadsheetsInExcel, kOpen | kZovEdition,
     &SpreadsheetsInExcel, 0},
    {32823, 32823, "Reporting Assistant...", "ZovShell::OpenReportingAssistantInfo", &ReportingAssistantInfo, kOpen | kZovEdition, nullptr, 0},
    {32859, 32859, "CustomTasks...", "ZovShell::ShowCustomTasks", &ShellOperation<&ZovShell::ShowCustomTasks>, kProductNotExactlyRxt, nullptr, 0},
    {32776, 32776, "Set Style", "SetStyleOfGridDocument", &SetStyle, kOpen, nullptr, 0},
    {32875, 32875, "Preferences...", "CMainFrame::OnPreferences", &Preferences, kAlways, nullptr, 0},
    // Help
    {1027, 1027, "Contents", "ZovShell::ShowHelpContents", &HelpContents, kAlways, nullptr, 0},
    {32876, 32876, "Overview", "ZovShell::ShowHelpContents", &HelpContents, kAlways, nullptr, 0},
    {33097, 33097, "What's New?", "CZovtestApp::WinHelp", &WhatsNew, kAlways, nullptr, 0},
    {33028, 33028, "Show Cost Basis", "ZovShell::ShowCostBasis", &ShellOperation<&ZovShell::ShowCostBasis>, kAlways, nullptr, 0},
    {33015, 33015, "Documentation", "CMainFrame::RequestDocumentation", &Documentation, kAlways, nullptr, 0},
    {34000, 34000, "Start Page", "CMainFrame::RunStartPageCommand", &StartPage, kNoStartPage, nullptr, 0},
    {33019, 33019, "Training", "training component", &Training, kAlways, nullptr, 0},
    {33099, 33099, "Online Documentation", "training component", &Training, kAlways, nullptr, 0},
    {33020, 33020, "Product Support on the Web", "training component", &Training, kAlways, nullptr, 0},
    {33112, 33112, "Tarvo Knowledge", "ZovShell::LaunchWebExchange", &ShellOperation<&ZovShell::LaunchWebExchange>, kAlways, nullptr, 0},
    {1029, 1029, "About...", "ZovShell::ShowAbout", &ShellOperation<&ZovShell::ShowAbout>, kAlways, nullptr, 0},
    {32900, 32900, "VELMAR Reference", "ZovShell::ShowReference", &ShellOperation<&ZovShell::ShowReferenceHelp>, kAlways, nullptr, 0},
    {32902, 32902, "VELMAR Online", "web address", LATER, kAlways, nullptr, 0},
    // Commands without a menu item
    {1004, 1004, "Edit Project", "ZovShell::EditProject", LATER, kOpen, nullptr, 0},
    {1010, 1010, "Select Units File", "ZovShell::SelectUnitsFile", LATER, kNoProjectOrSimulator, nullptr, 0},
    {1017, 1017, "Select Component Map", "ZovShell::SelectComponentMap", LATER, kNoProjectOrSimulator, nullptr, 0},
    {1009, 1009, "", "", &NoEffect, kOpen, nullptr, 0},
    {1019, 1019, "", "", &NoEffect, kAlways, nullptr, 0},
    {1021, 1021, "", "", &NoEffect, kAlways, nullptr, 0},
    {1024, 1024, "Report Additional Process Data", "ZovShell::SetReportAdditionalData", &ToggleAdditionalData, kOpen | kSimulator,
     &AdditionalData, 0},
    {1025, 1025, "Edit Utility Specs", "ZovShell::EditUtilitySpecs", LATER, kAlways, nullptr, 0},
    {1026, 1026, "Edit Design Criteria", "ZovShell::EditDesignCriteria", LATER, kAlways, nullptr, 0},
    {1033, 1033, "Edit Operating Unit Costs", "ZovShell::EditOperatingUnitCosts", LATER, kAlways, nullptr, 0},
    {1034, 1034, "Edit Capital Cost Basis", "ZovShell::EditCapitalCostBasis", LATER, kAlways, nullptr, 0},
    {1037, 1037, "Run Program", "ZovShell::RunTqnVlsProgram", &RunTqnVlsProgram, kAlways, nullptr, 0},
    {1042, 1042, "Export RXT File", "ZovShell::ExportRxtFile", LATER, kOpen, nullptr, 0},
    {1047, 1047, "Edit Investment Parameters", "ZovShell::EditInvestmentParameters", LATER, kAlways, nullptr, 0},
    {1048, 1048, "Edit Raw Material Specs", "ZovShell::EditRawMaterialSpecs", LATER, kAlways, nullptr, 0},
    {1049, 1049, "Edit Product Specs", "ZovShell::EditProductSpecs", LATER, kAlways, nullptr, 0},
    {1056, 1056, "Item Report", "ZovShell::ShowItemReport", LATER, kOpenNotTemplate, nullptr, 0},
    {1070, 1070, "Operating costs", "ZovShell::ShowOperatingCosts", &OperatingCostsView, kOpen | kEvaluated, nullptr, 0},
    {1073, 1073, "Project Security", "ZovShell::DoChangeUserSecurity", &ChangeUserSecurity, kOpen, nullptr, 0},
    {1074, 1074, "Login", "ZovShell::DoLogin", &Login, kAlways, nullptr, 0},
    {32774, 32774, "Edit Streams", "ZovShell::EditStreams", &EditStreams, kOpen, nullptr, 0},
    {32781, 32781, "P&ID Diagram", "ZovShell::ShowPidDiagram", LATER, kHasComponents, &PidDiagramOpen, 0},
    {32821, 32821, "Export Result Sheets", "ZovShell::ExportResultSheetsToText", &ExportResultSheets, kOpen, nullptr, 0},
    {32843, 32843, "Results Grid", "ZovShell::OpenResultsGrid", &ResultsGrid, kOpen | kReportingAssistant, nullptr, 0},
    {32847, 32847, "Import Project", "ZovShell::ImportProject", LATER, kOpen, nullptr, 0},
    {32848, 32848, "Use Tree Browser", "ZovShell::SetUseVLEdit32ForCC", &ToggleTreeBrowser, kOpen, &EditorForCapitalCosts, 0},
    {32857, 32857, "Velmar Mode", "ZovShell::SetPfdVelmarMode", LATER, kOpen, &PfdVelmarMode, 0},
    {32898, 32898, "PlotPlan", "CMainFrame::RunPlotPlanProgram", &PlotPlan, kOpen, nullptr, 0},
    {32927, 32927, "Code of Accounts Manager", "ZovShell::RunCoaManager", &ShellOperation<&ZovShell::RunCoaManager>, kAlways, nullptr, 0},
    {32971, 32971, "Manage Report Groups", "ZovShell::ManageReportGroups", LATER, kPlexoEdition, nullptr, 0},
};
// clang-format on

#undef LATER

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
    case kHasAreas: return shell->CountSourceAreas() > 0;
    case kNoStartPage: return frame.GetStartPageWnd() == nullptr;
    case kRemoteDatabase: return shell->IsDatabaseServerRemote() != 0;
    case kDashboardAddress: return HasDashboardAddress();
    case kNoProjectOrSimulator: return !open || shell->HasSimulator();
    case kNoPassword: return true;
    case kNoFamilySpreadsheet: return !IsFamilySpreadsheetOpen(*shell, command.spreadsheetClass);
    case kSpreadsheetProgram: return IsExcelNewerThan11() != 0;
    case kReportingAssistant: return open && HasReportingAssistantInfo() != 0;
    case kMessageFile: return frame.GetShell()->HasMessageFile() != 0;
    // Project passwords come with the part of the program that makes them; until then it never holds.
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

CString NotAvailableText(const char* name)
{
    CString text;
    text.Format("%s is not available yet.", name);
    return text;
}

BOOL Run(CMainFrame& frame, UINT id)
{
    const FrameCommand* command = Find(id);
    if (!command)
        return FALSE;
    if (!command->run) {
        AfxMessageBox(NotAvailableText(command->name).c_str(), MB_OK | MB_ICONINFORMATION);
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
