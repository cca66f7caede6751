// The basis keys' editors: which action and code each key gets in which editions, the group that
// decides (the Plexo edition's basis-tree key follows it), and the codes the standard-basis
// document edits the keys by.
#include "controller/basiskeyactions.h"
#include "controller/sysutil.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "imports/dialogs/librarynamedlg.h"
#include "imports/dialogs/listmerge.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/config.h"
#include "imports/registry/vlregistry.h"
#include "palettes/devoptions.h"
#include "platform/atomicfile.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "resources/dialogs.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/exchange/sp3d_workbooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace basiskeyactions_test {

// Turns a string of edition letters into flags. Letters may stand in any order, and a letter that
// is absent leaves its flag false: "PRBQ" switches on plexo, rxt, brindle and tqn and leaves zov
// off, which is how a row asks about all editions but one.
BasisKeyEditions Editions(const std::string& letters)
{
    BasisKeyEditions editions;
    editions.zov = letters.find('Z') != std::string::npos;
    editions.rxt = letters.find('R') != std::string::npos;
    editions.brindle = letters.find('B') != std::string::npos;
    editions.plexo = letters.find('P') != std::string::npos;
    editions.tqn = letters.find('Q') != std::string::npos;
    return editions;
}

TEST(BasisKeyActions, EachKeyOpensItsEditorOnlyInTheEditionsThatServeIt)
{
    // One expected lookup. A key may have several rows, since its answer depends on the editions
    // passed with it.
    struct Case
    {
        const char* key;
        const char* editions;   // Z Zov, R RXT, B Brindle, P Plexo, Q TQN
        // BasisAction::None is the answer for a key that has no editor in the given editions, and
        // its row then expects code 0 and no tree file.
        BasisAction action;
        int code;
        // Null for keys that open no tree. The comparison used below tells null from an empty
        // string, so the lookup must leave the pointer null and not return "".
        const char* treeFile;
        bool plexoTreeKey;      // in the Plexo edition the key would become the basis-tree key
    };
    // The rows pair the same key with different editions where the answer changes.
    // EQUIPMENT_RENTAL is a Spec with code 2225 in "R" but None in "B", and its tree-key flag
    // flips from false to true with it. SCHEDULE_ADJUSTMENTS shows that the flag is independent of
    // the action: it has code 2265 in "P" and "Q" and still counts as a key the Plexo tree may
    // take.
    const Case cases[] = {
        {"vl_PROJECT_PROPERTIES", "Q", BasisAction::ProjectProperties, 0, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_REMARKS", "Z", BasisAction::Remarks, 0, nullptr, false},
        // The first table serves every edition.
        {"vl_SIZESELECT_DEFAULT", "Z", BasisAction::SizingSelection, 2902, nullptr, false},
        {"vl_SIZESELECT_GLOBAL", "Q", BasisAction::SizingSelection, 2901, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", "R", BasisAction::Spec, 24026, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL", "P", BasisAction::Spec, 2207, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", "B", BasisAction::Currency, 22010, nullptr, false},
        // Keys of some editions only.
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", "Z", BasisAction::Spec, 2205, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", "PRBQ", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EQUIPMENT_RENTAL", "R", BasisAction::Spec, 2225, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EQUIPMENT_RENTAL", "B", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", "B", BasisAction::Spec, 22011, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS", "P", BasisAction::Tree, 0, "CDTree.scd", true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_PANEL_BOARD", "P", BasisAction::Tree, 0, "PBTree.spb", true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS", "RZQ", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_ADJUSTMENTS", "P", BasisAction::Spec, 2265, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_ADJUSTMENTS", "Q", BasisAction::Spec, 2265, nullptr, true},
        {"vl_SIMULATOR_TYPE_NAME", "Z", BasisAction::SimulatorType, 0, nullptr, true},
        {"vl_SIMULATOR_FILE_NAME", "Z", BasisAction::SimulatorFile, 0, nullptr, true},
        {"vl_SIMULATOR_UNITS_OF_MEASURE_SPECS", "Z", BasisAction::UnitsOfMeasure, 0, nullptr, true},
        {"vl_SIMULATOR_MAP_SPECS", "Z", BasisAction::ComponentMap, 0, nullptr, true},
        {"vl_SIMULATOR_TYPE_NAME", "PR", BasisAction::None, 0, nullptr, true},
        {"vl_DESIGN_CRIT_PUMPS", "R", BasisAction::Spec, 2112, nullptr, true},
        {"VL_STREAMS", "R", BasisAction::Streams, 0, nullptr, true},
        {"vl_streams", "P", BasisAction::None, 0, nullptr, true},
        {"vl_SCHEDULE_DURATION_PROCUREMENT", "Q", BasisAction::Spec, 2266, nullptr, true},
        {"vl_SCHEDULE_PRIMAVERA_DATA", "Q", BasisAction::Spec, 10015, nullptr, true},
        // Keys without an editor here.
        {"vl_PROJECT_NAME", "ZRBPQ", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS", "P", BasisAction::None, 0, nullptr, true},
        {"vl_GENERAL_DESIGN_CRITERIA", "Z", BasisAction::None, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        // Names the key and editions in a failure, because the checks in this loop share the same
        // lines for all rows.
        SCOPED_TRACE(std::string(c.key) + " in " + c.editions);
        const BasisKeyAction found = FindBasisKeyAction(c.key, Editions(c.editions));
        EXPECT_EQ(found.action, c.action);
        EXPECT_EQ(found.code, c.code);
        // EXPECT_STREQ compares text, not addresses, and accepts two nulls as equal, so rows
        // without a tree file pass only when the result has none either.
        EXPECT_STREQ(found.treeFile, c.treeFile);
        // The tree-key decision rests on the group alone: a negative group or one from
        // kPlexoKeyGroup upwards qualifies, and a group from 0 up to just below that constant does
        // not. Changing the order or numbering of the groups therefore changes which keys the
        // Plexo edition redirects.
        EXPECT_EQ(found.group < 0 || found.group >= kPlexoKeyGroup, c.plexoTreeKey);
    }
    // A null key must be answered like an unknown one, even with all five editions on, so the
    // lookup has to test the pointer before it compares any text.
    EXPECT_EQ(FindBasisKeyAction(nullptr, Editions("ZRBPQ")).action, BasisAction::None);
}

// These codes are separate from the ones the key actions return, and the two sets must not be
// merged. PIPING_SPECS_CUSTOM is 2213 here but 22011 as an action, REMARKS is 2251 here but has
// action code 0, and vl_GENERAL_DESIGN_CRITERIA has code 2105 here although the action lookup
// finds no editor for it in the Zov edition.
TEST(BasisKeyActions, TheStandardBasisEditsKeysByTheirOwnCodes)
{
    // Code 0 stands for a key that cannot be edited this way, whether the key is known elsewhere
    // (vl_STREAMS) or not at all (vl_NOT_A_KEY). The wage key is written in lower case on purpose:
    // it must still give 2207, so the comparison ignores case.
    const struct
    {
        const char* key;
        int code;
    } cases[] = {
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_REMARKS", 2251},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", 2213},
        {"vl_GENERAL_DESIGN_CRITERIA", 2105},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", 2205},
        {"vl_capital_costs_standard_basis_wage_general", 2207},
        {"vl_DESIGN_CRIT_FLASH_CONFIGS", 2124},
        {"vl_SCHEDULE_DURATION_PROCUREMENT", 2266},
        {"vl_SCHEDULE_CRAFTS_ADJUSTMENTS", 10106},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", 0},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", 0},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_STEEL", 0},
        {"vl_SCHEDULE_GROUP_NAMES", 0},
        {"vl_SCHEDULE_CALENDER_ADJUSTMENTS", 0},
        {"vl_SIZESELECT_PROJECT", 0},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTS_SCOPE", 0},
        {"vl_SIMULATOR_MAP_SPECS", 0},
        {"vl_STREAMS", 0},
        {"vl_PROJECT_PROPERTIES", 0},
        {"vl_NOT_A_KEY", 0},
    };
    // The key is streamed into the failure message, since the loop has no trace of its own.
    for (const auto& c : cases)
        EXPECT_EQ(ZovShell::GetBasisSpecCode(c.key), c.code) << c.key;
    EXPECT_EQ(ZovShell::GetBasisSpecCode(nullptr), 0);
}

// The simulator type of an open project is set once: an alias counts as the same type, and a
// project with a type refuses another.
class SimulatorSettings : public LifecycleTest
{
protected:
    static constexpr const char* kTypeKey = "vl_SIMULATOR_TYPE_NAME";

    // The base fixture is set up first because storing and opening the project work on its state.
    // A failed ASSERT here keeps the test body from running, so no test meets a shell without an
    // open project.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreWithMainArea("Plant", "US_Metric");
        ASSERT_EQ(Open("Plant"), 1);
    }
    // The project's type is current; the simulator chooser answers with chosen; the answer of
    // the basis edit and the message it showed.
    std::pair<int, std::string> Choose(const char* current, const char* chosen)
    {
        // The current type is written straight into the project's values, not through the editor,
        // because the editor is the thing that would refuse the change.
        m_shell->SetProjectInfoValue("Input File Format", current);
        // Answers are queued before the edit starts, since the dialog and the box both open and
        // close inside that one call. The ASSERT in the lambda ends only the lambda, so a dialog
        // of the wrong class is reported as a failure while the edit still runs on.
        m_dialogs->AnswerNextDialog(IDOK, [chosen](CObject* dialog) {
            auto* chooser = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(chooser->Set("value", chosen)) << chosen;
        });
        m_dialogs->AnswerNextBox(IDOK);
        // The result is taken before the message is read: LastBoxText must describe the box this
        // edit raised, so the two cannot be folded into one expression with an open order of
        // evaluation.
        const int answer = m_shell->EditBasisItem("Plant", "BaseCase", kTypeKey);
        return {answer, LastBoxText()};
    }
};

