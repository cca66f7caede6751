// Requests of the specification and spreadsheet windows as the windows send them (the item lists
// of a spreadsheet, the delete question, a spec sheet's save and a spreadsheet's save), and the
// area's dialog.
#include "controller/basisops.h"
#include "controller/itemops.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/libraryobjects.h"
#include "imports/project_model_editor/specsheet.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/explorer/itemedits_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kAreaSpreadsheet = 25001;
constexpr int kPumpSpreadsheet = 25023;

// A dialog's answer that first sets one field as the user would.
std::function<void(CObject*)> SetField(const char* key, const char* text)
{
    return [key, text](CObject* dialog) {
        auto* form = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Set(key, text)) << key;
    };
}

TEST_F(ItemEdits, SpreadsheetDeletesFollowTheListsAndTheAnswer)
{
    const std::string sources = "PROJ\nPROJ\nPROJ";
    const std::string areas = "Main Area\nMain Area\nUtilities Area";
    const std::string components = m_pump + "\n" + m_exchanger + "\n" + m_drum;

    // Lists of 3, 3 and 2 entries with a count of 3: nothing is asked or deleted.
    m_shell->OnDeleteItemsSmmDocument(sources.c_str(), areas.c_str(), (m_pump + "\n" + m_exchanger).c_str(), 3);
    m_shell->OnCopyItemsSmmDocument(sources.c_str(), areas.c_str(), (m_pump + "\n" + m_exchanger).c_str(), 3);
    m_shell->OnCutItemsSmmDocument(sources.c_str(), areas.c_str(), (m_pump + "\n" + m_exchanger).c_str(), 3);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_TRUE(InProject(m_pump) && InProject(m_exchanger) && InProject(m_drum));

    // No deletes nothing; Yes deletes the listed components.
    m_dialogs->AnswerNextBox(IDNO);
    m_shell->OnDeleteItemsSmmDocument(sources.c_str(), areas.c_str(), components.c_str(), 3);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Delete selected items?");
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Are you sure you want to delete selected items?");
    EXPECT_TRUE(InProject(m_pump) && InProject(m_exchanger) && InProject(m_drum));
    EXPECT_NE(Id(m_pump, "Main Area"), 0u);

    m_dialogs->AnswerNextBox(IDYES);
    m_shell->OnDeleteItemsSmmDocument("PROJ\nPROJ", "Main Area\nUtilities Area", (m_pump + "\n" + m_drum).c_str(), 2);
    EXPECT_FALSE(InProject(m_pump));
    EXPECT_FALSE(InProject(m_drum));
    EXPECT_TRUE(InProject(m_exchanger));
    EXPECT_EQ(Id(m_pump, "Main Area"), 0u);
}

TEST_F(ItemEdits, ASavedSpecSheetShowsTheNewDescriptionInTheTrees)
{
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("CpItemDescription", "Feed pump"));
        ASSERT_TRUE(pump.Commit());
    }
    m_flushes.updated.clear();
    m_shell->OnPostprocessSsmDocument("PROJ", "Main Area", m_pump.c_str());
    ASSERT_NE(Tree().GetNode(m_pumpId), nullptr);
    EXPECT_STREQ(Tree().GetNode(m_pumpId)->DisplayName(), "Feed pump");
    ASSERT_EQ(m_flushes.updated.size(), 1u);
    EXPECT_EQ(m_flushes.updated[0], std::vector<DWORD_PTR>{m_pumpId});

    // A component the tree does not know changes nothing.
    m_shell->OnPostprocessSsmDocument("PROJ", "Utilities Area", m_pump.c_str());
    EXPECT_EQ(m_flushes.updated.size(), 1u);
}

// A taken-back sheet is renamed only as the name rules allow: a description the rules refuse is
// told and never becomes the component's name in the trees.
TEST_F(ItemEdits, ATakenBackSheetKeepsItsNameWhenTheDescriptionIsRefused)
{
    EXPECT_EQ(m_shell->ShowComponentParameters(m_pumpId), 1);
    ASSERT_NE(CvlSpecSheetWindow::Find(m_pump.c_str()), nullptr);
    const std::string before = Tree().GetNode(m_pumpId)->DisplayName();
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("CpItemDescription", "Feed\tpump"));
        ASSERT_TRUE(pump.Commit());
    }
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->OnPostprocessSsmDocument("PROJ", "Main Area", m_pump.c_str());
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes().back().text.str().find("control character"), std::string::npos);
    EXPECT_EQ(Tree().GetNode(m_pumpId)->DisplayName(), before);
    if (CvlSpecSheetWindow* sheet = CvlSpecSheetWindow::Find(m_pump.c_str()))
        sheet->SendMessage(WM_COMMAND, IDCANCEL);
}

