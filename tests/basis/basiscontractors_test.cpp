// The contractors' commands: sub-contractors added within the hierarchy's depth and the set's
// size, numbered after the last entry, edited, deleted (never the prime contractor, never one
// with children), and linked to one workforce of each kind. After each command the tree holds
// what a fresh build of the standard basis gives.
#include "basis_fixture.h"
#include "imports/project_model_editor/objecteditors.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using namespace resources;

// FindItem compares whole labels, so the blanks count: a tree built from the entries puts two
// before the bracket, while an item just added shows one until its editor is confirmed.
constexpr const char* kPrime = "PRIME CONTRACTOR  (Contractor 1 )";
constexpr int kNameEdit = 1005;

// Each helper queues the answers to its dialogs before the right click, because the command runs
// to its end inside that click. Message boxes have a queue of their own, which the tests fill
// beforehand.
class BasisContractors : public BasisTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it sets up the program and the main frame; the templates must
        // be in place before a test calls OpenSection.
        BasisTest::SetUp();
        AddBasisTemplates();
    }
    // Contractor entries from..to, each the child of the one before it (the first of parent).
    void WriteChain(int from, int to, int parent)
    {
        // WriteChain(2, 10, 1) gives entry 2 parent 1, entry 3 parent 2 and so on to entry 10 with
        // parent 9, one level deeper each time.
        for (int number = from; number <= to; ++number)
            AddContractor(number, number == from ? parent : number - 1);
    }
    // Adds a sub-contractor below the item through its menu; the editor is cancelled.
    void Add(CZOVTreeView& view, const std::string& below, const char* title, INT_PTR editor = IDCANCEL)
    {
        // The answers are used in the order queued: the menu choice from RunCommand, then the
        // title, then the editor. Cancelling the editor still keeps the new contractor.
        RunCommand(view, below, ID_ADD_CONTRACTOR, [&] {
            TypeTitle(kNameEdit, title);
            m_dialogs->AnswerNextDialog(editor);
        });
    }
    void Delete(CZOVTreeView& view, const std::string& label, INT_PTR answer = IDOK)
    {
        // The answer is meant for dialog 259, the confirmation; a box shown after it needs its own
        // answer from the caller.
        RunCommand(view, label, ID_CONTRACTOR_DELETE, [&] { m_dialogs->AnswerNextDialog(answer, {}, 259); });
    }
};

TEST_F(BasisContractors, AnAddBelowLevelTenWorksAndBelowLevelElevenIsRefused)
{
    WriteChain(2, 10, 1);   // the prime contractor is level 1, contractor 10 level 10
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    Add(*view, "C10  (Contractor 10 )", "DEEP");
    ASSERT_NE(FindItem(view->GetTreeCtrl(), "DEEP (Contractor 11 )"), nullptr);
    double parent = 0;
    Entry(2302, 11)->GetValue("CsParentNumber", parent);
    EXPECT_EQ(parent, 10);
    // The records compared hold no labels, so the single blank of an added item makes no
    // difference here.
    ExpectFreshBuild(*view);

    // No title is scripted, since the refusal comes before the title dialog; the last check of the
    // test proves that no answer was left over.
    m_dialogs->AnswerNextBox(IDOK);
    RunCommand(*view, "DEEP (Contractor 11 )", ID_ADD_CONTRACTOR);
    EXPECT_EQ(LastBox(), "System handles only heirarchy of 10 for sub contractors");
    EXPECT_EQ(EntryNames(2302).size(), 11u);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

TEST_F(BasisContractors, NinetySevenEntriesTakeAnotherAndNinetyEightRefuseAfterTheTitle)
{
    {
        // The template already holds Item 1, so 2 to 97 bring the set to 97 entries. One set
        // object takes them all and is committed once, before the section is opened and reads
        // them.
        CvlProjectConfigItemSet set(0, 2302, StandardBasis().c_str());
        for (int number = 2; number <= 97; ++number) {
            ASSERT_TRUE(set.AddEntry(("Item " + std::to_string(number)).c_str()));
            std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(("Item " + std::to_string(number)).c_str()));
            entry->SetValue("CsContractorNumber", std::to_string(number).c_str());
            entry->SetValue("CsParentNumber", "1");
            entry->Commit();
        }
        set.Commit();
    }
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    Add(*view, kPrime, "LAST");
    EXPECT_NE(FindItem(view->GetTreeCtrl(), "LAST (Contractor 98 )"), nullptr);
    EXPECT_EQ(EntryNames(2302).size(), 98u);

    m_dialogs->AnswerNextBox(IDOK);
    // Here the size is checked only after the title is entered, so a title is queued but no answer
    // for an editor.
    RunCommand(*view, kPrime, ID_ADD_CONTRACTOR, [&] { TypeTitle(kNameEdit, "ONE TOO MANY"); });
    EXPECT_EQ(LastBox(), "Only 98 contractors allowed in a project - no more additions");
    EXPECT_EQ(EntryNames(2302).size(), 98u);
    EXPECT_EQ(FindItem(view->GetTreeCtrl(), "ONE TOO MANY (Contractor 99 )"), nullptr);
}