TEST_F(SimulatorSettings, AnAliasIsTheSameTypeAndASetTypeIsNeverChanged)
{
    const std::string same = "You have selected the same simulator type as your current simulator type.";
    const std::string refused = "You cannot change the current simulator type to another.";
    // Each row is a pair of types and the message it must raise. Read them in the direction
    // current to chosen: "Lumiora's Quenta" to "Tarvo Quenta" is the same type, the reverse is a
    // refusal.
    const struct
    {
        const char* current;
        const char* chosen;
        std::string message;
    } cases[] = {
        {"Tarvo Quenta", "Tarvo Quenta", same},
        {"Lumiora's Quenta", "Tarvo Quenta", same},
        {"TarvoTech", "Tarvo Plus", same},
        // The alias is one way: the old name chosen for a project of the new name is another type.
        {"Tarvo Quenta", "Lumiora's Quenta", refused},
        {"Tarvo Quenta", "Tarvo Plus", refused},
        {"", "Tarvo Plus", refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.chosen);
        // Both outcomes return 0, as neither changes the basis, so the message is the only thing
        // that tells "same" from "refused".
        EXPECT_EQ(Choose(c.current, c.chosen), std::make_pair(0, c.message));
        // The stored spelling must survive too. A project typed "Lumiora's Quenta" that gets
        // "Tarvo Quenta" chosen keeps the old spelling and is not rewritten to the alias.
        EXPECT_EQ(m_shell->GetProjectInfoValue("Input File Format").str(), c.current);
    }
}

// The question before a new standard basis: the conflicts named in their fixed order, joined by
// ", " straight after the fixed sentences, and the links warning only with a conflict.
TEST(BasisKeyActions, TheStandardBasisQuestionNamesTheConflictsInOrder)
{
    // The fragments carry their own spacing: the opening ends in two spaces and the links text
    // starts with one, so the function may add nothing between them. A changed blank breaks the
    // exact comparison below.
    const std::string opening =
        "You have chosen to change the 'basis for capital costs' of the current project.  Changing this setting "
        "may affect your project definition and evaluation if any of the following specs are different from "
        "those used in the new basis: Country Base, Currency Definition, and Units of Measure Customizations.  ";
    const std::string links = " are in conflict.  All area links will be removed from project and need to be "
                              "respecified.  This will break all PD, PB, PC and CS area links!  ";
    const std::string last = "Do you wish to continue with the new selection?";
    // Seven flags go in, but not all of them count as conflicts. With flags 0, 5 and 6 set the
    // question has no links warning. Flags 1, 2 and 4 name Contractor Scope, Process Control
    // System and Panel Board, in that order, so the position in the array decides both the name
    // and its place in the text.
    const struct
    {
        int flags[7];
        bool conflicts;
        std::string text;
    } cases[] = {
        {{1, 0, 0, 0, 0, 1, 1}, false, opening + last},
        {{0, 0, 0, 0, 1, 0, 0}, true, opening + "Panel Board" + links + last},
        {{0, 1, 1, 0, 1, 0, 0}, true,
         opening + "Contractor Scope, Process Control System, Panel Board" + links + last},
    };
    for (const auto& c : cases) {
        // Starts out as the opposite of the expected answer, so the function passes only if it
        // writes the value in both cases and does not merely leave it alone.
        bool conflicts = !c.conflicts;
        EXPECT_EQ(StandardBasisQuestion(c.flags, conflicts).str(), c.text);
        EXPECT_EQ(conflicts, c.conflicts);
    }
}

