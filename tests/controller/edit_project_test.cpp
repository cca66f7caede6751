// "Edit Project" worked as a user works it: the list of the project's specification files in its
// own dialog, the choosers answered by the responder, and the project's copies checked byte for
// byte afterwards.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "imports/dialogs/editprojectdlg.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace edit_project_test {

using platform::DialogActions;
using platform::DialogDriver;

const std::string kMinimum = "******************** Minimum Project Specifications ********************";
const std::string kSimulation = "******************** Simulation Specifications ********************";
const std::string kDesign = "******************** Design and Investment Parameters ********************";
const std::string kOperating = "******************** Operating Parameters ********************";

// An object file of one record.
std::string ObjectText(const char* record, std::initializer_list<std::pair<const char*, const char*>> slots)
{
    std::string text = std::string("tjq-object-file 1\nR\t") + record + "\n";
    for (const auto& [name, value] : slots)
        text += std::string("S\tc\t") + name + "\t" + value + "\n";
    return text + "end\t1\t" + std::to_string(slots.size()) + "\n";
}

class EditProject : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreWithMainArea("Plant", "US_Metric");
        ASSERT_EQ(Open("Plant"), 1);
    }
    // A reference file under an install folder of the sandbox.
    std::string Reference(const char* setting, const std::string& relative, const std::string& text)
    {
        const std::string folder = m_sandbox.Path(std::string("refs/") + setting);
        VlRegSetUserInfo("InstallDir", setting, folder.c_str());
        const std::string path = platform::PathJoin(folder, relative);
        EXPECT_TRUE(platform::MakeFolders(platform::FolderOf(path)));
        EXPECT_TRUE(platform::WriteFileAtomically(path, text));
        return path;
    }
    // The project's simulator type; a project with a simulator keeps a component map file.
    void SetSimulator(const char* type)
    {
        m_shell->SetProjectInfoValue("Input File Format", type);
        m_shell->ReadProjectFileTable();
        const std::string map = platform::PathJoin(Working("Plant"), "map.tjq");
        if (!platform::FileExists(map)) {
            ASSERT_TRUE(platform::WriteFileAtomically(map, "tjq-object-file 1\nend\t0\t0\n"));
        }
    }
    // The next list: its lines noted, then the line at index picked (-1: closed).
    void List(int index)
    {
        DialogActions actions;
        actions.Then([this](CObject*, DialogDriver& driver) {
            const platform::DialogSnapshot shot = driver.Snapshot();
            const auto* list = shot.Find(CEditProjectDlg::kLines);
            ASSERT_NE(list, nullptr);
            std::vector<std::string> lines;
            for (const CString& item : list->items)
                lines.push_back(item.str());
            m_shown.push_back(lines);
        });
        if (index < 0)
            actions.Escape();
        else
            actions.Select(CEditProjectDlg::kLines, index).Enter();
        m_dialogs->DriveNextDialog(actions, CEditProjectDlg::IDD);
    }
    // The next chooser of one value answers OK with it.
    void Choose(const char* value)
    {
        m_dialogs->AnswerNextDialog(IDOK, [value](CObject* dialog) {
            auto* chooser = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(chooser->Set("value", value)) << value;
        });
    }
    void AnswerYes() { m_dialogs->AnswerNextDialog(IDOK); }
    std::string Slot(const char* slot) const { return m_shell->GetProjectInfoValue(slot).str(); }
    std::string Project(const char* file) const
    {
        return platform::ReadWholeFile(platform::PathJoin(Working("Plant"), file)).value_or("<missing>");
    }
    static std::string Bytes(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

    std::vector<std::vector<std::string>> m_shown;
};

