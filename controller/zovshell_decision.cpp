// The decision analysis: the user's choices are kept as a numbered history in "proj", then the
// project is scaled, relocated and its own cost cards rescaled through the scaling and
// relocation libraries; the capital report and the decision workbooks follow when asked. Costs
// change only through the evaluation.
#include "controller/zovshell.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/project_dialog/decision_history.h"
#include "imports/project_dialog/decisiondlg.h"
#include "controller/decisionsteps.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/hosted_tools/hostedtools.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/costing/basis.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_relocation/relocation.h"
#include "imports/project_scaling/scaling.h"
#include "imports/registry/installpath.h"
#include "imports/spreadsheet_bridge/xlbridge.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kOpenGridsText =
    "Please close the open component and project basis view windows before running Decision Tessary.";
constexpr const char* kIndexingKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING";
constexpr const char* kIndexingFile = "INDEXING.DAT";
constexpr const char* kIndexingSlot = "Indexing File";
constexpr const char* kCapitalReportSlot = "Capital Report File";
constexpr const char* kScalingReport = "scale.rep";
constexpr const char* kScalingWorkFolder = "sc";
// The executive summary as text, as the result sheets' text export writes it.
constexpr const char* kExecutiveSummary = "EXECSUM.TXT";
constexpr const char* kFlagFile = "Flag.txt";
constexpr const char* kCurrencyFile = "Currency.txt";
constexpr const char* kSpecsWorkbook = "SPECS.XLS";
constexpr const char* kFirstDecisionWorkbook = "QXM.XLS";
// An entry missing from the project folder is copied there from the reference folder. Two entries
// have a further part in PrepareDecisionWorkbooks: the arrival of QXM.XLS refreshes Flag.txt, and
// SPECS.XLS is the one opened at the end.
constexpr const char* kDecisionWorkbooks[] = {"QXM.XLS", "QXM1.XLS", "QXM2.XLS", "SPECS.XLS", "RESULTS.XLS"};
constexpr const char* kDefaultFrequency = "50";
// Capacity and area shares are kept in percent, so a capacityPercent of 150 becomes the factor 150
// / 100 = 1.5.
constexpr double kPercent = 100.0;

// A message box without owner, caption "Message", with the formatted text.
void ShowMessagef(const char* format, ...)
{
    // vsnprintf cuts longer text to 1023 characters and still terminates it. Strings go in as
    // c_str(), because the variable arguments carry no type for %s to check.
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    MessageBox(nullptr, text, "Message", MB_OK);
}

// Names in the decision record are fixed-size char arrays. The read stops at the array's size, so
// a name that fills the array to its last byte, without a terminator, does not run into the next
// member.
std::string RecordText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// What the relocation library hands on to scaling and card rescaling.
struct RelocationInputs
{
    // The defaults are neutral: with relocation off, DecideOnProject passes these factors of 1.0
    // on to scaling and card rescaling. Of the four, only [1] and [3] are used later; [1] also
    // decides whether the milestones move.
    double factors[4] = {1.0, 1.0, 1.0, 1.0};
    CString frequencyIL = kDefaultFrequency;
    CString frequencyPL = kDefaultFrequency;
    CStrList userSpecifications;
    CString wireSizeUnits;
    int wireSizeFlag = 0;
};

RelocationInputs RelocationInputsOf(CvlProject& project, const DECISION_TESSARY& record)
{
    // All results are gathered in this structure, so the relocation object can end with this
    // function. DecideOnProject calls it before scaling, because Scale already needs the factors,
    // frequencies and wire-size settings.
    RelocationInputs inputs;
    const CArmObject relocation(&project, &record);
    relocation.Get_ConvFactors(inputs.factors[0], inputs.factors[1], inputs.factors[2], inputs.factors[3]);
    inputs.frequencyIL = relocation.Get_GELEC_FREQ_IL();
    inputs.frequencyPL = relocation.Get_GELEC_FREQ_PL();
    relocation.Get_USER_SPEC_VOL(inputs.userSpecifications);
    inputs.wireSizeUnits = relocation.Get_WIRE_SIZE_UNITS_INPUT();
    inputs.wireSizeFlag = relocation.Get_UNIT_WIRE_SIZE() ? 1 : 0;
    return inputs;
}

