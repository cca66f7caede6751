// Drawing and reshaping lines, poly-lines, rectangles, ellipses and polygons with the mouse in
// an offscreen view: what the component tool creates, what the reshape tool makes of a shape,
// and that undo restores the diagram after each.
#include "diagram_fixtures.h"

#include "diagram/COMPTL.h"
#include "diagram/EDITACT.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRLINES.h"
#include "diagram/GRPOLY.h"
#include "diagram/Grelps.h"
#include "diagram/Grverts.h"
#include "diagram/Linecomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/RESHPTL.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/Vertcomp.h"

#include "platform/winapp.h"
#include "resources/cursors.h"
#include "tests/platform/input_events.h"

#include <memory>
#include <vector>

namespace {

class ShapeEditing : public DocumentTest
{
protected:
    // The screen resolution, application and cursors are set up before the view's window is
    // created. The simulated mouse comes last because it is bound to the finished view.
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        resources::RegisterProgramCursors();
        DocumentTest::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "shapes", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view->OnInitialUpdate();
        // Without this, points could move to the grid and tests that depend on single units, such
        // as 105 against 106, would lose their meaning.
        view->SetSnapToGrid(0);
        user = std::make_unique<velmar_test::MouseUser>(*view);
    }

    // Runs after the test body has ended, when prototypes declared there are already gone. The
    // tool's pointer is therefore cleared before the view is taken down, and the mouse, which
    // refers to the view, goes first.
    void TearDown() override
    {
        user.reset();
        view->GetCompTool()->SetPrototype(nullptr);
        view->GetSelection()->Clear();
        view->DestroyWindow();
        DocumentTest::TearDown();
    }

    // The tool gets a plain pointer, so the prototype has to outlive the drawing; the tests keep
    // it as a local variable.
    void Draw(SK_Component* prototype)
    {
        view->GetCompTool()->SetPrototype(prototype);
        view->SetTool(view->GetCompTool());
    }
    void Reshape() { view->SetTool(view->GetReshapeTool()); }
    void Undo() { document->GetGlobal()->Undo(document->GetRoot(), 1); }
    INT_PTR Count() { return document->GetRoot()->GetCount(); }
    SK_Component* Top() { return Count() ? document->GetRoot()->GetTail() : nullptr; }
    template <typename T>
    T* Add(T* component)
    {
        document->GetRoot()->AddTail(component);
        return component;
    }
    // Gives an empty list for a null pointer or a component without vertices, so a wrong result
    // fails the comparison instead of crashing.
    static std::vector<POINT> VerticesOf(SK_Component* c)
    {
        auto* vertices = dynamic_cast<SK_VerticesComp*>(c);
        return vertices ? vertices->GetVertices() : std::vector<POINT>{};
    }
    static bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b)
    {
        // The sizes are compared first because std::equal reads as many points from b as a has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const POINT& p, const POINT& q) {
                   return p.x == q.x && p.y == q.y;
               });
    }

    std::unique_ptr<velmar_test::MouseUser> user;
    quint64 now = 10000;
    // Event times only move forward. The default step of a second keeps one gesture well apart
    // from the next.
    quint64 Later(quint64 ms = 1000) { return now += ms; }
};

