// Links: following moved symbols, drawing to a centre pin's outline without changing the
// stored line, cloning, delete and cut with their undo, cut and paste of joined links, and
// reshaping the bends.
#include "link_fixtures.h"

#include "diagram/CONNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/Manips.h"
#include "diagram/RESHPTL.h"
#include "diagram/SKEVENT.h"
#include "diagram/TEXTCOMP.h"

#include "platform/afxres.h"
#include "platform/dc.h"
#include "platform/winapp.h"

#include <memory>

namespace links_test {

// Each test builds symbols and links in the fixture's document, works on them through actions,
// menu commands or a tool, and then compares the link's stored vertices and its pins' connections
// with what is expected. A joined link's first and last vertices go where the pins go, while the
// vertices between them are bends and stay put. The tests mostly run a change and then its undo,
// so they check both directions on the same objects. Reshape needs a view with a window, which it
// creates after this fixture's set-up and destroys before its tear-down.
class Links : public LinkTest
{
protected:
    // The application is ensured first, so that it already exists when the base fixture does its
    // own set-up.
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        LinkTest::SetUp();
    }

    // Two symbols with a pin each, joined by a link with two bends: S1's pin at (20, 10), S2's
    // at (100, 10), bends (40, 10) and (40, 50).
    SK_LinkComp* TwoJoinedSymbols()
    {
        SK_SymbolComp* s1 = Symbol("A", 0, 0, 20, 20, {{20, 10}});
        SK_SymbolComp* s2 = Symbol("B", 100, 0, 120, 20, {{100, 10}});
        return Link("L", {{20, 10}, {40, 10}, {40, 50}, {100, 10}}, PinOf(s1, 0), PinOf(s2, 0));
    }

    using Path = std::vector<std::pair<LONG, LONG>>;
    // Returns a copy, so a path taken before an operation can be compared with the link
    // afterwards, as the painting test does.
    static Path Vertices(SK_LinkComp* link)
    {
        Path path;
        for (const POINT& p : link->GetVertices())
            path.emplace_back(p.x, p.y);
        return path;
    }
    // Gives a braced list a type. A bare list inside EXPECT_EQ would be split at its commas by the
    // preprocessor; the parentheses of this call hold it together.
    static Path Points(std::initializer_list<std::pair<LONG, LONG>> points) { return points; }
};

TEST_F(Links, ALinkFollowsAMovedSymbolAtItsEndAndKeepsItsBends)
{
    SK_LinkComp* link = TwoJoinedSymbols();
    // The pin of A goes from x 20 to 30, and only the first vertex goes with it.
    ASSERT_TRUE(document->DoAction(new SK_MoveAct(new SK_CompList(Named("A")), 10, 0)));
    EXPECT_EQ(Vertices(link), Points({{30, 10}, {40, 10}, {40, 50}, {100, 10}}));
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(Vertices(link), Points({{20, 10}, {40, 10}, {40, 50}, {100, 10}}));

    // Inside a group the symbol's link ends follow as well.
    Select("AB");
    Command(ID_DIAGRAM_GROUP);   // group
    // A's parent must now differ from the root. Otherwise the grouping did nothing and the next
    // move would act on the root itself.
    SK_Component* group = Named("A")->GetParent();
    ASSERT_NE(group, Root());
    // The link was left out of the group, so its ends can follow only through their connections:
    // both pins go from y 10 to 15 while the bends keep their places.
    ASSERT_TRUE(document->DoAction(new SK_MoveAct(new SK_CompList(group), 0, 5)));
    EXPECT_EQ(Vertices(link), Points({{20, 15}, {40, 10}, {40, 50}, {100, 15}}));
}

