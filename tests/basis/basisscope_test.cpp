// The contracts-scope commands: consets numbered from "Last Conset Number" with their three
// entries, their group and their conset item, taken back whole when the editor is cancelled,
// edited, deleted behind their guards, and linked to the areas, power-distribution and
// process-control items they cover. After each command the tree holds what a fresh build of the
// standard basis gives.
#include "basis_fixture.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/list/listform.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using namespace resources;

constexpr const char* kScopeRoot = "Project";
// A tree built on opening puts two spaces before the bracket, while the add and edit commands
// leave one, so the label to look up depends on how its node came about.
constexpr const char* kFirstConsetLabel = "ENTIRE PROJECT  (Conset Number 1 )";

class BasisScope : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }
    CvlProjectConfig Scope() const { return CvlProjectConfig(0u, 2352, StandardBasis().c_str()); }
    // "Last Conset Number"; -1 when there is none.
    double LastConset() const
    {
        // GetValue's result is ignored: without the slot, last keeps the -1 it starts with, which
        // the tests use to tell a missing number from a stored one.
        double last = -1;
        Scope().GetValue("Last Conset Number", last);
        return last;
    }
    void SetLastConset(double last)
    {
        CvlProjectConfig scope = Scope();
        // A failed assertion returns from this helper alone, skipping the Commit; the calling test
        // runs on.
        ASSERT_TRUE(scope.SetValue("Last Conset Number", last));
        scope.Commit();
    }
    std::vector<std::string> Groups() const
    {
        CStrList groups;
        Scope().GetGroupList(groups);
        std::vector<std::string> names;
        for (int i = 0; i < groups.GetCount(); ++i)
            names.push_back(groups.GetAt(i).str());
        return names;
    }
    // What the standard basis holds of the consets: the three sets' entries and the groups.
    std::vector<std::vector<std::string>> ConsetParts() const
    {
        // The conset's item in 2373 and the last number are not part of this snapshot, so a test
        // of a full undo checks them on its own.
        return {EntryNames(2303), EntryNames(2306), EntryNames(2304), Groups()};
    }
    // Adds a conset from the root; with a description the editor takes it and OK, else Cancel.
    void AddConset(CZOVTreeView& view, const char* description)
    {
        RunCommand(view, kScopeRoot, ID_ADD_CONSET, [&] {
            // Null alone means Cancel. An empty string still goes to OK and gives a conset with a
            // blank description, as the add of number 5 does.
            if (!description) {
                m_dialogs->AnswerNextDialog(IDCANCEL);
                return;
            }
            m_dialogs->AnswerNextDialog(IDOK, [description](CObject* dialog) {
                EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("CsScopeDescription", description));
            });
        });
    }
    HTREEITEM Find(CZOVTreeView& view, const std::string& label) { return FindItem(view.GetTreeCtrl(), label); }
    std::string FirstChildOfRoot(CZOVTreeView& view)
    {
        const CTreeCtrl& tree = view.GetTreeCtrl();
        // The add command puts its node before the others, so the newest conset is the one found
        // here; a root without children gives an empty string.
        const HTREEITEM first = tree.GetChildItem(tree.GetRootItem());
        return first ? tree.GetItemText(first).str() : std::string();
    }
};

TEST_F(BasisScope, ANewConsetFollowsTheLastNumberAndACancelTakesItBackWhole)
{
    // The stored number is set ahead of the consets that exist, so the next one shows whether the
    // command counts entries or takes the last number plus one: 3 + 1 = 4.
    SetLastConset(3.0);
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    const auto partsBefore = ConsetParts();
    const auto treeBefore = Dump(view->GetTreeCtrl());
    AddConset(*view, nullptr);
    EXPECT_EQ(ConsetParts(), partsBefore) << "no entry, no group";
    EXPECT_FALSE(Item(2373, "4")->IsValid());
    EXPECT_EQ(LastConset(), 3);
    EXPECT_EQ(Dump(view->GetTreeCtrl()), treeBefore);

    AddConset(*view, "PIPING");
    EXPECT_EQ(FirstChildOfRoot(*view), "PIPING (Conset Number 4 )");
    // A conset's number is also its entry number, so conset 4 is Item 4 in each of the three sets
    // and its own slot says 4 as well.
    for (int set : {2303, 2306, 2304}) {
        SCOPED_TRACE(set);
        EXPECT_THAT(EntryNames(set), Contains("Item 4"));
        EXPECT_EQ(EntryNumber(set, 4, "CsContractorSetNumber"), 4);
    }
    EXPECT_TRUE(Item(2373, "4")->IsValid());
    EXPECT_EQ(LastConset(), 4);
    ExpectFreshBuild(*view);

    AddConset(*view, "");
    EXPECT_EQ(FirstChildOfRoot(*view), " (Conset Number 5 )") << "two adds, two consets";
    ExpectFreshBuild(*view);

    // Edit shows the conset item's editor and relabels from the scope entry, even when cancelled.
    Entry(2303, 5)->SetValue("CsScopeDescription", "CIVIL");
    Entry(2303, 5)->Commit();
    // The entry was changed in storage only, so the node must still be looked up by its blank
    // label; the command then gives it the new one.
    RunCommand(*view, " (Conset Number 5 )", ID_CONSET_EDIT, [&] { m_dialogs->AnswerNextDialog(IDCANCEL); });
    EXPECT_EQ(m_dialogs->Dialogs().back().dialogName, kObjectEditorDialog);
    EXPECT_NE(Find(*view, "CIVIL (Conset Number 5 )"), nullptr);
    ExpectFreshBuild(*view);

    // What the user confirms in the editor is kept by the editor itself.
    {
        auto item = Item(2373, "5");
        // OLD is stored first so that the value read at the end can only have come from the
        // editor.
        item->SetValue("CsScopeNote", "OLD");
        item->Commit();
    }
    RunCommand(*view, "CIVIL (Conset Number 5 )", ID_CONSET_EDIT, [&] {
        m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
            EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("CsScopeNote", "NEW"));
        });
    });
    CString note;
    Item(2373, "5")->GetValue("CsScopeNote", note);
    EXPECT_EQ(note, "NEW");
}

