// Spline and label graphics: the spline's hull order, its curve hit tests and drawing; the
// label's size, hit tests and drawing under a transformer.
#include "diagram_fixtures.h"

#include "diagram/GRLABEL.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Grspline.h"
#include "diagram/GRUTILS.h"

#include "platform/gdiobjects.h"

#include <array>
#include <vector>

namespace {

// Reads the image row by row, so pixel (x, y) is at y * width + x and two images of one size can
// be compared as vectors.
std::vector<COLORREF> Pixels(const CImageDC& dc)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < dc.GetHeight(); ++y)
        for (int x = 0; x < dc.GetWidth(); ++x)
            pixels.push_back(dc.GetDevicePixel(x, y));
    return pixels;
}

// Counts the pixels that differ from the white an untouched image has; zero means that nothing was
// drawn.
int CountNotWhite(const CImageDC& dc)
{
    int n = 0;
    for (COLORREF c : Pixels(dc))
        n += c != RGB(255, 255, 255);
    return n;
}

// The start matters as well as the order: the same quadrilateral begun at another corner is not
// equal.
bool SamePoints(const std::array<POINT, 4>& a, const std::array<POINT, 4>& b)
{
    for (int i = 0; i < 4; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

} // namespace

// The same four corners in three orders must give one outline. The pair of segments that cross are
// its diagonals, and this decides the order: when p0-p3 crosses p1-p2, the outline runs p0, p1,
// p3, p2.
TEST(SplineGraphic, HullOrdersTheControlPointsAsAQuadrilateral)
{
    struct Case
    {
        std::array<POINT, 4> controls, hull;
    } cases[] = {
        {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},     // p0-p2 crosses p1-p3
        {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},     // neither crossing
        {{{{0, 0}, {10, 0}, {0, 10}, {10, 10}}}, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},     // p0-p3 crosses p1-p2
    };
    for (const Case& c : cases) {
        SK_Spline spline(c.controls[0], c.controls[1], c.controls[2], c.controls[3]);
        EXPECT_TRUE(SamePoints(spline.GetHull(nullptr), c.hull));
    }
    SK_Spline spline({0, 0}, {10, 0}, {10, 10}, {0, 10});
    // The matrix is the identity with a shift of (5, 7), so (10, 10) becomes (15, 17). The
    // transformer is passed in and the spline itself stays as it was.
    const SK_Transformer shift(1, 0, 0, 1, 5, 7);
    EXPECT_TRUE(SamePoints(spline.GetHull(&shift), {{{5, 7}, {15, 7}, {15, 17}, {5, 17}}}));
}

// At the middle of a cubic curve the control points weigh 1, 3, 3 and 1 eighths. For the arch this
// gives x = (0 + 0 + 120 + 40) / 8 = 20 and y = (0 + 120 + 120 + 0) / 8 = 30.
TEST(SplineGraphic, ContainsOnlyPointsOnTheCurve)
{
    SK_Spline arch({0, 0}, {0, 40}, {40, 40}, {40, 0});
    EXPECT_TRUE(arch.Contains({20, 30}));    // x(0.5) = 20, y(0.5) = 30
    EXPECT_FALSE(arch.Contains({20, 29}));   // one unit off the curve
    // Inside the hull, but the curve never reaches x = 8, and y = 30 only at its top.
    SK_Spline narrow({10, 0}, {0, 40}, {40, 40}, {30, 0});
    EXPECT_FALSE(narrow.Contains({8, 30}));
    // The same spline moved keeps its hits with it.
    arch.Translate(100, 0);
    // The spline was already hit-tested before the move, so an answer still based on its old place
    // would fail one of these two checks.
    EXPECT_TRUE(arch.Contains({120, 30}));
    EXPECT_FALSE(arch.Contains({20, 30}));
}

// The cases go from coarse to fine: a rectangle around the whole box, one that the curve passes
// through, one that only the curve itself can rule out, and one away from everything. In the
// third, between y = 10 and 14, the arch runs near x = 1 and x = 39, far from 18 to 22.
TEST(SplineGraphic, IntersectsByBoundsHullAndCurve)
{
    SK_Spline arch({0, 0}, {0, 40}, {40, 40}, {40, 0});
    EXPECT_TRUE(arch.Intersects(RECT{-5, -5, 50, 50}));   // encloses the bounds
    EXPECT_TRUE(arch.Intersects(RECT{18, 28, 22, 32}));   // across the curve's top
    EXPECT_FALSE(arch.Intersects(RECT{18, 10, 22, 14}));  // inside the hull, off the curve
    EXPECT_FALSE(arch.Intersects(RECT{60, 60, 70, 70}));
}

TEST(SplineGraphic, ExtentIsTheBoxOfTheControlPointsWithHalfThePen)
{
    CPen wide(PS_SOLID, 5, RGB(0, 0, 0));
    SK_Spline spline({10, 20}, {0, 60}, {40, 60}, {30, 20});
    spline.SetPen(&wide);
    float x0 = 0, y0 = 0, cx = 0, cy = 0, tolerance = 0;
    // The results are the box's left and top, then its centre, then the tolerance. The box is that
    // of the control points, 0 to 40 by 20 to 60, although the curve itself gets no lower than y =
    // 50. Half of the pen's 5 is truncated to 2.
    spline.GetExtent(x0, y0, cx, cy, tolerance, &spline);
    EXPECT_EQ(x0, 0.0f);
    EXPECT_EQ(y0, 20.0f);
    EXPECT_EQ(cx, 20.0f);
    EXPECT_EQ(cy, 40.0f);
    EXPECT_EQ(tolerance, 2.0f);
}

TEST(SplineGraphic, DrawsOnlyWithAPenThatDraws)
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen none(PS_NULL, 1, RGB(0, 0, 0));
    struct Case
    {
        CPen* pen;
        bool draws;
    } cases[] = {{&black, true}, {&none, false}, {nullptr, false}};
    for (const Case& c : cases) {
        SK_Spline spline({10, 10}, {10, 90}, {90, 90}, {90, 10});
        spline.SetPen(c.pen);
        // Each case gets a new image, so that the black pen's pixels do not count for the pens
        // after it.
        CImageDC dc(100, 100);
        spline.Draw(&dc);
        EXPECT_EQ(CountNotWhite(dc) > 0, c.draws);
    }
}

