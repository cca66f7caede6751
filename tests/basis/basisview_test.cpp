// The basis tree view: which entries of its section's context menu each kind of item offers,
// what a right click does, unlinking, the commands still to come, and the candidate lists of the
// link commands.
#include "basis/basisitemtext.h"
#include "basis_fixture.h"
#include "imports/list/listform.h"
#include "platform/menu.h"
#include "resources/resource_ids.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// Fixture for tests on an open section's tree view. It adds the basis templates to what BasisTest
// sets up and reads a context menu through the dialog hook, so a popup can be inspected and
// dismissed without a user.
class BasisView : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }

    // The commands the context menu offers for the item, read from the menu shown; the popup is
    // dismissed.
    std::set<UINT> MenuOffers(CZOVTreeView& view, HTREEITEM item, bool* shown)
    {
        std::set<UINT> enabled;
        bool came = false;
        // The hook must be in place before the right click, because the popup runs inside
        // RightClick. The ASSERT leaves only the lambda, so if something other than a menu comes
        // up, came stays false.
        m_dialogs->AnswerNextDialog(0, [&](CObject* dialog) {
            auto* menu = dynamic_cast<CMenu*>(dialog);
            ASSERT_NE(menu, nullptr);
            came = true;
            for (UINT position = 0; position < menu->GetMenuItemCount(); ++position)
                if (!(menu->GetMenuState(position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
                    enabled.insert(menu->GetMenuItemID(static_cast<int>(position)));
        });
        RightClick(view, item);
        *shown = came;
        // An empty set alone is ambiguous: either no menu came up or all its entries were greyed
        // or disabled. The shown flag tells the two apart.
        return enabled;
    }
    // The item's label path, found in the open view.
    HTREEITEM Find(CZOVTreeView& view, const std::string& label) { return FindItem(view.GetTreeCtrl(), label); }
};

using namespace resources;

struct OfferCase
{
    const char* key;
    const char* label;   // the item right-clicked
    std::set<UINT> offered;
};

TEST_F(BasisView, EachKindOfItemOffersItsSectionsCommands)
{
    WritePowerDistribution();
    WriteProcessControl();
    AddEntry(2387, 1, {{"PbPanelboardReferenceNumber", "1"}, {"PbUnitSubstationIdentifier", "2"},
                       {"PbPanelDistrBoardDescription", "PB ONE"}});
    MakeArea("PROCESS", "GRADE", "1", "2");
    // Link kind 2000200 ties an owner to an area. DCS, conset 1, UNIT X and PB ONE each get the
    // area, so the trees of four sections have a PROCESS item whose unlink command can be tested.
    Link(*Entry(2321, 1), 2000200, *Area("PROCESS"));
    Link(*Item(2373, "1"), 2000200, *Area("PROCESS"));
    Link(*Entry(2319, 1), 2000200, *Area("PROCESS"));
    Link(*Entry(2387, 1), 2000200, *Area("PROCESS"));

    const std::set<UINT> none;
    // Rows of one section stand together, because the loop opens a section again each time the key
    // changes. A row with none still expects a menu to appear, only one with nothing enabled.
    const OfferCase cases[] = {
        {kContractorsKey, "Project", none},
        {kContractorsKey, "PRIME CONTRACTOR  (Contractor 1 )",
         {ID_ADD_CONTRACTOR, ID_LINK_CONSTRUCTION_WORKFORCE, ID_LINK_ENGINEERING_WORKFORCE, ID_CONTRACTOR_EDIT,
          ID_CONTRACTOR_DELETE}},
        {kContractorsKey, "EWF 1 ", {ID_CONTRACTOR_UNLINK}},
        {kPowerDistributionKey, "Project", {ID_ADD_TRANSMISSION_LINE, ID_ADD_MAIN_SUBSTATION, ID_ADD_UNIT_SUBSTATION}},
        {kPowerDistributionKey, "NORTH LINE  (Line 1 )", {ID_ADD_MAIN_SUBSTATION, ID_ADD_UNIT_SUBSTATION, ID_PD_EDIT, ID_PD_DELETE}},
        {kPowerDistributionKey, "MAIN B  (Main 7 )", {ID_ADD_UNIT_SUBSTATION, ID_PD_EDIT, ID_PD_DELETE}},
        {kPowerDistributionKey, "UNIT X  (Unit 20 )",
         {ID_ADD_UNIT_SUBSTATION, ID_PD_LINK_AREA, ID_PD_LINK_CONTROL_SYSTEM, ID_PD_EDIT, ID_PD_DELETE}},
        {kPowerDistributionKey, "UNIT X1  (Unit 21 )", {ID_PD_LINK_AREA, ID_PD_LINK_CONTROL_SYSTEM, ID_PD_EDIT, ID_PD_DELETE}},
        {kPowerDistributionKey, "PROCESS (GRADE 1.2)", {ID_PD_UNLINK}},
        {kProcessControlKey, "Project", {ID_ADD_OPERATOR_CENTER, ID_ADD_CONTROL_CENTER, ID_ADD_PLC_CENTER, ID_ADD_SPC_CENTER}},
        {kProcessControlKey, "CONTROL ROOM  (OPS 1 )",
         {ID_ADD_CONTROL_CENTER, ID_ADD_PLC_CENTER, ID_ADD_SPC_CENTER, ID_PC_EDIT, ID_PC_DELETE}},
        {kProcessControlKey, "DCS  (CTL 1 )", {ID_PC_LINK_AREA, ID_PC_EDIT, ID_PC_DELETE}},
        {kProcessControlKey, "PACKAGE PLC  (PLC 2 )", {ID_PC_LINK_AREA, ID_PC_EDIT, ID_PC_DELETE}},
        {kProcessControlKey, "PROCESS (GRADE 1.2)", {ID_PC_UNLINK}},
        {kContractsScopeKey, "Project", {ID_ADD_CONSET}},
        {kContractsScopeKey, "ENTIRE PROJECT  (Conset Number 1 )",
         {ID_CONSET_LINK_AREA, ID_CONSET_LINK_POWER_DISTRIBUTION, ID_CONSET_LINK_PROCESS_CONTROL, ID_CONSET_DELETE,
          ID_CONSET_EDIT}},
        {kContractsScopeKey, "PROCESS (GRADE 1.2)", {ID_CONSET_UNLINK}},
        {kPanelBoardKey, "Project", none},
        {kPanelBoardKey, "UNIT X  (Unit 20 )", {ID_ADD_LIGHTING_PANEL_BOARD}},
        {kPanelBoardKey, "UNIT X1  (Unit 21 )", {ID_ADD_LIGHTING_PANEL_BOARD}},
        {kPanelBoardKey, "PB ONE  (PanelBoard 1 )", {ID_PB_LINK_AREA, ID_PB_EDIT, ID_PB_DELETE}},
        {kPanelBoardKey, "PROCESS (GRADE 1.2)", {ID_PB_UNLINK}},
    };
    const char* openKey = nullptr;
    CZOVTreeView* view = nullptr;
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.label);
        // This compares pointers, not text. It works because the rows of a section use the same
        // key constant; a mismatch would only open the section once more.
        if (openKey != c.key) {
            CloseTreeWindows();
            view = OpenSection(c.key);
            openKey = c.key;
        }
        ASSERT_NE(view, nullptr);
        const HTREEITEM item = Find(*view, c.label);
        ASSERT_NE(item, nullptr);
        bool shown = false;
        EXPECT_EQ(MenuOffers(*view, item, &shown), c.offered);
        EXPECT_TRUE(shown);
        // The right click must also move the selection, since a command such as UnlinkSelected
        // works on the selected item rather than on the point clicked.
        EXPECT_EQ(view->GetTreeCtrl().GetSelectedItem(), item);
    }
}

