// The CVg rubber bands: the XOR protocol that leaves a view's picture as it was, the line band's
// two-step ending, the segment drag with its jog, and the auto end that routes the free end
// orthogonally after the pointer. They run in an offscreen view that paints a picture.
#include "tests/diagrams/band_view.h"

#include "diagrams/vgorthobands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST_F(BandsInView, LineBandKeepsItsStartAndClearsOnTheSecondEnd)
{
    CVgRubberLine line(view.get());
    line.Activate();
    // The first tracked point becomes both start and end; later ones move only the end.
    for (const POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{20, 5}})
        line.Track(p);
    EXPECT_TRUE(line.GetStart() == (POINT{0, 0}));
    EXPECT_TRUE(line.GetEnd() == (POINT{20, 5}));
    EXPECT_EQ(line.IsDrawn(), 1);

    line.End();   // stops it; the points stay for the owner
    EXPECT_EQ(line.IsActive(), 0);
    EXPECT_EQ(line.IsDrawn(), 0);
    EXPECT_EQ(line.IsStarted(), 1);
    EXPECT_TRUE(line.GetStart() == (POINT{0, 0}));
    // The second call forgets the points and lets go of the window. The start was (0,0) already,
    // so it is the end, back from (20,5), that shows the clearing.
    line.End();
    EXPECT_EQ(line.IsStarted(), 0);
    EXPECT_TRUE(line.GetStart() == (POINT{0, 0}));
    EXPECT_TRUE(line.GetEnd() == (POINT{0, 0}));
    EXPECT_EQ(line.HasWindow(), 0);
}

// Drawing with XOR a second time in the same place restores the pixels, so a band must know
// whether it is drawn: one draw too many would remove the image, and one erase too many would
// leave one behind.
TEST_F(BandsInView, EveryBandDrawnTwiceLeavesEveryPixelAsItWas)
{
    const std::vector<COLORREF> before = Picture();

    CVgRubberLine line(view.get());
    line.Activate();
    line.Erase();   // not drawn: nothing
    EXPECT_EQ(Picture(), before);
    line.Track(POINT{10, 10});
    // The second move has to erase the first image before it draws the new one, or the last erase
    // could not bring the picture back.
    line.Track(POINT{120, 90});
    EXPECT_NE(Picture(), before);
    line.Draw();    // drawn already: no second image that would remove it
    EXPECT_NE(Picture(), before);
    line.Erase();
    EXPECT_EQ(Picture(), before);

    CVgRubberPoly poly;
    const std::vector<POINT> path = Path({{5, 5}, {5, 100}, {140, 100}, {140, 40}});
    poly.Start(static_cast<int>(path.size()), path.data());
    poly.SetWindow(view.get());
    poly.Draw();
    EXPECT_NE(Picture(), before);
    poly.Erase();
    EXPECT_EQ(Picture(), before);

    CVgSlidingRect rect(view.get());
    rect.Activate();
    // The point is the middle of the rectangle. After the move to (70,50), left is 70 - 41 / 2 =
    // 70 - 20 = 50 and top is 50 - 21 / 2 = 50 - 10 = 40.
    rect.SetRect(POINT{60, 60}, 41, 21);
    rect.Draw();
    rect.Move(POINT{70, 50});
    EXPECT_NE(Picture(), before);
    const RECT moved = rect.GetRect();
    EXPECT_EQ(moved.left, 50);   // halves truncated
    EXPECT_EQ(moved.top, 40);
    // Ending an active band also erases it, so no separate Erase is needed.
    rect.End();
    EXPECT_EQ(Picture(), before);
}

TEST_F(BandsInView, ABandDropsItsDestroyedWindowAndDrawsNothing)
{
    CVgRubberPoly poly;
    const std::vector<POINT> path = Path({{0, 0}, {50, 0}});
    poly.Start(2, path.data());
    poly.SetWindow(view.get());
    view->DestroyWindow();
    view.reset();   // the window object is gone too
    // The band must notice that the window is gone without touching the freed view object. It then
    // forgets the window, as the checks below show.
    poly.Draw();
    EXPECT_EQ(poly.HasWindow(), 0);
    EXPECT_EQ(poly.IsDrawn(), 0);
    EXPECT_EQ(poly.GetWindow(), nullptr);
}

