// The plot plan's tracker: which band a press on a line starts (an end within 15 pixels along
// the path extends the line, anything else drags the segment), what a release hands back, and
// that a click without a drag hands back nothing, so it cannot change a stored line.
#include "tests/diagrams/band_view.h"

#include "diagrams/plotplantracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the tracker the view of the base fixture. One tracker serves every edit of a test, so
// state left over from one edit would show in the next.
class TrackerInView : public BandsInView
{
protected:
    void SetUp() override
    {
        BandsInView::SetUp();
        // The view belongs to the base class, so its SetUp has to run first.
        tracker.Result().SetView(view.get());
    }

    // Press, moves and release as the view drives them; answers what the view may take.
    bool Edit(const std::vector<POINT>& line, POINT press, const std::vector<POINT>& moves, std::vector<POINT>& taken)
    {
        tracker.SetItemId(42);
        tracker.SetItemName("L-100");
        // The path must be known before the press, because the press picks the band from its
        // distance to the ends of the line.
        tracker.RequestOrthoPath(static_cast<int>(line.size()), line.data());
        tracker.OnButtonDown(press);
        for (const POINT& p : moves)
            tracker.OnMouseMove(p);
        tracker.OnButtonUp();
        POINT points[kTrackerMaxPoints];
        // A failed take leaves the count alone, so starting at 0 makes the result empty in that
        // case.
        int count = 0;
        const bool ok = tracker.TakeOrthoPath(kTrackerMaxPoints, count, points);
        taken.assign(points, points + count);
        return ok;
    }

    PlotPlanTracker tracker;
};

TEST_F(TrackerInView, APressNearTheFirstPointExtendsTheLineFromIt)
{
    const std::vector<POINT> line = Path({{20, 50}, {140, 50}});
    tracker.SetItemId(42);
    tracker.RequestOrthoPath(2, line.data());
    // 10 pixels from the first point, within the 15 that extend the line.
    tracker.OnButtonDown(POINT{30, 50});
    EXPECT_EQ(tracker.GetSubMode(), kTrackerAutoEnd);
    EXPECT_EQ(tracker.IsBusy(), 1);
    tracker.OnMouseMove(POINT{10, 52});
    tracker.OnButtonUp();
    EXPECT_EQ(tracker.GetMode(), kTrackerIdle);
    POINT points[kTrackerMaxPoints];
    int count = 0;
    ASSERT_TRUE(tracker.TakeOrthoPath(kTrackerMaxPoints, count, points));
    // The path runs from the fixed far end to the dragged one, so the order is reversed here. The
    // release at y 52 is put back to 50, which keeps the segment horizontal.
    EXPECT_EQ(std::vector<POINT>(points, points + count), Path({{140, 50}, {10, 50}}));
    EXPECT_EQ(tracker.GetItemId(), 42);
    EXPECT_FALSE(tracker.TakeOrthoPath(kTrackerMaxPoints, count, points)) << "taken once";
}

TEST_F(TrackerInView, SixteenPixelsFromAnEndDragsTheSegment)
{
    const std::vector<POINT> line = Path({{20, 50}, {140, 50}});
    std::vector<POINT> taken;
    ASSERT_TRUE(Edit(line, POINT{36, 50}, {POINT{36, 60}, POINT{36, 80}}, taken));
    // The line is split at the press point: the part up to x 36 stays, and the rest moves down by
    // 30 pixels and is joined by two upright pieces.
    EXPECT_EQ(taken, Path({{20, 50}, {36, 50}, {36, 80}, {140, 80}, {140, 50}}));
    EXPECT_EQ(tracker.GetItemName(), "L-100");

    ASSERT_TRUE(Edit(line, POINT{35, 50}, {POINT{20, 90}}, taken));
    EXPECT_EQ(taken, Path({{140, 50}, {20, 50}, {20, 90}})) << "15 pixels still extends";
}