TEST_F(Links, ALinkJoinedToACentrePinEndsOnTheSymbolsOutline)
{
    SK_SymbolComp* symbol = Symbol("S", 0, 0, 40, 40);
    // The symbol is given no pins of its own. The point asked for is the middle of its 40 by 40
    // box, and the flag checked next marks the connector found there.
    SK_Connector* centre = symbol->GetConnectorAt(POINT{20, 20}, 1);
    ASSERT_EQ(centre->GetFlag(), 1);
    SK_LinkComp* link = Link("L", {{100, 20}, {20, 20}}, nullptr, centre);
    link->SetEndArrow(0);   // the line alone
    CImageDC dc(120, 60);
    // The link alone is painted, not the symbol, so any pixel on row 20 that isn't white belongs
    // to the line.
    link->Draw(&dc);
    // Starting at the image's width makes an empty drawing fail the upper bound below.
    int leftmost = 120;
    for (int x = 0; x < 120; ++x)
        if (dc.GetDevicePixel(x, 20) != RGB(255, 255, 255))
            leftmost = std::min(leftmost, x);
    // The right side of the box is at x 40. A line drawn on to the stored end at x 20 would fail
    // this bound of 37.
    EXPECT_GE(leftmost, 40 - 3);
    EXPECT_LE(leftmost, 40 + 3);
    EXPECT_EQ(Vertices(link), Points({{100, 20}, {20, 20}}));   // the stored line is unchanged
}

TEST_F(Links, AStraightLinksFarEndIsAimedAtItsFittedStart)
{
    // The start pin lies far above the centre pin it is joined to: the start is fitted onto
    // its symbol's outline towards the end, and the end is then clipped on the line from that
    // fitted start, not from the stored first vertex.
    SK_SymbolComp* from = Symbol("S", 0, 0, 40, 40);
    SK_SymbolComp* to = Symbol("T", 100, 0, 140, 40);
    SK_Connector* start = from->GetConnectorAt(POINT{20, 20}, 1);
    SK_Connector* end = to->GetConnectorAt(POINT{120, 20}, 1);
    // The numbers tell the two ways of aiming apart. From the fitted start near (40, 20) the line
    // runs level along row 20 and meets T's left side at x 100. Aimed from the stored (20, -100),
    // it would fall 1.2 units for each unit across and enter T through its top, near x 117.
    SK_LinkComp* link = Link("L", {{20, -100}, {120, 20}}, start, end);
    link->SetEndArrow(0);   // the line alone
    CImageDC dc(150, 60);
    link->Draw(&dc);
    // Both start outside the image on the wrong side, so a blank row 20 fails the checks below.
    int leftmost = 150, rightmost = -1;
    for (int x = 0; x < 150; ++x)
        if (dc.GetDevicePixel(x, 20) != RGB(255, 255, 255)) {
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
        }
    // Each end within 3 units of its outline; a line's last pixel is not drawn.
    EXPECT_NEAR(leftmost, 40, 3);
    EXPECT_GE(rightmost, 100 - 3 - 1);
    EXPECT_LE(rightmost, 100 + 3);
}

TEST_F(Links, PaintingAtAnyZoomNeverMovesTheStoredVertices)
{
    SK_LinkComp* link = TwoJoinedSymbols();
    const Path before = Vertices(link);
    // 0.3 has no exact float value, so a coordinate scaled and scaled back need not come out the
    // same.
    view->SetZoom(0.3f);
    CImageDC dc(200, 200);
    // One paint could hide a small drift; over a hundred, anything that drawing wrote back to the
    // vertices could add up.
    for (int i = 0; i < 100; ++i)
        view->OnDraw(&dc);
    EXPECT_EQ(Vertices(link), before);
}

TEST_F(Links, ACloneIsUnjoinedWithTheSameLineAndHeads)
{
    SK_LinkComp* link = TwoJoinedSymbols();
    // Set before cloning, so that the copy has a start head to carry over as well as the end head.
    link->SetStartArrow(1);
    // The clone is not put into the document, so the test owns it.
    std::unique_ptr<SK_LinkComp> copy(static_cast<SK_LinkComp*>(link->Clone()));
    EXPECT_EQ(Vertices(copy.get()), Vertices(link));
    EXPECT_EQ(copy->GetStartArrow(), 1);
    EXPECT_EQ(copy->GetEndArrow(), 1);
    EXPECT_EQ(copy->GetStartTarget(), nullptr);
    EXPECT_EQ(copy->GetEndTarget(), nullptr);
    // The copy has a start pin of its own, so joining it later leaves the original's connections
    // alone.
    EXPECT_NE(StartPin(copy.get()), StartPin(link));
}