// A project without a simulator shows the list without the simulation section, named after its
// description where it has one; closed at once, it still gets the no-simulator units file of its
// unit system. With a simulator the section is there.
TEST_F(EditProject, TheListsLinesAndTheNoSimulatorUnitsFile)
{
    const std::string units = Reference("UnitsRefDir", "no_sim/met/NOSIMMET.tjq",
                                        ObjectText("units of measure", {{"unit type", "METRIC"}, {"source", "nosim"}}));
    List(-1);
    EXPECT_EQ(m_shell->EditProject(), 1);
    EXPECT_EQ(status_last_text(), "Waiting for user input.") << "the editor is done: the program waits again";
    ASSERT_EQ(m_shown.size(), 1u);
    const std::vector<std::string> without = {
        "Project description\tPlant", "", kMinimum, "Unit system\tMETRIC", "Standard basis\tSTD",
        "Simulator\tNo Simulator", "", kDesign, "Design criteria\t", "Investment parameters\t", "", kOperating,
        "Raw materials\t", "Products\t", "Utilities\t", "Operating unit costs\t"};
    EXPECT_EQ(m_shown[0], without);
    EXPECT_EQ(Slot("Units of Measure File"), "NOSIMMET");
    EXPECT_EQ(Project("TQNUNTUN.tjq"), Bytes(units));
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();

    // A long report path is shown and kept whole.
    const std::string report = "/data/" + std::string(300, 'r') + ".rep";
    SetSimulator("Tarvo Quenta");
    m_shell->SetProjectInfoValue("Input File", report.c_str());
    m_shell->SetProjectInfoValue("Project Description", "Acid plant");
    List(-1);
    m_shell->EditProject();
    ASSERT_EQ(m_shown.size(), 2u);
    const std::vector<std::string> with = {
        "Project description\tAcid plant", "", kMinimum, "Unit system\tMETRIC", "Standard basis\tSTD",
        "Simulator\tTarvo Quenta", "", kSimulation, "Simulator report file\t" + report,
        "Units of measure file\tNOSIMMET", "Component map file\t", "", kDesign, "Design criteria\t",
        "Investment parameters\t", "", kOperating, "Raw materials\t", "Products\t", "Utilities\t",
        "Operating unit costs\t"};
    EXPECT_EQ(m_shown[1], with);
    EXPECT_EQ(Slot("Input File"), report);
}

// Switching to "No Simulator" and back in one pass takes the section out and puts it back
// empty; the emptied files are emptied in the project information when the list closes.
TEST_F(EditProject, ToNoSimulatorAndBackInOnePass)
{
    SetSimulator("Tarvo Quenta");
    m_shell->SetProjectInfoValue("Input File", "run.rep");
    m_shell->SetProjectInfoValue("Component Map File", "MAP1");
    constexpr int kSimulatorLine = 5;
    List(kSimulatorLine);
    AnswerYes();
    Choose("No Simulator");
    List(kSimulatorLine);
    AnswerYes();
    Choose("Tarvo Quenta");
    List(-1);
    ZovShell::BasisOps::EditProjectSpecFiles(*m_shell);

    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[0].size(), 21u);
    ASSERT_EQ(m_shown[1].size(), 16u);
    EXPECT_EQ(m_shown[1][6], "");
    EXPECT_EQ(m_shown[1][7], kDesign);
    ASSERT_EQ(m_shown[2].size(), 21u);
    const std::vector<std::string> section(m_shown[2].begin() + 6, m_shown[2].begin() + 11);
    EXPECT_EQ(section, (std::vector<std::string>{"", kSimulation, "Simulator report file\t", "Units of measure file\t",
                                                  "Component map file\t"}));
    EXPECT_EQ(Slot("Input File Format"), "Tarvo Quenta");
    EXPECT_EQ(m_shell->GetSimulatorType().str(), "Tarvo Quenta");
    EXPECT_EQ(Slot("Input File"), "");
    EXPECT_EQ(Slot("Component Map File"), "");
    EXPECT_EQ(m_shell->IsSwitchedToNoSimulator(), 0);
}

// A new unit system proposes the defaults of the system that exist, empties the units file and
// applies the proposals; the standard basis and the new units then disagree: Retry runs the
// editor again, Cancel ends it.
TEST_F(EditProject, ANewUnitSystemProposesExistingDefaultsThenTheUnitsMustAgree)
{
    SetSimulator("Tarvo Quenta");
    m_shell->SetProjectInfoValue("Units of Measure File", "PLANT");
    m_shell->SetProjectInfoValue("Design Criteria", "DES0");
    m_shell->SetProjectInfoValue("Operating Unit Costs", "OP0");
    const std::string design = Reference("DesignRefDir", "ip/DES_IP.tjq", ObjectText("Design", {{"pressure", "psi"}}));
    Reference("DesignRefDir", "met/DES_MET.tjq", ObjectText("Design", {{"pressure", "bar"}}));
    Reference("OperatingCostsRefDir", "met/OP_USMET.tjq", ObjectText("Operating", {}));
    Reference("UnitsRefDir", "no_sim/ip/NOSIMIP.tjq", ObjectText("units of measure", {{"unit type", "ip"}}));
    const std::string operatingBefore = Project("OP.tjq");

    constexpr int kUnitSystemLine = 3;
    List(kUnitSystemLine);
    AnswerYes();
    m_dialogs->AnswerNextDialog(IDOK);   // the first choice: "I-P"
    List(-1);
    m_dialogs->AnswerNextBox(IDRETRY);
    List(-1);
    m_dialogs->AnswerNextBox(IDCANCEL);
    EXPECT_EQ(ZovShell::BasisOps::EditProjectSpecFiles(*m_shell), 0);

    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[1][3], "Unit system\tI-P");
    EXPECT_EQ(m_shown[1][9], "Units of measure file\t");
    EXPECT_EQ(m_shown[1][13], "Design criteria\tDES_IP");
    EXPECT_EQ(m_shown[1][20], "Operating unit costs\tOP0");   // no inch-pound default exists
    EXPECT_EQ(Slot("Units of Measure"), "I-P");
    EXPECT_EQ(Slot("Design Criteria"), "DES_IP");
    EXPECT_EQ(Project("DESIGN.tjq"), Bytes(design));
    EXPECT_EQ(Project("OP.tjq"), operatingBefore);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(LastBoxText(), "The units of measure for the selected 'Standard Basis File' is different from that for "
                             "the selected 'Units of Measure File'.You must change one of the two selections.");
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