TEST_F(BasisScope, ALastNumberNoConsetCouldCarryAddsNothing)
{
    // 1e300 is far beyond an int, and adding 1 to it in a double gives 1e300 again, so no next
    // number can be made from it.
    SetLastConset(1e300);
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    const auto partsBefore = ConsetParts();
    m_dialogs->AnswerNextBox(IDOK);
    RunCommand(*view, kScopeRoot, ID_ADD_CONSET);
    EXPECT_EQ(LastBox(), "The project basis could not be changed.");
    EXPECT_EQ(ConsetParts(), partsBefore);
    ExpectFreshBuild(*view);
}

// Entry names have the form Item 4, so substr(5) leaves the number for std::stoi to read.
TEST_F(BasisScope, WithoutALastNumberTheNewConsetIsTheFirst)
{
    // A basis whose consets are all gone, the last number with them.
    for (int set : {2303, 2306, 2304})
        for (const std::string& entry : EntryNames(set))
            DeleteEntry(set, std::stoi(entry.substr(5)));
    // Groups() returns a finished copy, so deleting inside the loop does not disturb it. A group's
    // name is also its conset item's name in 2373, and both have to go.
    for (const std::string& group : Groups()) {
        Item(2373, group.c_str())->Delete();
        CvlProjectConfig scope = Scope();
        scope.DeleteGroup(group.c_str());
        scope.Commit();
    }
    {
        CvlProjectConfig scope = Scope();
        scope.DeleteSlots("Last Conset Number");
        scope.Commit();
    }
    ASSERT_EQ(LastConset(), -1);
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    AddConset(*view, "ALL");
    EXPECT_EQ(FirstChildOfRoot(*view), "ALL (Conset Number 1 )");
    EXPECT_THAT(Groups(), ElementsAre("1"));
    ExpectFreshBuild(*view);
}

TEST_F(BasisScope, DeletesRefuseTheFirstConsetAndOneWithLinksWithoutAsking)
{
    MakeArea("PROCESS", "GRADE", "1", "2");
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    AddConset(*view, "LINKED");
    AddConset(*view, "SPARE");
    // The link goes straight into storage, so the open tree knows nothing of it. Closing and
    // reopening builds the node with its child, and gives both added consets the two-space labels
    // used below.
    Link(*Item(2373, "2"), 2000200, *Area("PROCESS"));
    CloseTreeWindows();
    view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);

    struct Case
    {
        const char* label;
        const char* refusal;
    };
    // Conset 1 has no links here, so its refusal rests on its number; conset 2 is refused for the
    // area linked above.
    for (const Case& c : {Case{kFirstConsetLabel, "You Cannot Delete Conset 1 "},
                          Case{"LINKED  (Conset Number 2 )", "You Cannot Delete an Entry Which Has Children"}}) {
        SCOPED_TRACE(c.label);
        m_dialogs->AnswerNextBox(IDOK);
        const std::size_t dialogs = m_dialogs->Dialogs().size();
        RunCommand(*view, c.label, ID_CONSET_DELETE);
        EXPECT_EQ(LastBox(), c.refusal);
        EXPECT_EQ(m_dialogs->Dialogs().size(), dialogs + 1) << "only the menu: no question";
        EXPECT_NE(Find(*view, c.label), nullptr);
    }
    const std::size_t boxes = m_dialogs->Boxes().size();
    RunCommand(*view, "SPARE  (Conset Number 3 )", ID_CONSET_DELETE);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    EXPECT_EQ(Find(*view, "SPARE  (Conset Number 3 )"), nullptr);
    for (int set : {2303, 2306, 2304})
        EXPECT_THAT(EntryNames(set), Not(Contains("Item 3"))) << set;
    EXPECT_THAT(Groups(), Not(Contains("3")));
    EXPECT_FALSE(Item(2373, "3")->IsValid());
    EXPECT_EQ(LastConset(), 3) << "numbers are not given twice";
    ExpectFreshBuild(*view);
}

