// Dragging basis items with the mouse: which items may be dragged and where they may go, the
// move with its rewritten entries (main and unit substations, sub-units renumbered with what
// they feed, contractors within the hierarchy's depth), drops that move nothing, Escape, and
// the auto-scroll counted in timer ticks. After each move the tree holds what a fresh build of
// the standard basis gives.
#include "basis_fixture.h"
#include "platform/cursor.h"
#include "tests/platform/input_events.h"

#include <QtWidgets/QAbstractScrollArea>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// A drag is played in two parts. The press and the first moves go to the tree as Qt events. Once
// the view is dragging, moves and the release go to the view in its own coordinates. Every event
// takes its time from the same counter.
class BasisDrag : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }

    // A point of the tree's client area in the view's.
    static CPoint ViewPoint(CZOVTreeView& view, CPoint treePoint)
    {
        // The tree and the view are separate windows with their own origins, so the point goes
        // through screen coordinates. If the tree's client area began 2 pixels right of and below
        // the view's, (10, 20) would become (12, 22).
        POINT at{treePoint.x, treePoint.y};
        ClientToScreen(view.GetTreeCtrl().m_hWnd, &at);
        ScreenToClient(view.m_hWnd, &at);
        return CPoint(at.x, at.y);
    }
    CPoint LabelPoint(CZOVTreeView& view, const std::string& label)
    {
        CTreeCtrl& tree = view.GetTreeCtrl();
        const HTREEITEM item = FindItem(tree, label);
        // A fatal ASSERT can't be used in a function that returns a value, so a missing label is
        // only recorded here.
        EXPECT_NE(item, nullptr) << label;
        CRect rect;
        // Scrolling comes before the rectangle is read, since it moves the items. For the same
        // reason a point taken earlier may be stale after another call, and callers ask for it
        // again.
        tree.EnsureVisible(item);
        tree.GetItemRect(item, &rect, TRUE);
        return CPoint(rect.left + 6, (rect.top + rect.bottom) / 2);
    }
    // Presses on the item's label and moves away with the button down, as a user begins a drag.
    void StartDrag(CZOVTreeView& view, const std::string& label)
    {
        m_time += kPause;   // a new press, not the second click of a double click
        const CPoint at = LabelPoint(view, label);
        SendToTree(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // The five moves end 25 pixels right of and 5 below the press, far enough for the press to
        // count as a drag. In Qt a move is caused by no button, while the left one is reported as
        // held.
        for (int step = 1; step <= 5; ++step)
            SendToTree(view, QEvent::MouseMove, CPoint(at.x + 5 * step, at.y + step), Qt::NoButton, Qt::LeftButton);
    }
    // A mouse event where the tree's items are (its viewport).
    void SendToTree(CZOVTreeView& view, QEvent::Type type, CPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* tree = platform::InputWidget(view.GetTreeCtrl());
        auto* area = qobject_cast<QAbstractScrollArea*>(tree);
        // A scroll area gets its mouse events at its viewport, and item positions are relative to
        // that. A widget that is no scroll area gets the event itself.
        QWidget* target = area ? area->viewport() : tree;
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        event.setTimestamp(Tick());
        // sendEvent returns only after the event has been handled, so the event can live on the
        // stack and callers can check the result at once.
        QApplication::sendEvent(target, &event);
    }
    // With the drag under way the view holds the mouse: moves and the release go to it.
    void MoveOver(CZOVTreeView& view, const std::string& label)
    {
        const CPoint at = ViewPoint(view, LabelPoint(view, label));
        // The last argument says that the button is held down during the move.
        velmar_test::MouseUser(view).Move(at.x, at.y, Tick(), true);
    }
    void MoveTo(CZOVTreeView& view, CPoint viewPoint)
    {
        velmar_test::MouseUser(view).Move(viewPoint.x, viewPoint.y, Tick(), true);
    }
    // The view that holds the mouse hears the button go up; the tree, where the press was, is
    // told as well, as a window system without a grab would tell it.
    void Release(CZOVTreeView& view, CPoint viewPoint)
    {
        velmar_test::MouseUser(view).Release(viewPoint.x, viewPoint.y, Tick());
        SendToTree(view, QEvent::MouseButtonRelease, CPoint(-1, -1), Qt::LeftButton, Qt::NoButton);
    }
    void DropOn(CZOVTreeView& view, const std::string& dragged, const std::string& target)
    {
        StartDrag(view, dragged);
        // This ASSERT leaves only DropOn. The calling test goes on and fails at its own checks.
        ASSERT_TRUE(view.IsDragging()) << dragged;
        MoveOver(view, target);
        // The point is worked out anew, because finding the target's label may have scrolled the
        // tree.
        Release(view, ViewPoint(view, LabelPoint(view, target)));
    }
    // Below the last item: empty space.
    CPoint EmptySpace(CZOVTreeView& view)
    {
        CRect client;
        view.GetClientRect(&client);
        // The point is in the view's coordinates already and needs no conversion. It is empty
        // space only while the items end above the bottom of the view.
        return CPoint(client.right / 2, client.bottom - 3);
    }
    int Number(int setClass, int entry, const char* slot)
    {
        // An entry that doesn't exist gives -1, a number none of the tests expects.
        double value = -1;
        if (std::unique_ptr<CvlProjectConfigItem> item = Entry(setClass, entry))
            item->GetValue(slot, value);
        return static_cast<int>(value);
    }
    static std::string ContractorLabel(int number)
    {
        // Number 8 gives "C8  (Contractor 8 )". The two spaces and the one before the bracket are
        // part of the label.
        return "C" + std::to_string(number) + "  (Contractor " + std::to_string(number) + " )";
    }
    // The key goes to the tree, unlike the moves and the release, which go to the view.
    void PressEscape(CZOVTreeView& view) { velmar_test::MouseUser(view.GetTreeCtrl()).Key(QEvent::KeyPress, Qt::Key_Escape, Tick()); }
    // Each event comes 20 after the one before. The first drag of a test adds the pause to 1000,
    // so its press is at 3020 and its fifth move at 3120.
    quint64 Tick() { return m_time += 20; }

    static constexpr quint64 kPause = 2000;
    quint64 m_time = 1000;
};