TEST_F(BasisContractors, TheLastNumberIsReusedAfterItsDeleteAndAGapIsNot)
{
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    for (const char* title : {"TWO", "THREE", "FOUR"})
        Add(*view, kPrime, title);
    m_dialogs->AnswerNextBox(IDOK);
    Delete(*view, "FOUR (Contractor 4 )");
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(LastBox(), "After Deleting this Contractor, Please Ensure That All References\nto this Contractor are "
                         "Removed from Contract Scope Assignments");
    // With Item 4 gone the last entry is Item 3, so the next number is 4 again.
    Add(*view, kPrime, "NEW FOUR");
    EXPECT_NE(FindItem(view->GetTreeCtrl(), "NEW FOUR (Contractor 4 )"), nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    Delete(*view, "TWO (Contractor 2 )");
    // Items 1, 3 and 4 remain. Counting them would give 4, which is taken; going on from the last
    // gives 5, and the gap at 2 stays.
    Add(*view, kPrime, "FIVE");
    EXPECT_NE(FindItem(view->GetTreeCtrl(), "FIVE (Contractor 5 )"), nullptr);
    EXPECT_THAT(EntryNames(2302), ElementsAre("Item 1", "Item 3", "Item 4", "Item 5"));
    ExpectFreshBuild(*view);
}

TEST_F(BasisContractors, DeleteRemovesTheEntryTheItemStandsFor)
{
    // Entry 3 carries contractor number 7; entry 7 is another contractor.
    AddContractor(3, 1, 7);
    // Were the delete to go by the contractor number 7 shown in the label, Item 7 would vanish and
    // Item 3 stay.
    AddContractor(7, 1, 9);
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    Delete(*view, "C7  (Contractor 7 )");
    EXPECT_THAT(EntryNames(2302), ElementsAre("Item 1", "Item 7"));
    EXPECT_EQ(FindItem(view->GetTreeCtrl(), "C7  (Contractor 7 )"), nullptr);
    ExpectFreshBuild(*view);
}

TEST_F(BasisContractors, APrimeContractorAndOneWithALinkStay)
{
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    // The prime contractor's workforce links count as children, and that refusal wins over the one
    // for being prime.
    m_dialogs->AnswerNextBox(IDOK);
    Delete(*view, kPrime);
    EXPECT_EQ(LastBox(), "You Cannot Delete an Entry Which Has Children");

    // The links are removed through the model, behind the tree's back, so the section is closed
    // and opened again to show the contractor without children.
    CloseTreeWindows();
    Item(2372, "1")->DeleteLink(2000700, "1");
    Item(2372, "1")->DeleteLink(2000600, "1");
    view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    Delete(*view, kPrime);
    EXPECT_EQ(LastBox(), "You Cannot Delete the Prime Contractor Entry");
    EXPECT_THAT(EntryNames(2302), ElementsAre("Item 1"));

    // "No" changes nothing either.
    Delete(*view, kPrime, IDCANCEL);
    // Still the two boxes of the refusals above: a cancelled confirmation shows none.
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u);
    ExpectFreshBuild(*view);
}

