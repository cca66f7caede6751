// The power-distribution commands: lines, main and unit substations numbered and limited as the
// section's rules say, edited, deleted behind their guards, and areas and control systems linked
// to unit substations. After each command the tree holds what a fresh build of the standard
// basis gives.
#include "basis_fixture.h"
#include "imports/list/listform.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace resources;

// Lines, main substations and unit substations live in sets 2317, 2318 and 2319, and a unit takes
// three consecutive entries, one for each column. The tests seed these sets, open the tree and run
// commands on labelled items, then read back entries, links and labels. The limits differ in what
// they count and in whether they strike before or after the title is typed, so the seeded numbers
// are chosen to tell these rules apart. Entries are seeded before OpenSection, since a tree
// already open does not follow changes made directly in the basis.
constexpr int kLineTitle = 1013;
constexpr int kMainTitle = 1014;
constexpr int kUnitTitle = 1016;
// Label of the top item. A command run here adds to the project itself, not below a line or a
// substation.
constexpr const char* kRoot = "Project";

class BasisPower : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }
    int Number(int setClass, int entry, const char* slot) { return static_cast<int>(EntryNumber(setClass, entry, slot)); }
    // A cancelled editor keeps the new item with one blank before the bracket, a confirmed one
    // gives it two; the label a test looks for must match this argument.
    void Add(CZOVTreeView& view, const std::string& below, UINT command, int titleEdit, const char* title,
             INT_PTR editor = IDCANCEL)
    {
        AddByMenu(view, below, command, titleEdit, title, editor);
    }
    // Answers the question with Yes. A guard may still refuse afterwards with a message box, so a
    // test that expects a refusal has to queue that answer before it calls this.
    void Delete(CZOVTreeView& view, const std::string& label)
    {
        RunCommand(view, label, ID_PD_DELETE, [&] { m_dialogs->AnswerNextDialog(IDOK, {}, 271); });
    }
    HTREEITEM Find(CZOVTreeView& view, const std::string& label) { return FindItem(view.GetTreeCtrl(), label); }
};

TEST_F(BasisPower, LinesStopAtNineAfterTheTitleAndANewOneFollowsTheLast)
{
    // A line's code is ten times its number, 10 to 90 here. The units digit is left for a main
    // substation below the line.
    for (int line = 1; line <= 9; ++line)
        AddEntry(2317, line, {{"PdParentId", std::to_string(10 * line)},
                              {"PdTransmissionLineDescription", "L" + std::to_string(line)}});
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    // The title is typed before the refusal comes, unlike for main substations, where the limit
    // strikes first.
    RunCommand(*view, kRoot, ID_ADD_TRANSMISSION_LINE, [&] { TypeTitle(kLineTitle, "TENTH"); });
    EXPECT_EQ(LastBox(), "NO MORE THAN 9 TRANS. LINES ALLOWED IN A PROJECT - NO MORE ADDITIONS");
    EXPECT_EQ(EntryNames(2317).size(), 9u);

    Link(*Item(2373, "1"), 2000300, *Entry(2317, 9));
    Link(*Item(2373, "1"), 2000300, *Entry(2317, 5));
    Delete(*view, "L5  (Line 5 )");
    EXPECT_THAT(LinkedNames(*Item(2373, "1"), 2000300), ElementsAre("Item 9")) << "the conset lets line 5 go";
    // The limit counts lines, not numbers: eight are left, so one more may go in. It follows the
    // last entry, 9 + 1 = 10, and does not take the free 5; its code is 10 * 10 = 100.
    Add(*view, kRoot, ID_ADD_TRANSMISSION_LINE, kLineTitle, "NEW");
    EXPECT_NE(Find(*view, "NEW (Line 10 )"), nullptr) << "a cancelled editor keeps the one-blank label";
    EXPECT_EQ(Number(2317, 10, "PdParentId"), 100);
    EXPECT_EQ(Number(2317, 10, "CsContractorSetNumber"), 1);
    EXPECT_THAT(LinkedNames(*Item(2373, "1"), 2000300), ElementsAre("Item 9", "Item 10"));
    ExpectFreshBuild(*view);
}

