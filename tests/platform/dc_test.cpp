/*
 * Checks the device context by drawing on small in-memory images and reading single pixels back,
 * so the expected values follow from arithmetic on coordinates and colours. The tests cover lines,
 * shapes, raster operations, brushes, selection, saved state, clipping, mapping, text, copying and
 * extreme coordinates. Most of them build a context, select tools, draw, and then compare single
 * pixels or the number of pixels of one colour. Tools declared after a context are destroyed
 * before it, which is why several tests select the old or a stock object at the end.
 */
#include "platform/dc.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Takes the whole surface row by row from the top, so two snapshots of one surface are equal
// exactly when every pixel is.
std::vector<COLORREF> Pixels(const CImageDC& dc)
{
    std::vector<COLORREF> all;
    for (int y = 0; y < dc.GetHeight(); ++y)
        for (int x = 0; x < dc.GetWidth(); ++x)
            all.push_back(dc.GetDevicePixel(x, y));
    return all;
}

// Only exact matches count: a pixel of a blended or slightly different colour is left out, so the
// totals also show that edges are hard.
int CountColour(const CImageDC& dc, COLORREF colour)
{
    int count = 0;
    for (COLORREF c : Pixels(dc))
        count += c == colour;
    return count;
}

} // namespace

TEST(CDCLines, ThinPenLeavesOutTheLastPoint)
{
    CImageDC dc(20, 20);
    dc.MoveTo(2, 5);
    dc.LineTo(10, 5);
    dc.MoveTo(4, 8);
    dc.LineTo(4, 15);
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(dc.GetDevicePixel(x, 5), kBlack) << x;
    EXPECT_EQ(dc.GetDevicePixel(10, 5), kWhite);
    EXPECT_EQ(dc.GetDevicePixel(1, 5), kWhite);
    EXPECT_EQ(dc.GetDevicePixel(4, 14), kBlack);
    EXPECT_EQ(dc.GetDevicePixel(4, 15), kWhite);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(4, 15));
    // The horizontal line covers x 2 to 9, 8 pixels, and the vertical one y 8 to 14, 7 pixels.
    // They do not touch, so any stray pixel would change the sum.
    EXPECT_EQ(CountColour(dc, kBlack), 8 + 7);
}

TEST(CDCLines, WideAndStyledPens)
{
    CImageDC dc(40, 20);
    // Five pixels centred on y = 10 reach from row 8 to row 12, the two rows tested below; row 14
    // lies clear of the line.
    CPen wide(PS_SOLID, 5, kRed);
    CPen* old = dc.SelectObject(&wide);
    dc.MoveTo(10, 10);
    dc.LineTo(30, 10);
    EXPECT_EQ(dc.GetDevicePixel(20, 8), kRed);
    EXPECT_EQ(dc.GetDevicePixel(20, 12), kRed);
    EXPECT_EQ(dc.GetDevicePixel(20, 14), kWhite);

    CPen dotted(PS_DOT, 1, kBlack);
    dc.SelectObject(&dotted);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 2);
    dc.LineTo(40, 2);
    EXPECT_EQ(dc.GetDevicePixel(0, 2), kBlack);
    EXPECT_EQ(dc.GetDevicePixel(3, 2), kWhite) << "a gap keeps the background when transparent";
    // The second dotted line starts at the same x as the first, so x = 3 falls in a gap again and
    // only the background mode decides what it shows.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kBlue);
    dc.MoveTo(0, 4);
    dc.LineTo(40, 4);
    EXPECT_EQ(dc.GetDevicePixel(0, 4), kBlack);
    EXPECT_EQ(dc.GetDevicePixel(3, 4), kBlue) << "an opaque gap takes the background colour";

    dc.SelectObject(old);
    CPen nullPen(PS_NULL, 1, kBlack);
    dc.SelectObject(&nullPen);
    dc.MoveTo(0, 18);
    dc.LineTo(40, 18);
    EXPECT_EQ(dc.GetDevicePixel(5, 18), kWhite);
    // The null pen goes out of scope before the context does, so the original pen is put back
    // first.
    dc.SelectObject(old);
}

