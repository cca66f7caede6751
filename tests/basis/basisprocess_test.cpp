// The process-control commands: operator centers and the control, PLC and specialty centers that
// share one numbering, added within their limits below the item they belong to, edited, deleted
// behind their guards, and linked to the areas they serve; new centers are fed from unit
// substation 10. After each command the tree holds what a fresh build of the standard basis gives.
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

// Operator centers (set 2320) are numbered on their own, while control, PLC and specialty centers
// (sets 2321, 2322 and 2323) draw from one common sequence. The tests seed these sets, open the
// tree, run menu commands with queued answers and then compare labels, entries and links. A new
// center is also linked to conset 1 and to unit substation 10 where these exist, so some checks
// read sets 2373 and 2319. Seeding comes before OpenSection, because an open tree does not follow
// direct changes to the basis.
constexpr int kOperatorTitle = 1017;
constexpr int kControlTitle = 1018;
constexpr int kPlcTitle = 1019;
constexpr int kSpecialtyTitle = 1020;
constexpr const char* kProcessRoot = "Project";

class BasisProcess : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }
    // Entries "Item first" onwards of a set, written in one go: centers numbered by their entry.
    void AddCenters(int setClass, int first, int count, const char* descriptionSlot)
    {
        CvlProjectConfigItemSet set(0, setClass, StandardBasis().c_str());
        for (int entry = first; entry < first + count; ++entry) {
            const std::string name = "Item " + std::to_string(entry);
            // If this fails, only the helper returns; the test goes on with the centers committed
            // so far.
            ASSERT_TRUE(set.AddEntry(name.c_str()));
            std::unique_ptr<CvlProjectConfigItem> item(set.InstantiateEntry(name.c_str()));
            item->SetValue("PcId", std::to_string(entry).c_str());
            // Parent 0 places the center directly under the project; another value is the number
            // of an operator center.
            item->SetValue("PcParentId", "0");
            // The slot name differs between the sets, so the caller passes it. Entry 2 of the
            // operator centers becomes "C2  (OPS 2 )".
            item->SetValue(descriptionSlot, ("C" + std::to_string(entry)).c_str());
            item->Commit();
        }
        set.Commit();
    }
    // Answers the question with Yes. A test that expects a refusal queues the answer to its box
    // first.
    void Delete(CZOVTreeView& view, const std::string& label)
    {
        RunCommand(view, label, ID_PC_DELETE, [&] { m_dialogs->AnswerNextDialog(IDOK, {}, 271); });
    }
    HTREEITEM Find(CZOVTreeView& view, const std::string& label) { return FindItem(view.GetTreeCtrl(), label); }
    // The object names of the candidates.
    static std::vector<std::string> Names(const CStrList& candidates)
    {
        std::vector<std::string> names;
        for (int i = 0; i < candidates.GetCount(); ++i) {
            // The object name is the last element of the packed string. It is popped from a copy,
            // so the caller's list stays as it was.
            CString candidate = candidates.GetAt(i), name;
            list_pop_last(candidate, name);
            names.push_back(name.str());
        }
        return names;
    }
};