TEST_F(Links, DeletingALinkFreesBothEndsAndTheUndoJoinsThemAgain)
{
    SK_LinkComp* link = TwoJoinedSymbols();
    // Fetched before the deletion, to look at the same pin while the link is gone and after it is
    // back.
    SK_PinComp* a = PinOf(static_cast<SK_Composite*>(Named("A")), 0);
    Select("L");
    Command(ID_EDIT_CLEAR);   // delete
    // The link is out of the diagram but still alive for the undo, so it can be asked about its
    // ends.
    EXPECT_EQ(link->GetStartTarget(), nullptr);
    EXPECT_TRUE(a->GetConnections()->IsEmpty());
    Command(ID_EDIT_UNDO);   // undo
    EXPECT_EQ(link->GetStartTarget(), a);
    EXPECT_EQ(link->GetEndSymbol(), Named("B"));
    // Exactly one connection: an undo that joined the pin twice would show up here.
    EXPECT_EQ(a->GetConnections()->GetCount(), 1);
}

TEST_F(Links, CutAndPasteKeepTheConnectionsAmongTheComponentsTakenTogether)
{
    struct Case
    {
        const char* selected;
        bool startJoined;
        bool endJoined;
    };
    // With A, B and the link taken, both ends find their partners among the pasted copies. With A
    // and the link alone, B stays behind and the pasted link's end is left free.
    for (const Case& c : {Case{"ABL", true, true}, Case{"AL", true, false}}) {
        SCOPED_TRACE(c.selected);
        SK_LinkComp* link = TwoJoinedSymbols();
        Select(c.selected);
        view->Act(new SK_CutAct(view.get()));
        view->Act(new SK_PasteAct(view.get()));
        SK_LinkComp* pasted = nullptr;
        // GetNext moves the position on, so the loop has no step of its own. The last link met is
        // the one kept.
        for (POSITION pos = Root()->GetHeadPosition(); pos;)
            if (auto* l = dynamic_cast<SK_LinkComp*>(Root()->GetNext(pos)))
                pasted = l;
        ASSERT_NE(pasted, nullptr);
        EXPECT_NE(pasted, link);
        EXPECT_EQ(pasted->GetStartSymbol() != nullptr, c.startJoined);
        EXPECT_EQ(pasted->GetEndSymbol() != nullptr, c.endJoined);
        if (c.startJoined) {
            // The name still leads to the original A, which was cut. A pasted link joined to it
            // would hang on a symbol outside the diagram.
            EXPECT_NE(pasted->GetStartSymbol(), Named("A"));   // the pasted copy of A
        }

        // Undoing the paste and the cut leaves the original joined once on each side.
        Command(ID_EDIT_UNDO);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(link->GetStartTarget(), PinOf(static_cast<SK_Composite*>(Named("A")), 0));
        EXPECT_EQ(StartPin(link)->GetConnections()->GetCount(), 1);
        EXPECT_EQ(PinOf(static_cast<SK_Composite*>(Named("A")), 0)->GetConnections()->GetCount(), 1);

        // The history and the selection can still refer to components, so both are emptied before
        // the components are deleted.
        document->GetGlobal()->ClearHistory(nullptr);
        view->GetSelection()->Clear();
        while (!Root()->IsEmpty())
            delete Root()->RemoveHead();
        // The next round uses the names A, B and L again for new components.
        names.clear();
    }
}

// ---- reshaping the bends ----

