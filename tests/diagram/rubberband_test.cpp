// Rubber bands and drag manipulators: the rectangle family's geometry, the angle of a vector,
// the constraint flags, and the XOR protocol that leaves the window's picture as it was.
#include "diagram_fixtures.h"

#include "diagram/Manips.h"
#include "diagram/RUBGROUP.h"
#include "diagram/RUBLINE.h"
#include "diagram/RUBLINK.h"
#include "diagram/RUBRECT.h"

#include "platform/winapp.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

TEST(PointAngle, DirectionsOfVectorsInDegrees)
{
    struct Case
    {
        CPoint to;
        float angle;
    };
    const Case cases[] = {
        {{10, 0}, 0.0f},  {{0, 10}, 90.0f},  {{0, -10}, -90.0f}, {{-10, 0}, 180.0f},
        {{0, 0}, 90.0f},  {{10, 10}, 45.0f}, {{-10, 10}, 135.0f}, {{-10, -10}, 225.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sk_point_angle(CPoint(0, 0), c.to), c.angle, 1e-4) << c.to.x << "," << c.to.y;
}

TEST(RectangleBands, CurrentCornersFollowThePointerByEachBandsRule)
{
    SK_RubberRect rect(nullptr, nullptr, CPoint(10, 10), CPoint(50, 30));
    rect.Track(CPoint(5, 60));
    CPoint p0, p1;
    rect.GetCurrentCorners(p0, p1);
    EXPECT_EQ(p0, CPoint(10, 10));
    EXPECT_EQ(p1, CPoint(5, 60));
    CRect bounds;
    rect.GetBounds(bounds);
    EXPECT_EQ(bounds, CRect(5, 10, 10, 60));   // ordered whatever the corners' order

    SK_SlidingRect sliding(nullptr, nullptr, CPoint(10, 10), CPoint(50, 30), CPoint(20, 20));
    sliding.Track(CPoint(25, 12));
    sliding.GetCurrentCorners(p0, p1);
    EXPECT_EQ(p0, CPoint(15, 2));
    EXPECT_EQ(p1, CPoint(55, 22));

    SK_RubberSquare square(nullptr, nullptr, CPoint(0, 0), CPoint(1, 1));
    square.Track(CPoint(10, -3));
    square.GetCurrentCorners(p0, p1);
    EXPECT_EQ(p1, CPoint(10, -10));

    SK_StretchingRect stretching(nullptr, nullptr, CPoint(0, 0), CPoint(20, 20), 3);
    stretching.Track(CPoint(99, 35));
    stretching.GetCurrentCorners(p0, p1);
    EXPECT_EQ(p1, CPoint(20, 35));
}

TEST(RectangleBands, ScalingIsTwiceTheDominantDistanceOverTheStartingSize)
{
    SK_ScalingRect scaling(nullptr, nullptr, CPoint(0, 0), CPoint(40, 20), CPoint(20, 10));
    scaling.Track(CPoint(40, 10));
    EXPECT_FLOAT_EQ(scaling.GetScaling(), 1.0f);   // the pointer back on the right edge
    scaling.Track(CPoint(60, 15));
    EXPECT_FLOAT_EQ(scaling.GetScaling(), 2.0f);
    CPoint p0, p1;
    scaling.GetCurrentCorners(p0, p1);
    EXPECT_EQ(p0, CPoint(-20, -10));
    EXPECT_EQ(p1, CPoint(60, 30));
    scaling.Track(CPoint(20, 10));
    EXPECT_FLOAT_EQ(scaling.GetScaling(), 0.0f);   // the pointer on the centre

    SK_ScalingRect flat(nullptr, nullptr, CPoint(5, 5), CPoint(5, 5), CPoint(5, 5));
    flat.Track(CPoint(50, 50));
    EXPECT_FLOAT_EQ(flat.GetScaling(), 1.0f);   // no size to scale
}

TEST(RectangleBands, RotatingTurnsTheCornersByTheAngleFromTheReference)
{
    SK_RotatingRect rotating(nullptr, nullptr, CPoint(0, 0), CPoint(20, 10), CPoint(10, 5), CPoint(30, 5));
    rotating.Track(CPoint(10, 25));   // a quarter turn clockwise on the screen
    EXPECT_NEAR(rotating.GetAngle(), 90.0f, 1e-4);
    CPoint c0, c1, c2, c3;
    rotating.GetCurrentCorners(c0, c1, c2, c3);
    EXPECT_EQ(c0, CPoint(5, -5));
    EXPECT_EQ(c1, CPoint(5, 15));
    rotating.Track(CPoint(10, 5));   // the pointer on the centre: unturned
    EXPECT_NEAR(rotating.GetAngle(), 0.0f, 1e-4);
}

// The constraint flags applied with Shift from the origin (0, 0).
TEST(DragManipulator, ShiftConstraintsOfEqualSidesAndOneAxis)
{
    struct Case
    {
        unsigned flags;
        CPoint pointer, constrained;
    };
    const Case cases[] = {
        {4, {10, 3}, {10, 10}},  {4, {10, -3}, {10, -10}}, {4, {-3, 10}, {-10, 10}},
        {4, {3, -10}, {10, -10}}, {4, {5, 5}, {5, 5}},     {8, {10, 3}, {10, 0}},
        {8, {3, 10}, {0, 10}},   {8, {5, 5}, {5, 0}},      {1, {7, 9}, {0, 9}},
        {2, {7, 9}, {7, 0}},     {0, {7, 9}, {7, 9}},
    };
    for (const Case& c : cases) {
        SK_DragManip manip(nullptr, nullptr, nullptr, nullptr, c.flags, CPoint(0, 0), 0);
        SK_Event event;
        event.point = c.pointer;
        event.shift = MK_SHIFT;
        manip.Constrain(event);
        EXPECT_EQ(event.point, c.constrained) << "flags " << c.flags << " at " << c.pointer.x << "," << c.pointer.y;
        event.point = c.pointer;
        event.shift = 0;
        manip.Constrain(event);
        EXPECT_EQ(event.point, c.pointer) << "no Shift, no change";
    }
}

TEST(DragManipulator, EndsAtTheReleaseAndWithoutABandAtOnce)
{
    SK_DragManip bare(nullptr, nullptr, nullptr, nullptr, 0, 0);
    SK_Event move;
    move.type = SK_Event::kMove;
    EXPECT_EQ(bare.Manipulating(move), 0);

    SK_DragManip drag(nullptr, new SK_RubberRect(nullptr, nullptr, CPoint(0, 0), CPoint(0, 0)), nullptr, nullptr, 0, 0);
    EXPECT_EQ(drag.Manipulating(move), 1);
    SK_Event release;
    release.type = SK_Event::kRelease;
    EXPECT_EQ(drag.Manipulating(release), 0);
    EXPECT_EQ(drag.IsA(SK_Manipulator::kDragManip), 1);
    EXPECT_EQ(drag.IsA(SK_Manipulator::kManipulator), 1);
    EXPECT_EQ(drag.IsA(SK_Manipulator::kTextManip), 0);
}

TEST(LinkManipulator, ShiftSwitchesOrthogonalRoutingAlsoWithNothingToSnapTo)
{
    const POINT start{0, 0};
    auto* band = new SK_RubberLink(nullptr, nullptr, &start, 1, 0, nullptr, nullptr);
    SK_LinkManip manip(nullptr, band, nullptr, nullptr, nullptr);
    SK_Event e;
    e.type = SK_Event::kMove;
    e.point = CPoint(30, 10);
    e.shift = MK_SHIFT;
    manip.Constrain(e);
    EXPECT_NE(band->IsOrthogonal(), 0);
    EXPECT_EQ(e.point, CPoint(30, 10));
    e.shift = 0;
    manip.Constrain(e);
    EXPECT_EQ(band->IsOrthogonal(), 0);
}

// A vertex band that records what the manipulator asks of it.
class RecordingVertexBand : public SK_RubberRect, public SK_VertexBand
{
public:
    RecordingVertexBand() : SK_RubberRect(nullptr, nullptr, CPoint(0, 0), CPoint(0, 0)) {}
    void AddVertex(CPoint p) override { added.push_back(p); }
    void RemoveLastVertex() override {}
    std::vector<CPoint> added;
};

TEST(VertexManipulator, PressesAddVerticesUntilACtrlPressOrADoubleClick)
{
    auto* band = new RecordingVertexBand;
    SK_VertexManip manip(nullptr, band, nullptr, nullptr, 0);
    SK_Event e;
    e.type = SK_Event::kPress;
    e.point = CPoint(1, 1);
    manip.Grasp(e);
    e.type = SK_Event::kRelease;
    EXPECT_EQ(manip.Manipulating(e), 1);   // goes on across releases
    e.type = SK_Event::kPress;
    e.point = CPoint(5, 6);
    EXPECT_EQ(manip.Manipulating(e), 1);
    e.ctrl = MK_CONTROL;
    EXPECT_EQ(manip.Manipulating(e), 0);
    e.ctrl = 0;
    e.type = SK_Event::kDoubleClick;
    EXPECT_EQ(manip.Manipulating(e), 0);
    EXPECT_EQ(band->added, std::vector<CPoint>{CPoint(5, 6)});
    EXPECT_EQ(manip.IsA(SK_Manipulator::kDragManip), 1);
}

// Bands drawn into a view's window.
class BandInWindow : public DocumentTest
{
protected:
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        DocumentTest::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "bands", WS_VISIBLE, CRect(0, 0, 160, 120), nullptr, 0));
        view->OnInitialUpdate();
        document->GetRoot()->AddTail(new BoxComp(20, 20, 90, 60));
        view->Invalidate();
        view->UpdateWindow();
    }
    void TearDown() override
    {
        view->DestroyWindow();
        DocumentTest::TearDown();
    }

    std::vector<COLORREF> Picture() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                pixels.push_back(view->GetClientPixel(x, y));
        return pixels;
    }
};