TEST(CDCShapes, RectangleCoversLeftToRightMinusOne)
{
    CImageDC dc(20, 20);
    CBrush red(kRed);
    dc.SelectObject(&red);
    // The outline runs over x 2 to 7 and y 3 to 8, which leaves x 3 to 6 and y 4 to 7 for the
    // brush: 4 x 4 pixels.
    dc.Rectangle(2, 3, 8, 9);
    EXPECT_EQ(dc.GetDevicePixel(2, 3), kBlack) << "outline at the left and top";
    EXPECT_EQ(dc.GetDevicePixel(7, 8), kBlack) << "outline at right-1 and bottom-1";
    EXPECT_EQ(dc.GetDevicePixel(8, 5), kWhite);
    EXPECT_EQ(dc.GetDevicePixel(5, 9), kWhite);
    EXPECT_EQ(dc.GetDevicePixel(3, 4), kRed);
    EXPECT_EQ(dc.GetDevicePixel(6, 7), kRed);

    // Without a pen no outline takes the border pixels, so the brush reaches the edge of the box:
    // x 10 to 13 and y 10 to 11, 8 pixels on top of the earlier 16.
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(10, 10, 14, 12);
    EXPECT_EQ(CountColour(dc, kRed), 4 * 4 + 4 * 2) << "brush alone fills exactly the half-open box";
    EXPECT_EQ(dc.GetDevicePixel(13, 11), kRed);
    EXPECT_EQ(dc.GetDevicePixel(14, 11), kWhite);

    CImageDC fill(10, 10);
    // The right and bottom edges are excluded here too: 3 columns by 2 rows make 6 pixels.
    const CRect box(1, 1, 4, 3);
    fill.FillRect(&box, &red);
    EXPECT_EQ(CountColour(fill, kRed), 6);
    fill.FillSolidRect(5, 5, 2, 2, kBlue);
    EXPECT_EQ(CountColour(fill, kBlue), 4);
    EXPECT_EQ(fill.GetBkColor(), kBlue) << "the solid fill goes through the background colour";
}

TEST(CDCShapes, EllipseFillsInsideItsBox)
{
    CImageDC dc(30, 20);
    CBrush red(kRed);
    dc.SelectObject(&red);
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(0, 0, 20, 10);
    EXPECT_EQ(dc.GetDevicePixel(10, 5), kRed);
    EXPECT_EQ(dc.GetDevicePixel(0, 5), kRed);
    EXPECT_EQ(dc.GetDevicePixel(19, 5), kRed);
    EXPECT_EQ(dc.GetDevicePixel(20, 5), kWhite);
    EXPECT_EQ(dc.GetDevicePixel(0, 0), kWhite);
    EXPECT_EQ(dc.GetDevicePixel(19, 9), kWhite);
    const int area = CountColour(dc, kRed);
    // The 20 x 10 box has half-axes 10 and 5, an area of about 157. The tolerance of 12 pixels
    // allows for the stepped edge, whose exact course is not fixed here.
    EXPECT_NEAR(area, M_PI * 10 * 5, 12);

    dc.SelectStockObject(BLACK_PEN);
    dc.Ellipse(0, 10, 20, 20);
    EXPECT_EQ(dc.GetDevicePixel(0, 15), kBlack) << "outline on the box's left edge";
    EXPECT_EQ(dc.GetDevicePixel(19, 15), kBlack) << "outline on right-1";
    EXPECT_EQ(dc.GetDevicePixel(10, 15), kRed);
}

TEST(CDCShapes, PolygonFillModes)
{
    // A five-pointed star drawn in one stroke: its centre is crossed twice.
    std::vector<POINT> star;
    for (int i = 0; i < 5; ++i) {
        // Each step turns by 144 degrees, two fifths of a circle, so the stroke skips a corner
        // every time and crosses itself. It starts at -90 degrees, the topmost point because y
        // grows downwards.
        const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back(POINT{static_cast<LONG>(std::lround(20 + 18 * std::cos(angle))),
                             static_cast<LONG>(std::lround(20 + 18 * std::sin(angle)))});
    }
    // The outline winds twice around the centre. ALTERNATE fills where the crossing count is odd
    // and leaves the centre out; WINDING fills where the winding number is not zero and covers it.
    // The tips are wound once and are filled by both.
    struct Case { int mode; COLORREF centre; };
    for (const Case c : {Case{ALTERNATE, kWhite}, Case{WINDING, kRed}}) {
        CImageDC dc(40, 40);
        CBrush red(kRed);
        dc.SelectObject(&red);
        dc.SelectStockObject(NULL_PEN);
        // Read before it is set, so the default mode of a new context is checked as well.
        EXPECT_EQ(dc.GetPolyFillMode(), ALTERNATE);
        dc.SetPolyFillMode(c.mode);
        dc.Polygon(star.data(), 5);
        EXPECT_EQ(dc.GetDevicePixel(20, 21), c.centre) << c.mode;
        EXPECT_EQ(dc.GetDevicePixel(20, 6), kRed) << "a point of the star is filled either way";
    }
}