TEST_F(BasisDrag, EachSectionDragsItsOwnKindsOntoTheirParents)
{
    // The panel board section needs the units too, since its board hangs below a unit and is
    // dragged onto another.
    WritePowerDistribution();
    WriteProcessControl();
    AddEntry(2387, 1, {{"PbPanelboardReferenceNumber", "1"}, {"PbUnitSubstationIdentifier", "2"},
                       {"PbPanelDistrBoardDescription", "PB ONE"}});
    const HCURSOR refusal = LoadCursor(nullptr, IDC_NO);
    const HCURSOR permission = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(refusal, nullptr);
    struct Case
    {
        const char* key;
        const char* dragged;
        bool draggable;
        std::vector<std::pair<const char*, bool>> targets;   // allowed or refused
    };
    // In these cases a main goes to the project or a line, a unit also to a main, and a sub-unit
    // to a unit, its present one included. The package PLC goes to the project or the operator
    // center, and the board to a unit. The contractor is refused by the project. Items that can't
    // be dragged have no targets.
    const Case cases[] = {
        {kContractorsKey, "PRIME CONTRACTOR  (Contractor 1 )", true, {{"Project", false}, {"EWF 1 ", false}}},
        {kContractorsKey, "EWF 1 ", false, {}},
        {kPowerDistributionKey, "NORTH LINE  (Line 1 )", false, {}},
        {kPowerDistributionKey, "MAIN A  (Main 3 )", true,
         {{"Project", true}, {"SOUTH LINE  (Line 2 )", true}, {"MAIN B  (Main 7 )", false}, {"UNIT X  (Unit 20 )", false}}},
        {kPowerDistributionKey, "UNIT Y  (Unit 30 )", true,
         {{"Project", true}, {"NORTH LINE  (Line 1 )", true}, {"MAIN B  (Main 7 )", true}, {"UNIT X  (Unit 20 )", false}}},
        {kPowerDistributionKey, "UNIT X1  (Unit 21 )", true,
         {{"UNIT Y  (Unit 30 )", true}, {"UNIT X  (Unit 20 )", true}, {"MAIN B  (Main 7 )", false}, {"Project", false}}},
        {kProcessControlKey, "CONTROL ROOM  (OPS 1 )", false, {}},
        {kProcessControlKey, "PACKAGE PLC  (PLC 2 )", true, {{"Project", true}, {"CONTROL ROOM  (OPS 1 )", true}, {"DCS  (CTL 1 )", false}}},
        {kContractsScopeKey, "ENTIRE PROJECT  (Conset Number 1 )", false, {}},
        {kPanelBoardKey, "PB ONE  (PanelBoard 1 )", true, {{"UNIT Y  (Unit 30 )", true}, {"Project", false}}},
        {kPanelBoardKey, "UNIT X  (Unit 20 )", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.dragged);
        // The tree of the previous pass has to close first, as only one may be open.
        CloseTreeWindows();
        CZOVTreeView* view = OpenSection(c.key);
        ASSERT_NE(view, nullptr);
        StartDrag(*view, c.dragged);
        EXPECT_EQ(view->IsDragging(), c.draggable);
        for (const auto& [target, allowed] : c.targets) {
            SCOPED_TRACE(target);
            const HTREEITEM item = FindItem(view->GetTreeCtrl(), target);
            // The check is called directly, without moving the mouse. It returns the item itself
            // when the drop is allowed and null when it isn't, and it sets the cursor to match.
            EXPECT_EQ(view->CheckDropTarget(item), allowed ? item : nullptr);
            EXPECT_EQ(GetCursor(), allowed ? permission : refusal);
        }
        if (view->IsDragging())
            PressEscape(*view);
        EXPECT_FALSE(view->IsDragging());
        // Escape ends the drag but the button is still down for the tree, so it is released here
        // before the next pass presses again.
        SendToTree(*view, QEvent::MouseButtonRelease, CPoint(0, 0), Qt::LeftButton, Qt::NoButton);
        // Nothing was dropped, so the tree must still equal one built afresh from the basis.
        ExpectFreshBuild(*view);
    }
}