class Reshape : public Links
{
protected:
    void SetUp() override
    {
        Links::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "links", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view->OnInitialUpdate();
        view->SetSnapToGrid(0);   // points exactly where the pointer is
    }
    // Undoes the set-up in reverse: the selection and the window go before the base fixture takes
    // down what they rest on.
    void TearDown() override
    {
        view->GetSelection()->Clear();
        view->DestroyWindow();
        Links::TearDown();
    }

    // A press (with Ctrl when asked) at the point on the link with the reshape tool, the moves
    // given, and the end; answers whether a manipulator was made.
    bool Reshaping(SK_LinkComp* link, POINT at, bool ctrl, std::initializer_list<POINT> moves = {})
    {
        SK_Event press;
        press.type = SK_Event::kPress;
        press.point = CPoint(at);
        press.ctrl = ctrl ? 1 : 0;
        // Held here until a manipulator exists, so that a refused press frees it on return.
        auto transformer = std::make_unique<SK_Transformer>();
        std::unique_ptr<SK_Manipulator> manipulator(link->CreateManipulator(view.get(), press, transformer.get(), &tool));
        if (!manipulator)
            return false;
        // A manipulator was made and has the transformer from now on; keeping it here as well
        // would free it twice.
        transformer.release();
        manipulator->Grasp(press);
        for (const POINT& p : moves) {
            SK_Event move;
            move.type = SK_Event::kMove;
            move.point = CPoint(p);
            manipulator->Manipulating(move);
        }
        // The release is given no point, so a dragged bend ends where the last move left it.
        SK_Event release;
        release.type = SK_Event::kRelease;
        manipulator->Effect(release);
        // A null answer means there is no action to run: the manipulator has already changed the
        // link itself.
        EXPECT_EQ(link->InterpretManipulator(manipulator.get()), nullptr);   // never an action
        return true;
    }

    SK_ReshapeTool tool;
};

TEST_F(Reshape, CtrlNearAnInnerVertexRemovesItAndCtrlOnASegmentAddsOne)
{
    SK_LinkComp* link = Link("L", {{0, 0}, {40, 0}, {40, 40}, {80, 40}});
    view->SetSnapToGrid(0);
    // (43, 0) lies 3 units from the bend at (40, 0), near enough to count as a press on it, so the
    // bend goes and four vertices become three.
    ASSERT_TRUE(Reshaping(link, {43, 0}, true));
    EXPECT_EQ(Vertices(link), Points({{0, 0}, {40, 40}, {80, 40}}));
    // (60, 40) is 20 units from both ends of the last segment, so no vertex is near and a new one
    // is put between them.
    ASSERT_TRUE(Reshaping(link, {60, 40}, true));
    EXPECT_EQ(Vertices(link), Points({{0, 0}, {40, 40}, {60, 40}, {80, 40}}));
    // The document must count as changed even though there is no step to undo.
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Done(), 0u);   // out of the history
}

TEST_F(Reshape, OnlyTheBendsCanBeDragged)
{
    SK_LinkComp* link = Link("L", {{0, 0}, {40, 0}, {80, 40}});
    view->SetSnapToGrid(0);
    // A press on the first or last vertex yields no manipulator, so the moves given are not played
    // at all.
    EXPECT_FALSE(Reshaping(link, {0, 0}, false, {{10, 10}}));
    EXPECT_FALSE(Reshaping(link, {80, 40}, false, {{70, 30}}));
    // The bend follows the pointer through both moves and stays at the second, (50, 10).
    ASSERT_TRUE(Reshaping(link, {40, 0}, false, {{45, 5}, {50, 10}}));
    EXPECT_EQ(Vertices(link), Points({{0, 0}, {50, 10}, {80, 40}}));
}

} // namespace links_test