TEST_F(BasisPower, MainsStopAtTheNinthEntryBeforeTheTitle)
{
    for (int main = 1; main <= 9; ++main)
        AddEntry(2318, main, {{"PdParentId", std::to_string(main)}, {"PdMainSubstationDescription", "M"}});
    // Eight mains are left but the last entry is still 9, and the command is refused all the same.
    // For mains the number of the last entry decides, not the count as for lines.
    DeleteEntry(2318, 4);
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    const std::size_t dialogs = m_dialogs->Dialogs().size();
    RunCommand(*view, kRoot, ID_ADD_MAIN_SUBSTATION);
    EXPECT_EQ(LastBox(), "NO MORE THAN 9 MAIN SUBSTATIONS ALLOWED IN A PROJECT - NO MORE ADDITIONS");
    // A title dialog would make this two more.
    EXPECT_EQ(m_dialogs->Dialogs().size(), dialogs + 1) << "only the menu";
}

TEST_F(BasisPower, AMainUnderALineCarriesTheLinesCodeAndEditingRelabels)
{
    AddEntry(2317, 1, {{"PdParentId", "10"}, {"PdTransmissionLineDescription", "NORTH"}});
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    Add(*view, "NORTH  (Line 1 )", ID_ADD_MAIN_SUBSTATION, kMainTitle, "MAIN", IDOK);
    EXPECT_NE(Find(*view, "MAIN  (Main 1 )"), nullptr) << "a confirmed editor gives two blanks";
    // The line's code 10 plus the main's number 1 gives 11. A main directly under the root has its
    // bare number here, as the seeded mains of the other tests do.
    EXPECT_EQ(Number(2318, 1, "PdParentId"), 11);
    Add(*view, "MAIN  (Main 1 )", ID_ADD_UNIT_SUBSTATION, kUnitTitle, "FED");
    EXPECT_NE(Find(*view, "FED (Unit 10 )"), nullptr);
    // The unit takes over the code of the main that feeds it, which leads back to both the main
    // and its line.
    EXPECT_EQ(Number(2319, 1, "PdParentId"), 11);
    ExpectFreshBuild(*view);

    // The editor is confirmed without a change, and the label is still written anew: one blank
    // becomes two.
    RunCommand(*view, "FED (Unit 10 )", ID_PD_EDIT, [&] { m_dialogs->AnswerNextDialog(IDOK); });
    EXPECT_NE(Find(*view, "FED  (Unit 10 )"), nullptr);
}

TEST_F(BasisPower, AUnitUnderTheRootTakesTheNextTenAndThreeEntries)
{
    AddUnit(1, 1, 0, 0, "U10");
    AddUnit(4, 2, 0, 0, "U20");
    // The last entries belong to a sub-unit with PdId 1. A number taken from the last entry would
    // be 2, which U20 has already; the new unit must get 3.
    AddUnit(7, 1, 1, 0, "U11");
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    Add(*view, kRoot, ID_ADD_UNIT_SUBSTATION, kUnitTitle, "U30");
    EXPECT_NE(Find(*view, "U30 (Unit 30 )"), nullptr);
    // Units fill entries 1 to 3, 4 to 6 and 7 to 9, so the new one takes 10 to 12. They share PdId
    // and PdSubordinateId and differ in the column: 10 - 9 = 1 up to 12 - 9 = 3.
    for (int entry : {10, 11, 12}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(Number(2319, entry, "PdId"), 3);
        EXPECT_EQ(Number(2319, entry, "PdSubordinateId"), 0);
        EXPECT_EQ(Number(2319, entry, "PdUnitSubstationColumnNumber"), entry - 9);
    }
    EXPECT_THAT(LinkedNames(*Item(2373, "1"), 2000300), ElementsAre("Item 10")) << "only the first entry";
    ExpectFreshBuild(*view);
}

