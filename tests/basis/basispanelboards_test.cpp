// The panel-board commands: lighting panel boards added under the unit substation that feeds
// them, numbered after the last board and limited to 99, edited, deleted after the question, and
// linked to the areas they light. After each command the tree holds what a fresh build of the
// standard basis gives.
#include "basis_fixture.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/list/listform.h"
#include "palettes/addpbpanelboarddlg.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace resources;

// Boards are seeded into the basis before the section's tree is opened, and the commands then run
// on tree items found by their full label. Answers to message boxes are queued before the command;
// answers to dialogs behind the menu are queued in RunCommand's callback. Results are checked on
// two sides, the item's label in the tree and the slots of the board's entry in set 2387, before
// ExpectFreshBuild compares the tree with a new one.
constexpr const char* kUnit10 = "U10  (Unit 10 )";

class BasisPanelBoards : public BasisTest
{
protected:
    void SetUp() override
    {
        // Unit 10 has to be stored before a test opens the tree, because boards are added below it
        // and AddBoards names it as their feeder. Its label number is ten times the identifier
        // plus the subordinate number: 1 and 0 give 10, as 2 and 3 give 23 further down.
        BasisTest::SetUp();
        AddBasisTemplates();
        AddUnit(1, 1, 0, 0, "U10");
    }
    // Boards "Item first" onwards under unit 10, written in one go.
    void AddBoards(int first, int count)
    {
        CvlProjectConfigItemSet boards(0, 2387, StandardBasis().c_str());
        for (int entry = first; entry < first + count; ++entry) {
            const std::string name = "Item " + std::to_string(entry);
            // A fatal assertion leaves only this helper, not the test that called it, so after a
            // failure here the test runs on with fewer boards.
            ASSERT_TRUE(boards.AddEntry(name.c_str()));
            std::unique_ptr<CvlProjectConfigItem> item(boards.InstantiateEntry(name.c_str()));
            item->SetValue("PbPanelboardReferenceNumber", std::to_string(entry).c_str());
            // Identifier 1 with subordinate number 0 is the U10 of SetUp.
            item->SetValue("PbUnitSubstationIdentifier", "1");
            item->SetValue("PbUnitSubstationSubordinateNumber", "0");
            item->SetValue("PbPanelDistrBoardDescription", ("PB" + std::to_string(entry)).c_str());
            item->Commit();
        }
        // Each item is committed in the loop; the set is committed once, after the last entry has
        // been added.
        boards.Commit();
    }
    // The editor opens after the name has been given. Cancelling it still keeps the board, with
    // one blank before the bracket; IDOK gives two, so the label to look for depends on this
    // argument.
    void AddBoard(CZOVTreeView& view, const std::string& unit, const char* name, INT_PTR editor = IDCANCEL)
    {
        AddByMenu(view, unit, ID_ADD_LIGHTING_PANEL_BOARD, CAddPBpanelboardDLG::IDC_NAME, name, editor);
    }
    // Gives nullptr when no item fits. Boards read from the basis are labelled "PanelBoard", those
    // added by command "Panel Board", so a test must use the spelling that fits the board's
    // origin.
    HTREEITEM Find(CZOVTreeView& view, const std::string& label) { return FindItem(view.GetTreeCtrl(), label); }
};

TEST_F(BasisPanelBoards, TheNinetyNinthIsTheLastAndNumbersFollowTheLastEntry)
{
    // With 98 boards stored exactly one more fits: it becomes 99, and the next command must be
    // refused.
    AddBoards(1, 98);
    CZOVTreeView* view = OpenSection(kPanelBoardKey);
    ASSERT_NE(view, nullptr);
    AddBoard(*view, kUnit10, "LAST");
    EXPECT_NE(Find(*view, "LAST (Panel Board 99 )"), nullptr);
    EXPECT_EQ(EntryNames(2387).size(), 99u);

    m_dialogs->AnswerNextBox(IDOK);
    const std::size_t dialogs = m_dialogs->Dialogs().size();
    RunCommand(*view, kUnit10, ID_ADD_LIGHTING_PANEL_BOARD);
    EXPECT_EQ(LastBox(), "ONLY 99 LIGHTING PANELBOARDS ALLOWED IN A PROJECT - NO MORE ADDITIONS");
    // The limit is tested before the name is asked for, so no name dialog follows the menu.
    EXPECT_EQ(m_dialogs->Dialogs().size(), dialogs + 1) << "only the menu";
    ExpectFreshBuild(*view);
}