TEST_F(BandInWindow, ABandDrawnTwiceLeavesEveryPixelAsItWas)
{
    const std::vector<COLORREF> before = Picture();
    SK_RubberRect band(nullptr, nullptr, CPoint(10, 15), CPoint(100, 80));
    band.Draw();
    EXPECT_EQ(band.IsDrawn(), 0);   // no window yet: nothing drawn
    view->InitRubberband(&band);
    band.Draw();
    ASSERT_EQ(band.IsDrawn(), 1);
    EXPECT_NE(Picture(), before);
    band.Draw();                    // already drawn: no second image that would erase it
    band.Track(CPoint(130, 40));    // erased at the old place, drawn at the new
    band.Track(CPoint(130, 40));    // the same point: nothing
    band.Erase();
    EXPECT_EQ(Picture(), before);
    band.Erase();                   // not drawn: nothing
    EXPECT_EQ(Picture(), before);

    SK_RotatingRect flat(nullptr, nullptr, CPoint(10, 50), CPoint(100, 50), CPoint(55, 50), CPoint(100, 50));
    view->InitRubberband(&flat);
    flat.Track(CPoint(55, 90));     // a rectangle of no height, turned: drawn as one line
    EXPECT_NE(Picture(), before);
    flat.Erase();
    EXPECT_EQ(Picture(), before);
}