TEST_F(ShapeEditing, ShiftDragDrawsASquareAndAClickDrawsNothing)
{
    SK_RectComp prototype(RECT{0, 0, 10, 10}, nullptr);
    Draw(&prototype);
    // A press and release at the same point must not leave an empty rectangle in the diagram.
    user->Click(100, 100, Later());
    EXPECT_EQ(Count(), 0);

    Draw(&prototype);
    user->Hold(Qt::ShiftModifier);
    // The drag is 60 wide and 30 high, so equal sides can only come from the Shift key. The test
    // leaves open which side length is used and asks that it is above 0.
    user->Drag(100, 100, 160, 130, Later());
    user->Hold(Qt::NoModifier);
    ASSERT_EQ(Count(), 1);
    auto* square = dynamic_cast<SK_RectComp*>(Top());
    ASSERT_NE(square, nullptr);
    POINT corners[4];
    square->GetCorners(corners);
    EXPECT_EQ(corners[0].x, 100);
    EXPECT_EQ(corners[0].y, 100);
    EXPECT_EQ(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    EXPECT_GT(corners[2].x - corners[0].x, 0);
    Undo();
    EXPECT_EQ(Count(), 0);
}

TEST_F(ShapeEditing, ShiftDragDrawsACircle)
{
    SK_EllipseComp prototype(POINT{0, 0}, 5, 5, nullptr);
    Draw(&prototype);
    user->Hold(Qt::ShiftModifier);
    // Again an uneven drag, 40 by 20, so equal radii show the effect of Shift.
    user->Drag(150, 150, 190, 170, Later());
    user->Hold(Qt::NoModifier);
    auto* ellipse = dynamic_cast<SK_EllipseComp*>(Top());
    ASSERT_NE(ellipse, nullptr);
    int rx = 0, ry = 0;
    ellipse->GetRadii(rx, ry);
    EXPECT_EQ(rx, ry);
    EXPECT_GT(rx, 0);
}

TEST_F(ShapeEditing, ClicksThenADoubleClickDrawAPolyline)
{
    const POINT seed[] = {{0, 0}, {1, 1}};
    SK_MultiLineComp prototype(seed, 2, nullptr);
    Draw(&prototype);
    user->Click(50, 50, Later(100));   // the press point
    for (const CPoint p : {CPoint(150, 60), CPoint(160, 150)}) {   // A and B
        user->Move(p.x, p.y, Later(100), false);
        user->Click(p.x, p.y, Later(100));
    }
    user->Move(60, 160, Later(100), false);   // D: a double click arrives as a press first
    user->Click(60, 160, Later(100));
    // This second press falls on the same spot as the click before it. It ends the drawing without
    // adding (60, 160) twice, so the result has four vertices.
    user->DoubleClick(60, 160, Later(20));
    user->Release(60, 160, Later(20));
    ASSERT_EQ(Count(), 1);
    EXPECT_TRUE(Same(VerticesOf(Top()), {{50, 50}, {150, 60}, {160, 150}, {60, 160}}));
    // The clicks together form one step in the undo log, so a single undo removes the whole
    // poly-line.
    Undo();
    EXPECT_EQ(Count(), 0);
}

TEST_F(ShapeEditing, LinePressedHalfwayMovesItsSecondEnd)
{
    auto* line = Add(new SK_LineComp(POINT{100, 100}, POINT{200, 100}, document->GetPen()));
    line->SetStartArrow(1);
    Reshape();
    // (150, 100) is 50 units from either end. The tie goes to the second end, which moves to (150,
    // 140) while the first stays put.
    user->Drag(150, 100, 150, 140, Later());
    ASSERT_EQ(Count(), 1);
    auto* reshaped = dynamic_cast<SK_LineComp*>(Top());
    ASSERT_NE(reshaped, nullptr);
    // Reshaping puts a new component in place of the old one, so pointers to the original no
    // longer refer to what is in the diagram. The arrow flags have to be carried over.
    ASSERT_NE(reshaped, line);
    POINT a, b;
    reshaped->GetEndpoints(a, b);
    EXPECT_TRUE(a.x == 100 && a.y == 100) << a.x << "," << a.y;
    EXPECT_TRUE(b.x == 150 && b.y == 140) << b.x << "," << b.y;
    EXPECT_EQ(reshaped->GetStartArrow(), 1);
    // The diagrams above this one recognise a reshape as a replace and read its new component.
    auto* logged = dynamic_cast<SK_ReplaceAct*>(document->GetGlobal()->GetLastDone(document->GetRoot()));
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(logged->GetNewComponent(), reshaped);
    Undo();
    // Compares pointers: undo brings back the original object and not a copy, so that object must
    // stay alive while it is replaced.
    EXPECT_EQ(Top(), line);
}

TEST_F(ShapeEditing, CtrlClickInsertsAtSixUnitsAndRemovesAtFive)
{
    const POINT points[] = {{100, 100}, {200, 100}, {200, 200}};
    auto* polyline = Add(new SK_MultiLineComp(points, 3, document->GetPen()));
    Reshape();
    user->Hold(Qt::ControlModifier);
    // 6 units from the vertex at (100, 100) counts as a press on the segment, which gains a
    // vertex. The click at 105 further down is 5 units away and counts as the vertex itself, which
    // is removed.
    user->Click(106, 100, Later());
    user->Hold(Qt::NoModifier);
    EXPECT_TRUE(Same(VerticesOf(Top()), {{100, 100}, {106, 100}, {200, 100}, {200, 200}}));
    Undo();
    EXPECT_EQ(Top(), polyline);

    Reshape();
    user->Hold(Qt::ControlModifier);
    user->Click(105, 100, Later());
    user->Hold(Qt::NoModifier);
    EXPECT_TRUE(Same(VerticesOf(Top()), {{200, 100}, {200, 200}}));
    Undo();
    EXPECT_EQ(Top(), polyline);
}

TEST_F(ShapeEditing, RectangleCornerAtTwiceTheZoomBecomesAPolygon)
{
    auto* rect = Add(new SK_RectComp(RECT{50, 50, 100, 80}, document->GetPen()));
    rect->GetGraphic()->SetBrush(document->GetBrush());
    view->SetZoom(2);
    Reshape();
    // At zoom 2 the corner (100, 80) appears at (200, 160), one pixel from the press. The release
    // at (240, 200) is halved to (120, 100) in document units. The other three corners stay, which
    // no rectangle can represent, hence the polygon.
    user->Drag(199, 159, 240, 200, Later());
    auto* polygon = dynamic_cast<SK_PolygonComp*>(Top());
    ASSERT_NE(polygon, nullptr);
    const std::vector<POINT> vertices = VerticesOf(polygon);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_TRUE(vertices[0].x == 50 && vertices[0].y == 50);
    EXPECT_TRUE(vertices[1].x == 100 && vertices[1].y == 50);
    EXPECT_TRUE(vertices[2].x == 120 && vertices[2].y == 100) << vertices[2].x << "," << vertices[2].y;
    EXPECT_TRUE(vertices[3].x == 50 && vertices[3].y == 80);
    Undo();
    EXPECT_EQ(Top(), rect);
}

TEST_F(ShapeEditing, ReshapeToolLeavesAnEllipseAlone)
{
    auto* ellipse = Add(new SK_EllipseComp(POINT{150, 150}, 40, 20, document->GetPen()));
    ellipse->GetGraphic()->SetBrush(document->GetBrush());
    Reshape();
    user->Drag(150, 150, 200, 200, Later());
    // The pointer shows that the ellipse was not replaced, and the radius below that it was not
    // changed in place.
    EXPECT_EQ(Top(), ellipse);
    int rx, ry;
    ellipse->GetRadii(rx, ry);
    EXPECT_EQ(rx, 40);
}

} // namespace