TEST_F(BasisPanelBoards, ABoardRecordsTheUnitThatFeedsItAndTakesAnEmptyName)
{
    AddUnit(4, 2, 0, 0, "U20");
    AddUnit(7, 2, 3, 0, "U23");
    // Numbers 3 and 4 stay free, so the next board shows the rule: it gets 5 + 1 = 6, neither the
    // lowest gap, 3, nor the count plus one, 4.
    for (int entry : {1, 2, 5})
        AddEntry(2387, entry, {{"PbPanelboardReferenceNumber", std::to_string(entry)},
                               {"PbUnitSubstationIdentifier", "1"}, {"PbUnitSubstationSubordinateNumber", "0"}});
    CZOVTreeView* view = OpenSection(kPanelBoardKey);
    ASSERT_NE(view, nullptr);
    AddBoard(*view, "U23  (Unit 23 )", "");
    EXPECT_NE(Find(*view, " (Panel Board 6 )"), nullptr) << "the label begins with the blank";
    EXPECT_EQ(EntryNumber(2387, 6, "PbPanelboardReferenceNumber"), 6);
    EXPECT_EQ(EntryNumber(2387, 6, "PbUnitSubstationIdentifier"), 2);
    EXPECT_EQ(EntryNumber(2387, 6, "PbUnitSubstationSubordinateNumber"), 3);
    const CGenTree* board = RecordOf(view->GetTreeCtrl(), Find(*view, " (Panel Board 6 )"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->number, 6);
    // The tree's record holds 0 as parent although unit 23 feeds the board; the feeder is found in
    // the two slots of the entry.
    EXPECT_EQ(board->parentNumber, 0);
    EXPECT_EQ(board->entryNumber, 6);
    ExpectFreshBuild(*view);

    // The numbering runs across units: this board hangs under unit 20 and still follows board 6 of
    // unit 23.
    AddBoard(*view, "U20  (Unit 20 )", "HALL", IDOK);
    EXPECT_NE(Find(*view, "HALL  (Panel Board 7 )"), nullptr) << "a confirmed editor gives two blanks";
    ExpectFreshBuild(*view);

    // A cancelled edit keeps the label; a confirmed one takes the stored description.
    RunCommand(*view, "HALL  (Panel Board 7 )", ID_PB_EDIT, [&] {
        // The value is set before the dialog is cancelled, which shows that a cancelled edit drops
        // what was typed.
        m_dialogs->AnswerNextDialog(IDCANCEL, [](CObject* dialog) {
            static_cast<CStandInDialog*>(dialog)->Set("PbPanelDistrBoardDescription", "IGNORED");
        });
    });
    EXPECT_NE(Find(*view, "HALL  (Panel Board 7 )"), nullptr);
    RunCommand(*view, "HALL  (Panel Board 7 )", ID_PB_EDIT, [&] {
        m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
            EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("PbPanelDistrBoardDescription", "LOBBY"));
        });
    });
    EXPECT_NE(Find(*view, "LOBBY  (Panel Board 7 )"), nullptr);
    CString stored;
    Entry(2387, 7)->GetValue("PbPanelDistrBoardDescription", stored);
    EXPECT_EQ(stored, "LOBBY");
}

TEST_F(BasisPanelBoards, DeleteAsksFirstThenRefusesABoardWithAreas)
{
    for (const char* area : {"PROCESS", "TANKS"})
        MakeArea(area, "GRADE", "1", "2");
    AddBoards(1, 3);
    CZOVTreeView* view = OpenSection(kPanelBoardKey);
    ASSERT_NE(view, nullptr);

    CStrList candidates;
    ASSERT_TRUE(view->ListLinkCandidates(2387, 2000200, 155, candidates));
    // An area that went meanwhile is not linked and shows no item.
    CString gone;
    // A candidate is a list packed into one string, the label first and the object name last. The
    // order matters, because the name is taken from the end.
    list_append(gone, "GONE (GRADE 1.9)");
    list_append(gone, "GONE");
    candidates.AddTail(gone, 155);
    m_dialogs->AnswerNextBox(IDOK);
    ChooseLinksIn(*view, "PB1  (PanelBoard 1 )", ID_PB_LINK_AREA, 357, candidates, {"PROCESS", "GONE"});
    EXPECT_EQ(LastBox(), "The project basis could not be changed.");
    EXPECT_EQ(Find(*view, "GONE (GRADE 1.9)"), nullptr);
    // One failed link does not undo the others: PROCESS is linked although GONE brought up the
    // message.
    EXPECT_THAT(LinkedNames(*Entry(2387, 1), 2000200), ElementsAre("PROCESS"));
    EXPECT_NE(Find(*view, "PROCESS (GRADE 1.2)"), nullptr);
    ExpectFreshBuild(*view);
    CStrList left;
    ASSERT_TRUE(view->ListLinkCandidates(2387, 2000200, 155, left));
    for (int i = 0; i < left.GetCount(); ++i)
        EXPECT_EQ(left.GetAt(i).Find("PROCESS"), -1) << "lit by board 1";

    // The question comes first: No leaves even a board with areas without a word.
    const std::size_t boxes = m_dialogs->Boxes().size();
    RunCommand(*view, "PB1  (PanelBoard 1 )", ID_PB_DELETE, [&] { m_dialogs->AnswerNextDialog(IDCANCEL, {}, 271); });
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    m_dialogs->AnswerNextBox(IDOK);
    RunCommand(*view, "PB1  (PanelBoard 1 )", ID_PB_DELETE, [&] { m_dialogs->AnswerNextDialog(IDOK, {}, 271); });
    EXPECT_EQ(LastBox(), "You Cannot Delete an Entry Which Has Children");
    EXPECT_NE(Find(*view, "PB1  (PanelBoard 1 )"), nullptr);

    RunCommand(*view, "PB2  (PanelBoard 2 )", ID_PB_DELETE, [&] { m_dialogs->AnswerNextDialog(IDOK, {}, 271); });
    EXPECT_EQ(Find(*view, "PB2  (PanelBoard 2 )"), nullptr);
    // The remaining boards keep their entries; nothing moves up to fill number 2.
    EXPECT_THAT(EntryNames(2387), ElementsAre("Item 1", "Item 3"));
    ExpectFreshBuild(*view);

    // A board whose entry went behind the tree's back stays, with a message.
    DeleteEntry(2387, 3);
    m_dialogs->AnswerNextBox(IDOK);
    RunCommand(*view, "PB3  (PanelBoard 3 )", ID_PB_DELETE, [&] { m_dialogs->AnswerNextDialog(IDOK, {}, 271); });
    EXPECT_EQ(LastBox(), "The project basis could not be changed.");
    EXPECT_NE(Find(*view, "PB3  (PanelBoard 3 )"), nullptr);
}

} // namespace