TEST_F(BasisPower, ASubUnitTakesTheLowestFreeNumberOfItsUnit)
{
    AddUnit(1, 1, 0, 0, "U10");
    AddUnit(4, 2, 0, 0, "U20");
    AddUnit(7, 2, 1, 0, "U21");
    AddUnit(10, 2, 2, 0, "U22");
    MakeArea("PROCESS", "GRADE", "1", "2");
    // The area gives unit 20 a further item that is not a sub-unit. Sub-units 1 and 2 are taken,
    // so the next is 3; counting all items below the unit would lead to 4.
    Link(*Entry(2319, 4), 2000200, *Area("PROCESS"));
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    Add(*view, "U20  (Unit 20 )", ID_ADD_UNIT_SUBSTATION, kUnitTitle, "U23");
    EXPECT_NE(Find(*view, "U23 (Unit 23 )"), nullptr);
    EXPECT_EQ(Number(2319, 13, "PdId"), 2);
    EXPECT_EQ(Number(2319, 13, "PdSubordinateId"), 3);
    ExpectFreshBuild(*view);

    // One delete takes all three entries of the unit, 7 to 9.
    Delete(*view, "U21  (Unit 21 )");
    EXPECT_THAT(EntryNames(2319), ElementsAre("Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6", "Item 10",
                                              "Item 11", "Item 12", "Item 13", "Item 14", "Item 15"));
    Add(*view, "U20  (Unit 20 )", ID_ADD_UNIT_SUBSTATION, kUnitTitle, "AGAIN");
    EXPECT_NE(Find(*view, "AGAIN (Unit 21 )"), nullptr);
    // The sub-unit number 1 is used again, but the entries are not: they go on after the last one,
    // 15, and start at 16 though 7 to 9 are free.
    EXPECT_EQ(Number(2319, 16, "PdSubordinateId"), 1);
    ExpectFreshBuild(*view);
}

TEST_F(BasisPower, SubstationsStopOnceTheirEntriesReachAHundred)
{
    // Three mains and 32 units: 99 entries, one short of the capacity.
    for (int main = 1; main <= 3; ++main)
        AddEntry(2318, main, {{"PdParentId", std::to_string(main)}, {"PdMainSubstationDescription", "M"}});
    {
        // The block ends the set's life before the tree is opened on the same basis.
        CvlProjectConfigItemSet units(0, 2319, StandardBasis().c_str());
        for (int entry = 1; entry <= 96; ++entry) {
            const std::string name = "Item " + std::to_string(entry);
            ASSERT_TRUE(units.AddEntry(name.c_str()));
            std::unique_ptr<CvlProjectConfigItem> item(units.InstantiateEntry(name.c_str()));
            // Three entries in a row form one unit: entry 4 gives (4 - 1) / 3 + 1 = 2 with column
            // 1, and entry 96 gives unit 32 with column 3.
            item->SetValue("PdId", std::to_string((entry - 1) / 3 + 1).c_str());
            item->SetValue("PdSubordinateId", "0");
            item->SetValue("PdParentId", "0");
            item->SetValue("PdUnitSubstationColumnNumber", std::to_string((entry - 1) % 3 + 1).c_str());
            item->Commit();
        }
        units.Commit();
    }
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    // The entries about to be added are not counted: the unit goes in and the total is 102.
    Add(*view, kRoot, ID_ADD_UNIT_SUBSTATION, kUnitTitle, "LAST");
    // 96 + 3 = 99 unit entries, and with the three mains 102 in all, which the next commands find.
    EXPECT_EQ(EntryNames(2319).size(), 99u);
    EXPECT_TRUE(m_dialogs->Boxes().empty());

    // Mains and units share this capacity. Three mains are far from their own limit of nine, yet
    // adding another is refused too.
    for (UINT command : {ID_ADD_UNIT_SUBSTATION, ID_ADD_MAIN_SUBSTATION}) {
        m_dialogs->AnswerNextBox(IDOK);
        RunCommand(*view, kRoot, command);
        EXPECT_EQ(LastBox(), "NUMBER OF MAIN/UNIT/SUB-UNIT SUBSTATIONS EXCEEDS SYSTEM CAPACITY - NO MORE ADDITIONS");
    }
    // One box for each refused command.
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(EntryNames(2319).size(), 99u);
    EXPECT_EQ(EntryNames(2318).size(), 3u);
}

