// Damage collection with its merge by saved area, and the grid's snapping and drawing.
#include "diagram_fixtures.h"

#include "diagram/GRDAMAGE.h"
#include "diagram/SKGRID.h"

#include "platform/dc.h"

#include <vector>

namespace {

// Checks how damaged rectangles are gathered and merged, and how a grid snaps points and draws its
// lines. The damage tests feed rectangles to a collector and compare its whole list, order
// included, with the one expected. The grid tests run inside a document fixture, draw into a small
// image and read the lines back as the x positions of coloured pixels along one row. They also
// cover the limits: a scale factor that is too small, a hidden grid and a spacing with no usable
// step.
struct MergeCase
{
    const char* name;
    std::vector<CRect> incurred;
    std::vector<CRect> stored;   // head first
};

TEST(Damage, MergesByTheLeastWastedArea)
{
    // Rectangles merge when their common box wastes little. The two overlapping ones cover 100 and
    // 225 and their box 400, so they join; the two far apart cover 100 each and their box 12100,
    // so they stay separate. In the last case the first two are kept apart until the third
    // overlaps both, so one merge has to lead to the next.
    const std::vector<MergeCase> cases = {
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        {"touching edges", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"inside the only one", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        {"apart: newest first", {{0, 0, 10, 10}, {100, 100, 110, 110}}, {{100, 100, 110, 110}, {0, 0, 10, 10}}},
        {"third joins the second stored", {{0, 0, 10, 10}, {100, 100, 110, 110}, {0, 0, 5, 5}},
         {{100, 100, 110, 110}, {0, 0, 10, 10}}},
        {"third joins the head", {{0, 0, 10, 10}, {100, 100, 110, 110}, {105, 105, 120, 120}},
         {{100, 100, 120, 120}, {0, 0, 10, 10}}},
        {"third bridges both", {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}}, {{0, 0, 30, 10}}},
    };
    for (const MergeCase& c : cases) {
        // Collecting needs no view, so null will do here.
        SK_Damage damage(nullptr);
        for (const CRect& r : c.incurred)
            damage.Incur(r);
        // The order is part of the check, with the newest separate rectangle at the head.
        EXPECT_EQ(damage.GetRects(), c.stored) << c.name;
    }
}

TEST(Damage, ResetForgetsEverything)
{
    SK_Damage damage(nullptr);
    EXPECT_FALSE(damage.IsIncurred());
    damage.IncurRect(0, 0, 1, 1);
    EXPECT_TRUE(damage.IsIncurred());
    damage.Reset();
    EXPECT_FALSE(damage.IsIncurred());
    damage.Repair(nullptr);   // nothing to repair in
}

// The grids in these tests are locals, so they are gone before TearDown destroys the document.
class GridTest : public DocumentTest
{
};

TEST_F(GridTest, ConstrainSnapsToTheLatticeWithAnUpperClampOnly)
{
    SK_Grid grid(100, 80, 10, 10);
    // Halves round away from zero: 5 goes to 10 and -5 to -10, while -4 goes to 0. The clamp shows
    // in 250, which stops at the grid's width of 100; -10 stays as it is, below the grid's origin.
    const std::vector<std::pair<POINT, POINT>> cases = {
        {{23, 47}, {20, 50}}, {{5, 5}, {10, 10}}, {{-5, 0}, {-10, 0}}, {{-4, 5}, {0, 10}}, {{250, 3}, {100, 0}},
    };
    for (auto [in, out] : cases) {
        POINT p = in;
        grid.Constrain(p);
        EXPECT_EQ(CPoint(p), CPoint(out)) << in.x << "," << in.y;
    }
}

TEST_F(GridTest, ScaleFactorBelowTheMinimumIsIgnored)
{
    SK_Grid grid(100, 100, 10, 10);
    // A refused value leaves the former factor of 1 in place, whereas 0.01, the minimum itself, is
    // accepted.
    grid.GetGraphic()->SetScaleFactor(0.005f);
    EXPECT_EQ(grid.GetGraphic()->GetScaleFactor(), 1.0f);
    grid.GetGraphic()->SetScaleFactor(0.01f);
    EXPECT_EQ(grid.GetGraphic()->GetScaleFactor(), 0.01f);
}

// The x positions of the vertical lines drawn along row y.
std::vector<int> LineColumns(const CImageDC& image, int y)
{
    // Row y must not lie on a horizontal line of the grid, or the whole row would be reported.
    std::vector<int> xs;
    for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetDevicePixel(x, y) != RGB(255, 255, 255))
            xs.push_back(x);
    return xs;
}

TEST_F(GridTest, DrawsLinesEveryStepFromTheFirstLatticeLineInTheClipBox)
{
    SK_Grid grid(100, 100, 10, 10);
    CPen solid(PS_SOLID, 1, RGB(0, 0, 0));
    grid.GetGraphic()->SetPen(&solid);   // solid, so every pixel of a line shows
    {
        CImageDC image(60, 20);
        // The factor divides the spacing: 10 by 2 puts a line at every fifth pixel, and 55 is the
        // last one inside the width of 60.
        grid.GetGraphic()->SetScaleFactor(2);
        grid.GetGraphic()->Draw(&image);
        EXPECT_EQ(LineColumns(image, 3), (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}));
    }
    {
        CImageDC image(60, 20);
        grid.GetGraphic()->SetScaleFactor(1);
        // The clip box starts at 35, between two lines. Drawing has to begin at the next lattice
        // line, 40, and not at the edge of the box, or the grid would shift with each repainted
        // part.
        image.IntersectClipRect(35, 0, 60, 20);
        grid.GetGraphic()->Draw(&image);
        EXPECT_EQ(LineColumns(image, 3), (std::vector<int>{40, 50}));
    }
}

TEST_F(GridTest, HiddenGridDrawsNothingAndShowingBringsTheDottedPenBack)
{
    SK_Grid grid(100, 100, 10, 10);
    // Kept to show that the same pen object returns, not just a similar one.
    CPen* dotted = grid.GetGraphic()->GetPen();
    EXPECT_TRUE(grid.IsVisible());
    grid.SetVisible(FALSE);
    EXPECT_FALSE(grid.IsVisible());
    CImageDC image(30, 30);
    grid.GetGraphic()->Draw(&image);
    EXPECT_TRUE(LineColumns(image, 5).empty());
    grid.SetVisible(TRUE);
    EXPECT_EQ(grid.GetGraphic()->GetPen(), dotted);
}

TEST_F(GridTest, SpacingThatRoundsToNothingDrawsNoLinesAndLeavesPointsAlone)
{
    // A quarter-inch grid at the smallest zoom maps its spacing below one pixel; margins as
    // large as the paper give a spacing of zero or less.
    SK_Grid tiny(100, 100, 24, 24);
    // The spacing becomes 24 times 0.01, or 0.24 of a pixel, which rounds to 0.
    tiny.GetGraphic()->Scale(0.01f, 0.01f, 0, 0);
    CImageDC image(30, 30);
    tiny.GetGraphic()->Draw(&image);   // must return: no step to advance by
    EXPECT_TRUE(LineColumns(image, 5).empty());

    for (float spacing : {0.0f, -3.0f}) {
        SK_Grid none(100, 100, spacing, spacing);
        none.GetGraphic()->Draw(&image);
        POINT p{17, 23};
        // Snapping would have to divide by the spacing, so without a positive one the point must
        // come back unchanged.
        none.Constrain(p);
        EXPECT_EQ(CPoint(p), CPoint(17, 23)) << spacing;
    }
}

} // namespace