// The project's areas join the record (at 100 %) when it does not list them yet, so the dialog
// offers every area; the areas the record lists keep their place and value.
void AddProjectAreas(unsigned userInstance, const char* project, const char* scenario, DECISION_TESSARY& record)
{
    // This is a separate opening of the project that ends with the function, before the dialog
    // appears. If it fails, the record stays as it was loaded and the dialog is still shown.
    const CvlProject open(userInstance, project, scenario);
    CStrList areas;
    if (!open.IsValid() || !open.GetAreas(areas))
        return;
    // Once the record holds kDecisionMaxAreas entries, the project's remaining areas are left out.
    for (int a = 0; a < areas.GetCount() && record.numAreas < kDecisionMaxAreas; ++a) {
        const std::string name = areas.GetAt(a).str();
        bool listed = false;
        // numAreas grows as areas are added, so this scan also covers those added earlier in the
        // same call, and a name the project lists twice joins once. The comparison is exact,
        // including upper and lower case.
        for (int i = 0; i < record.numAreas && !listed; ++i)
            listed = RecordText(record.areas[i].name, sizeof record.areas[i].name) == name;
        // A name needs room for its terminator. One that does not fit is skipped rather than cut,
        // since a shortened name would no longer match the project's area.
        if (listed || name.size() >= sizeof record.areas[0].name)
            continue;
        DECISION_AREA& area = record.areas[record.numAreas++];
        // Clearing the whole array first terminates the name, as memcpy brings only its
        // characters, and leaves no old bytes behind it.
        std::memset(area.name, 0, sizeof area.name);
        std::memcpy(area.name, name.data(), name.size());
        area.value = static_cast<std::int32_t>(kPercent);
    }
}

// FALSE lets CopyFile replace an existing target, so files from an earlier run are overwritten.
bool CopyOver(const std::string& from, const std::string& to)
{
    return ::CopyFile(from.c_str(), to.c_str(), FALSE) != 0;
}

// True means that no copy failed, not that the target exists: a missing source also answers true.
// A caller that needs the file has to look for it afterwards.
bool CopyWhenMissing(const std::string& from, const std::string& to)
{
    return platform::FileExists(to) || !platform::FileExists(from) || CopyOver(from, to);
}

