// Links drawn with the mouse in a view: snapping to pins and to a symbol's new centre pin,
// ending on a symbol (which swallows the rest of that click), and drawings too short to be a
// link. Also the link band's orthogonal routing.
#include "link_fixtures.h"

#include "diagram/CNCTTL.h"
#include "diagram/COMPTL.h"
#include "diagram/MANIP.h"
#include "diagram/RUBLINK.h"
#include "diagram/SKGLOBAL.h"

#include "platform/winapp.h"
#include "resources/cursors.h"
#include "tests/platform/input_events.h"

#include <memory>

namespace link_drawing_test {

// Drives a real 400 by 300 view with simulated mouse input while the component tool holds a link
// as its prototype, so that clicks in the view draw links.
class LinkDrawing : public LinkTest
{
protected:
    // The application and the cursors are set up before the window is created, and the base
    // fixture runs before the first use of the view. Snapping to the grid is off, so a point moves
    // only when it snaps to a pin.
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        resources::RegisterProgramCursors();
        LinkTest::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "links", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view->OnInitialUpdate();
        view->SetSnapToGrid(0);
        user = std::make_unique<velmar_test::MouseUser>(*view);
        tool = view->GetCompTool();
        tool->SetPrototype(&prototype);
        view->SetTool(tool);
    }

    // The tool holds the address of a prototype that belongs to the test, so it is cleared first.
    // The mouse user refers to the view and goes before the window does, and the selection is
    // emptied while its components still exist.
    void TearDown() override
    {
        tool->SetPrototype(nullptr);
        user.reset();
        view->GetSelection()->Clear();
        view->DestroyWindow();
        LinkTest::TearDown();
    }

    // Looks through the direct children of the root and gives the first link in drawing order, or
    // null when no link was made.
    SK_LinkComp* DrawnLink()
    {
        for (POSITION pos = Root()->GetHeadPosition(); pos;)
            if (auto* link = dynamic_cast<SK_LinkComp*>(Root()->GetNext(pos)))
                return link;
        return nullptr;
    }

    // Counts direct children only; a pin inside a nested composite would not be seen.
    int PinCount(SK_Composite* symbol)
    {
        int n = 0;
        for (POSITION pos = symbol->GetHeadPosition(); pos;)
            n += dynamic_cast<SK_PinComp*>(symbol->GetNext(pos)) ? 1 : 0;
        return n;
    }

    SK_LinkComp prototype;
    SK_CompTool* tool = nullptr;
    std::unique_ptr<velmar_test::MouseUser> user;
    quint64 now = 10000;
    // Moves the clock forward and returns the new time, so message times always increase. The
    // default of 1000 ms keeps separate clicks from counting as quick ones; tests pass 50 or 100
    // where events belong together.
    quint64 Later(quint64 ms = 1000) { return now += ms; }
};

// The symbol spans 200 to 260 and 100 to 160, so its centre is (230, 130), exactly where the link
// ends. It starts without pins, which is why a count of one proves that the link made the pin.
TEST_F(LinkDrawing, FromEmptySpaceToASymbolWithoutPinsJoinsTheEndToANewCentrePin)
{
    SK_SymbolComp* symbol = Symbol("S", 200, 100, 260, 160);
    ASSERT_EQ(view->GetMode(), SK_View::kDrawingLink);
    user->Click(50, 50, Later());
    user->Move(120, 60, Later(), false);
    user->Move(230, 130, Later(), false);
    // The press alone ends the link. The checks below run before the release, which is sent
    // separately.
    user->Press(230, 130, Later());
    SK_LinkComp* link = DrawnLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(view->GetMode(), SK_View::kLinkFinished);
    EXPECT_EQ(link->GetStartTarget(), nullptr);
    ASSERT_NE(link->GetEndTarget(), nullptr);
    EXPECT_EQ(link->GetEndTarget()->GetFlag(), 1);
    EXPECT_EQ(link->GetEndSymbol(), symbol);
    EXPECT_EQ(PinCount(symbol), 1);
    EXPECT_EQ(Done(), 1u);

    // The release of the ending click goes nowhere; the next press is the select tool's.
    user->Release(230, 130, Later(50));
    EXPECT_EQ(view->GetMode(), SK_View::kLinkFinished);
    EXPECT_EQ(Root()->GetCount(), 2);
    // Had the link tool stayed active, this click on empty space would have started another link.
    // The idle mode and the unchanged count of two, symbol and link, show that it did not.
    user->Click(350, 250, Later());
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
    EXPECT_EQ(Root()->GetCount(), 2);
}