// Choosing a basis key's file in an open project: the checks that keep it consistent.
class BasisFileSelection : public LifecycleTest
{
protected:
    // Leaves the project open and an empty library folder ready. No registry setting points at the
    // folder yet; each test registers it under the setting of the library it needs.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreWithMainArea("Plant", "US_Metric");
        ASSERT_EQ(Open("Plant"), 1);
        m_library = m_sandbox.Path("refs/library");
        ASSERT_TRUE(platform::MakeFolders(m_library));
    }
    // The next one-value chooser answers OK with the value (which must be one it offers).
    void Choose(const char* value)
    {
        // The lambda keeps the pointer, not a copy of the text, and runs later when the dialog
        // opens. The text must still exist then; string literals do, a temporary std::string's
        // c_str() would not.
        m_dialogs->AnswerNextDialog(IDOK, [value](CObject* dialog) {
            auto* chooser = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(chooser->Set("value", value)) << value;
        });
    }
    // A specification file of entries, naming its code of accounts when one is given.
    static void WriteSpecs(const std::string& path, const char* table, int entries, const char* coa = nullptr)
    {
        // The layout is a TABLE line, a VERSION line, an optional COA line and then one
        // tab-separated line per entry. WriteSpecs(path, "ACC1", 2) writes the two entries "P1",
        // "pipe 1" and "P2", "pipe 2" after the header. The table name is independent of the file
        // name, which the tests use to tell the two apart.
        std::string text = std::string("TABLE ") + table + "\nVERSION 1\n";
        if (coa)
            text += std::string("COA ") + coa + "\n";
        // Numbering from 1 to entries inclusive gives exactly the requested count, which matters
        // at the limit of 999.
        for (int i = 1; i <= entries; ++i)
            text += "P" + std::to_string(i) + "\tpipe " + std::to_string(i) + "\n";
        ASSERT_TRUE(platform::WriteFileAtomically(path, text));
    }
    // The next library name dialog gets the name and is confirmed; a name it refuses is then
    // given up.
    void NameLibraryFile(const char* name, bool refused = false)
    {
        // OK on a refused name leaves the dialog open, so refused adds an Escape to close it. The
        // boxes raised around the dialog are not answered here; the test has to queue those
        // itself, in the order they appear.
        platform::DialogActions actions;
        actions.Type(CLibraryNameDlg::kName, name).Click(IDOK);
        if (refused)
            actions.Escape();
        m_dialogs->DriveNextDialog(actions, CLibraryNameDlg::IDD);
    }
    // The library manager of the program, in a window of its own, listing the libraries the
    // registry names at its making.
    class LibraryManager
    {
    public:
        // Construct it after the registry settings and the library files are in place, because
        // what it lists at first is read at this moment. A library added later shows up only when
        // it is announced to the manager.
        LibraryManager()
        {
            // The program's dialogs are registered before any window is made, so that they can be
            // opened by their ids while the manager is alive.
            resources::RegisterProgramDialogs();
            m_frame = new CFrameWnd;   // a frame deletes itself when its window goes
            EXPECT_TRUE(m_frame->Create(nullptr, "Main"));
            m_tree = std::make_unique<CDevOptions>(nullptr);
            EXPECT_TRUE(m_tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), m_frame, 118));
        }
        ~LibraryManager()
        {
            // The tree is a child window of the frame, so its object goes first. Left to the
            // member's own destructor it would go after the body, when DestroyWindow has already
            // taken the child window down.
            m_tree.reset();
            m_frame->DestroyWindow();
        }
        // Walks the top-level items, and under those whose text equals kind it collects the
        // children in the order shown. The result therefore checks the order of the list as well
        // as its content, and an unknown kind gives an empty vector.
        std::vector<std::string> FilesOf(const char* kind) const
        {
            std::vector<std::string> files;
            for (HTREEITEM item = m_tree->GetRootItem(); item; item = m_tree->GetNextSiblingItem(item))
                if (m_tree->GetItemText(item).str() == kind)
                    for (HTREEITEM file = m_tree->GetChildItem(item); file; file = m_tree->GetNextSiblingItem(file))
                        files.push_back(m_tree->GetItemText(file).str());
            return files;
        }

    private:
        // Not owned through a smart pointer: the frame frees itself with its window, and a delete
        // here would free it twice.
        CFrameWnd* m_frame = nullptr;
        std::unique_ptr<CDevOptions> m_tree;
    };

    void Select(const char* key) { m_shell->SelectBasisFile("Plant", "BaseCase", key); }
    std::string Label(const char* slot) const { return m_shell->GetProjectInfoValue(slot).str(); }
    // An unreadable file gives the text "<missing>" and not an empty string, so it differs from a
    // file that exists but is empty. Two missing files do compare equal, so a comparison says
    // something only when one side is known to exist.
    std::string Bytes(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

    std::string m_library;
};

// Walks the limit from both sides: 999 entries go in silently, 1000 raise a question, and the
// answer No leaves the project without any custom pipe file.
TEST_F(BasisFileSelection, PipeSpecsBeyond999AreRefusedWhenNotTrimmed)
{
    static constexpr const char* kKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM";
    VlRegSetUserInfo("InstallDir", "PIDDir", m_library.c_str());
    // The library keeps a folder per units; the metric project's chooser, installation and
    // limit check all take the metric one, never a same-named file elsewhere.
    const std::string metric = platform::PathJoin(m_library, "met");
    const std::string inchPound = platform::PathJoin(m_library, "ip");
    ASSERT_TRUE(platform::MakeFolders(metric));
    ASSERT_TRUE(platform::MakeFolders(inchPound));
    // The two files sit on either side of the limit, so a comparison that is off by one fails with
    // one of them.
    WriteSpecs(platform::PathJoin(metric, "KEEP.DAT"), "KEEP", 999);
    WriteSpecs(platform::PathJoin(metric, "BIG.DAT"), "BIG", 1000);
    // Decoys with the name of the good file but 1000 entries. If the check looked in the library's
    // root or in the inch-pound folder, KEEP.DAT would come out as -1 and not 1.
    for (const std::string& folder : {m_library, inchPound})
        WriteSpecs(platform::PathJoin(folder, "KEEP.DAT"), "DECOY", 1000);
    // The project's copy has one fixed name whatever the library file is called; the original name
    // survives only in the label.
    const std::string projectCopy = platform::PathJoin(Working("Plant"), "PIPESPEC.DAT");
    // The answers are 1 for a file within the limit, -1 for one beyond it and, further down, 0
    // when there is nothing to check. A name is looked up in the library, while null asks about
    // the file the project has now.
    EXPECT_EQ(ZovShell::BasisOps::CheckCustomPipeSpecLimit(*m_shell, "KEEP.DAT"), 1);
    EXPECT_EQ(ZovShell::BasisOps::CheckCustomPipeSpecLimit(*m_shell, "BIG.DAT"), -1);

    Choose("KEEP");
    Select(kKey);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
    EXPECT_EQ(Label("Custom Pipe Specs File"), "KEEP.DAT");
    // The copy is compared with the metric file byte for byte, so a decoy taken by mistake would
    // show here even if the label were right.
    EXPECT_EQ(Bytes(projectCopy), Bytes(platform::PathJoin(metric, "KEEP.DAT")));
    EXPECT_EQ(ZovShell::BasisOps::CheckCustomPipeSpecLimit(*m_shell, nullptr), 1);

    // 1000 asks; No takes the file out again: label, project copy and controller copy.
    Choose("BIG");
    m_dialogs->AnswerNextBox(IDNO);
    Select(kKey);
    // The earlier selection raised no box, so a count of one shows that the second selection asked
    // exactly once.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Selected file error");
    EXPECT_EQ(LastBoxText(), "File selected has more than 999 Pipe specifications.  This is not allowed inside a "
                             "project.\nDo you want to remove the specifications now?");
    // Refusing BIG does not bring KEEP back. By then the earlier copy has been replaced, so the
    // label ends empty, the project file is gone and the limit check answers 0.
    EXPECT_EQ(Label("Custom Pipe Specs File"), "");
    EXPECT_FALSE(platform::FileExists(projectCopy));
    EXPECT_EQ(ZovShell::BasisOps::CheckCustomPipeSpecLimit(*m_shell, nullptr), 0);
    EXPECT_EQ(m_shell->CanRemoveBasisFile(kKey), 0);
}