namespace links_test {

TEST_F(Links, RelinkDataNamesTheCopiesOfTheConnectorsCopiedWithTheLink)
{
    SK_LinkComp* link = TwoJoinedSymbols();
    auto* a = static_cast<SK_Composite*>(Named("A"));
    // Copies standing at the sources' places: a second symbol like A, the link's clone.
    auto* aCopy = new SK_SymbolComp;
    // The box goes in before the pin to build the copy like A; its one pin is then pin 0.
    aCopy->AddTail(new BoxComp(0, 0, 20, 20));
    aCopy->AddTail(Pin(20, 10));
    std::unique_ptr<SK_Composite> owned(aCopy);
    std::unique_ptr<SK_LinkComp> linkCopy(static_cast<SK_LinkComp*>(link->Clone()));
    // The two lists run in parallel: the copy of a source stands at the same position in the other
    // list. They only point to the components, which the two owners above free.
    SK_CompList sources, copies;
    sources.AddTail(a);
    sources.AddTail(link);
    copies.AddTail(aCopy);
    copies.AddTail(linkCopy.get());

    SK_CompList::RelinkCopies(&copies, &sources);
    SK_Connector *startTarget, *endTarget;
    SK_Component *startOwner, *endOwner;
    linkCopy->GetRelinkData(startTarget, endTarget, startOwner, endOwner);
    EXPECT_EQ(startTarget, PinOf(aCopy, 0));
    EXPECT_EQ(startOwner, aCopy);
    EXPECT_EQ(endTarget, nullptr);   // B was not copied
    EXPECT_EQ(endOwner, nullptr);
    // One joined end is enough for this answer.
    EXPECT_EQ(linkCopy->IsConnected(), 1);
}

TEST_F(Links, AConnectLinkActionPastesAStraightLinkBetweenTwoConnectorsAndJoinsBothEnds)
{
    // A gets no pins, so its centre connector has to come from the search below.
    SK_SymbolComp* s1 = Symbol("A", 0, 0, 20, 20);
    SK_SymbolComp* s2 = Symbol("B", 100, 0, 120, 20, {{100, 10}});
    SK_ConnectLinkAct probe;
    SK_Connector* centre = probe.FindCenterConnector(s1);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetFlag(), 1);
    EXPECT_EQ(probe.FindCenterConnector(s1), centre);   // found again, not made twice

    ASSERT_TRUE(document->DoAction(new SK_ConnectLinkAct(centre, PinOf(s2, 0), nullptr)));
    auto* link = dynamic_cast<SK_LinkComp*>(Root()->GetTail());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetStartTarget(), centre);
    EXPECT_EQ(link->GetEndTarget(), PinOf(s2, 0));
    // A's box runs from 0 to 20, which puts its centre at (10, 10). The link goes straight to B's
    // pin, with no bends.
    EXPECT_EQ(Vertices(link), Points({{10, 10}, {100, 10}}));
    EXPECT_EQ(Selected(), "?");   // the new link
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_TRUE(centre->GetConnections()->IsEmpty());
    // Only the pointers are compared, so the link isn't read after the undo has taken it out.
    EXPECT_NE(Root()->GetTail(), link);
}

} // namespace links_test