TEST_F(BasisView, ARightClickBesideTheItemsShowsNoMenuAndSetsTheViewsSection)
{
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    CurrentBasisSectionKey = kContractorsKey;   // another tree's right click came last
    CRect client;
    view->GetTreeCtrl().GetClientRect(&client);
    const std::size_t asked = m_dialogs->Dialogs().size();
    RightClickAt(*view, CPoint(client.right - 2, client.bottom - 2));
    EXPECT_EQ(m_dialogs->Dialogs().size(), asked) << "no menu";
    EXPECT_STREQ(CurrentBasisSectionKey.c_str(), kContractsScopeKey);

    // A click on an item's indent selects it without a menu.
    const HTREEITEM conset = Find(*view, "ENTIRE PROJECT  (Conset Number 1 )");
    ASSERT_NE(conset, nullptr);
    // GetItemRect fails for an item that is not visible, so the item is scrolled into view first.
    // TRUE then asks for the rectangle of the text alone; x = 2 at the row's middle height falls
    // left of that text, in the indent.
    view->GetTreeCtrl().EnsureVisible(conset);
    CRect row;
    ASSERT_TRUE(view->GetTreeCtrl().GetItemRect(conset, &row, TRUE));
    RightClickAt(*view, CPoint(2, (row.top + row.bottom) / 2));
    EXPECT_EQ(m_dialogs->Dialogs().size(), asked);
    EXPECT_EQ(view->GetTreeCtrl().GetSelectedItem(), conset);
}