// A fresh installation's libraries serve the basis keys: the metric standard basis with its
// cards, the seeded custom pipe specifications on both sides of the limit, the seeded tables and
// the default sizing selection.
TEST_F(BasisFileSelection, TheInstalledLibrariesServeAFreshProject)
{
    // Reads from the installed data but writes only into the sandbox: the reference folders are
    // registered where they are installed, while the user libraries are pointed at sandbox folders
    // before they are filled.
    const std::string data = platform::InstalledDataDir();
    const std::string bases = platform::PathJoin(data, "reference", "standard_basis");
    VlRegSetUserInfo("InstallDir", "StandardBasisRefDir", bases.c_str());
    VlRegSetUserInfo("InstallDir", "SourceDir", data.c_str());
    const std::string pipeSpecs = m_sandbox.Path("user/pid");
    VlRegSetUserInfo("InstallDir", "PIDDir", pipeSpecs.c_str());
    for (const char* folder : {"CustomExternalInsulHotSchedDir", "CustomExternalInsulColdSchedDir", "CustomExternalSteelDir"})
        VlRegSetUserInfo("InstallDir", folder, m_sandbox.Path(std::string("user/") + folder).c_str());
    // Seeding must come after the settings above, since they name the folders it fills, and before
    // the first selection that expects to find a seeded file.
    ASSERT_EQ(sysutil_seed_user_libraries(), 1);

    // The box answer is for the standard-basis question, which comes up even when nothing
    // conflicts. Without a Yes the new basis would not be taken in.
    m_dialogs->AnswerNextBox(IDYES);
    Choose("US_METRIC");
    Select("vl_CAPITAL_COSTS_STANDARD_BASIS");
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(LastBoxText().find(" are in conflict."), std::string::npos) << "the same units and currency";
    // The standard basis is recorded without an extension, whereas the pipe specifications below
    // are recorded as "PIPE3.DAT". Code that builds a path from these labels has to know which
    // kind it holds.
    EXPECT_EQ(Label("Standard Basis Specs File"), "US_METRIC");
    EXPECT_EQ(Bytes(platform::PathJoin(Working("Plant"), "STD.STD")),
              Bytes(platform::PathJoin(bases, "met", "US_METRIC.std")));

    static constexpr const char* kPipeKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM";
    Choose("PIPE3");
    Select(kPipeKey);
    EXPECT_EQ(Label("Custom Pipe Specs File"), "PIPE3.DAT");
    EXPECT_EQ(Bytes(platform::PathJoin(Working("Plant"), "PIPESPEC.DAT")),
              Bytes(platform::PathJoin(pipeSpecs, "met", "PIPE3.DAT")));
    EXPECT_EQ(ZovShell::BasisOps::CheckCustomPipeSpecLimit(*m_shell, nullptr), 1);
    // Checks the large file by name without choosing it, so the project keeps PIPE3 and no
    // question is raised.
    EXPECT_EQ(ZovShell::BasisOps::CheckCustomPipeSpecLimit(*m_shell, "PIPE1000.DAT"), -1);

    // The seeded schedules and steel materials are tables the project takes in under its names.
    m_shell->SelectInsulationTables("HOTSCHED.DAT\n", 22021);
    // The number says which kind of table is meant: 22021 for hot schedules, 22023 for cold ones
    // and 22018 for steel. The names form one text with a line break after each.
    m_shell->SelectInsulationTables("COLDSCHED.DAT\n", 22023);
    ZovShell::BasisOps::SelectSteelTables(*m_shell, "STEEL.DAT\n", 22018);
    std::map<std::string, std::string> hot, cold, steel;
    ZovShell::BasisOps::GetHotInsulationTables(*m_shell, hot);
    ZovShell::BasisOps::GetColdInsulationTables(*m_shell, cold);
    ZovShell::BasisOps::GetSteelTables(*m_shell, steel);
    // The maps lead from the library's file name to the project's local name. Insulation keeps the
    // extension in that local name, and steel drops it.
    EXPECT_EQ(hot, (std::map<std::string, std::string>{{"HOTSCHED.DAT", "INSHOT01.DAT"}}));
    EXPECT_EQ(cold, (std::map<std::string, std::string>{{"COLDSCHED.DAT", "INSCLD01.DAT"}}));
    EXPECT_EQ(steel, (std::map<std::string, std::string>{{"STEEL.DAT", "STLMAT01"}}));

    const std::string selections = platform::PathJoin(data, "sizing_selection");
    VlRegSetUserInfo("InstallDir", "SizingSelectionDir", selections.c_str());
    Choose("DEFAULT");
    Select("vl_SIZESELECT_DEFAULT");
    EXPECT_EQ(Label("Sizing Selection File"), "DEFAULT");
    // The sizing selection also lands under a fixed local name; its label is the bare library
    // name.
    EXPECT_EQ(Bytes(platform::PathJoin(Working("Plant"), "default_size_selection.tjq")),
              Bytes(platform::PathJoin(selections, "DEFAULT.tjq")));
}