TEST_F(BasisScope, LinksStampAUnitsLaterEntriesAndOnlyLinkedItemsJoinTheTree)
{
    AddEntry(2317, 1, {{"PdParentId", "10"}, {"PdTransmissionLineDescription", "NORTH LINE"}});
    AddEntry(2318, 1, {{"PdParentId", "1"}, {"PdMainSubstationDescription", "MAIN A"}});
    // Each unit fills three entries of 2319 from the first argument on: UNIT X has 1 to 3, UNIT Y
    // 4 to 6. The second argument 2 becomes unit 20 in the label.
    AddUnit(1, 1, 0, 0, "UNIT X");
    AddUnit(4, 2, 0, 0, "UNIT Y");
    WriteProcessControl();
    MakeArea("PROCESS", "GRADE", "1", "2");
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    AddConset(*view, "PIPING");
    const std::string conset = "PIPING (Conset Number 2 )";

    CStrList power;
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000300, 2350, power));
    // A candidate naming an entry that is not there: its link fails.
    CString missing;
    // Built like a listed candidate: the text shown, then the entry's name, with the class as item
    // data.
    list_append(missing, "GONE(UNIT 90)");
    list_append(missing, "Item 90");
    power.AddTail(missing, 2277);
    m_dialogs->AnswerNextBox(IDOK);
    ChooseLinksIn(*view, conset, ID_CONSET_LINK_POWER_DISTRIBUTION, 287, power, {"UNIT Y", "NORTH LINE", "MAIN A", "GONE"});
    EXPECT_EQ(LastBox(), "The project basis could not be changed.");
    EXPECT_EQ(Find(*view, "GONE(UNIT 90)"), nullptr) << "a failed link adds no item";
    // The three good links stay although the fourth failed. Item 1 appears twice because entry
    // names are unique only within a set: one is the line in 2317, the other the main in 2318.
    EXPECT_THAT(LinkedNames(*Item(2373, "2"), 2000300), testing::UnorderedElementsAre("Item 4", "Item 1", "Item 1"));
    for (int entry : {5, 6})
        EXPECT_EQ(EntryNumber(2319, entry, "CsContractorSetNumber"), 2) << entry;
    EXPECT_EQ(EntryNumber(2319, 4, "CsContractorSetNumber"), -1) << "the first entry holds the link";
    for (int entry : {2, 3})
        EXPECT_EQ(EntryNumber(2319, entry, "CsContractorSetNumber"), -1) << "another unit's " << entry;
    EXPECT_EQ(EntryNumber(2317, 1, "CsContractorSetNumber"), -1) << "a line stamps nothing";
    ExpectFreshBuild(*view);

    CStrList control, areas;
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000400, 2351, control));
    ChooseLinksIn(*view, conset, ID_CONSET_LINK_PROCESS_CONTROL, 284, control, {"DCS"});
    EXPECT_THAT(LinkedNames(*Item(2373, "2"), 2000400), ElementsAre("Item 1"));
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000200, 155, areas));
    ChooseLinksIn(*view, conset, ID_CONSET_LINK_AREA, 279, areas, {"PROCESS"});
    EXPECT_THAT(LinkedNames(*Item(2373, "2"), 2000200), ElementsAre("PROCESS"));
    ExpectFreshBuild(*view);

    // The links added show one picture per kind and name the conset's entry.
    const CTreeCtrl& tree = view->GetTreeCtrl();
    int links = 0;
    for (HTREEITEM child = tree.GetChildItem(Find(*view, conset)); child; child = tree.GetNextSiblingItem(child)) {
        const auto* link = dynamic_cast<const CGenLink*>(RecordOf(tree, child));
        ASSERT_NE(link, nullptr);
        int image = -1, selected = -1;
        tree.GetItemImage(child, image, selected);
        // Lines, mains and units added by the command all share image 10, whereas a tree built on
        // opening shows 6, 8 and 10 for them. A control center gets 12 here, where a built tree
        // shows 14.
        const bool power = link->linkClass == 2253 || link->linkClass == 2276 || link->linkClass == 2277;
        EXPECT_EQ(image, link->linkClass == 155 ? 18 : power ? 10 : 12) << link->name.str();
        EXPECT_EQ(selected, image + 1);
        EXPECT_EQ(link->parentNumber, 2);
        ++links;
    }
    // Three power links, one process-control link and one area make 5; the count also catches a
    // loop that met no child.
    EXPECT_EQ(links, 5);

    CStrList left;
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000200, 155, left));
    for (int i = 0; i < left.GetCount(); ++i)
        EXPECT_EQ(left.GetAt(i).Find("PROCESS"), -1) << "an area belongs to one conset";

    // Unlinking the unit takes the stamps back.
    view->GetTreeCtrl().SelectItem(Find(*view, "UNIT Y(UNIT  20)"));
    view->UnlinkSelected();
    for (int entry : {5, 6})
        EXPECT_EQ(EntryNumber(2319, entry, "CsContractorSetNumber"), -1) << entry;
    ExpectFreshBuild(*view);
}

} // namespace