TEST_F(BasisDrag, AMainDroppedOnTheRootKeepsItsOwnNumber)
{
    WritePowerDistribution();
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    DropOn(*view, "MAIN A  (Main 3 )", "Project");
    EXPECT_FALSE(view->IsDragging());
    // Directly under the project the code is just the main's own number, 3.
    EXPECT_EQ(Number(2318, 1, "PdParentId"), 3);
    EXPECT_EQ(view->GetTreeCtrl().GetParentItem(FindItem(view->GetTreeCtrl(), "MAIN A  (Main 3 )")),
              view->GetTreeCtrl().GetRootItem());
    // The moved main's record carries its own number and its line.
    const auto moved = [&] { return RecordOf(view->GetTreeCtrl(), FindItem(view->GetTreeCtrl(), "MAIN A  (Main 3 )")); };
    // The record is looked up again on each call, so that no item or record from before a move is
    // used after it.
    ASSERT_NE(moved(), nullptr);
    EXPECT_EQ(moved()->number, 3);
    EXPECT_EQ(moved()->parentNumber, 0);
    ExpectFreshBuild(*view);
    DropOn(*view, "MAIN A  (Main 3 )", "SOUTH LINE  (Line 2 )");
    EXPECT_EQ(Number(2318, 1, "PdParentId"), 23);
    ASSERT_NE(moved(), nullptr);
    EXPECT_EQ(moved()->number, 3);
    EXPECT_EQ(moved()->parentNumber, 2);
    ExpectFreshBuild(*view);
    // A unit added below the moved main records the main's whole code.
    constexpr int kUnitTitle = 1016;
    AddByMenu(*view, "MAIN A  (Main 3 )", resources::ID_ADD_UNIT_SUBSTATION, kUnitTitle, "FED");
    const CTreeCtrl& tree = view->GetTreeCtrl();
    const CGenTree* fed = RecordOf(tree, tree.GetChildItem(FindItem(tree, "MAIN A  (Main 3 )")));
    ASSERT_NE(fed, nullptr);
    // The unit takes 23 and not 3. With 3 alone it would point to a main 3 directly under the
    // project.
    EXPECT_EQ(fed->parentNumber, 23);
    EXPECT_EQ(Number(2319, fed->entryNumber, "PdParentId"), 23);
    ExpectFreshBuild(*view);
}