// Investment parameters whose commit fails leave the project's previous copy byte for byte,
// and the slot names it still; a good file is taken, and no backup stays behind. The project
// has data loaded, so the user first chooses to select a different file.
TEST_F(EditProject, AFailedCommitKeepsThePreviousInvestmentParameters)
{
    SetSimulator("Tarvo Quenta");
    m_shell->SetProjectInfoValue("Investment Analysis File", "INV");
    Reference("InvestmentAnalysisRefDir", "BROKEN.tjq", ObjectText("Something else", {{"Tax Rate", "1"}}));
    const std::string rates =
        Reference("InvestmentAnalysisRefDir", "RATES.tjq", ObjectText("Investment Parameters", {{"Tax Rate", "35"}}));
    const std::string before = Project("INV.tjq");
    constexpr int kInvestmentLine = 14;
    constexpr int kSelectADifferentFile = 2;

    List(kInvestmentLine);
    m_dialogs->AnswerNextDialog(kSelectADifferentFile);
    Choose("BROKEN");
    List(-1);
    ZovShell::BasisOps::EditProjectSpecFiles(*m_shell);
    EXPECT_EQ(Project("INV.tjq"), before);
    EXPECT_EQ(Slot("Investment Analysis File"), "INV");
    EXPECT_EQ(Project("INVBK.tjq"), "<missing>");

    List(kInvestmentLine);
    m_dialogs->AnswerNextDialog(kSelectADifferentFile);
    Choose("RATES");
    List(-1);
    ZovShell::BasisOps::EditProjectSpecFiles(*m_shell);
    EXPECT_EQ(Project("INV.tjq"), Bytes(rates));
    EXPECT_EQ(Slot("Investment Analysis File"), "RATES");
    EXPECT_EQ(Project("INVBK.tjq"), "<missing>");
}

// Once simulator data is in the project, neither the unit system nor the simulator type can
// change; a No answer to the question keeps the value; numbers of no property change nothing.
TEST_F(EditProject, ChoicesRefusedAfterSimulatorDataOrByTheUser)
{
    const std::string empty = "tjq-object-file 1\nend\t0\t0\n";
    const std::string process = platform::PathJoin(Working("Plant"), "proc.tjq");
    struct Case
    {
        const char* type;
        bool processData;
        int number;
        const char* box;   // null: the question is asked and answered No
        int answer;
    };
    const Case cases[] = {
        {"Tarvo Quenta", true, 2, "You cannot change the Units of Measure selection after loading the simulator data.", 1},
        {"Tarvo Quenta", true, 4, "You cannot change this selection after loading the simulator data.", 1},
        // A project made without a simulator has its units from the start.
        {"No Simulator", false, 2, "You cannot change the Units of Measure selection after loading the simulator data.", 1},
        {"Tarvo Quenta", false, 2, nullptr, 0},
        {"Tarvo Quenta", false, 4, nullptr, 0},
        {"Tarvo Quenta", false, 14, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.number));
        SetSimulator(c.type);
        if (c.processData) {
            ASSERT_TRUE(platform::WriteFileAtomically(process, empty));
        } else {
            DeleteFile(process.c_str());
        }
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (!c.box)
            m_dialogs->AnswerNextDialog(IDCANCEL);
        else if (*c.box)
            m_dialogs->AnswerNextBox(IDOK);
        CString value = "METRIC";
        EXPECT_EQ(ZovShell::BasisOps::ChooseProjectSpecFile(*m_shell, c.number, value), c.answer);
        EXPECT_EQ(value.str(), "METRIC");
        if (c.box && *c.box) {
            EXPECT_EQ(LastBoxText(), c.box);
        } else {
            EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
        }
        EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    }
}

} // namespace edit_project_test