TEST_F(ItemEdits, ASavedSpreadsheetRenamesItsItemsAndFlushesOnce)
{
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject area("Utilities Area", VL_CLASS_AREA, &project);
        ASSERT_TRUE(area.SetValue("Display Name", "Utilities"));
        ASSERT_TRUE(area.Commit());
    }
    m_flushes.updated.clear();
    {
        CvlProject project(0, kProject, "BaseCase");
        const CvlMultipleComponent areas(0, kAreaSpreadsheet, project);
        ASSERT_EQ(areas.GetCount(), 2);
        m_shell->OnPostprocessSmmDocument(&areas, kAreaSpreadsheet);
    }
    ASSERT_EQ(m_flushes.updated.size(), 1u) << "one flush for the whole spreadsheet";
    EXPECT_EQ(m_flushes.updated[0], (std::vector<DWORD_PTR>{AreaId("Main Area"), AreaId("Utilities Area")}));

    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("CpItemDescription", "Booster"));
        ASSERT_TRUE(pump.Commit());
        const CvlMultipleComponent pumps(0, kPumpSpreadsheet, project);
        m_shell->OnPostprocessSmmDocument(&pumps, kPumpSpreadsheet);
        m_shell->OnPostprocessSmmDocument(nullptr, kPumpSpreadsheet);
    }
    ASSERT_EQ(m_flushes.updated.size(), 2u);
    EXPECT_EQ(m_flushes.updated[1], std::vector<DWORD_PTR>{m_pumpId});
    EXPECT_STREQ(Tree().GetNode(m_pumpId)->DisplayName(), "Booster");
}

} // namespace

namespace {

// The area's dialog: OK with the title given, or Cancel.
std::function<void(CObject*)> AreaTitle(const char* title) { return SetField("ArAreaSubAreaTitle", title); }

TEST_F(ItemEdits, AnAreasDialogComesBackWhileItsTitleIsAnotherAreas)
{
    const DWORD_PTR utilities = AreaId("Utilities Area");
    m_flushes.updated.clear();
    // Another area's title is named and the dialog comes back; after Cancel the stored title is
    // still the other area's, so it comes back again until a free title is given.
    const char* duplicate = "Duplicate Area \"Main Area\" already exists, please use different name.";
    m_dialogs->AnswerNextDialog(1, AreaTitle("Main Area"));
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextDialog(0, nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextDialog(1, AreaTitle("Utility Block"));
    EXPECT_EQ(ZovShell::ItemOps::DoAreaCommand(*m_shell, utilities, "Modify"), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{duplicate, duplicate}));
    EXPECT_EQ(m_dialogs->Dialogs().size(), 3u);
    EXPECT_STREQ(Tree().GetNode(utilities)->DisplayName(), "Utility Block");

    // A free title becomes the area's name in the trees.
    m_dialogs->AnswerNextDialog(1, AreaTitle("Utility Plant"));
    EXPECT_EQ(ZovShell::BasisOps::ModifyArea(*m_shell, utilities), 1);
    EXPECT_STREQ(Tree().GetNode(utilities)->DisplayName(), "Utility Plant");
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u);
    ASSERT_FALSE(m_flushes.updated.empty());
    EXPECT_EQ(m_flushes.updated.back(), std::vector<DWORD_PTR>{utilities});
}

} // namespace

namespace {

// A component's spec sheet opens modeless; its save is reported while the sheet is still open
// (the main frame hands the report over), and the take-back deletes the engine's work files (a
// missing one too), reads the project's files again and renames the component in the trees by
// its new description. A sheet closed unsaved leaves nothing to take back.
TEST_F(ItemEdits, ASavedComponentSheetIsTakenBackWhole)
{
    const std::string empty = "tjq-object-file 1\nend\t0\t0\n";
    for (const char* file : {"TQN10000.tjq", "TQN10111.tjq"})
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, file), empty));
    m_flushes.updated.clear();
    EXPECT_EQ(m_shell->ShowComponentParameters(m_pumpId), 1);
    CvlSpecSheetWindow* sheet = CvlSpecSheetWindow::Find(m_pump.c_str());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "the sheet is no modal dialog";
    EXPECT_EQ(sheet->ItemNames().source, "PROJ");
    EXPECT_EQ(sheet->ItemNames().area, "Main Area");
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("CpItemDescription", "Feed pump"));
        ASSERT_TRUE(pump.Commit());
    }
    m_shell->OnPostprocessSsmDocument("PROJ", "Main Area", m_pump.c_str());
    EXPECT_STREQ(Tree().GetNode(m_pumpId)->DisplayName(), "Feed pump");
    for (const char* file : {"TQN10000.tjq", "TQN10111.tjq", "TQN102OK"})
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, file))) << file;
    ASSERT_EQ(m_flushes.updated.size(), 1u);
    EXPECT_EQ(m_flushes.updated[0], std::vector<DWORD_PTR>{m_pumpId});
    EXPECT_TRUE(m_shell->GetPendingSpecComponent().IsEmpty());
    sheet->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(CvlSpecSheetWindow::Find(m_pump.c_str()), nullptr);

    EXPECT_EQ(m_shell->ShowComponentParameters(m_drumId), 1);
    ASSERT_NE(CvlSpecSheetWindow::Find(m_drum.c_str()), nullptr);
    CvlSpecSheetWindow::Find(m_drum.c_str())->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(ZovShell::BasisOps::TakeBackEditedSpecs(*m_shell), 0);
    EXPECT_TRUE(m_shell->GetPendingSpecComponent().IsEmpty());
    EXPECT_EQ(m_flushes.updated.size(), 1u);
    // An id that is no component opens nothing.
    EXPECT_EQ(m_shell->ShowComponentParameters(AreaId("Main Area")), 0);
    EXPECT_TRUE(CvlSpecSheetWindow::OpenSheets().empty());
}