TEST_F(BasisDrag, AMoveTheProjectCannotTakeMovesNothing)
{
    WritePowerDistribution();
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> before = Records(view->GetTreeCtrl());
    const int code = Number(2318, 1, "PdParentId");
    // The name is emptied after the tree is open, so the drag itself still starts and the failure
    // comes at the drop.
    m_shell->SetScenarioName("");   // the project no longer opens
    m_dialogs->AnswerNextBox(IDOK);
    DropOn(*view, "MAIN A  (Main 3 )", "SOUTH LINE  (Line 2 )");
    // The name is put back before the code is read again, so the last check sees the project and
    // not the failure that was set up.
    m_shell->SetScenarioName(kScenario);
    EXPECT_EQ(LastBox(), "The project basis could not be changed.");
    // The records are compared as text taken before the drop, which covers the whole tree and not
    // only the dragged main.
    EXPECT_EQ(Records(view->GetTreeCtrl()), before) << "the tree keeps what the basis holds";
    EXPECT_EQ(Number(2318, 1, "PdParentId"), code);
}

TEST_F(BasisDrag, ASubUnitTakesAFreeNumberUnderItsNewUnitAndTheOldOnesCloseUp)
{
    // The first number is the entry, then come the unit and the sub-unit. Entries go up by three
    // because each unit fills three of them: A1 has 4 to 6, A2 has 7 to 9 and A3 has 10 to 12.
    AddUnit(1, 1, 0, 0, "A");
    AddUnit(4, 1, 1, 0, "A1");
    AddUnit(7, 1, 2, 0, "A2");
    AddUnit(10, 1, 3, 0, "A3");
    AddUnit(13, 2, 0, 0, "B");
    AddUnit(16, 2, 1, 0, "B1");
    AddUnit(19, 2, 3, 0, "B3");
    WriteProcessControl();
    MakeArea("PROCESS", "GRADE", "1", "2");
    // The area, the process control item and the board are all tied to A2, unit 1 with sub-unit 2.
    // When A2 becomes sub-unit 1, all three have to follow.
    Link(*Entry(2319, 7), 2000200, *Area("PROCESS"));
    Link(*Entry(2319, 7), 2000400, *Entry(2321, 1));
    AddEntry(2387, 1, {{"PbPanelboardReferenceNumber", "1"}, {"PbUnitSubstationIdentifier", "1"},
                       {"PbUnitSubstationSubordinateNumber", "2"}});
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    // B has the sub-units 1 and 3, so the free number is 2 and A1 turns from 11 into 22.
    DropOn(*view, "A1  (Unit 11 )", "B  (Unit 20 )");
    CTreeCtrl& tree = view->GetTreeCtrl();
    ASSERT_NE(FindItem(tree, "A1  (Unit 22 )"), nullptr) << "between B1 and B3";
    // All three entries of A1 must carry the new unit and sub-unit, not just the first.
    for (int entry : {4, 5, 6}) {
        EXPECT_EQ(Number(2319, entry, "PdId"), 2);
        EXPECT_EQ(Number(2319, entry, "PdSubordinateId"), 2);
    }
    // A's others are 1 and 2 now, with what they feed.
    EXPECT_NE(FindItem(tree, "A2  (Unit 11 )"), nullptr);
    EXPECT_NE(FindItem(tree, "A3  (Unit 12 )"), nullptr);
    // Entry 8 belongs to A2 and entry 12 to A3. Neither is the first entry of its unit, so these
    // checks show that the renumbering reaches the later ones.
    EXPECT_EQ(Number(2319, 8, "PdSubordinateId"), 1);
    EXPECT_EQ(Number(2319, 12, "PdSubordinateId"), 2);
    double subordinate = 0;
    Area("PROCESS")->GetValue("ArUnitSubstationSubordinateNumber", subordinate);
    EXPECT_EQ(subordinate, 1);
    // Set back to 0, so that the 1 read from the area can't pass for the value of the next item.
    subordinate = 0;
    Entry(2321, 1)->GetValue("PcUnitSubstationSubordinateNumber", subordinate);
    EXPECT_EQ(subordinate, 1);
    EXPECT_EQ(Number(2387, 1, "PbUnitSubstationSubordinateNumber"), 1) << "the board follows its unit";
    ExpectFreshBuild(*view);

    // Within its own unit a sub-unit keeps its number.
    DropOn(*view, "A1  (Unit 22 )", "B  (Unit 20 )");
    EXPECT_NE(FindItem(tree, "A1  (Unit 22 )"), nullptr);
    EXPECT_EQ(Number(2319, 4, "PdSubordinateId"), 2);
    ExpectFreshBuild(*view);
}