TEST_F(BasisPower, DeletesKeepTheFirstSubstationsAndThoseFeedingABoard)
{
    AddEntry(2318, 1, {{"PdParentId", "1"}, {"PdMainSubstationDescription", "M1"}});
    AddUnit(1, 1, 0, 0, "U10");
    AddUnit(4, 2, 0, 0, "U20");
    AddUnit(7, 3, 0, 0, "U30");
    // This board names identifier 3, subordinate 0, which is unit 30, and so blocks its delete.
    AddEntry(2387, 1, {{"PbPanelboardReferenceNumber", "1"}, {"PbUnitSubstationIdentifier", "3"},
                       {"PbUnitSubstationSubordinateNumber", "0"}});
    // Reference number 0 makes the difference: this board names unit 20, and the unit can be
    // deleted all the same.
    AddEntry(2387, 2, {{"PbPanelboardReferenceNumber", "0"}, {"PbUnitSubstationIdentifier", "2"},
                       {"PbUnitSubstationSubordinateNumber", "0"}});
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* label;
        const char* refusal;
    };
    // Unit 10 and main 1 are refused for being the first, with no board involved. The blank at the
    // end of the main's message is part of the text compared.
    for (const Case& c : {Case{"U10  (Unit 10 )", "You Cannot Delete Unit Substation 10"},
                          Case{"M1  (Main 1 )", "You Cannot Delete Main Substation 1 "},
                          Case{"U30  (Unit 30 )", "Cannot Delete Substation that Feeds a PanelBoard"}}) {
        SCOPED_TRACE(c.label);
        m_dialogs->AnswerNextBox(IDOK);
        Delete(*view, c.label);
        EXPECT_EQ(LastBox(), c.refusal);
        EXPECT_NE(Find(*view, c.label), nullptr);
    }
    Delete(*view, "U20  (Unit 20 )");
    EXPECT_EQ(Find(*view, "U20  (Unit 20 )"), nullptr);
    EXPECT_THAT(EntryNames(2319), ElementsAre("Item 1", "Item 2", "Item 3", "Item 7", "Item 8", "Item 9"));
    // The three boxes come from the loop, so the delete of unit 20 raised none.
    EXPECT_EQ(m_dialogs->Boxes().size(), 3u);
    ExpectFreshBuild(*view);
}