TEST(CDCRasterOps, DrawingTwiceRestoresThePixels)
{
    // These three operations undo themselves: combining with the same pen a second time cancels
    // the first, and R2_NOT inverts the pixel whatever the pen colour is.
    for (const int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        CImageDC dc(40, 40);
        const CRect left(0, 0, 20, 40);
        // Half of the surface is coloured and half stays white, so the restoring is checked over
        // two different backgrounds.
        dc.FillSolidRect(&left, RGB(30, 140, 200));
        const std::vector<COLORREF> before = Pixels(dc);

        CPen pen(PS_SOLID, 1, RGB(200, 50, 7));
        CPen wide(PS_SOLID, 4, RGB(9, 90, 250));
        CBrush brush(RGB(70, 0, 180));
        dc.SelectObject(&brush);
        dc.SetROP2(rop);
        const POINT triangle[] = {{5, 35}, {35, 30}, {20, 5}};
        // Both passes must touch the same pixels with the same tools, so the thin pen is selected
        // afresh at the start; the previous pass ended with the wide one. The shapes overlap on
        // purpose, as the operations must cancel there too. PATINVERT combines the brush with the
        // surface by XOR on its own, apart from the ROP2 mode.
        const auto drawAll = [&] {
            dc.SelectObject(&pen);
            dc.Rectangle(3, 3, 30, 25);
            dc.Ellipse(10, 10, 38, 38);
            dc.MoveTo(0, 39);
            dc.LineTo(39, 0);
            dc.SelectObject(&wide);
            dc.Polygon(triangle, 3);
            dc.PatBlt(0, 0, 10, 10, PATINVERT);
        };
        drawAll();
        // Guards against an empty success: if nothing were drawn, the comparison after the second
        // pass would hold as well.
        EXPECT_NE(Pixels(dc), before) << rop;
        drawAll();
        EXPECT_EQ(Pixels(dc), before) << rop;
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    }
}

TEST(CDCRasterOps, BinaryOperationsOnColours)
{
    // The operations work bit by bit on each channel. For red, pen 0xF0 and background 0x3C give
    // 0xCC under XOR, 0x33 under its inverse, 0x30 under AND and 0xFC under OR. R2_NOT turns 0x3C
    // into 0xC3 without looking at the pen.
    struct Case { int rop; COLORREF expected; };
    const COLORREF pen = RGB(0xF0, 0x0F, 0xAA);
    const COLORREF background = RGB(0x3C, 0x3C, 0xFF);
    const Case cases[] = {{R2_COPYPEN, pen},
                          {R2_XORPEN, RGB(0xCC, 0x33, 0x55)},
                          {R2_NOTXORPEN, RGB(0x33, 0xCC, 0xAA)},
                          {R2_MASKPEN, RGB(0x30, 0x0C, 0xAA)},
                          {R2_MERGEPEN, RGB(0xFC, 0x3F, 0xFF)},
                          {R2_NOT, RGB(0xC3, 0xC3, 0x00)},
                          {R2_BLACK, kBlack},
                          {R2_WHITE, kWhite},
                          {R2_NOP, background}};
    for (const Case& c : cases) {
        CImageDC dc(4, 4, background);
        // A width of 0 still draws a line one pixel thick, so row 1 is covered and (2, 1) shows
        // the plain result of the operation.
        CPen thin(PS_SOLID, 0, pen);
        dc.SelectObject(&thin);
        dc.SetROP2(c.rop);
        dc.MoveTo(0, 1);
        dc.LineTo(4, 1);
        EXPECT_EQ(dc.GetDevicePixel(2, 1), c.expected) << c.rop;
        dc.SelectStockObject(BLACK_PEN);
    }
}