TEST_F(BasisDrag, AUnitWithNineSubUnitsTakesNoTenth)
{
    AddUnit(1, 1, 0, 0, "A");
    // The sub-units start at entries 4, 7 and so on up to 28. The ninth fills 28 to 30, so B can
    // start at 31.
    for (int sub = 1; sub <= 9; ++sub)
        AddUnit(1 + 3 * sub, 1, sub, 0, ("A" + std::to_string(sub)).c_str());
    AddUnit(31, 2, 0, 0, "B");
    AddUnit(34, 2, 1, 0, "B1");
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    StartDrag(*view, "B1  (Unit 21 )");
    const HTREEITEM full = FindItem(view->GetTreeCtrl(), "A  (Unit 10 )");
    // The full unit is refused while the mouse is over it, before any drop. The sub-unit number
    // takes one digit of the label, from 11 to 19, which leaves no place for a tenth.
    EXPECT_EQ(view->CheckDropTarget(full), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_NO));
    PressEscape(*view);
}

TEST_F(BasisDrag, AContractorMovesOnlyWhenItsDeepestBranchStaysWithinTenLevels)
{
    // Builds a chain in which each contractor is the child of the one before, starting from
    // contractor 1, which is there already.
    for (int number = 2; number <= 8; ++number)
        AddContractor(number, number - 1);   // contractor n at level n
    AddContractor(20, 1);                     // level 2
    // The leaf comes first on purpose of the check: following first children alone would find one
    // level below 20, while the branch through 22, 23 and 24 has three.
    AddContractor(21, 20);                    // a leaf as its first child
    AddContractor(22, 20);
    AddContractor(23, 22);
    AddContractor(24, 23);                    // three levels below 20
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> before = Records(view->GetTreeCtrl());

    m_dialogs->AnswerNextBox(IDOK);
    // The limit lies between this drop and the last one. The same branch is refused under
    // contractor 8 and taken under contractor 7, one level higher.
    DropOn(*view, ContractorLabel(20), ContractorLabel(8));
    EXPECT_EQ(LastBox(), "System handles only heirarchy of 10 for sub contractors");
    EXPECT_EQ(Records(view->GetTreeCtrl()), before) << "nothing moved";
    EXPECT_EQ(Number(2302, 20, "CsParentNumber"), 1);

    // Onto its own descendant: nothing.
    DropOn(*view, ContractorLabel(20), ContractorLabel(23));
    EXPECT_EQ(Records(view->GetTreeCtrl()), before);

    DropOn(*view, ContractorLabel(20), ContractorLabel(7));
    EXPECT_EQ(Number(2302, 20, "CsParentNumber"), 7);
    // Still only the box of the first drop: the drop on a descendant was ignored without a
    // message.
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);
    ExpectFreshBuild(*view);
}