namespace links_test {

TEST_F(Links, DeletingASymbolFreesTheLinksOnItsPinAndTheUndoJoinsThemInTheirOrder)
{
    SK_SymbolComp* symbol = Symbol("S", 0, 0, 20, 20, {{20, 10}});
    SK_PinComp* p = PinOf(symbol, 0);
    // Both links start on the same pin and have free ends. L1 is joined first, and that order is
    // what the undo has to bring back.
    SK_LinkComp* l1 = Link("L1", {{20, 10}, {100, 10}}, p);
    SK_LinkComp* l2 = Link("L2", {{20, 10}, {100, 50}}, p);
    // Gives the connectors short names, so that a pin's connections can be compared as one string,
    // order included.
    const std::vector<std::pair<SK_Connector*, std::string>> named{{p, "P"}, {StartPin(l1), "L1"}, {StartPin(l2), "L2"}};
    Select("S");
    Command(ID_EDIT_CLEAR);   // delete
    EXPECT_EQ(Peers(p, named), "");
    EXPECT_EQ(l1->GetStartTarget(), nullptr);
    EXPECT_EQ(l2->GetStartTarget(), nullptr);
    Command(ID_EDIT_UNDO);   // undo
    EXPECT_EQ(Peers(p, named), "L1 L2");
    EXPECT_EQ(Peers(StartPin(l1), named), "P");
    EXPECT_EQ(Peers(StartPin(l2), named), "P");
}

TEST_F(Links, ALabelledSymbolsCentrePinSitsAtTheCentreOfItsBody)
{
    SK_SymbolComp* symbol = Symbol("S", 0, 0, 40, 30);
    symbol->SetLabelText("A label wider than the body", CPoint(0, 35));
    SK_SymbolTextComp* label = symbol->GetLabel(0);
    ASSERT_NE(label, nullptr);
    // Makes sure the test can tell the two centres apart: with the bottom beyond 40, the middle of
    // the whole bounds lies below y 20, whereas the body's middle is at y 15.
    ASSERT_GT(symbol->GetBounds().bottom, 40);   // the label hangs below the body
    SK_ConnectLinkAct probe;
    SK_Connector* centre = probe.FindCenterConnector(symbol);
    ASSERT_NE(centre, nullptr);
    float x, y;
    centre->GetGraphic()->GetCenter(x, y);
    EXPECT_EQ(CPoint(static_cast<int>(x), static_cast<int>(y)), CPoint(20, 15));
    EXPECT_EQ(symbol->GetLabel(0), label);   // the pin goes below the label
    EXPECT_EQ(symbol->GetConnectorAt(POINT{20, 15}, 1), centre);
}

TEST_F(Links, AContainerMoveCarriesTheSymbolsWithinItAndTheirLinksEndsFollowOnce)
{
    SK_SymbolComp* container = Symbol("C", 0, 0, 300, 200);
    container->SetContainer(1);
    SK_SymbolComp* a = Symbol("A", 20, 20, 40, 40, {{40, 30}});
    SK_SymbolComp* b = Symbol("B", 200, 20, 220, 40, {{200, 30}});
    SK_SymbolComp* d = Symbol("D", 400, 20, 420, 40, {{400, 30}});   // outside
    SK_LinkComp* within = Link("L1", {{40, 30}, {100, 30}, {100, 80}, {200, 30}}, PinOf(a, 0), PinOf(b, 0));
    // This link crosses the container's edge: its start is on A inside, its end on D outside, so
    // only one end may move.
    SK_LinkComp* leaving = Link("L2", {{40, 30}, {40, 150}, {400, 30}}, PinOf(a, 0), PinOf(d, 0));

    const CPoint aBefore = a->GetBounds().TopLeft();
    // Only the container is selected. A and B are carried because they lie within it.
    Select("C");
    ASSERT_TRUE(document->DoAction(new SK_MoveAct(view.get(), 10, 5)));
    EXPECT_EQ(a->GetBounds().TopLeft(), aBefore + CPoint(10, 5));
    // A's pin goes from (40, 30) to (50, 35). If A were moved by the container and its link end
    // shifted once more, the vertex would stand at (60, 40).
    EXPECT_EQ(Vertices(within), Points({{50, 35}, {100, 30}, {100, 80}, {210, 35}}));   // the bends stay
    EXPECT_EQ(Vertices(leaving), Points({{50, 35}, {40, 150}, {400, 30}}));
    EXPECT_EQ(within->GetStartTarget(), PinOf(a, 0));

    // One step takes back the container, the symbols it carried and the link ends together.
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(a->GetBounds().TopLeft(), aBefore);
    EXPECT_EQ(Vertices(within), Points({{40, 30}, {100, 30}, {100, 80}, {200, 30}}));
    EXPECT_EQ(Vertices(leaving), Points({{40, 30}, {40, 150}, {400, 30}}));
}

} // namespace links_test