TEST_F(BasisFileSelection, AnIndexingFileMustSuitTheProjectsCodeOfAccounts)
{
    static constexpr const char* kKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING";
    VlRegSetUserInfo("InstallDir", "IndexDir", m_library.c_str());
    // The names in these files drive the whole test. The project's accounts are called ACC1, so
    // OTHER, which asks for ACC2, is refused, and SAME is accepted although it spells the name
    // "acc1": the comparison ignores case.
    WriteSpecs(platform::PathJoin(m_library, "OTHER.DAT"), "OTHER", 3, "ACC2");
    WriteSpecs(platform::PathJoin(m_library, "SAME.DAT"), "SAME", 4, "acc1");
    const std::string accounts = platform::PathJoin(Working("Plant"), "COA.DAT");
    const std::string indexing = platform::PathJoin(Working("Plant"), "INDEXING.DAT");
    // Written straight into the working folder, not chosen through its key, so the test depends on
    // the indexing check alone.
    WriteSpecs(accounts, "ACC1", 2);
    // Taken before the first attempt, so that the refusal can be shown to leave the file exactly
    // as it was, including the case where there is none yet.
    const std::string before = Bytes(indexing);

    Choose("OTHER");
    m_dialogs->AnswerNextBox(IDOK);
    Select(kKey);
    EXPECT_NE(LastBoxText().find("incompatible set of 'Code of Account' specifications.  This selection is not "
                                 "allowed."),
              std::string::npos);
    // The check has to come before the copy. If the file were installed first and then rejected,
    // the bytes or the label would differ here.
    EXPECT_EQ(Bytes(indexing), before);
    EXPECT_EQ(Label("Indexing File"), "");

    Choose("SAME");
    Select(kKey);
    EXPECT_EQ(Label("Indexing File"), "SAME.DAT");
    EXPECT_EQ(Bytes(indexing), Bytes(platform::PathJoin(m_library, "SAME.DAT")));

    // Without a code of accounts of its own the project is compared through the system's.
    ASSERT_TRUE(DeleteFile(accounts.c_str()));
    // The buffer starts zeroed, so a lookup that writes nothing yields an empty string. The
    // assertion after it stops the test then, because an empty folder would send the file written
    // below to the wrong place.
    const CString cache = [] {
        char folder[512] = {};
        VlRegGetInstallDir("SystemCacheDir", folder, sizeof folder);
        return CString(folder);
    }();
    ASSERT_FALSE(cache.IsEmpty());
    // The system's accounts are named ACC2, the opposite of the project's former ones. OTHER,
    // refused a moment ago, must now go in, which shows that the comparison has moved to this
    // file.
    WriteSpecs(platform::PathJoin(cache.str(), "VELMAR.COA"), "ACC2", 2);
    Choose("OTHER");
    Select(kKey);
    EXPECT_EQ(Label("Indexing File"), "OTHER.DAT");

    // With no code of accounts at all there is nothing to compare with: any indexing file goes in.
    ASSERT_TRUE(DeleteFile(platform::PathJoin(cache.str(), "VELMAR.COA").c_str()));
    // Boxes pile up over the test, so the count is noted here and compared afterwards; the list is
    // not empty at this point because of the earlier refusal.
    const std::size_t boxes = m_dialogs->Boxes().size();
    Choose("SAME");
    Select(kKey);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    EXPECT_EQ(Label("Indexing File"), "SAME.DAT");
    EXPECT_EQ(Bytes(indexing), Bytes(platform::PathJoin(m_library, "SAME.DAT")));
}

TEST_F(BasisFileSelection, KeysWithoutAFileAndUnknownKeys)
{
    // A key that is known but has no file is passed over in silence, while an unknown key is
    // reported. The box answer is queued only after the silent case has been checked.
    Select("vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL");
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    m_dialogs->AnswerNextBox(IDOK);
    Select("vl_NO_SUCH_KEY");
    EXPECT_EQ(LastBoxText(), "Unrecognized command.");
    CString name = "kept";
    // With selector 1 no chooser opens and the name is emptied. That differs from a cancelled
    // chooser, which leaves the name as it was.
    ZovShell::BasisOps::ChooseBasisFile(*m_shell, 1, name);
    EXPECT_EQ(name.str(), "");
}

// The units-of-measure and component-map choosers offer the reference files of the project's
// simulator (and units), never an editor's work copy, and need a simulator type.
TEST_F(BasisFileSelection, UnitsAndMapChoosersListTheSimulatorsReferenceFiles)
{
    // Units files lie under a folder for the simulator and then one for the units, while maps have
    // only the simulator's folder. The registry settings name the roots, and the chooser has to
    // add the rest itself.
    const std::string units = m_sandbox.Path("refs/units");
    const std::string maps = m_sandbox.Path("refs/map");
    VlRegSetUserInfo("InstallDir", "UnitsRefDir", units.c_str());
    VlRegSetUserInfo("InstallDir", "MapRefDir", maps.c_str());
    // Besides one good file for each chooser there are files that must not be offered: work copies
    // starting with "_$$_", and a units file in the "ip" folder that does not suit this metric
    // project.
    for (const std::string& file : {units + "/xml/met/PLANT.tjq", units + "/xml/met/_$$_0.tjq",
                                    units + "/xml/ip/IMPERIAL.tjq", maps + "/xml/MAP1.tjq", maps + "/xml/_$$_3.tjq"}) {
        ASSERT_TRUE(platform::MakeFolders(platform::FolderOf(file)));
        ASSERT_TRUE(platform::WriteFileAtomically(file, "x"));
    }

    m_shell->SetProjectInfoValue("Input File Format", "");
    CString name = "OLD";
    m_dialogs->AnswerNextBox(IDOK);
    // Without a simulator the folder cannot be worked out, so the call gives up with 0 before it
    // opens a chooser, and the caller's name stays "OLD".
    EXPECT_EQ(ZovShell::BasisOps::ChooseUnitsOfMeasureFile(*m_shell, "Units", name), 0);
    EXPECT_EQ(LastBoxText(), "You must first select a Simulator.");
    EXPECT_EQ(name.str(), "OLD");

    m_shell->SetProjectInfoValue("Input File Format", "Tarvo Plus");
    CString folder;
    ASSERT_EQ(ZovShell::BasisOps::GetSimulatorFolder(*m_shell, folder), 1);
    EXPECT_EQ(folder.str(), "xml");
    CString offered;
    // Records the choices while the dialog is up. The capture by reference holds because the
    // dialog runs inside the ChooseBasisFile call below, within the lifetime of offered.
    m_dialogs->AnswerNextDialog(IDOK, [&offered](CObject* dialog) {
        auto* chooser = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(chooser, nullptr);
        const auto& fields = chooser->Fields();
        const auto value = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.key == "value"; });
        ASSERT_NE(value, fields.end());
        offered = value->choices;
        EXPECT_TRUE(chooser->Set("value", "PLANT"));
    });
    ZovShell::BasisOps::ChooseBasisFile(*m_shell, 6, name);
    EXPECT_EQ(name.str(), "PLANT");
    // A single entry, without its extension and with a line break after it. The work copy or the
    // inch-pound file would appear here as further lines.
    EXPECT_EQ(offered.str(), "PLANT\n");

    // Choosing a value that is not offered fails inside the helper, so this line also checks that
    // MAP1 is in the list. Selector 7 opens the map chooser, as 6 opened the units one.
    Choose("MAP1");
    ZovShell::BasisOps::ChooseBasisFile(*m_shell, 7, name);
    EXPECT_EQ(name.str(), "MAP1");

    // A cancelled chooser keeps the name.
    m_dialogs->AnswerNextDialog(IDCANCEL, {});
    ZovShell::BasisOps::ChooseBasisFile(*m_shell, 7, name);
    EXPECT_EQ(name.str(), "MAP1");

    // "No Simulator" is a type of its own with a folder of its own, and is not treated like the
    // missing type at the start of the test.
    m_shell->SetProjectInfoValue("Input File Format", "No Simulator");
    ASSERT_EQ(ZovShell::BasisOps::GetSimulatorFolder(*m_shell, folder), 1);
    EXPECT_EQ(folder.str(), "no_sim");
}