TEST_F(BandsInView, GrabbingNearTheEndJogsAndDragsTheSegment)
{
    CVgRubberOrthoPoly band;
    const std::vector<POINT> path = Path({{0, 0}, {0, 100}});
    band.Start(2, path.data());
    band.SetWindow(view.get());
    // The press is put onto the path at (0,90), which is near the end at (0,100). The path is
    // split there and the long part above is taken. Doubled points at (0,0) and (0,90) have no
    // length yet; they open into the sideways pieces when the drag starts.
    band.StartOnPath(POINT{3, 90});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {0, 0}, {0, 90}, {0, 90}, {0, 100}}));
    EXPECT_EQ(band.GetBeforeIndex(), 1);
    EXPECT_EQ(band.BeforeMovesInY(), 0);
    EXPECT_EQ(band.GetDraggedIndex(), 2);
    EXPECT_EQ(band.GetAfterIndex(), 3);
    EXPECT_EQ(band.AfterMovesInY(), 1);
    EXPECT_EQ(band.IsActive(), 1);

    // The dragged point takes both pointer coordinates, the one before it only x and the one after
    // it only y. So (0,0) becomes (40,0), (0,90) becomes (40,90), and the path stays orthogonal
    // with its ends in place.
    band.Track(POINT{40, 90});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {40, 0}, {40, 90}, {0, 90}, {0, 100}}));
    EXPECT_EQ(band.IsMoved(), 1);
    band.End();
    EXPECT_EQ(band.GetPointCount(), 0);
}

TEST_F(BandsInView, GrabbingNearTheStartJogsTheOtherWay)
{
    CVgRubberOrthoPoly band;
    const std::vector<POINT> path = Path({{0, 0}, {0, 100}});
    band.Start(2, path.data());
    band.SetWindow(view.get());
    // Mirror of the case above: the split at (0,10) is near the start, so the long part below it
    // is dragged. The point before now follows y and the point after follows x.
    band.StartOnPath(POINT{3, 10});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {0, 10}, {0, 10}, {0, 100}, {0, 100}}));
    EXPECT_EQ(band.BeforeMovesInY(), 1);
    EXPECT_EQ(band.AfterMovesInY(), 0);
    band.Track(POINT{2, 12});   // within the grab tolerance: not yet a drag
    EXPECT_EQ(band.IsMoved(), 0);
    band.Track(POINT{40, 10});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {0, 10}, {40, 10}, {40, 100}, {0, 100}}));
    EXPECT_EQ(band.IsMoved(), 1);
}

TEST_F(BandsInView, DraggingASegmentKeepsThePathOrthogonalAndItsEnds)
{
    CVgRubberOrthoPoly band;
    const std::vector<POINT> path = Path({{0, 0}, {0, 50}, {100, 50}, {100, 0}});
    band.Start(4, path.data());
    band.SetWindow(view.get());
    // Two pixels off the middle segment, which runs along y 50, still takes hold of it. The move
    // to y 40 then goes beyond the grab tolerance.
    band.StartOnPath(POINT{50, 52});
    band.Track(POINT{50, 40});
    int count = 0;
    POINT points[16];
    ASSERT_TRUE(band.GetPoints(16, count, points));
    const std::vector<POINT> dragged(points, points + count);
    EXPECT_TRUE(dragged.front() == (POINT{0, 0}));
    EXPECT_TRUE(dragged.back() == (POINT{100, 0}));
    // Written as k + 1 < size, because size - 1 would wrap round for an empty list.
    for (std::size_t k = 0; k + 1 < dragged.size(); ++k)
        EXPECT_TRUE(dragged[k].x == dragged[k + 1].x || dragged[k].y == dragged[k + 1].y) << k;
    EXPECT_FALSE(band.GetPoints(count - 1, count, points)) << "too small a capacity gets nothing";
}