// The first and last clicks are one unit off the pins in both directions, yet the path must hold
// the exact pin positions (60, 40) and (200, 140). The two clicks between them become the bends
// unchanged.
TEST_F(LinkDrawing, APinToPinLinkKeepsTheBendsClickedOnTheWay)
{
    SK_SymbolComp* s1 = Symbol("A", 20, 20, 60, 60, {{60, 40}});
    SK_SymbolComp* s2 = Symbol("B", 200, 120, 240, 160, {{200, 140}});
    user->Click(61, 41, Later());   // snaps to A's pin
    user->Move(100, 40, Later(), false);
    user->Click(100, 40, Later());
    user->Move(100, 140, Later(), false);
    user->Click(100, 140, Later());
    user->Move(199, 141, Later(), false);
    user->Press(199, 141, Later());   // on B: the link ends there
    user->Release(199, 141, Later(50));
    SK_LinkComp* link = DrawnLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetStartTarget(), PinOf(s1, 0));
    EXPECT_EQ(link->GetEndTarget(), PinOf(s2, 0));
    // Pairs can be compared and printed by the test library, which a plain POINT cannot.
    std::vector<std::pair<LONG, LONG>> path;
    for (const POINT& p : link->GetVertices())
        path.emplace_back(p.x, p.y);
    EXPECT_EQ(path, (std::vector<std::pair<LONG, LONG>>{{60, 40}, {100, 40}, {100, 140}, {200, 140}}));

    // Undo takes the link out and frees both pins.
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(DrawnLink(), nullptr);
    EXPECT_TRUE(PinOf(s1, 0)->GetConnections()->IsEmpty());
    EXPECT_TRUE(PinOf(s2, 0)->GetConnections()->IsEmpty());
}

// The double click ends the link at its starting point, so it has no length. No component may
// appear, no action may be counted as done, and the view must be idle again.
TEST_F(LinkDrawing, ALinkEndedWhereItStartedCreatesNothing)
{
    user->Click(50, 50, Later());
    user->DoubleClick(50, 50, Later(100));
    user->Release(50, 50, Later(50));
    EXPECT_EQ(DrawnLink(), nullptr);
    EXPECT_EQ(Done(), 0u);
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
}