TEST(CDCBrushes, HatchAndPattern)
{
    CImageDC dc(16, 16);
    // The hatch repeats every 8 pixels, so a horizontal one has its lines on rows 0 and 8, and row
    // 1 lies between them.
    CBrush hatch(HS_HORIZONTAL, kRed);
    const CRect all(0, 0, 16, 16);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(&all, &hatch);
    EXPECT_EQ(dc.GetDevicePixel(3, 0), kRed);
    EXPECT_EQ(dc.GetDevicePixel(3, 8), kRed);
    EXPECT_EQ(dc.GetDevicePixel(3, 1), kWhite) << "transparent hatch keeps the background";
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kBlue);
    dc.FillRect(&all, &hatch);
    EXPECT_EQ(dc.GetDevicePixel(3, 1), kBlue);

    const unsigned char checker[] = {0xAA, 0, 0x55, 0};   // 2 x 2 rows padded to 2 bytes
    CBitmap bits;
    ASSERT_TRUE(bits.CreateBitmap(2, 2, 1, 1, checker));
    CBrush pattern;
    ASSERT_TRUE(pattern.CreatePatternBrush(&bits));
    // A monochrome pattern carries no colours of its own. It takes both from the context when it
    // is drawn, so they are set before the fill.
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    dc.FillRect(&all, &pattern);
    EXPECT_EQ(dc.GetDevicePixel(0, 0), kWhite) << "a set bit takes the background colour";
    EXPECT_EQ(dc.GetDevicePixel(1, 0), kBlack);
    EXPECT_EQ(dc.GetDevicePixel(2, 0), kWhite) << "the tile repeats";
}

TEST(CDCSelection, SelectAnswersThePreviousObject)
{
    CImageDC dc(4, 4);
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    LOGPEN lp;
    // GetLogPen answers the size of the structure in bytes: 4 for the style, 8 for the POINT that
    // holds the width and 4 for the colour.
    ASSERT_EQ(original->GetLogPen(&lp), 16);
    EXPECT_EQ(lp.lopnColor, kBlack) << "a new context starts with the black pen";
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.GetCurrentPen(), &blue);
    // Selecting the original again answers the blue pen and also leaves neither local pen selected
    // when the two are destroyed.
    EXPECT_EQ(dc.SelectObject(original), &blue);

    CBrush brush(kRed);
    CBrush* oldBrush = dc.SelectObject(&brush);
    ASSERT_NE(oldBrush, nullptr);
    LOGBRUSH lb;
    oldBrush->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, kWhite);
    dc.SelectObject(oldBrush);
}

TEST(CDCSelection, DeletingASelectedPenKeepsTheContextWorking)
{
    CImageDC dc(10, 4);
    auto pen = std::make_unique<CPen>(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(pen.get());
    // The wrapper goes away while its pen is still selected. The context has to go on drawing red,
    // and can no longer answer a pointer to the wrapper when another pen is selected.
    pen.reset();
    dc.MoveTo(0, 1);
    dc.LineTo(5, 1);
    EXPECT_EQ(dc.GetDevicePixel(2, 1), kRed);
    EXPECT_EQ(dc.SelectObject(old), nullptr) << "the deleted pen has no wrapper any more";
}

TEST(CDCState, SaveAndRestoreBringBackObjectsAndAttributes)
{
    CImageDC dc(10, 10);
    CPen red(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    CPen* firstPen = dc.GetCurrentPen();
    CBrush* firstBrush = dc.GetCurrentBrush();
    // SaveDC answers the depth of the saved state, counted from 1. RestoreDC takes that number as
    // an absolute level, while a negative number counts back from the latest save.
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    dc.SetROP2(R2_XORPEN);
    dc.SetMapMode(MM_LOENGLISH);
    dc.SetTextColor(kRed);
    // In MM_LOENGLISH y grows upwards, so a bottom of -2 lies below a top of 0 and the clip does
    // not come out empty.
    dc.IntersectClipRect(0, 0, 2, -2);
    // A second state is saved on top. Going back to level 1 must drop it too, which is why the
    // last RestoreDC(-1) finds nothing.
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(TRANSPARENT);

    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetCurrentPen(), firstPen);
    EXPECT_EQ(dc.GetCurrentBrush(), firstBrush);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    // GetClipBox answers in logical units, so the full 10 x 10 box shows that both the clip and
    // the mapping mode came back.
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 10, 10));
    EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing saved any more";
}