TEST(OrthoBands, AutoEndSlidesBendsAndDropsShortSegments)
{
    CVgRubberOrthoPolyAutoEnd band;
    const std::vector<POINT> path = Path({{0, 0}, {100, 0}});
    ASSERT_TRUE(band.StartFromPath(POINT{100, 0}, 2, path.data()));
    // The pointer is 10 away from the line of the last segment, too little for a bend, so the end
    // only slides along to x 150. At 30 away a second segment appears, and at 5 it is dropped
    // again.
    band.Track(POINT{150, 10});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {150, 0}}));
    band.Track(POINT{150, 30});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {150, 0}, {150, 30}}));
    band.Track(POINT{150, 5});
    EXPECT_EQ(band.Points(), Path({{0, 0}, {150, 0}}));
}

TEST(OrthoBands, AutoEndFromTheFirstPointReversesThePath)
{
    CVgRubberOrthoPolyAutoEnd band;
    const std::vector<POINT> path = Path({{0, 0}, {0, 100}, {100, 100}});
    // The band always moves its last point, so a press near the first one turns the path round.
    // The free end then takes the pointer's place along its own segment: x stays 0 and y becomes
    // 3.
    ASSERT_TRUE(band.StartFromPath(POINT{2, 3}, 3, path.data()));
    EXPECT_EQ(band.Points(), Path({{100, 100}, {0, 100}, {0, 3}}));
    band.Track(POINT{0, -40});
    EXPECT_EQ(band.Points(), Path({{100, 100}, {0, 100}, {0, -40}}));

    CVgRubberOrthoPolyAutoEnd middle;
    EXPECT_FALSE(middle.StartFromPath(POINT{0, 50}, 3, path.data())) << "not at an end";
    const std::vector<POINT> diagonal = Path({{0, 0}, {10, 10}});
    // Refused although the press is exactly on an end, because the path itself is not orthogonal.
    EXPECT_FALSE(middle.StartFromPath(POINT{0, 0}, 2, diagonal.data()));

    CVgRubberOrthoPolyAutoEnd fresh;
    fresh.Activate();
    fresh.Track(POINT{7, 8});   // no points yet: a new path at the pointer
    EXPECT_EQ(fresh.Points(), Path({{7, 8}, {7, 8}}));
}

TEST(OrthoBands, PolylineEditsKeepTheirRules)
{
    CVgRubberPoly poly;
    // The flag asks for the orthogonal rule: a point that differs from the last one in both x and
    // y is refused. Without the flag the same point is accepted.
    EXPECT_TRUE(poly.AppendPoint(POINT{0, 0}, true));
    EXPECT_TRUE(poly.AppendPoint(POINT{0, 10}, true));
    EXPECT_FALSE(poly.AppendPoint(POINT{5, 15}, true)) << "would break the orthogonal path";
    EXPECT_TRUE(poly.AppendPoint(POINT{5, 15}, false));
    EXPECT_EQ(poly.IsDrawable(), 1);
    // With three points, index 3 is the place after the last one and is allowed, while 4 would
    // leave a gap. Removal needs an existing point, so with four points index 4 is refused as
    // well.
    EXPECT_FALSE(poly.InsertPoint(4, POINT{1, 1}));
    EXPECT_TRUE(poly.InsertPoint(3, POINT{1, 1}));
    EXPECT_FALSE(poly.RemovePoint(4));
    EXPECT_TRUE(poly.SetPoint(0, POINT{-1, -1}));
    EXPECT_EQ(poly.Points(), Path({{-1, -1}, {0, 10}, {5, 15}, {1, 1}}));
    // Ends because RemoveLastPoint returns false once no point is left.
    while (poly.RemoveLastPoint()) {
    }
    EXPECT_EQ(poly.IsDrawable(), 0);
    int count = 5;
    POINT out[4];
    EXPECT_FALSE(poly.GetPoints(4, count, out)) << "an empty band hands back nothing";
}

} // namespace