// A component's screen notes the main window's rectangle where the spec sheet looks for it, and
// the sheet opens centred on it.
TEST_F(ItemEdits, AComponentsScreenWritesTheMainWindowsPlacement)
{
    constexpr const char* kPlacement = "Settings\\WindowStates\\Spreadsheet";
    const char* const values[] = {"ParentPosX", "ParentPosY", "ParentSizeX", "ParentSizeY"};
    for (const char* value : values)
        ASSERT_TRUE(VlRegSetUserInfoDW(kPlacement, value, 9999));
    m_frame->MoveWindow(130, 70, 640, 480);
    RECT frame{};
    m_frame->GetWindowRect(&frame);
    ASSERT_EQ(frame.right - frame.left, 640);

    EXPECT_EQ(m_shell->ShowComponentParameters(m_drumId), 1);
    std::vector<DWORD> written;
    for (const char* value : values) {
        DWORD number = 0;
        EXPECT_TRUE(VlRegGetUserInfoDW(kPlacement, value, &number)) << value;
        written.push_back(number);
    }
    EXPECT_EQ(written, (std::vector<DWORD>{static_cast<DWORD>(frame.left), static_cast<DWORD>(frame.top), 640, 480}));
    CvlSpecSheetWindow* sheet = CvlSpecSheetWindow::Find(m_drum.c_str());
    ASSERT_NE(sheet, nullptr);
    RECT placed{};
    sheet->GetWindowRect(&placed);
    // Within the few pixels a window's frame may add on one side.
    constexpr int kFrameSlack = 4;
    EXPECT_NEAR((placed.left + placed.right) / 2, (frame.left + frame.right) / 2, kFrameSlack);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (frame.top + frame.bottom) / 2, kFrameSlack);
}

// A unit operation's screen edits its block in the simulation case: what the user saves there
// reaches the case's file. A block the case lacks opens nothing yet counts as prepared; a
// component is no unit operation.
TEST_F(ItemEdits, AUnitOperationsScreenEditsItsBlockInTheSimulationCase)
{
    const std::string proc = platform::PathJoin(m_folder, "proc");
    ASSERT_EQ(_vl_af3_11(proc.c_str()), OBJF_OK);
    _vl_ld_20(proc.c_str(), "B1");
    ASSERT_TRUE(_vl_ld_13(proc.c_str(), "B1", "ITEM MODEL", "HEATX"));
    ASSERT_TRUE(_vl_ld_34(proc.c_str()));
    const DWORD_PTR block = Tree().AddSimModel("PROJ", "Main Area", "B1", "B1", "HEATX");
    const DWORD_PTR notInCase = Tree().AddSimModel("PROJ", "Main Area", "B2", "B2", "FLASH2");
    ASSERT_TRUE(block && notInCase);

    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* form = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Get("ITEM MODEL").str(), "HEATX");
        EXPECT_TRUE(form->Set("ITEM MODEL", "FLASH2"));
    });
    EXPECT_EQ(ZovShell::BasisOps::ShowUnitOperationParameters(*m_shell, block), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u);
    // The case is a process-family object file: its text is stored as ".d01".
    const std::string written = platform::ReadWholeFile(proc + ".d01").value_or("<missing>");
    EXPECT_NE(written.find("FLASH2"), std::string::npos) << written;

    EXPECT_EQ(ZovShell::BasisOps::ShowUnitOperationParameters(*m_shell, notInCase), 1);
    EXPECT_EQ(ZovShell::BasisOps::ShowUnitOperationParameters(*m_shell, m_pumpId), 0);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u);
}

} // namespace