TEST_F(TrackerInView, OnAShortLineTheMiddleBelongsToTheLastPoint)
{
    const std::vector<POINT> line = Path({{20, 50}, {40, 50}});
    std::vector<POINT> taken;
    // 5 pixels from the first point and 15 from the last. Both are in reach, and the nearer one
    // wins.
    ASSERT_TRUE(Edit(line, POINT{25, 50}, {POINT{5, 50}}, taken));
    EXPECT_EQ(taken, Path({{40, 50}, {5, 50}})) << "5 pixels from the start: extended from the start";
    // 10 pixels from both ends, and the tie goes to the last point, so the order of the line is
    // kept.
    ASSERT_TRUE(Edit(line, POINT{30, 50}, {POINT{60, 50}}, taken));
    EXPECT_EQ(taken, Path({{20, 50}, {60, 50}})) << "the middle: extended from the end";
}

TEST_F(TrackerInView, AClickWithoutADragHandsBackNothing)
{
    const std::vector<POINT> line = Path({{20, 50}, {140, 50}});
    std::vector<POINT> taken;
    EXPECT_FALSE(Edit(line, POINT{80, 50}, {}, taken)) << "a click on a segment";
    // A move of 3 across and 4 down is 5 long in a straight line and still a click, while 5
    // straight down in the last case is a drag. The straight-line distance is therefore not the
    // measure.
    EXPECT_FALSE(Edit(line, POINT{80, 50}, {POINT{83, 54}}, taken)) << "moved 4 pixels: still a click";
    EXPECT_FALSE(Edit(line, POINT{25, 50}, {}, taken)) << "a click at an end";
    EXPECT_TRUE(taken.empty());
    ASSERT_TRUE(Edit(line, POINT{80, 50}, {POINT{80, 55}}, taken)) << "a later drag still works";
    EXPECT_EQ(taken.size(), 5u);
}

TEST_F(TrackerInView, AReleaseWithoutAStartedBandHandsBackNothing)
{
    tracker.OnButtonUp();
    POINT points[kTrackerMaxPoints];
    int count = 7;
    EXPECT_FALSE(tracker.TakeOrthoPath(kTrackerMaxPoints, count, points));
    EXPECT_EQ(count, 7) << "a failed take changes nothing";

    // A segment that is neither horizontal nor vertical starts no band, so the moves and the
    // release after it have no effect.
    const std::vector<POINT> diagonal = Path({{0, 0}, {50, 50}});
    std::vector<POINT> taken;
    EXPECT_FALSE(Edit(diagonal, POINT{25, 25}, {POINT{60, 90}}, taken));
    EXPECT_EQ(tracker.GetSubMode(), kTrackerNoSubMode);

    // Without a view the press is ignored, and the tracker does not become busy.
    PlotPlanTracker withoutView;
    const std::vector<POINT> line = Path({{20, 50}, {140, 50}});
    withoutView.RequestOrthoPath(2, line.data());
    withoutView.OnButtonDown(POINT{80, 50});
    EXPECT_EQ(withoutView.IsBusy(), 0);
}

TEST_F(TrackerInView, APathThatGrowsPastTheLimitHandsBackNothing)
{
    // A staircase of the most points the view holds; the jog of a drag adds more.
    std::vector<POINT> stairs;
    // Each round adds a horizontal and an upright step of 4 pixels, so the path has right angles
    // throughout and no repeated points.
    for (int k = 0; static_cast<int>(stairs.size()) < kTrackerMaxPoints; ++k) {
        stairs.push_back(POINT{k * 4, k * 4});
        stairs.push_back(POINT{k * 4 + 4, k * 4});
    }
    std::vector<POINT> taken;
    EXPECT_FALSE(Edit(stairs, POINT{200, 198}, {POINT{200, 190}, POINT{200, 180}}, taken));
    // The path is refused whole, not cut to the limit, since a shortened path would lose the end
    // of the line.
    EXPECT_TRUE(taken.empty());
}

TEST(TrackerItem, NamesKeepAtMost255Characters)
{
    PlotPlanTracker tracker;
    // Longer names are cut to the limit, and a null name clears the one held before.
    tracker.SetItemName(std::string(300, 'n').c_str());
    EXPECT_EQ(tracker.GetItemName().GetLength(), kTrackerMaxNameLength);
    tracker.SetItemName(nullptr);
    EXPECT_EQ(tracker.GetItemName(), "");
}

} // namespace