TEST(CDCState, ClippingLimitsDrawing)
{
    CImageDC dc(20, 20);
    EXPECT_EQ(dc.IntersectClipRect(5, 5, 10, 10), SIMPLEREGION);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    const CRect all(0, 0, 20, 20);
    dc.FillSolidRect(&all, kRed);
    EXPECT_EQ(CountColour(dc, kRed), 25);
    // GetPixel respects the clip region and refuses a point outside it, whereas the counting above
    // reads the surface itself through GetDevicePixel.
    EXPECT_EQ(dc.GetPixel(4, 4), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);

    // A null region removes the clip, so the next one is not cut down to the earlier 5 x 5 box.
    dc.SelectClipRgn(nullptr);
    CRgn two;
    two.CreateRectRgn(0, 0, 2, 2);
    CRgn other;
    other.CreateRectRgn(18, 18, 20, 20);
    two.CombineRgn(&two, &other, RGN_OR);
    // Two separate squares cannot be described by one rectangle, hence COMPLEXREGION. Each lets 2
    // x 2 pixels through, 8 in all.
    EXPECT_EQ(dc.SelectClipRgn(&two), COMPLEXREGION);
    dc.FillSolidRect(&all, kBlue);
    EXPECT_EQ(CountColour(dc, kBlue), 8);
}

TEST(CDCMapping, AnisotropicConvertsBothWays)
{
    CImageDC dc(100, 100);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(100, 50);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportOrg(10, 20);
    dc.SetViewportExt(500, 250);
    // A point is moved by the window origin, scaled by viewport over window extent and moved by
    // the viewport origin: (300 - 100) * 500 / 1000 + 10 = 110 and (450 - 50) * 250 / 1000 + 20 =
    // 120.
    CPoint p(300, 450);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(110, 120));
    dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(300, 450));
    CPoint half(101, 50);
    dc.LPtoDP(&half);
    EXPECT_EQ(half, CPoint(11, 20)) << "0.5 rounds away from zero";

    dc.SelectStockObject(BLACK_BRUSH);
    dc.SelectStockObject(NULL_PEN);
    // The corners land on (10, 20) and (20, 30), and with no pen the brush fills exactly the
    // pixels between them.
    dc.Rectangle(100, 50, 120, 90);
    EXPECT_EQ(CountColour(dc, kBlack), 10 * 10) << "20 x 40 logical units at 1/2 x 1/4";
}

TEST(CDCMapping, HalvesRoundAwayFromZeroOnBothSidesOfTheOrigin)
{
    CImageDC dc(100, 100);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(100, 100);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportOrg(10, 20);
    dc.SetViewportExt(500, -300);   // x at 1/2, y at -3/10 (y up)
    struct Case
    {
        POINT logical;
        POINT device;
    };
    // The scaled offset is rounded before the viewport origin is added. For x = 97 the offset is
    // -1.5, which gives -2 and then 8; rounding the sum 8.5 would give 9.
    const Case cases[] = {
        {{101, 100}, {11, 20}},     // +0.5 -> +1
        {{99, 100}, {9, 20}},       // -0.5 -> -1
        {{97, 100}, {8, 20}},       // -1.5 -> -2
        {{100, 105}, {10, 18}},     // -1.5 -> -2
        {{100, 95}, {10, 22}},      // +1.5 -> +2
        {{100, 101}, {10, 20}},     // -0.3 -> 0
        {{100, 102}, {10, 19}},     // -0.6 -> -1
    };
    for (const Case& c : cases) {
        CPoint p(c.logical.x, c.logical.y);
        dc.LPtoDP(&p);
        EXPECT_EQ(p, CPoint(c.device.x, c.device.y)) << c.logical.x << "," << c.logical.y;
    }
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    // Device x 0 and 100 map back to 80 and 280. Device y 0 and 100 map to about 166.7 and -166.7;
    // as y is flipped, the two are swapped so that the top stays the smaller number.
    EXPECT_EQ(clip, CRect(80, -167, 280, 167)) << "the whole surface, in logical units";
}