TEST_F(BasisPower, LinkedAreasAndControlSystemsAreCandidatesOnlyOnce)
{
    AddUnit(1, 1, 0, 0, "U10");
    AddUnit(4, 2, 0, 0, "U20");
    WriteProcessControl();
    for (const char* area : {"PROCESS", "TANKS", "UTILITIES"})
        MakeArea(area, "GRADE", "1", "2");
    // The link is made from unit 10, so the area must be missing from the candidates whichever
    // unit is to be linked next.
    Link(*Entry(2319, 1), 2000200, *Area("TANKS"));
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    CStrList candidates;
    ASSERT_TRUE(view->ListLinkCandidates(2319, 2000200, 155, candidates));
    std::vector<std::string> names;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        // The name is popped from a copy; the packed candidates are needed whole when they are put
        // into the dialog below.
        CString candidate = candidates.GetAt(i), name;
        list_pop_last(candidate, name);
        names.push_back(name.str());
    }
    EXPECT_THAT(names, testing::Not(testing::Contains("TANKS"))) << "linked from unit 10";
    EXPECT_THAT(names, testing::IsSupersetOf({"PROCESS", "UTILITIES"}));

    RunCommand(*view, "U20  (Unit 20 )", ID_PD_LINK_AREA, [&] {
        m_dialogs->AnswerNextDialog(IDOK, [&](CObject* dialog) {
            auto* link = dynamic_cast<CBasisLinkDlg*>(dialog);
            // A fatal assertion in this callback leaves only the callback, not the test.
            ASSERT_NE(link, nullptr);
            for (int i = 0; i < candidates.GetCount(); ++i)
                link->m_chosen.AddTail(candidates.GetAt(i), candidates.GetDataAt(i));
        }, 280);
    });
    EXPECT_THAT(LinkedNames(*Entry(2319, 4), 2000200), testing::UnorderedElementsAreArray(names));
    EXPECT_NE(Find(*view, "PROCESS (GRADE 1.2)"), nullptr);
    EXPECT_NE(Find(*view, "UTILITIES (GRADE 1.2)"), nullptr);
    const CGenTree* areaLink = RecordOf(view->GetTreeCtrl(), Find(*view, "PROCESS (GRADE 1.2)"));
    ASSERT_NE(areaLink, nullptr);
    // That is the first of the three entries of unit 20, not its PdId 2 and not the 20 of its
    // label.
    EXPECT_EQ(areaLink->parentNumber, 4) << "a link item names its unit's entry";
    ExpectFreshBuild(*view);
    CStrList left;
    ASSERT_TRUE(view->ListLinkCandidates(2319, 2000200, 155, left));
    for (int i = 0; i < left.GetCount(); ++i)
        for (const std::string& name : names)
            EXPECT_EQ(left.GetAt(i).Find(name.c_str()), -1) << name;

    RunCommand(*view, "U20  (Unit 20 )", ID_PD_LINK_CONTROL_SYSTEM, [&] {
        m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
            auto* link = dynamic_cast<CBasisLinkDlg*>(dialog);
            ASSERT_NE(link, nullptr);
            CStrList chosen;
            CString first, second;
            list_append(first, "DCS(CTL  1)");
            list_append(first, "Item 1");
            list_append(second, "ANALYZER(SPC  3)");
            list_append(second, "Item 1");
            // The number passed with each choice is the class of the set the entry comes from.
            // Both names are "Item 1", so only this number tells the two links apart.
            link->m_chosen.AddTail(first, 2252);
            link->m_chosen.AddTail(second, 2274);
        }, 281);
    });
    EXPECT_NE(Find(*view, "DCS(CTL  1)"), nullptr);
    EXPECT_NE(Find(*view, "ANALYZER(SPC  3)"), nullptr);
    // Entries of two sets share the name "Item 1": each link keeps its own.
    const auto linkedClasses = [&] {
        std::vector<int> classes;
        // The entry is fetched anew on each call, so the result shows what is stored now. A null
        // list counts as no links.
        std::unique_ptr<CvlObjectInfoList> links(Entry(2319, 4)->GetLinks(2000400));
        for (int i = 0; links && i < links->GetCount(); ++i)
            classes.push_back(links->At(i)->ClassId());
        return classes;
    };
    EXPECT_THAT(linkedClasses(), ElementsAre(2252, 2274));
    ExpectFreshBuild(*view);
    // UnlinkSelected works on the tree's selection, so the item has to be selected first.
    view->GetTreeCtrl().SelectItem(Find(*view, "ANALYZER(SPC  3)"));
    view->UnlinkSelected();
    EXPECT_EQ(Find(*view, "ANALYZER(SPC  3)"), nullptr);
    // The other link has the same entry name and must survive, which a removal by name alone would
    // not ensure.
    EXPECT_THAT(linkedClasses(), ElementsAre(2252));
    ExpectFreshBuild(*view);
}

TEST_F(BasisPower, ADeleteTheBasisRefusesLeavesTheItem)
{
    AddEntry(2317, 1, {{"PdParentId", "10"}, {"PdTransmissionLineDescription", "GONE"}});
    AddUnit(1, 1, 0, 0, "U10");
    AddUnit(4, 2, 0, 0, "U20");
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    // The entries go behind the tree's back.
    DeleteEntry(2317, 1);
    // Only the middle one of unit 20's entries 4 to 6 is taken away, so the delete meets a unit
    // that is partly there.
    DeleteEntry(2319, 5);
    for (const char* label : {"GONE  (Line 1 )", "U20  (Unit 20 )"}) {
        SCOPED_TRACE(label);
        m_dialogs->AnswerNextBox(IDOK);
        Delete(*view, label);
        EXPECT_EQ(LastBox(), "The project basis could not be changed.");
        EXPECT_NE(Find(*view, label), nullptr);
    }
    // The delete is all or nothing: entries 4 and 6 stay although 5 could not be removed. The tree
    // is not compared with a fresh build, since the two differ on purpose.
    EXPECT_THAT(EntryNames(2319), ElementsAre("Item 1", "Item 2", "Item 3", "Item 4", "Item 6")) << "none went";
}

} // namespace