TEST_F(BandInWindow, TrackingSelectionHandlesMovesOnlyTheMovingOne)
{
    const std::vector<COLORREF> before = Picture();
    const POINT points[] = {{30, 30}, {120, 30}};
    SK_RubberHandles handles(nullptr, nullptr, points, 2, 0, 7);
    view->InitRubberband(&handles);
    handles.Draw();
    // Squares from x - h to x + h with h = 7 / 2: six pixels wide, not seven.
    EXPECT_NE(view->GetClientPixel(32, 32), before[32 * 160 + 32]);
    EXPECT_EQ(view->GetClientPixel(33, 33), before[33 * 160 + 33]);
    EXPECT_NE(view->GetClientPixel(27, 27), before[27 * 160 + 27]);

    handles.Track(CPoint(60, 90));
    EXPECT_EQ(view->GetClientPixel(30, 30), before[30 * 160 + 30]);   // the old square removed
    EXPECT_NE(view->GetClientPixel(60, 90), before[90 * 160 + 60]);
    EXPECT_NE(view->GetClientPixel(120, 30), before[30 * 160 + 120]);   // the other one stays
    POINT* tracked = nullptr;
    int count = 0, index = -1;
    handles.GetPoints(tracked, count, index);
    const std::unique_ptr<POINT[]> owned(tracked);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(CPoint(tracked[0]), CPoint(60, 90));
    EXPECT_EQ(index, 0);
    CRect bounds;
    handles.GetBounds(bounds);
    EXPECT_EQ(bounds, CRect(30, 30, 120, 30));   // the points as given, no squares, no tracking
    handles.Erase();
    EXPECT_EQ(Picture(), before);

    SK_RubberHandles none(nullptr, nullptr, nullptr, 0);
    view->InitRubberband(&none);
    none.Draw();
    EXPECT_EQ(none.IsDrawn(), 0);   // no points: never marked drawn
}

// The group draws its members again after the view repainted under them; drawing only the
// members not marked drawn would leave the group invisible until the next move.
TEST_F(BandInWindow, AGroupRedrawnAfterARepaintShowsItsMembersAgain)
{
    const std::vector<COLORREF> before = Picture();
    SK_RubberGroup group(nullptr, nullptr);
    group.Add(new SK_RubberLine(nullptr, nullptr, CPoint(10, 100), CPoint(150, 100)),
              new SK_RubberRect(nullptr, nullptr, CPoint(5, 5), CPoint(40, 40)));
    view->InitRubberband(&group);
    group.Draw();
    const std::vector<COLORREF> drawn = Picture();
    ASSERT_NE(drawn, before);
    view->Invalidate();
    view->UpdateWindow();
    ASSERT_EQ(Picture(), before);
    group.Redraw();
    EXPECT_EQ(Picture(), drawn);
}

} // namespace