TEST(CDCMapping, FixedAndIsotropicModes)
{
    CImageDC dc(10, 10);
    EXPECT_EQ(dc.SetMapMode(MM_LOENGLISH), MM_TEXT);
    CPoint inch(100, -100);
    dc.LPtoDP(&inch);
    EXPECT_EQ(inch, CPoint(96, 96)) << "hundredths of an inch, y up, at 96 dots per inch";
    EXPECT_EQ(dc.SetWindowExt(5, 5), CSize(100, 100)) << "fixed modes keep their extents";
    EXPECT_EQ(dc.GetWindowExt(), CSize(100, 100));

    dc.SetMapMode(MM_ISOTROPIC);
    // The window extent comes first because the viewport is fitted to it. A viewport of 200 x 50
    // would scale by 2 across and 1/2 down; the smaller scale wins for both, which leaves 50 x 50.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 50);
    EXPECT_EQ(dc.GetViewportExt(), CSize(50, 50)) << "units stay square";
    // INT_MIN has no positive counterpart in an int, so it is held as -INT_MAX, whose sign can be
    // changed without overflow.
    dc.SetWindowExt(INT_MIN, 100);
    EXPECT_EQ(dc.GetWindowExt(), CSize(-INT_MAX, 100)) << "an extent keeps a magnitude";
    // MM_TEXT maps one to one, so the extents set for the isotropic mode must no longer have any
    // effect.
    dc.SetMapMode(MM_TEXT);
    CPoint same(7, 8);
    dc.LPtoDP(&same);
    EXPECT_EQ(same, CPoint(7, 8));
}

TEST(CDCDevice, ResolutionIsAPlatformSetting)
{
    CImageDC standard(30, 20);
    EXPECT_EQ(standard.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(standard.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(standard.GetDeviceCaps(HORZRES), 30);
    EXPECT_EQ(standard.GetDeviceCaps(VERTRES), 20);
    platform::SetScreenDpi(120);
    CImageDC large(4, 4);
    CDC display;
    ASSERT_TRUE(display.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    // The setting is global, so it goes back to 96 for the tests that follow. The checks below
    // still expect 120, because a context keeps the resolution it was created with.
    platform::SetScreenDpi(96);
    EXPECT_EQ(large.GetDeviceCaps(LOGPIXELSY), 120);
    EXPECT_EQ(display.GetDeviceCaps(LOGPIXELSX), 120);
    EXPECT_EQ(display.GetDeviceCaps(HORZRES), platform::GetScreenSize().cx);
    EXPECT_EQ(CDC::FromHandle(display.GetSafeHdc()), &display);
}

TEST(CDCText, ExtentIsPositiveStableAndMatchesWhatIsDrawn)
{
    CImageDC dc(200, 60);
    LOGFONT lf;
    // A negative height asks for the size of the characters without the internal leading, so the
    // full line height is expected to be larger than 13.
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);

    const CSize extent = dc.GetTextExtent(CString("Flow 12"));
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 13);
    EXPECT_EQ(dc.GetTextExtent(CString("Flow 12")), extent);
    EXPECT_GT(dc.GetTextExtent(CString("Flow 123")).cx, extent.cx);
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    display.SelectObject(&font);
    EXPECT_EQ(display.GetTextExtent(CString("Flow 12")), extent) << "same font, same measure";

    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, extent.cy);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kRed);
    dc.TextOut(10, 20, CString("Flow 12"));
    int inside = 0;
    int outside = 0;
    // The drawn text must stay within the measured extent, placed at the point given to TextOut.
    // Only pure red pixels are counted on either side.
    const CRect cell(CPoint(10, 20), extent);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (dc.GetDevicePixel(x, y) == kRed)
                (cell.PtInRect(CPoint(x, y)) ? inside : outside) += 1;
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(CDCText, DrawTextPlacesAndMeasures)
{
    CImageDC dc(120, 60);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing: it sets the rectangle to the size of the text and answers the
    // height. The line break makes two lines, and the wider one gives the width.
    const int height = dc.DrawText(CString("one\ntwo lines"), &calc, DT_CALCRECT);
    const CSize line = dc.GetTextExtent(CString("two lines"));
    EXPECT_EQ(height, 2 * line.cy);
    EXPECT_EQ(calc, CRect(0, 0, line.cx, 2 * line.cy));

    CRect box(0, 0, 120, 60);
    dc.SetTextColor(kBlue);
    dc.SetBkMode(TRANSPARENT);
    // The "&" marks the next letter for underlining and takes no room itself, so the place is
    // worked out below from the extent of "Go" alone.
    dc.DrawText(CString("&Go"), &box, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    const CSize go = dc.GetTextExtent(CString("Go"));
    bool inCorner = false;
    for (int y = 60 - go.cy; y < 60; ++y)
        for (int x = 120 - go.cx; x < 120; ++x)
            inCorner = inCorner || dc.GetDevicePixel(x, y) == kBlue;
    EXPECT_TRUE(inCorner);
    EXPECT_EQ(CountColour(dc, kBlue) > 0, true);
    // Column 100 is sampled above the text line only, to show that bottom alignment leaves nothing
    // higher up.
    for (int y = 0; y < 60 - go.cy; ++y)
        EXPECT_NE(dc.GetDevicePixel(100, y), kBlue);
}

TEST(CDCTransfer, BitBltCopiesAndMonochromeMapsColours)
{
    CImageDC source(10, 10, kRed);
    CImageDC target(10, 10);
    target.BitBlt(2, 2, 3, 3, &source, 0, 0, SRCCOPY);
    EXPECT_EQ(CountColour(target, kRed), 9);
    EXPECT_EQ(target.GetDevicePixel(4, 4), kRed);
    EXPECT_EQ(target.GetDevicePixel(5, 5), kWhite);

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&target));
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(10, 10, 1, 1, nullptr));
    memory.SelectObject(&mask);
    // Copying colour to monochrome compares each source pixel with the source's background colour.
    // The source is red all over, so the whole mask turns white.
    source.SetBkColor(kRed);
    memory.BitBlt(0, 0, 10, 10, &source, 0, 0, SRCCOPY);
    EXPECT_EQ(memory.GetPixel(3, 3), kWhite) << "the source background colour becomes white";
    // On the way back the target's colours decide: white pixels of the mask take its background
    // colour and black ones its text colour.
    target.SetTextColor(kBlack);
    target.SetBkColor(kBlue);
    target.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY);
    EXPECT_EQ(target.GetDevicePixel(0, 0), kBlue) << "white becomes the background colour";
}