TEST_F(BasisProcess, CentersShareOneNumberingAndAreFedFromTheFirstConset)
{
    AddEntry(2321, 1, {{"PcId", "1"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "DCS A"}});
    AddEntry(2321, 2, {{"PcId", "2"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "DCS B"}});
    // The highest number, 3, sits in the PLC set. The specialty center added next gets 4 although
    // its own set is empty.
    AddEntry(2322, 3, {{"PcId", "3"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "PACKAGE"}});
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);
    AddByMenu(*view, kProcessRoot, ID_ADD_SPC_CENTER, kSpecialtyTitle, "ANALYZER");
    EXPECT_NE(Find(*view, "ANALYZER (SPC 4 )"), nullptr) << "a cancelled editor keeps the one-blank label";
    // The entry's name follows the common number as well, not the count of its own set.
    EXPECT_THAT(EntryNames(2323), ElementsAre("Item 4"));
    EXPECT_EQ(EntryNumber(2323, 4, "PcId"), 4);
    EXPECT_EQ(EntryNumber(2323, 4, "CsContractorSetNumber"), 1);
    EXPECT_THAT(LinkedNames(*Item(2373, "1"), 2000400), Contains("Item 4"));
    // Its record counts its own set (empty before) and names no operator center.
    const CGenTree* analyzer = RecordOf(view->GetTreeCtrl(), Find(*view, "ANALYZER (SPC 4 )"));
    ASSERT_NE(analyzer, nullptr);
    // The record's number is the count of the center's own set plus one, 0 + 1, and differs from
    // the 4 in label and entry.
    EXPECT_EQ(analyzer->number, 1);
    EXPECT_EQ(analyzer->parentNumber, 0);
    EXPECT_EQ(analyzer->entryNumber, 4);
    ExpectFreshBuild(*view);

    AddByMenu(*view, kProcessRoot, ID_ADD_OPERATOR_CENTER, kOperatorTitle, "ROOM", IDOK);
    EXPECT_NE(Find(*view, "ROOM  (OPS 1 )"), nullptr) << "a confirmed editor gives two blanks";
    // Operator centers do not share the numbering: the first one gets 1 although 1 to 4 are in use
    // by the other centers.
    EXPECT_EQ(EntryNumber(2320, 1, "PcId"), 1);
    ExpectFreshBuild(*view);
    AddByMenu(*view, "ROOM  (OPS 1 )", ID_ADD_CONTROL_CENTER, kControlTitle, "ROOM");
    EXPECT_NE(Find(*view, "ROOM (CTL 5 )"), nullptr) << "the title is tested against the children only";
    // The entry names operator center 1 as parent, while the tree's record below keeps 0.
    EXPECT_EQ(EntryNumber(2321, 5, "PcParentId"), 1);
    const CGenTree* control = RecordOf(view->GetTreeCtrl(), Find(*view, "ROOM (CTL 5 )"));
    ASSERT_NE(control, nullptr);
    // 2 + 1 = 3 within the control centers, while the common number is 5.
    EXPECT_EQ(control->number, 3) << "two control centers were stored";
    EXPECT_EQ(control->parentNumber, 0);
    ExpectFreshBuild(*view);

    // A title its siblings hold already is dropped without a word.
    const std::size_t boxes = m_dialogs->Boxes().size();
    // The typed text equals the whole label of the operator center, number and both blanks
    // included, and differs only in case. The comparison therefore ignores case and covers the
    // full label.
    RunCommand(*view, kProcessRoot, ID_ADD_PLC_CENTER, [&] { TypeTitle(kPlcTitle, "room  (ops 1 )"); });
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    EXPECT_THAT(EntryNames(2322), ElementsAre("Item 3"));
}

TEST_F(BasisProcess, CentersStopAtNinetyNineBeforeTheTitleOperatorCentersAtTwentyAfterIt)
{
    AddCenters(2321, 1, 98, "PcControlCenterDescription");
    // 98 control centers and one PLC center make 99 together. No single set reaches the limit, so
    // only the common count can cause the refusals.
    AddCenters(2322, 99, 1, "PcControlCenterDescription");
    // One short of 20. These do not count towards the 99.
    AddCenters(2320, 1, 19, "PcOperatorCenterDescription");
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);
    // All three commands are refused, even the one for specialty centers, whose set is empty.
    for (UINT command : {ID_ADD_CONTROL_CENTER, ID_ADD_PLC_CENTER, ID_ADD_SPC_CENTER}) {
        SCOPED_TRACE(command);
        m_dialogs->AnswerNextBox(IDOK);
        const std::size_t dialogs = m_dialogs->Dialogs().size();
        RunCommand(*view, kProcessRoot, command);
        EXPECT_EQ(LastBox(), "ONLY 99 CONTROL CENTERS ALLOWED IN A PROJECT - NO MORE ADDITIONS");
        EXPECT_EQ(m_dialogs->Dialogs().size(), dialogs + 1) << "only the menu";
    }
    EXPECT_THAT(EntryNames(2323), IsEmpty());

    // The 99 other centers do not stand in the way of an operator center.
    AddByMenu(*view, kProcessRoot, ID_ADD_OPERATOR_CENTER, kOperatorTitle, "TWENTIETH");
    EXPECT_NE(Find(*view, "TWENTIETH (OPS 20 )"), nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    const std::size_t dialogs = m_dialogs->Dialogs().size();
    // Here the title is typed before the refusal, so the callback has to supply it.
    RunCommand(*view, kProcessRoot, ID_ADD_OPERATOR_CENTER, [&] { TypeTitle(kOperatorTitle, "ONE MORE"); });
    EXPECT_EQ(LastBox(), "ONLY 20 OPS CENTERS ALLOWED IN A PROJECT - NO MORE ADDITIONS");
    EXPECT_EQ(m_dialogs->Dialogs().size(), dialogs + 2) << "the menu and the title";
    EXPECT_EQ(EntryNames(2320).size(), 20u);
    ExpectFreshBuild(*view);
}