// The answer is false only when the milestone step fails. An unknown plant location is reported to
// the user here and answers true.
bool RelocateDecidedProject(ZovShell& shell, CvlProject& project, DECISION_TESSARY& record, double costFactor)
{
    const std::string name = project.ProjectName().str();
    const std::string scenario = project.ScenarioName().str();
    // RelocationMilestones runs only when the cost factor calls for it, and before the relocation
    // itself, so its failure leaves ARM_RelocateProject uncalled. Clearing record.relocate is seen
    // by the caller, which reads the flag again for the cost cards.
    if (decisionsteps::MilestonesMove(costFactor) && !RelocationMilestones(name.c_str(), scenario.c_str())) {
        // Costs and hours are still scaled, without relocation and without escalation.
        record.relocate = 0;
        return false;
    }
    if (!ARM_RelocateProject(&project, &record, 0)) {
        CString text;
        text.Format("The project was not relocated: the plant location \"%s\" is not in the location table.",
                    RecordText(record.plantLocation, sizeof record.plantLocation).c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    const std::string folder = shell.ProjectFolder(0).str();
    if (platform::FileExists(platform::PathJoin(folder, kIndexingFile)) && !shell.CanRemoveBasisFile(kIndexingKey))
        shell.SetProjectInfoValue(kIndexingSlot, kIndexingFile);
    return true;
}

void WriteDecisionCapitalReport(ZovShell& shell, const DECISION_TESSARY& record)
{
    // The slot is set before the evaluation and keeps its value when the evaluation fails.
    shell.SetProjectInfoValue(kCapitalReportSlot,
                              decisionsteps::CapitalReportFile(record, shell.IsPipelineProject() != 0).c_str());
    // A failed evaluation leaves no summary to flag.
    if (!shell.EvaluateProject(0, 0))
        return;
    // The export has to come before the copy, because it writes the summary that becomes Flag.txt.
    shell.ExportResultSheetsToText(0);
    const std::string folder = shell.ProjectFolder(0).str();
    CopyOver(platform::PathJoin(folder, kExecutiveSummary), platform::PathJoin(folder, kFlagFile));
}

void WriteDecisionCurrency(const DECISION_TESSARY& record, const std::string& folder)
{
    const std::string basis = platform::PathJoin(folder, costing::kStdFile);
    CString symbol, location;
    // A basis file that was already loaded stays loaded for whoever holds it; only one loaded here
    // is let go of again. If it cannot be loaded, symbol and location stay empty and the currency
    // line is built from the record and those blanks.
    const bool loaded = _vl_ld_57(basis.c_str()) != 0;
    if (loaded || _vl_ld_31(basis.c_str())) {
        _vl_ld_10(basis.c_str(), costing::kCurrencyRecord, costing::kCurrencySymbolSlot, symbol);
        _vl_ld_10(basis.c_str(), costing::kCurrencyRecord, kProjectLocationSlot, location);
        if (!loaded)
            _vl_ld_33(basis.c_str());
    }
    const std::string line = decisionsteps::CurrencyLine(record, symbol.str(), location.str());
    if (!platform::WriteFileAtomically(platform::PathJoin(folder, kCurrencyFile), line))
        MessageBox(nullptr, "Cannot create temporary file (currency)", "Message", MB_OK);
}

void PrepareDecisionWorkbooks(ZovShell& shell, const DECISION_TESSARY& record)
{
    const std::string folder = shell.ProjectFolder(0).str();
    const std::string reference = vlreg::InstallFolder("VLSRefDir");
    for (const char* workbook : kDecisionWorkbooks) {
        const std::string target = platform::PathJoin(folder, workbook);
        // This is noted before the copy, which would hide it. Flag.txt is refreshed only when
        // QXM.XLS has just arrived; a workbook already in the project is kept and leaves Flag.txt
        // alone.
        const bool wasMissing = !platform::FileExists(target);
        CopyWhenMissing(platform::PathJoin(reference, workbook), target);
        if (wasMissing && platform::FileExists(target) && std::strcmp(workbook, kFirstDecisionWorkbook) == 0)
            CopyOver(platform::PathJoin(folder, kExecutiveSummary), platform::PathJoin(folder, kFlagFile));
    }
    WriteDecisionCurrency(record, folder);

    // No decision workbooks ship: without one in the project there is nothing to open.
    const std::string specs = platform::PathJoin(folder, kSpecsWorkbook);
    if (!platform::FileExists(specs))
        return;
    int session = 0;
    // Retry looks for the window again; Cancel gives up before a spreadsheet session is started.
    while (xlFindBookWindow(kSpecsWorkbook) && !xlSynIsBookOpen(kSpecsWorkbook, session)) {
        CString question;
        question.Format("%s is already open. Close it and retry.", kSpecsWorkbook);
        if (MessageBox(shell.GetMainWindow(), question.c_str(), "Question", MB_RETRYCANCEL | MB_ICONQUESTION) == IDCANCEL)
            return;
    }
    session = xlSynInitialize();
    if (!session || !xlSynReload(session, specs.c_str(), 1))
        MessageBox(shell.GetMainWindow(), "Failed to open Excel.", "Error", MB_OK | MB_ICONERROR);
    xlSynRelease(session);
}

// The order matters: factors first, then scaling, relocation, cost cards and finally the reports,
// which describe the changed project. A return during scaling skips everything after it.
void DecideOnProject(ZovShell& shell, CvlProject& project, DECISION_TESSARY& record)
{
    RelocationInputs inputs;
    if (record.relocate)
        inputs = RelocationInputsOf(project, record);
    double capacityFactor = 1.0;
    // The scaling object is also set up when only relocation is chosen. Scale is then not called,
    // but an invalid object or recorded errors can still stop the decision before the project is
    // relocated.
    if (record.scaleByCapacity || record.relocate || record.scaleByArea) {
        const std::string work = platform::PathJoin(vlreg::InstallFolder("SystemCacheDir"), kScalingWorkFolder);
        CvlScale scale(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), work.c_str(), "", kScalingReport, 0, &project);
        if (!scale.IsValid()) {
            ShowMessagef("Error: Project cannot be scaled");
            return;
        }
        scale.Set_WIRE_SIZE_UNITS_INPUT(inputs.wireSizeUnits.c_str());
        // Capacity wins when both kinds of scaling are chosen. Scaling by area passes the whole
        // record and leaves capacityFactor at 1.0.
        if (record.scaleByCapacity) {
            capacityFactor = record.capacityPercent / kPercent;
            scale.Scale(capacityFactor, inputs.factors[1], inputs.factors[3], inputs.frequencyIL.c_str(),
                        inputs.frequencyPL.c_str(), 1, inputs.userSpecifications, inputs.wireSizeFlag);
        } else if (record.scaleByArea) {
            scale.Scale(record, inputs.factors[1], inputs.factors[3], inputs.frequencyIL.c_str(),
                        inputs.frequencyPL.c_str(), 1, inputs.userSpecifications, inputs.wireSizeFlag);
        }
        // With errors recorded, the answer of ShowScalingErrors decides whether the decision goes
        // on; zero ends it here.
        if (scale.ErrorCount() > 0 && !scale.ShowScalingErrors())
            return;
    }
    bool relocationFailed = false;
    if (record.relocate)
        relocationFailed = !RelocateDecidedProject(shell, project, record, inputs.factors[1]);
    // The relocate flag may have been cleared just above. Scaling by area alone does not touch the
    // cards. At 150 percent capacity without relocation, the cards get the factors 1.0, 1.0 and
    // 1.5.
    if (record.scaleByCapacity || record.relocate)
        RelocScaleCostsHrs_ProjCards(&project, record.relocate, decisionsteps::Escalates(record, relocationFailed),
                                     inputs.factors[1], inputs.factors[3], capacityFactor);
    if (record.writeCapitalReport)
        WriteDecisionCapitalReport(shell, record);
    if (record.prepareDecisionReports)
        PrepareDecisionWorkbooks(shell, record);
}

} // namespace