TEST_F(BasisDrag, EmptySpaceDropsOnTheLastAllowedItemAndEscapeDropsNothing)
{
    WritePowerDistribution();
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    CTreeCtrl& tree = view->GetTreeCtrl();

    // Over a refused item last: nothing moves.
    StartDrag(*view, "UNIT Y  (Unit 30 )");
    MoveOver(*view, "MAIN B  (Main 7 )");
    MoveOver(*view, "UNIT X  (Unit 20 )");
    // The refused item clears the target that MAIN B had set, so what counts is the last item
    // passed and not the last one that allowed a drop.
    EXPECT_EQ(view->GetDropTarget(), nullptr);
    // Empty space leaves the target as it was, here none, so the release moves nothing and the
    // unit keeps its code 20.
    MoveTo(*view, EmptySpace(*view));
    Release(*view, EmptySpace(*view));
    EXPECT_EQ(Number(2319, 7, "PdParentId"), 20);

    // Escape: nothing moves.
    StartDrag(*view, "UNIT Y  (Unit 30 )");
    MoveOver(*view, "MAIN B  (Main 7 )");
    PressEscape(*view);
    EXPECT_FALSE(view->IsDragging());
    // The button goes up only after Escape has ended the drag. This late release must not drop on
    // MAIN B, which was the target until then.
    Release(*view, EmptySpace(*view));
    EXPECT_EQ(Number(2319, 7, "PdParentId"), 20);

    // Over an allowed item last: it drops there.
    StartDrag(*view, "UNIT Y  (Unit 30 )");
    MoveOver(*view, "MAIN B  (Main 7 )");
    MoveTo(*view, EmptySpace(*view));
    Release(*view, EmptySpace(*view));
    // The unit now carries 7, the code of MAIN B, which was the last item before the empty space.
    EXPECT_EQ(Number(2319, 7, "PdParentId"), 7);
    EXPECT_EQ(tree.GetParentItem(FindItem(tree, "UNIT Y  (Unit 30 )")), FindItem(tree, "MAIN B  (Main 7 )"));
    ExpectFreshBuild(*view);
}

TEST_F(BasisDrag, TheTreeScrollsByCountedTicksNearItsEdges)
{
    // Fifty-nine contractors below the first make the tree taller than the view, so that there is
    // something to scroll.
    for (int number = 2; number <= 60; ++number)
        AddContractor(number, 1);
    CZOVTreeView* view = OpenSection(kContractorsKey);
    ASSERT_NE(view, nullptr);
    CTreeCtrl& tree = view->GetTreeCtrl();
    StartDrag(*view, ContractorLabel(2));
    ASSERT_TRUE(view->IsDragging());
    CRect client;
    view->GetClientRect(&client);
    // Which of twelve ticks scrolled the tree, with the mouse resting at y.
    const auto scrolls = [&](int y) {
        MoveTo(*view, CPoint(client.right / 2, y));
        std::vector<int> ticks;
        for (int tick = 0; tick < 12; ++tick) {
            const HTREEITEM first = tree.GetFirstVisibleItem();
            // The timer message is sent by hand, so the result depends on the number of ticks and
            // not on real time. A tick counts as scrolling when the first visible item has
            // changed.
            view->SendMessage(WM_TIMER, CZOVTreeView::kAutoScrollTimer);
            if (tree.GetFirstVisibleItem() != first)
                ticks.push_back(view->GetTimerTicks());
        }
        return ticks;
    };
    const int start = view->GetTimerTicks();
    std::vector<int> atEdge = scrolls(client.bottom - 5);
    // Five pixels inside the edge the tree scrolls at every sixth tick. Any twelve ticks in a row
    // hold exactly two multiples of six, whatever the count starts from: after 3 they are 6 and
    // 12.
    ASSERT_EQ(atEdge.size(), 2u);
    for (int tick : atEdge)
        EXPECT_EQ(tick % 6, 0) << start;
    EXPECT_EQ(scrolls(client.bottom + 90).size(), 12u) << "100 pixels beyond: every tick";
    EXPECT_EQ(scrolls(client.top + 50).size(), 0u) << "away from the edges";
    // The scrolling down comes first because a tree standing at its top has nowhere to go upwards.
    EXPECT_EQ(scrolls(client.top - 90).size(), 12u) << "and upwards";

    // A refused drop ends the drag and its scrolling.
    MoveOver(*view, "Project");
    EXPECT_EQ(view->GetDropTarget(), nullptr);
    Release(*view, ViewPoint(*view, LabelPoint(*view, "Project")));
    EXPECT_FALSE(view->IsDragging());
    // The tree is at its top and has room below, and at this same place every tick scrolled
    // before. No scrolling now means that the drag is over, not that the end was reached.
    EXPECT_EQ(scrolls(client.bottom + 90).size(), 0u);
}

} // namespace