TEST_F(BasisView, TheFramesCommandsBetweenTheBasisRangesAreLeftToTheFrame)
{
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    // A view that returned TRUE here would end the command routing and the frame would not see
    // these ids, so the view must answer FALSE for each of them.
    for (UINT frameCommand : {33014u, 33015u, 33019u, 33020u, 33021u})
        EXPECT_FALSE(view->OnCmdMsg(frameCommand, CN_COMMAND, nullptr, nullptr)) << frameCommand;
}

// ---- Unlink ----

struct UnlinkCase
{
    const char* key;
    const char* owner;   // the owner's label
    const char* link;    // the link's label
};

// Fixture whose owners hold a single link of each kind the cases remove, so a list that is empty
// afterwards proves the removal. The contractor's workforce links need no set-up here.
class BasisUnlink : public BasisView
{
protected:
    void SetUp() override
    {
        BasisView::SetUp();
        WritePowerDistribution();
        WriteProcessControl();
        AddEntry(2387, 1, {{"PbPanelboardReferenceNumber", "1"}, {"PbUnitSubstationIdentifier", "2"},
                           {"PbPanelDistrBoardDescription", "PB ONE"}});
        MakeArea("PROCESS", "GRADE", "1", "2");
        for (const auto& owner : {Entry(2321, 1), Item(2373, "1"), Entry(2319, 1), Entry(2387, 1)})
            Link(*owner, 2000200, *Area("PROCESS"));
        // Kind 2000400 leads to process control objects and 2000300 to power distribution objects:
        // UNIT X gets CONTROL ROOM, conset 1 gets PACKAGE PLC and UNIT X1. Entry 4 is the first of
        // the three entries of UNIT X1.
        Link(*Entry(2319, 1), 2000400, *Entry(2320, 1));
        Link(*Item(2373, "1"), 2000400, *Entry(2322, 1));
        Link(*Item(2373, "1"), 2000300, *Entry(2319, 4));
        // The unit joined conset 1 the way the link command leaves it: on all three entries.
        for (int entry : {4, 5, 6}) {
            std::unique_ptr<CvlProjectConfigItem> column = Entry(2319, entry);
            column->SetValue("CsContractorSetNumber", "1");
            column->Commit();
        }
    }
    // Selects the link under its owner and unlinks it; answers the link item (gone or not).
    HTREEITEM Unlink(CZOVTreeView& view, const UnlinkCase& c)
    {
        CTreeCtrl& tree = view.GetTreeCtrl();
        const HTREEITEM owner = Find(view, c.owner);
        // EXPECT is used because ASSERT cannot leave a function that returns a value; the null
        // checks on owner let the method run on. A link missing from the start would also end in a
        // null result, but the next expectation has then already failed the test.
        EXPECT_NE(owner, nullptr);
        const HTREEITEM link = owner ? FindItem(tree, c.link, owner) : nullptr;
        EXPECT_NE(link, nullptr);
        tree.SelectItem(link);
        view.UnlinkSelected();
        // The link is looked up again by its label, since the old handle is no longer valid once
        // its item has been deleted.
        return owner ? FindItem(tree, c.link, owner) : nullptr;
    }
};