// Command 32972: the decision dialog on the last decision kept in "proj", then scaling,
// relocation, card rescaling, the capital report and the decision workbooks as chosen.
void ZovShell::RunDecisionTessary()
{
    if (GetOpenDocumentsCount()) {
        AfxMessageBox(kOpenGridsText);
        return;
    }
    CWaitCursor wait;
    // The backup is made before the dialog, so it exists even when the user then decides nothing.
    AutoBackup(1);
    const char* proj = projmodel::kProjectFile;
    // From here to the save below "proj" is held loaded; a return added in between would have to
    // let go of it.
    if (!_vl_ld_32(proj))
        return;
    auto record = std::make_unique<DECISION_TESSARY>();
    int actionNumber = 0;
    const int hasPrevious = decisionhistory::LoadLastAction(proj, *record, actionNumber);
    AddProjectAreas(GetUserInstance(), GetProjectName().c_str(), GetScenarioName().c_str(), *record);
    // Answer 1 stores the decision and carries it out, 0 carries out nothing, and any other answer
    // carries it out without adding it to the history.
    const int answer = YqwDlg_Decision_Tessary(m_mainWindow, hasPrevious, IsEdition(Edition::Zov), record.get());
    if (answer == 1)
        decisionhistory::StoreAction(proj, *record, actionNumber, decisionhistory::TodayText());
    // The history is saved before the project is changed, so a decision stays recorded even when
    // scaling stops later. If saving fails, the file is still let go of.
    if (!_vl_ld_34(proj))
        _vl_ld_33(proj);

    // The project is opened as everywhere else, under the controller's user instance.
    CvlProject project(GetUserInstance(), GetProjectName().c_str(), GetScenarioName().c_str());
    // This check comes before the test for answer 0, so a project that cannot be opened is
    // reported in that case too.
    if (!project.IsValid()) {
        ShowMessagef("Error: Project %s cannot be opened", GetProjectName().c_str());
        return;
    }
    if (answer == 0)
        return;
    DecideOnProject(*this, project, *record);
}