// A transparent copy stretches as StretchBlt does, leaves the destination wherever the source
// has the key colour, and keeps to the clip region.
TEST(CDCTransfer, TransparentBltLeavesTheKeyColourOutAndKeepsToTheClip)
{
    CImageDC source(4, 4, kBlue);
    source.SetPixel(1, 1, kRed);   // the key, stretched to the 2 x 2 block at (2, 2) and beyond
    CImageDC target(12, 12, kWhite);
    // The stretched image is 8 rows high and the clip ends after 7, so row 7 lies inside the
    // destination but must stay white.
    target.IntersectClipRect(0, 0, 12, 7);
    ASSERT_TRUE(target.TransparentBlt(0, 0, 8, 8, &source, 0, 0, 4, 4, kRed));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool key = x >= 2 && x < 4 && y >= 2 && y < 4;
            const bool drawn = x < 8 && y < 7 && !key;
            EXPECT_EQ(target.GetDevicePixel(x, y), drawn ? kBlue : kWhite) << x << "," << y;
        }
}

TEST(CDCImage, SavesAsPng)
{
    CImageDC dc(8, 8, kBlue);
    const UniqueTempFolder folder("velmar-dc");
    const std::string path = folder.Path("saved.png");
    EXPECT_TRUE(dc.SaveAsPng(path.c_str()));
    // A folder that does not exist must lead to an answer of false, so a caller can tell that
    // nothing was saved.
    EXPECT_FALSE(dc.SaveAsPng("/nonexistent-folder/x.png"));
}