// Insulation and steel tables chosen from their libraries into numbered local files.
class BasisTableSelection : public BasisFileSelection
{
protected:
    using Map = std::map<std::string, std::string>;
    // The base set-up makes the library folder and must run first. All three table settings then
    // share that folder, so the files are told apart by name alone.
    void SetUp() override
    {
        BasisFileSelection::SetUp();
        for (const char* setting : {"CustomExternalInsulHotSchedDir", "CustomExternalInsulColdSchedDir",
                                    "CustomExternalSteelDir"})
            VlRegSetUserInfo("InstallDir", setting, m_library.c_str());
        // HOTn.DAT declares the table SCHEDn and has n entries. File name, table name and content
        // all differ from one file to the next, so a mixed-up copy or label is noticed.
        for (int i = 1; i <= 10; ++i)
            WriteSpecs(Library("HOT" + std::to_string(i) + ".DAT"), ("SCHED" + std::to_string(i)).c_str(), i);
        WriteSpecs(Library("ST1.DAT"), "STEEL1", 2);
    }
    std::string Library(const std::string& file) const { return platform::PathJoin(m_library, file); }
    std::string Local(const std::string& file) const { return platform::PathJoin(Working("Plant"), file); }
    // Returns a fresh map on each call, so callers see the project's present state and a change to
    // the result does not touch the project.
    Map Hot() const
    {
        Map files;
        ZovShell::BasisOps::GetHotInsulationTables(*m_shell, files);
        return files;
    }
    // The next list-merge dialog keeps ticked only the names given.
    void Keep(std::vector<std::string> names)
    {
        // Names are given as the dialog lists them, without an extension: "HOT3", not "HOT3.DAT".
        // The list is copied into the step because the step runs later, when the dialog opens.
        m_dialogs->DriveNextDialog(
            platform::DialogActions()
                .Then([names](CObject* dialog, platform::DialogDriver&) {
                    auto* list = dynamic_cast<CListBox*>(dynamic_cast<CDialog*>(dialog)->GetDlgItem(CListMergeDlg::IDC_NAMES));
                    ASSERT_NE(list, nullptr);
                    // Sets each item explicitly, ticked or not, so the outcome does not depend on
                    // what the dialog ticked at the start. A name that is not in the list is
                    // passed over without an error.
                    for (int i = 0; i < list->GetCount(); ++i) {
                        CString name;
                        list->GetText(i, name);
                        list->SetSel(i, std::find(names.begin(), names.end(), name.str()) != names.end());
                    }
                })
                .Click(IDOK),
            CListMergeDlg::IDD);
    }
};

TEST_F(BasisTableSelection, NewTablesTakeTheFirstFreeNumbersAndDroppedTablesLoseTheirFiles)
{
    // The text is the complete wanted set, not an addition: tables missing from it are dropped,
    // ones already present keep their number, and new ones are copied in.
    m_shell->SelectInsulationTables("HOT1.DAT\nHOT2.DAT\n", 22021);
    EXPECT_EQ(Hot(), (Map{{"HOT1.DAT", "INSHOT01.DAT"}, {"HOT2.DAT", "INSHOT02.DAT"}}));
    EXPECT_EQ(Bytes(Local("INSHOT02.DAT")), Bytes(Library("HOT2.DAT")));

    // Number 1 stays with the first table, so the third table takes 2 from the dropped one.
    m_shell->SelectInsulationTables("HOT1.DAT\nHOT3.DAT\n", 22021);
    EXPECT_EQ(Hot(), (Map{{"HOT1.DAT", "INSHOT01.DAT"}, {"HOT3.DAT", "INSHOT02.DAT"}}));
    // The map alone would not show this: the local name is reused, so its content must have
    // changed from HOT2's to HOT3's.
    EXPECT_EQ(Bytes(Local("INSHOT02.DAT")), Bytes(Library("HOT3.DAT")));
    // The two labels differ in form. Table names are joined by line breaks with none at the end,
    // while file names each end with one.
    EXPECT_EQ(Label("Hot Schedule Tables"), "SCHED1\nSCHED3");
    EXPECT_EQ(Label("Hot Insulation File"), "HOT1.DAT\nHOT3.DAT\n");

    // The tenth new table of one call has two digits and no leading zero.
    m_shell->SelectInsulationTables("", 22021);
    // An empty selection drops everything, the local files included, and frees all numbers for the
    // next call.
    EXPECT_TRUE(Hot().empty());
    EXPECT_FALSE(platform::FileExists(Local("INSHOT01.DAT")));
    EXPECT_EQ(Label("Hot Schedule Tables"), "");
    std::string all;
    for (int i = 1; i <= 10; ++i)
        all += "HOT" + std::to_string(i) + ".DAT\n";
    m_shell->SelectInsulationTables(all.c_str(), 22021);
    // Numbers are padded to two digits, so 9 becomes "09" and 10 stays "10". Should a table be
    // missing, the lookup in the temporary map gives an empty string and the comparison fails
    // plainly.
    EXPECT_EQ(Hot()["HOT9.DAT"], "INSHOT09.DAT");
    EXPECT_EQ(Hot()["HOT10.DAT"], "INSHOT10.DAT");
    EXPECT_EQ(Bytes(Local("INSHOT10.DAT")), Bytes(Library("HOT10.DAT")));
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
}