TEST_F(BasisProcess, ACenterRecordsTheOperatorCenterItWasAddedUnder)
{
    AddCenters(2320, 1, 2, "PcOperatorCenterDescription");
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);
    AddByMenu(*view, "C2  (OPS 2 )", ID_ADD_PLC_CENTER, kPlcTitle, "PACKAGE");
    // The PLC center is number 1 of the common sequence, and its parent is the 2 of the operator
    // center whose menu was used.
    EXPECT_EQ(EntryNumber(2322, 1, "PcParentId"), 2);
    CString type;
    // GetValue tells by its result whether the slot holds a value; the control center further down
    // relies on the same for a slot never filled.
    EXPECT_TRUE(Entry(2322, 1)->GetValue("PcControlCenterType", type));
    EXPECT_EQ(type, "PLC");
    const HTREEITEM plc = Find(*view, "PACKAGE (PLC 1 )");
    ASSERT_NE(plc, nullptr);
    // The item has to hang below the operator center in the tree too, not only name it in the
    // entry.
    EXPECT_EQ(view->GetTreeCtrl().GetItemText(view->GetTreeCtrl().GetParentItem(plc)), "C2  (OPS 2 )");
    ExpectFreshBuild(*view);

    AddByMenu(*view, kProcessRoot, ID_ADD_CONTROL_CENTER, kControlTitle, "DCS");
    // Added from the root, the center has parent 0. Its number is 2, because the PLC center holds
    // 1.
    EXPECT_EQ(EntryNumber(2321, 2, "PcParentId"), 0);
    EXPECT_FALSE(Entry(2321, 2)->GetValue("PcControlCenterType", type)) << "only a PLC center has a type";
    ExpectFreshBuild(*view);

    // Editing rewrites the label from the stored description, with the entry's number.
    RunCommand(*view, "DCS (CTL 2 )", ID_PC_EDIT, [&] {
        m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
            EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("PcControlCenterDescription", "MAIN DCS"));
        });
    });
    // The label had one blank after the cancelled editor; the confirmed edit writes two.
    EXPECT_NE(Find(*view, "MAIN DCS  (CTL 2 )"), nullptr);
    ExpectFreshBuild(*view);
}

TEST_F(BasisProcess, DeletesAskAndKeepTheFirstCentersAndThoseWithChildren)
{
    AddEntry(2320, 1, {{"PcId", "1"}, {"PcParentId", "0"}, {"PcOperatorCenterDescription", "ROOM A"}});
    AddEntry(2320, 2, {{"PcId", "2"}, {"PcParentId", "0"}, {"PcOperatorCenterDescription", "ROOM B"}});
    AddEntry(2321, 1, {{"PcId", "1"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "DCS"}});
    // Parent 2 puts LOCAL below ROOM B, which therefore cannot be deleted at first.
    AddEntry(2321, 2, {{"PcId", "2"}, {"PcParentId", "2"}, {"PcControlCenterDescription", "LOCAL"}});
    // Entry number and center number differ here: entry 1 holds center 3. The rule that keeps the
    // first center must not catch it.
    AddEntry(2322, 1, {{"PcId", "3"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "PACKAGE"}});
    AddEntry(2323, 1, {{"PcId", "4"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "ANALYZER"}});
    // Gives the delete of PACKAGE a link in conset 1 to clear away.
    Link(*Item(2373, "1"), 2000400, *Entry(2322, 1));
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);

    RunCommand(*view, "PACKAGE  (PLC 3 )", ID_PC_DELETE, [&] { m_dialogs->AnswerNextDialog(IDCANCEL, {}, 271); });
    EXPECT_NE(Find(*view, "PACKAGE  (PLC 3 )"), nullptr) << "No keeps it";
    struct Case
    {
        const char* label;
        const char* refusal;
    };
    // The first two are kept for being number 1, the third for its child. The blank at the end of
    // two messages belongs to the text compared.
    for (const Case& c : {Case{"ROOM A  (OPS 1 )", "You Cannot Delete Op. Center 1 "},
                          Case{"DCS  (CTL 1 )", "You Cannot Delete Control Center 1 "},
                          Case{"ROOM B  (OPS 2 )", "You Cannot Delete an Entry Which Has Children"}}) {
        SCOPED_TRACE(c.label);
        m_dialogs->AnswerNextBox(IDOK);
        Delete(*view, c.label);
        EXPECT_EQ(LastBox(), c.refusal);
        EXPECT_NE(Find(*view, c.label), nullptr);
    }
    const std::size_t boxes = m_dialogs->Boxes().size();
    // The order matters: LOCAL goes before ROOM B, which was refused above and can be deleted once
    // nothing is left below it.
    for (const char* label : {"PACKAGE  (PLC 3 )", "ANALYZER  (SPC 4 )", "LOCAL  (CTL 2 )", "ROOM B  (OPS 2 )"}) {
        SCOPED_TRACE(label);
        Delete(*view, label);
        EXPECT_EQ(Find(*view, label), nullptr);
    }
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes) << "no refusal";
    EXPECT_THAT(EntryNames(2322), IsEmpty()) << "a PLC center of entry 1 goes";
    EXPECT_THAT(EntryNames(2321), ElementsAre("Item 1"));
    EXPECT_THAT(EntryNames(2320), ElementsAre("Item 1"));
    EXPECT_THAT(LinkedNames(*Item(2373, "1"), 2000400), Not(Contains("Item 1"))) << "the conset lets it go";
    ExpectFreshBuild(*view);
}