// A damaged figure with coordinates far outside the surface, up to the integer limits, draws
// its visible part at once in every drawing mode and pen: nothing walks the invisible pixels.
TEST(CDCHugeCoordinates, FiguresNearTheIntegerLimitsDrawTheirVisiblePartAtOnce)
{
    constexpr int kNear = 100000000;
    // Twice this value is 2,140,000,000, just under INT_MAX, so the width of a box from -kFar to
    // kFar still fits an int. With INT_MAX as the distance the width no longer fits, and both
    // cases are drawn below.
    constexpr int kFar = 1070000000;
    for (const int rop : {R2_COPYPEN, R2_XORPEN}) {
        for (const int style : {PS_SOLID, PS_DASH}) {
            for (const int width : {1, 3}) {
                SCOPED_TRACE(::testing::Message() << "rop " << rop << " style " << style << " width " << width);
                CImageDC dc(40, 30);
                CPen pen(style, width, kRed);
                CBrush brush(kBlue);
                dc.SelectObject(&pen);
                dc.SelectObject(&brush);
                dc.SetROP2(rop);
                // No pixel is compared in this loop. It passes by coming to an end, so a figure
                // drawn by stepping through its whole length would show as a test that hardly
                // finishes.
                for (const int far : {kNear, kFar, INT_MAX}) {
                    dc.Rectangle(-far, -far, far, far);
                    dc.Ellipse(-far, -far, far, far);
                    dc.RoundRect(-far, -far, far, far, far, far);
                    const POINT triangle[] = {{-far, -far}, {far, 0}, {0, far}};
                    dc.Polygon(triangle, 3);
                    dc.MoveTo(INT_MIN, 15);
                    dc.LineTo(far, 15);
                    const POINT corners[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
                    dc.Polyline(corners, 3);
                    // PATCOPY uses only the brush, so no source context is needed.
                    dc.BitBlt(-far, -far, INT_MAX, INT_MAX, nullptr, 0, 0, PATCOPY);
                }
            }
        }
    }
    // A filled rectangle beyond every edge covers the whole surface; a line across it covers its row.
    CImageDC dc(40, 30);
    CBrush brush(kBlue);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(-kFar, -kFar, kFar, kFar);
    EXPECT_EQ(CountColour(dc, kBlue), 40 * 30);
    CPen pen(PS_SOLID, 1, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(INT_MIN, 7);
    dc.LineTo(INT_MAX, 7);
    // Both ends have equal coordinates, so the line passes through every (i, i). Rounding or
    // overflow while the line is cut to the surface would shift it off these pixels.
    dc.MoveTo(INT_MIN, INT_MIN);
    dc.LineTo(INT_MAX, INT_MAX);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(dc.GetDevicePixel(x, 7), kRed) << x;
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(dc.GetDevicePixel(i, i), kRed) << i;
    // The row has 40 pixels and the diagonal 30, and they share (7, 7), which is counted once.
    EXPECT_EQ(CountColour(dc, kRed), 40 + 30 - 1);
}

// A styled line that starts far off the surface shows the same dashes as when its whole length
// is walked on a surface that holds it.
TEST(CDCHugeCoordinates, AClippedLineKeepsItsPixelsAndDashes)
{
    // The line starts at the far end, so nearly all of its dash pattern is used up before it
    // reaches the small surface. Cutting the line must carry the pattern's position along, not
    // start it anew at the edge.
    const POINT from{2900, 640};
    const POINT to{-35, 3};
    const auto draw = [&](CImageDC& dc, int rop) {
        CPen pen(PS_DASHDOT, 1, kRed);
        dc.SelectObject(&pen);
        dc.SetROP2(rop);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        // The pen lives only as long as this call, so it is taken out of the context before it is
        // destroyed.
        dc.SelectStockObject(BLACK_PEN);
    };
    for (const int rop : {R2_COPYPEN, R2_XORPEN}) {
        CImageDC whole(3000, 700);
        CImageDC part(60, 40);
        draw(whole, rop);
        draw(part, rop);
        int drawn = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                EXPECT_EQ(part.GetDevicePixel(x, y), whole.GetDevicePixel(x, y)) << x << "," << y << " rop " << rop;
                drawn += part.GetDevicePixel(x, y) != kWhite;
            }
        }
        // Two blank surfaces would also be equal. The line crosses all 60 columns, between about
        // rows 10 and 24, so more than 20 changed pixels leave ample room for the gaps.
        EXPECT_GT(drawn, 20) << "the line crosses the small surface";
    }
}