class LabelGraphic : public DocumentTest
{
protected:
    // The label and the expected text extent must use the same font, or the sizes would not agree.
    CFont* Font() { return SK_Document::GetDefaultFont(); }
};

TEST_F(LabelGraphic, SizeIsTheTextInItsFontAndEmptyWithoutOne)
{
    SK_Label label("Feed");
    label.SetFont(Font());
    const SIZE size = sk_text_extent(Font(), "Feed", -1);
    // With an empty extent the containment checks below would prove nothing, so the test stops
    // here.
    ASSERT_GT(size.cx, 0);
    EXPECT_TRUE(label.Contains({0, 0}));
    EXPECT_TRUE(label.Contains({size.cx - 1, size.cy - 1}));
    EXPECT_FALSE(label.Contains({size.cx, 0}));   // right and bottom edges are outside

    SK_Label plain("Feed");
    EXPECT_FALSE(plain.Contains({0, 0}));
    // The starting value of -7 is one that a measurement would hardly give, so it shows that the
    // outputs were not written.
    float x0 = -7, y0 = -7, cx = -7, cy = -7, tolerance = -7;
    plain.GetExtent(x0, y0, cx, cy, tolerance, &plain);
    EXPECT_EQ(x0, -7.0f);   // left as the caller put it
    EXPECT_EQ(tolerance, -7.0f);
}

TEST_F(LabelGraphic, RotatedLabelMeasuresTheTurnedBoxButDrawsUpright)
{
    SK_Label label("Pump");
    label.SetFont(Font());
    label.Translate(50, 50);
    const SIZE size = sk_text_extent(Font(), "Pump", -1);
    CImageDC upright(200, 200);
    label.Draw(&upright);

    // The rotation centre is the point where the label's origin already stands. The origin stays
    // in place, which is why the two images can be compared pixel by pixel.
    label.Rotate(90, 50, 50);
    float x0 = 0, y0 = 0, cx = 0, cy = 0, tolerance = 0;
    label.GetExtent(x0, y0, cx, cy, tolerance, &label);
    // cx is the centre, so twice its distance from the left edge is the full width. One unit is
    // allowed for rounding.
    EXPECT_NEAR((cx - x0) * 2, static_cast<float>(size.cy), 1.0f);   // width and height swap
    EXPECT_NEAR((cy - y0) * 2, static_cast<float>(size.cx), 1.0f);
    CImageDC turned(200, 200);
    label.Draw(&turned);
    EXPECT_EQ(Pixels(turned), Pixels(upright));   // only the origin is mapped
}

TEST_F(LabelGraphic, SetTextDropsCachedExtentsAndCloneCopiesFont)
{
    SK_Graphic::EnableExtentCache();
    SK_Label label("A");
    label.SetFont(Font());
    CRect before;
    // This call fills the cache with the short text's box; if SetText left it there, the second
    // box would have the same width.
    label.GetBoundsRect(before);
    label.SetText("A much longer text");
    CRect after;
    label.GetBoundsRect(after);
    EXPECT_GT(after.Width(), before.Width());

    // A null text is stored as an empty string, and the clone must return that and not null.
    label.SetText(nullptr);
    std::unique_ptr<SK_Graphic> copy(label.Clone());
    EXPECT_STREQ(static_cast<SK_Label*>(copy.get())->GetText(), "");
    EXPECT_EQ(copy->GetFont(), Font());
}