TEST_F(LinkDrawing, ThePinToolPlacesAPinWhereClickedAndTheConnectToolJoinsItToAnother)
{
    SK_PinComp pinPrototype(0, 0, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
    // The tool is set again for each pin because the view goes back to idle after placing one. The
    // new pin is taken from the tail of the root, where added components go; if the tail is no
    // pin, the centre stays (0, 0) and the comparison fails without a null pointer being followed.
    auto placePin = [&](int x, int y) {
        tool->SetPrototype(&pinPrototype);
        view->SetTool(tool);
        EXPECT_EQ(view->GetMode(), SK_View::kPlacingSymbol);
        user->Click(x, y, Later());
        EXPECT_EQ(view->GetMode(), SK_View::kIdle);
        auto* pin = dynamic_cast<SK_PinComp*>(Root()->GetTail());
        float cx = 0, cy = 0;
        if (pin)
            pin->GetGraphic()->GetCenter(cx, cy);
        EXPECT_EQ(CPoint(static_cast<int>(cx), static_cast<int>(cy)), CPoint(x, y));
        return pin;
    };
    SK_PinComp* a = placePin(60, 50);
    SK_PinComp* b = placePin(160, 90);
    // The pointers must differ: if the second click placed nothing, the tail would still be the
    // first pin.
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(Done(), 2u);

    // The connect tool: pressed on A, dragged near B, released.
    SK_ConnectTool connect;
    auto event = [](int type, int x, int y) {
        SK_Event e;
        e.type = type;
        e.point = CPoint(x, y);
        return e;
    };
    SK_Event press = event(SK_Event::kPress, 61, 51);
    // The transformer is passed as a plain pointer but stays owned here until the manipulator is
    // known to exist, so a failed assertion still frees it. Without the release afterwards it
    // would be deleted twice.
    auto transformer = std::make_unique<SK_Transformer>();
    std::unique_ptr<SK_Manipulator> manipulator(connect.CreateManipulator(view.get(), press, transformer.get()));
    ASSERT_NE(manipulator, nullptr);
    transformer.release();   // the manipulator's now
    EXPECT_EQ(connect.GetLastConnector(), a);
    // The order is that of a real drag: grasp at the press, manipulate for each move, effect at
    // the release. Only then can the tool turn the manipulator into a command, and the connection
    // is made when the document carries that command out.
    manipulator->Grasp(press);
    for (SK_Event move : {event(SK_Event::kMove, 100, 70), event(SK_Event::kMove, 158, 91)})
        manipulator->Manipulating(move);
    SK_Event release = event(SK_Event::kRelease, 158, 91);
    manipulator->Effect(release);
    ASSERT_TRUE(document->DoAction(connect.InterpretManipulator(manipulator.get())));
    const std::vector<std::pair<SK_Connector*, std::string>> named{{a, "A"}, {b, "B"}};
    // A connection is recorded at both pins, so both sides are checked here and again after the
    // undo.
    EXPECT_EQ(Peers(a, named), "B");
    EXPECT_EQ(Peers(b, named), "A");
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(Peers(a, named), "");
    EXPECT_EQ(Peers(b, named), "");
}

// The band is built without a view, so the routing is tested as plain geometry with no window.
TEST(LinkBand, OrthogonalRoutingSlidesTheLastBendOrEndsLevelWithThePointer)
{
    struct Case
    {
        std::vector<POINT> vertices;
        CPoint pointer;
        CPoint end;
        CPoint last;   // the last vertex after routing
    };
    // With two vertices the last one slides along its own segment until it is level with the
    // pointer: from (0, 10) to (0, 40) in the first row, from (10, 0) to (30, 0) in the second,
    // and the end reaches the pointer. A single vertex has no segment to slide along, so the end
    // gives way instead: for (30, 10) the horizontal distance is larger and the end becomes (30,
    // 0).
    const Case cases[] = {
        {{{0, 0}, {0, 10}}, {30, 40}, {30, 40}, {0, 40}},    // vertical last segment
        {{{0, 0}, {10, 0}}, {30, 40}, {30, 40}, {30, 0}},    // horizontal last segment
        {{{0, 0}}, {30, 10}, {30, 0}, {0, 0}},               // one vertex: along the nearer axis
        {{{0, 0}}, {10, 30}, {0, 30}, {0, 0}},
    };
    for (const Case& c : cases) {
        SK_RubberLink band(nullptr, nullptr, c.vertices.data(), static_cast<int>(c.vertices.size()), 1, nullptr, nullptr);
        band.Route(c.pointer);
        EXPECT_EQ(band.GetRoutedEnd(), c.end);
        band.AddVertex(c.pointer);   // the new bend is the routed end
        int index = 0;
        const std::vector<CPoint> current = band.GetCurrent(index);
        // The size is asserted first because the next lines index from the end. In the first row
        // the list is now (0, 0), (0, 40), (30, 40): the moved vertex comes last but one and the
        // new bend last.
        ASSERT_EQ(current.size(), c.vertices.size() + 1);
        EXPECT_EQ(current[current.size() - 2], c.last);
        EXPECT_EQ(current.back(), c.end);
        EXPECT_EQ(band.GetCurrentPoint(), c.pointer);   // the next drawing routes to the pointer
    }
}

} // namespace link_drawing_test