TEST_F(BasisUnlink, EachOwnerKindLosesTheLinkInItsDataAndTree)
{
    struct Case
    {
        UnlinkCase unlink;
        std::function<std::vector<std::string>()> linked;   // what the owner links afterwards
    };
    const Case cases[] = {
        {{kContractorsKey, "PRIME CONTRACTOR  (Contractor 1 )", "CWF 1 (PRIME CONSTRUCTION WORKFORCE)"},
         [&] { return LinkedNames(*Item(2372, "1"), 2000700); }},
        {{kContractorsKey, "PRIME CONTRACTOR  (Contractor 1 )", "EWF 1 "},
         [&] { return LinkedNames(*Item(2372, "1"), 2000600); }},
        {{kContractsScopeKey, "ENTIRE PROJECT  (Conset Number 1 )", "PROCESS (GRADE 1.2)"},
         [&] { return LinkedNames(*Item(2373, "1"), 2000200); }},
        {{kContractsScopeKey, "ENTIRE PROJECT  (Conset Number 1 )", "PACKAGE PLC  (PLC 2 )"},
         [&] { return LinkedNames(*Item(2373, "1"), 2000400); }},
        {{kContractsScopeKey, "ENTIRE PROJECT  (Conset Number 1 )", "UNIT X1  (Unit 21 )"},
         [&] { return LinkedNames(*Item(2373, "1"), 2000300); }},
        {{kPowerDistributionKey, "UNIT X  (Unit 20 )", "CONTROL ROOM  (OPS 1 )"},
         [&] { return LinkedNames(*Entry(2319, 1), 2000400); }},
        {{kPowerDistributionKey, "UNIT X  (Unit 20 )", "PROCESS (GRADE 1.2)"},
         [&] { return LinkedNames(*Entry(2319, 1), 2000200); }},
        {{kProcessControlKey, "DCS  (CTL 1 )", "PROCESS (GRADE 1.2)"}, [&] { return LinkedNames(*Entry(2321, 1), 2000200); }},
        {{kPanelBoardKey, "PB ONE  (PanelBoard 1 )", "PROCESS (GRADE 1.2)"},
         [&] { return LinkedNames(*Entry(2387, 1), 2000200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unlink.owner) + " / " + c.unlink.link);
        // The cases share one set of data and each removes a different link, so the order of the
        // rows does not matter.
        CloseTreeWindows();
        CZOVTreeView* view = OpenSection(c.unlink.key);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Unlink(*view, c.unlink), nullptr) << "the link item is gone";
        EXPECT_EQ(view->GetTreeCtrl().GetItemText(view->GetTreeCtrl().GetSelectedItem()), c.unlink.owner);
        EXPECT_THAT(c.linked(), ElementsAre());
        EXPECT_TRUE(m_dialogs->Boxes().empty());
    }
}

