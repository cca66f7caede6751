// Requests of the specification and spreadsheet windows as the windows send them (the item lists
// of a spreadsheet, the delete question, a spec sheet's save and a spreadsheet's save), and the
// area's dialog.
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/libraryobjects.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/explorer/itemedits_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kAreaSpreadsheet = 25001;
constexpr int kPumpSpreadsheet = 25023;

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
std::function<void(CObject*)> AreaTitle(const char* title)
{
    return [title](CObject* dialog) {
        auto* form = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Set("ArAreaSubAreaTitle", title));
    };
}

TEST_F(ItemEdits, AnAreasDialogRefusesAnotherAreasTitleAndCancelLeaves)
{
    const DWORD_PTR utilities = AreaId("Utilities Area");
    m_flushes.updated.clear();
    // Another area's title is named and the dialog comes back; Cancel then leaves, the stored
    // duplicate not named again.
    m_dialogs->AnswerNextDialog(1, AreaTitle("Main Area"));
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextDialog(0, nullptr);
    EXPECT_EQ(m_shell->DoAreaCommand(utilities, "Modify"), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Duplicate Area \"Main Area\" already exists, please use different name."});
    EXPECT_EQ(m_dialogs->Dialogs().size(), 2u);
    EXPECT_STREQ(Tree().GetNode(utilities)->DisplayName(), "Utilities Area");

    // A free title becomes the area's name in the trees.
    m_dialogs->AnswerNextDialog(1, AreaTitle("Utility Block"));
    EXPECT_EQ(m_shell->ModifyArea(utilities), 1);
    EXPECT_STREQ(Tree().GetNode(utilities)->DisplayName(), "Utility Block");
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);
    ASSERT_FALSE(m_flushes.updated.empty());
    EXPECT_EQ(m_flushes.updated.back(), std::vector<DWORD_PTR>{utilities});
}

} // namespace

namespace {

// A component's screen saved: the engine's work files go (a missing one too), the project's
// files are read again and the new description renames the component in the trees; a
// cancelled screen leaves nothing pending and tells the trees nothing.
TEST_F(ItemEdits, ASavedComponentScreenIsTakenBackWhole)
{
    const std::string empty = "tjq-object-file 1\nend\t0\t0\n";
    for (const char* file : {"TQN10000.tjq", "TQN10111.tjq"})
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, file), empty));
    m_flushes.updated.clear();
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* form = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Set("CpItemDescription", "Feed pump"));
    });
    EXPECT_EQ(m_shell->ShowComponentParameters(m_pumpId), 1);
    EXPECT_STREQ(Tree().GetNode(m_pumpId)->DisplayName(), "Feed pump");
    for (const char* file : {"TQN10000.tjq", "TQN10111.tjq", "TQN102OK"})
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, file))) << file;
    ASSERT_EQ(m_flushes.updated.size(), 1u);
    EXPECT_EQ(m_flushes.updated[0], std::vector<DWORD_PTR>{m_pumpId});
    EXPECT_TRUE(m_shell->GetPendingSpecComponent().IsEmpty());

    m_dialogs->AnswerNextDialog(0, nullptr);
    EXPECT_EQ(m_shell->ShowComponentParameters(m_drumId), 1);
    EXPECT_TRUE(m_shell->GetPendingSpecComponent().IsEmpty());
    EXPECT_EQ(m_flushes.updated.size(), 1u);
    EXPECT_EQ(m_shell->TakeBackEditedSpecs(), 0);
    // An id that is no component opens nothing.
    EXPECT_EQ(m_shell->ShowComponentParameters(AreaId("Main Area")), 0);
}

} // namespace