TEST_F(BasisProcess, ANewCenterIsFedFromUnitTenAndAnAreaIsServedByOneCenter)
{
    AddUnit(1, 1, 0, 0, "U10");
    for (const char* area : {"PROCESS", "TANKS"})
        MakeArea(area, "GRADE", "1", "2");
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);
    AddByMenu(*view, kProcessRoot, ID_ADD_CONTROL_CENTER, kControlTitle, "DCS");
    AddByMenu(*view, kProcessRoot, ID_ADD_SPC_CENTER, kSpecialtyTitle, "ANALYZER");
    // Both links go to the first of the unit's three entries. The common numbering gives the
    // centers different entry names although they come from different sets.
    EXPECT_THAT(LinkedNames(*Entry(2319, 1), 2000400), ElementsAre("Item 1", "Item 2"));

    CStrList candidates;
    // The candidates are asked for with 2351, while the link itself is stored on the center's
    // entry in set 2321.
    ASSERT_TRUE(view->ListLinkCandidates(2351, 2000200, 155, candidates));
    ASSERT_THAT(Names(candidates), Contains("PROCESS"));
    ChooseLinksIn(*view, "DCS (CTL 1 )", ID_PC_LINK_AREA, 279, candidates, {"PROCESS"});
    EXPECT_THAT(LinkedNames(*Entry(2321, 1), 2000200), ElementsAre("PROCESS"));
    EXPECT_NE(Find(*view, "PROCESS (GRADE 1.2)"), nullptr);
    ExpectFreshBuild(*view);
    CStrList left;
    ASSERT_TRUE(view->ListLinkCandidates(2351, 2000200, 155, left));
    EXPECT_THAT(Names(left), Not(Contains("PROCESS"))) << "served by the DCS";
    // TANKS is still offered, so PROCESS is missing because it is served and not because the list
    // came back empty.
    EXPECT_THAT(Names(left), Contains("TANKS"));

    // The power-distribution tree built again shows both centers under unit 10, and its link
    // command offers neither.
    CloseTreeWindows();
    CZOVTreeView* power = OpenSection(kPowerDistributionKey);
    ASSERT_NE(power, nullptr);
    const HTREEITEM unit = Find(*power, "U10  (Unit 10 )");
    ASSERT_NE(unit, nullptr);
    std::vector<std::string> below;
    // Only the direct children of unit 10 are walked, so a center found here hangs right below the
    // unit.
    for (HTREEITEM child = power->GetTreeCtrl().GetChildItem(unit); child;
         child = power->GetTreeCtrl().GetNextSiblingItem(child))
        below.push_back(power->GetTreeCtrl().GetItemText(child).str());
    // Both labels have two blanks, as in every tree read from the basis, although the centers were
    // added with a cancelled editor.
    EXPECT_THAT(below, testing::IsSupersetOf({"DCS  (CTL 1 )", "ANALYZER  (SPC 2 )"}));
    CStrList offered;
    ASSERT_TRUE(power->ListLinkCandidates(2319, 2000400, 2351, offered));
    // Unit 10 has both centers already, and a center linked to one unit is offered to none.
    EXPECT_EQ(offered.GetCount(), 0);
}

TEST_F(BasisProcess, WithoutConsetOneANewCenterStillGoesIn)
{
    Item(2373, "1")->Delete();   // no conset 1: a new center has no default conset to join
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);
    AddByMenu(*view, kProcessRoot, ID_ADD_OPERATOR_CENTER, kOperatorTitle, "ROOM");
    AddByMenu(*view, kProcessRoot, ID_ADD_PLC_CENTER, kPlcTitle, "PACKAGE");
    // The missing conset is passed over without a message, and the centers are stored and shown as
    // usual.
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_NE(Find(*view, "ROOM (OPS 1 )"), nullptr);
    EXPECT_NE(Find(*view, "PACKAGE (PLC 1 )"), nullptr);
    EXPECT_THAT(EntryNames(2320), ElementsAre("Item 1"));
    EXPECT_THAT(EntryNames(2322), ElementsAre("Item 1"));
    ExpectFreshBuild(*view);
}

} // namespace