TEST_F(BasisTableSelection, SteelKeepsBareLocalNamesAndOtherCodesAreCold)
{
    // The two insulation codes are tried first. They must leave the steel map empty, so a caller
    // may pass a code on without checking its kind.
    ZovShell::BasisOps::SelectSteelTables(*m_shell, "ST1.DAT\n", 22021);
    ZovShell::BasisOps::SelectSteelTables(*m_shell, "ST1.DAT\n", 22023);
    Map steel;
    ZovShell::BasisOps::GetSteelTables(*m_shell, steel);
    EXPECT_TRUE(steel.empty()) << "the steel selection acts for 22018 only";
    ZovShell::BasisOps::SelectSteelTables(*m_shell, "ST1.DAT\n", 22018);
    ZovShell::BasisOps::GetSteelTables(*m_shell, steel);
    // The map holds the bare name, but the file on disk has the extension: whoever opens the table
    // must add ".DAT" to the mapped name.
    EXPECT_EQ(steel, (Map{{"ST1.DAT", "STLMAT01"}}));
    EXPECT_EQ(Bytes(Local("STLMAT01.DAT")), Bytes(Library("ST1.DAT")));
    EXPECT_EQ(Label("Steel Tables"), "STLMAT01");
    // A steel table need not declare a table name: its base name is what the project records.
    ASSERT_TRUE(platform::WriteFileAtomically(Library("ST2.DAT"), "VERSION 1\nS1\tplate\n"));
    // ST1 is already in the project and keeps STLMAT01; ST2 takes the next number. This call also
    // repeats the earlier table, which is how a table is kept.
    ZovShell::BasisOps::SelectSteelTables(*m_shell, "ST1.DAT\nST2.DAT\n", 22018);
    ZovShell::BasisOps::GetSteelTables(*m_shell, steel);
    EXPECT_EQ(steel, (Map{{"ST1.DAT", "STLMAT01"}, {"ST2.DAT", "STLMAT02"}}));
    EXPECT_EQ(Label("Steel Tables"), "STLMAT01\nSTLMAT02");
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();

    // Code 99 is not a known table code, yet the file arrives among the cold schedules. The
    // insulation call tests for the hot code and treats other values as cold.
    m_shell->SelectInsulationTables("HOT4.DAT\n", 99);
    Map cold;
    ZovShell::BasisOps::GetColdInsulationTables(*m_shell, cold);
    EXPECT_EQ(cold, (Map{{"HOT4.DAT", "INSCLD01.DAT"}}));
    EXPECT_TRUE(Hot().empty());
}

TEST_F(BasisTableSelection, ATableThatCannotBeTakenInIsLeftOutAndNamed)
{
    m_dialogs->AnswerNextBox(IDOK);
    // Two of the three names fail: one is not in the library, the other carries a folder part.
    // They stand before the good one, which shows that a failure does not end the loop.
    m_shell->SelectInsulationTables("MISSING.DAT\n../HOT2.DAT\nHOT1.DAT\n", 22021);
    // Numbers go to tables that were really taken in, not to positions in the list: HOT1 comes
    // third and still gets 01.
    EXPECT_EQ(Hot(), (Map{{"HOT1.DAT", "INSHOT01.DAT"}}));
    EXPECT_EQ(Bytes(Local("INSHOT01.DAT")), Bytes(Library("HOT1.DAT")));
    EXPECT_FALSE(platform::FileExists(Local("INSHOT02.DAT")));
    // Both failed names share a single box, listed in the order given, so the user is not stopped
    // once per table.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(LastBoxText().find("MISSING.DAT\n../HOT2.DAT"), std::string::npos) << LastBoxText();
    EXPECT_EQ(Label("Hot Insulation File"), "HOT1.DAT\n");
}

TEST_F(BasisTableSelection, TheMapsSurviveAReopenAndRemovalKeepsTheTickedTables)
{
    m_shell->SelectInsulationTables("HOT1.DAT\nHOT2.DAT\n", 22021);
    ZovShell::BasisOps::SelectSteelTables(*m_shell, "ST1.DAT\n", 22018);
    // Kept to compare with the state after reopening; the maps are empty while no project is open,
    // so equal content later must come from what was stored.
    const Map hot = Hot();
    ASSERT_EQ(m_shell->CloseProject(1), 1);
    EXPECT_TRUE(Hot().empty());
    ASSERT_EQ(Open("Plant"), 1);
    EXPECT_EQ(Hot(), hot);
    Map steel;
    ZovShell::BasisOps::GetSteelTables(*m_shell, steel);
    EXPECT_EQ(steel, (Map{{"ST1.DAT", "STLMAT01"}}));

    // A reopened project's next selection knows which local file is whose.
    m_shell->SelectInsulationTables("HOT2.DAT\nHOT3.DAT\n", 22021);
    // HOT1 is gone and has freed number 1, HOT2 keeps 2, and HOT3 takes 1. Had the stored numbers
    // been lost, HOT2 would have been numbered afresh as 01.
    EXPECT_EQ(Hot(), (Map{{"HOT2.DAT", "INSHOT02.DAT"}, {"HOT3.DAT", "INSHOT01.DAT"}}));

    // HOT2 is left unticked and goes, together with its local file and its part of both labels.
    // HOT3 keeps its number 1.
    Keep({"HOT3"});
    m_shell->RemoveBasisFile("vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_HOTINSUL");
    EXPECT_EQ(Hot(), (Map{{"HOT3.DAT", "INSHOT01.DAT"}}));
    EXPECT_FALSE(platform::FileExists(Local("INSHOT02.DAT")));
    EXPECT_EQ(Label("Hot Schedule Tables"), "SCHED3");
    EXPECT_EQ(Label("Hot Insulation File"), "HOT3.DAT\n");

    // A cancelled dialog changes nothing.
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDCANCEL), CListMergeDlg::IDD);
    m_shell->RemoveBasisFile("vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_HOTINSUL");
    EXPECT_EQ(Hot(), (Map{{"HOT3.DAT", "INSHOT01.DAT"}}));
}