TEST_F(BasisUnlink, AUnitLeavingAConsetLosesItOnItsOtherTwoEntries)
{
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Unlink(*view, {kContractsScopeKey, "ENTIRE PROJECT  (Conset Number 1 )", "UNIT X1  (Unit 21 )"}), nullptr);
    CString conset;
    // Entries 4, 5 and 6 all carried conset 1 from the set-up. Unlinking clears the number on 5
    // and 6 only, and GetValue answers false where no value is stored, so the checks pin down
    // which entries are touched.
    EXPECT_TRUE(Entry(2319, 4)->GetValue("CsContractorSetNumber", conset)) << "the first entry keeps it";
    for (int entry : {5, 6})
        EXPECT_FALSE(Entry(2319, entry)->GetValue("CsContractorSetNumber", conset)) << entry;
}

TEST_F(BasisUnlink, AMissingOwnerLeavesTheTreeAsItWas)
{
    CZOVTreeView* view = OpenSection(kProcessControlKey);
    ASSERT_NE(view, nullptr);
    // The owner goes after the tree was built, so its item is still shown while its data is gone.
    // The dump is taken after the deletion, so the comparison covers just the effect of the
    // unlinking.
    DeleteEntry(2321, 1);
    const std::vector<std::string> before = Dump(view->GetTreeCtrl());
    EXPECT_NE(Unlink(*view, {kProcessControlKey, "DCS  (CTL 1 )", "PROCESS (GRADE 1.2)"}), nullptr);
    EXPECT_EQ(Dump(view->GetTreeCtrl()), before);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(BasisUnlink, ALinkOfAnUnknownKindStaysWithAMessage)
{
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    CTreeCtrl& tree = view->GetTreeCtrl();
    const HTREEITEM link = FindItem(tree, "PROCESS (GRADE 1.2)", Find(*view, "UNIT X  (Unit 20 )"));
    ASSERT_NE(link, nullptr);
    // A unit substation has no link to a transmission line.
    static_cast<CGenLink*>(RecordOf(tree, link))->linkClass = 2253;
    // Queued in advance because the message box opens inside UnlinkSelected. Only the record
    // behind the tree item was altered, so the stored link is still an area link and must survive,
    // as the last check shows.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_NE(Unlink(*view, {kPowerDistributionKey, "UNIT X  (Unit 20 )", "PROCESS (GRADE 1.2)"}), nullptr);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().text, "The link could not be removed.");
    EXPECT_THAT(LinkedNames(*Entry(2319, 1), 2000200), ElementsAre("PROCESS"));
}

// ---- Candidates ----

// The texts shown of a candidate list, each with the object's name and class id.
std::vector<std::string> Shown(const CStrList& candidates)
{
    std::vector<std::string> lines;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        // A candidate is itself a list: the text shown comes first and the object's name last.
        // Popping takes the element out of the list it is given, so the copy is refreshed before
        // the last one is popped. A line comes out as "UNIT X(UNIT  20) | Item 1 | 2277".
        CString list = candidates.GetAt(i), first, last;
        list_pop_first(list, first);
        list = candidates.GetAt(i);
        list_pop_last(list, last);
        lines.push_back(first.str() + " | " + last.str() + " | " + std::to_string(candidates.GetDataAt(i)));
    }
    return lines;
}