TEST_F(BasisContractors, ASecondConstructionWorkforceReplacesTheFirstAndLeavesTheEngineeringOne)
{
    // Both kinds get a second workforce without a description, which is why the list below shows a
    // bare "2" beside the described first one.
    for (int keys : {2353, 2354}) {
        CvlProjectConfig configuration(0u, keys, StandardBasis().c_str(), nullptr, nullptr, nullptr, 1);
        ASSERT_TRUE(configuration.IsValid());
        configuration.AddGroup("1");
        configuration.AddGroup("2");
    }
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    m_dialogs->AnswerNextBox(IDOK);   // nothing chosen yet
    RunCommand(*view, kPrime, ID_LINK_CONSTRUCTION_WORKFORCE, [&] {
        // The first OK, with nothing selected, brings up the box and leaves the dialog open. Row 1
        // counts from zero, so it is workforce 2, and the second OK links it.
        m_dialogs->DriveNextDialog(platform::DialogActions()
                                       .Then([](CObject*, platform::DialogDriver& driver) {
                                           const platform::DialogSnapshot shown = driver.Snapshot();
                                           const platform::ControlSnapshot* list = shown.Find(1011);
                                           ASSERT_NE(list, nullptr);
                                           EXPECT_THAT(list->items, ElementsAre("1-PRIME CONSTRUCTION WORKFORCE", "2"));
                                       })
                                       .Click(IDOK)
                                       .Select(1011, 1)
                                       .Click(IDOK),
                                   263);
    });
    EXPECT_EQ(m_dialogs->Boxes().front().text, "Select a Construction Workforce from the list box");
    CTreeCtrl& tree = view->GetTreeCtrl();
    EXPECT_EQ(FindItem(tree, "CWF 1 (PRIME CONSTRUCTION WORKFORCE)"), nullptr);
    ASSERT_NE(FindItem(tree, "CWF 2"), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), FindItem(tree, "CWF 2"));
    EXPECT_NE(FindItem(tree, "EWF 1 "), nullptr);
    // Kind 2000700 holds the construction link and 2000600 the engineering one, so replacing the
    // first must leave the second as it was.
    EXPECT_THAT(LinkedNames(*Item(2372, "1"), 2000700), ElementsAre("2"));
    EXPECT_THAT(LinkedNames(*Item(2372, "1"), 2000600), ElementsAre("1"));
    ExpectFreshBuild(*view);

    // A new contractor links an engineering workforce as its first link.
    Add(*view, kPrime, "SUB");
    // A double click on the row both chooses and confirms, so no OK follows.
    RunCommand(*view, "SUB (Contractor 2 )", ID_LINK_ENGINEERING_WORKFORCE,
               [&] { m_dialogs->DriveNextDialog(platform::DialogActions().DoubleClick(1011, 1), 264); });
    EXPECT_NE(FindItem(tree, "EWF 2"), nullptr);
    EXPECT_THAT(LinkedNames(*Item(2372, "2"), 2000600), ElementsAre("2"));
    ExpectFreshBuild(*view);
}

TEST_F(BasisContractors, ConfirmingTheEditorRelabelsWithTwoBlanks)
{
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    Add(*view, kPrime, "KEPT");
    EXPECT_NE(FindItem(view->GetTreeCtrl(), "KEPT (Contractor 2 )"), nullptr) << "cancelled: one blank";
    Add(*view, kPrime, "EDITED", IDOK);
    EXPECT_NE(FindItem(view->GetTreeCtrl(), "EDITED  (Contractor 3 )"), nullptr);
    // Confirming the editor without a change is enough to rewrite the label in its two-blank form.
    RunCommand(*view, "KEPT (Contractor 2 )", ID_CONTRACTOR_EDIT, [&] { m_dialogs->AnswerNextDialog(IDOK); });
    EXPECT_NE(FindItem(view->GetTreeCtrl(), "KEPT  (Contractor 2 )"), nullptr);
    EXPECT_EQ(m_dialogs->Dialogs().back().dialogName, kObjectEditorDialog);
    ExpectFreshBuild(*view);
}

} // namespace