// Removing an ordinary file takes its project copy, its slot, its label and the controller's
// copy; exporting the indexing takes its code of accounts into the library first.
TEST_F(BasisFileSelection, RemovalTakesEveryTraceAndIndexingExportRefersToTheLibrarysAccounts)
{
    static constexpr const char* kAccountsKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS";
    VlRegSetUserInfo("InstallDir", "COADir", m_library.c_str());
    WriteSpecs(platform::PathJoin(m_library, "ACC1.COA"), "ACC1", 2);
    Choose("ACC1");
    Select(kAccountsKey);
    const std::string accounts = platform::PathJoin(Working("Plant"), "COA.DAT");
    ASSERT_TRUE(platform::FileExists(accounts));
    // The check is made before and after the removal, 1 and then 0, so it follows the project's
    // present state and not just the key.
    ASSERT_EQ(m_shell->CanRemoveBasisFile(kAccountsKey), 1);
    m_shell->RemoveBasisFile(kAccountsKey);
    EXPECT_FALSE(platform::FileExists(accounts));
    EXPECT_EQ(m_shell->CanRemoveBasisFile(kAccountsKey), 0);
    EXPECT_EQ(Label("COA File"), "");

    // Without "COA.DAT" the system's code of accounts is exported and no copy stays behind. Each
    // library receives its copy through the library manager, which lists it at once.
    const std::string indexLibrary = m_sandbox.Path("refs/index");
    ASSERT_TRUE(platform::MakeFolders(indexLibrary));
    VlRegSetUserInfo("InstallDir", "IndexDir", indexLibrary.c_str());
    // The Default files are there before the manager is made, as ACC1.COA is, and so belong to the
    // lists it starts with.
    WriteSpecs(platform::PathJoin(m_library, "Default.COA"), "Default", 1);
    WriteSpecs(platform::PathJoin(indexLibrary, "Default.DAT"), "Default", 1, "Default");
    LibraryManager libraries;
    char cache[512] = {};
    VlRegGetInstallDir("SystemCacheDir", cache, sizeof cache);
    // The project has no accounts of its own now, so this file is what gets exported. Its table is
    // called SYSACC and has two entries; the library copy must keep the entries and take the new
    // name.
    WriteSpecs(platform::PathJoin(cache, "VELMAR.COA"), "SYSACC", 2);
    const std::string indexing = platform::PathJoin(Working("Plant"), "INDEXING.DAT");
    // The indexing refers to OWN.COA, which is neither the exported file nor one in the library.
    // The export has to point the library copy at LIBACC.COA and leave this reference as it is in
    // the project.
    WriteSpecs(indexing, "IDX", 3, "OWN.COA");
    const std::string before = Bytes(indexing);
    // The answers must be queued in the order the export asks: a notice, the accounts' name, a
    // confirmation, the indexing's name and a confirmation.
    m_dialogs->AnswerNextBox(IDOK);   // the code of accounts goes first
    NameLibraryFile("LIBACC");
    m_dialogs->AnswerNextBox(IDOK);   // created
    NameLibraryFile("LIBIDX");
    m_dialogs->AnswerNextBox(IDOK);
    CString exported;
    // The name comes back without its extension. The second argument is optional, and the later
    // call leaves it out.
    EXPECT_EQ(m_shell->ExportBasisFileToLibrary("vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", &exported), 1);
    EXPECT_EQ(exported.str(), "LIBIDX");
    EXPECT_EQ(libraries.FilesOf("Indexing Library"), (std::vector<std::string>{"Default", "LIBIDX"}));
    // LIBACC was added while the manager was open and stands at the end, after the entries it
    // began with.
    EXPECT_EQ(libraries.FilesOf("Code of Accounts"), (std::vector<std::string>{"Default", "ACC1", "LIBACC"}));
    const CvlFlatFile libraryAccounts(platform::PathJoin(m_library, "LIBACC.COA"));
    EXPECT_EQ(libraryAccounts.TableName().str(), "LIBACC") << "named as the file the indexing refers to";
    EXPECT_EQ(libraryAccounts.GetEntries(), 2);
    // The export may need the accounts in the project's folder for a moment, but COA.DAT must not
    // remain: the project would then seem to have accounts of its own.
    EXPECT_FALSE(platform::FileExists(accounts));
    const CvlFlatFile libraryIndex(platform::PathJoin(indexLibrary, "LIBIDX.DAT"));
    EXPECT_EQ(libraryIndex.COAName().str(), "LIBACC.COA");
    EXPECT_EQ(libraryIndex.GetEntries(), 3);
    EXPECT_EQ(Bytes(indexing), before) << "the project's indexing refers to its own again";

    // Never over a library file: both names are taken and refused, nothing changes.
    const std::string libraryBytes = Bytes(platform::PathJoin(indexLibrary, "LIBIDX.DAT"));
    // Three boxes and two name dialogs: the notice, then a refusal for each name. Giving up the
    // accounts' name does not end the export, as the indexing's name is still asked for, and the
    // last box is about LIBIDX.
    m_dialogs->AnswerNextBox(IDOK);
    NameLibraryFile("LIBACC", true);
    m_dialogs->AnswerNextBox(IDOK);
    NameLibraryFile("LIBIDX", true);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->ExportBasisFileToLibrary("vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING"), 0);
    EXPECT_EQ(LastBoxText(), "A library file named \"LIBIDX\" already exists. Please enter another name.");
    EXPECT_EQ(libraries.FilesOf("Indexing Library"), (std::vector<std::string>{"Default", "LIBIDX"}));
    EXPECT_EQ(Bytes(platform::PathJoin(indexLibrary, "LIBIDX.DAT")), libraryBytes);
    EXPECT_EQ(Bytes(indexing), before);

    // The exported pair goes together into a project: the indexing check accepts it.
    Choose("LIBACC");
    Select(kAccountsKey);
    EXPECT_EQ(Label("COA File"), "LIBACC.COA");
    Choose("LIBIDX");
    Select("vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING");
    EXPECT_EQ(Label("Indexing File"), "LIBIDX.DAT") << LastBoxText();
    // The copy equals the library file as it was before the refused export, which shows once more
    // that the refusal did not touch it.
    EXPECT_EQ(Bytes(indexing), libraryBytes);
}

// The 3D-model import mapping: its workbook's first sheet becomes the loader's type map, and a
// workbook that cannot be read is named and leaves the type map as it was.
TEST_F(BasisFileSelection, TheMappingWorkbookWritesTheLoadersTypeMap)
{
    static constexpr const char* kKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_SP3DIMPORT";
    VlRegSetUserInfo("InstallDir", "CustomExternalSP3DImportDir", m_library.c_str());
    // The first row holds the column titles and must not become an entry; the second gives the one
    // component type expected in the output.
    ASSERT_TRUE(sp3dtest::WriteWorkbook(platform::PathJoin(m_library, "MAP.xlsx"),
                                        {{"Types", 1, {{"3D type", "Model"}, {"Centrifugal Pump", "DCP CENTRIF"}}}}));
    const std::string typeMap = platform::PathJoin(Working("Plant"), sp3d::kTypeMapFile);
    Choose("MAP");
    Select(kKey);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
    EXPECT_EQ(Label("SP3DImport Mapping File"), "MAP.xlsx");
    const std::string written = Bytes(typeMap);
    // The exact text is compared, blanks and line ends included, so a change in the writer's
    // format shows up here.
    EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SP3DIConfig version=\"1\">\n"
                       "  <componentType name=\"Centrifugal Pump\" model=\"DCP CENTRIF\"/>\n</SP3DIConfig>\n");
    std::string error;
    // The file is also read back through the loader's own reader, so text that looks right but
    // cannot be loaded would fail.
    EXPECT_TRUE(sp3d::ReadTypeMap(typeMap, &error)) << error;

    // Has the right extension but plain text inside, so it is offered by the chooser and fails
    // only when it is read.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_library, "BAD.xlsx"), "not a workbook"));
    Choose("BAD");
    m_dialogs->AnswerNextBox(IDOK);
    Select(kKey);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Error");
    // A search from the end limited to position 0 tests whether the message starts with this text;
    // what follows is the reader's own error, which is left open.
    EXPECT_EQ(LastBoxText().rfind("The 3D-model import mapping workbook cannot be read: ", 0), 0u) << LastBoxText();
    EXPECT_NE(LastBoxText().find("\nSP3DIConfig.xml was not written."), std::string::npos) << LastBoxText();
    // The type map from the good workbook must be unchanged, so the new workbook has to be read
    // completely before the old file is replaced.
    EXPECT_EQ(Bytes(typeMap), written);

    // Removing the mapping takes the type map with it.
    m_shell->RemoveBasisFile(kKey);
    // The type map is made from the mapping and is not itself the chosen file, so removal has to
    // delete it as an extra step.
    EXPECT_FALSE(platform::FileExists(typeMap));
}

} // namespace basiskeyactions_test