TEST_F(BasisView, CandidatesLeaveOutWhatTheOwnersLinkAlready)
{
    WritePowerDistribution();
    WriteProcessControl();
    MakeArea("PROCESS", "GRADE", "1", "2");
    MakeArea("TANKS", "GRADE", "1", "3");
    // The conset already links TANKS, UNIT X1 and DCS, one object for each of the three candidate
    // lists, and those are the ones that must be missing below.
    Link(*Item(2373, "1"), 2000200, *Area("TANKS"));
    Link(*Item(2373, "1"), 2000300, *Entry(2319, 4));
    Link(*Item(2373, "1"), 2000400, *Entry(2321, 1));
    CZOVTreeView* view = OpenSection(kContractsScopeKey);
    ASSERT_NE(view, nullptr);

    CStrList areas, power, control;
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000200, 155, areas));
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000300, 2350, power));
    ASSERT_TRUE(view->ListLinkCandidates(2352, 2000400, 2351, control));
    std::vector<std::string> areaLines = Shown(areas);
    EXPECT_THAT(areaLines, testing::Contains("PROCESS (GRADE 1.2) | PROCESS | 0"));
    EXPECT_THAT(areaLines, testing::Not(testing::Contains(testing::StartsWith("TANKS"))));
    // The order follows the sets of group 2350: 2319, 2318, then 2317, giving units, mains and
    // lines. A unit is listed once, under its first entry; UNIT X1 fills entries 4 to 6, which is
    // why UNIT Y is Item 7.
    EXPECT_THAT(Shown(power), ElementsAre("UNIT X(UNIT  20) | Item 1 | 2277", "UNIT Y(UNIT  30) | Item 7 | 2277",
                                          "UNIT Z(UNIT  40) | Item 10 | 2277", "MAIN A(MAIN  3) | Item 1 | 2276",
                                          "MAIN B(MAIN  7) | Item 2 | 2276", "MAIN C(MAIN  7) | Item 3 | 2276",
                                          "MAIN D(MAIN  1) | Item 4 | 2276", "NORTH LINE(LINE  1) | Item 1 | 2253",
                                          "SOUTH LINE(LINE  2) | Item 2 | 2253"));
    EXPECT_THAT(Shown(control), ElementsAre("CONTROL ROOM(OPS  1) | Item 1 | 2275", "PACKAGE PLC(PLC  2) | Item 1 | 2273",
                                            "ANALYZER(SPC  3) | Item 1 | 2274"));
    CStrList none;
    EXPECT_FALSE(view->ListLinkCandidates(2352, 1234, 155, none)) << "no such link kind";
}

TEST_F(BasisView, ItemTextsShowTheirNumbersAtLeastTwoWide)
{
    AddEntry(2317, 1, {{"PdParentId", "30"}, {"PdTransmissionLineDescription", "L"}});
    AddEntry(2318, 1, {{"PdParentId", "31"}, {"PdMainSubstationDescription", "M"}});
    AddEntry(2319, 1, {{"PdId", "12"}, {"PdSubordinateId", "0"}, {"PdUnitSubstationDescription", "U"}});
    AddEntry(2320, 1, {{"PcId", "4"}, {"PcOperatorCenterDescription", "O"}});
    struct Case
    {
        int setClass;
        const char* text;
    };
    for (const Case& c : {Case{2317, "L(LINE  3)"}, Case{2318, "M(MAIN  1)"}, Case{2319, "U(UNIT 120)"}, Case{2320, "O(OPS  4)"}}) {
        CString text = "untouched";
        FormatBasisItemText(Entry(c.setClass, 1).get(), text);
        EXPECT_EQ(text, c.text);
    }
    CString text = "untouched";
    FormatBasisItemText(nullptr, text);
    EXPECT_EQ(text, "untouched");

    CStrList sets;
    // The leftover element shows that the call empties the list before filling it; the same list
    // is then passed again and must not grow.
    sets.AddTail("stale");
    GetGroupSetClasses(2350, sets);
    EXPECT_THAT(std::vector<std::string>({sets.GetAt(0).str(), sets.GetAt(1).str(), sets.GetAt(2).str()}),
                ElementsAre("2319", "2318", "2317"));
    EXPECT_EQ(sets.GetCount(), 3);
    GetGroupSetClasses(2351, sets);
    EXPECT_EQ(sets.GetCount(), 4);
    EXPECT_EQ(sets.GetAt(0), "2320");
    // 2387 is not a group of several sets here, so the class stands for itself as the single
    // element.
    GetGroupSetClasses(2387, sets);
    EXPECT_EQ(sets.GetCount(), 1);
    EXPECT_EQ(sets.GetAt(0), "2387");
}

} // namespace
