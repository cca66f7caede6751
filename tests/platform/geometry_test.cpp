#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CRect, MeasuresAndCentre)
{
    const CRect r(10, 20, 50, 80);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 60);
    EXPECT_EQ(r.Size(), CSize(40, 60));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(50, 80));
    EXPECT_EQ(r.CenterPoint(), CPoint(30, 50));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(CRect, PointInsideByHalfOpenRule)
{
    const CRect r(0, 0, 10, 5);
    struct Case { CPoint p; bool inside; };
    const Case cases[] = {{{0, 0}, true}, {{9, 4}, true}, {{10, 0}, false}, {{0, 5}, false},
                          {{-1, 2}, false}, {{5, -1}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(CRect(5, 5, 0, 0).PtInRect(CPoint(2, 2))) << "an unnormalised rectangle holds nothing";
}

TEST(CRect, EmptyNullAndNormalize)
{
    EXPECT_TRUE(CRect(0, 0, 0, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 1, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 0, 1).IsRectNull());
    CRect r(30, 40, 10, 5);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 5, 30, 40));
}

TEST(CRect, IntersectAndUnion)
{
    CRect out;
    EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10))) << "touching is no overlap";
    EXPECT_TRUE(out.IsRectNull());

    EXPECT_TRUE(out.UnionRect(CRect(0, 0, 10, 10), CRect(5, -5, 20, 8)));
    EXPECT_EQ(out, CRect(0, -5, 20, 10));
    EXPECT_TRUE(out.UnionRect(CRect(), CRect(3, 3, 4, 4))) << "an empty rectangle does not count";
    EXPECT_EQ(out, CRect(3, 3, 4, 4));
    EXPECT_FALSE(out.UnionRect(CRect(), CRect(1, 1, 1, 5)));
    EXPECT_EQ(CRect(0, 0, 4, 4) & CRect(2, 2, 6, 6), CRect(2, 2, 4, 4));
    EXPECT_EQ(CRect(0, 0, 4, 4) | CRect(2, 2, 6, 6), CRect(0, 0, 6, 6));
}

TEST(CRect, MovesAndResizes)
{
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 7, 22, 23));
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    r.OffsetRect(-10, 5);
    EXPECT_EQ(r, CRect(0, 15, 10, 25));
    r += CPoint(1, 1);
    EXPECT_EQ(r, CRect(1, 16, 11, 26));
    EXPECT_EQ(r - CSize(1, 16), CRect(0, 0, 10, 10));
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 110, 210));
}

TEST(CPointAndCSize, Arithmetic)
{
    const CPoint a(5, 7);
    EXPECT_EQ(a + CSize(1, 2), CPoint(6, 9));
    EXPECT_EQ(a - CPoint(2, 3), CSize(3, 4));
    EXPECT_EQ(-a, CPoint(-5, -7));
    EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(static_cast<WORD>(-3), 4))), CPoint(-3, 4));
    EXPECT_EQ(CSize(3, 4) + CSize(1, 1), CSize(4, 5));
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor)
{
    struct Case { int a, b, c, expected; };
    const Case cases[] = {{10, 3, 4, 8},  {5, 1, 2, 3},   {-5, 1, 2, -3}, {7, 1, -2, -4},
                          {1000000, 1000000, 1000000, 1000000}, {1, 1, 0, -1}, {1 << 30, 8, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GdiObjects, DescriptionsHaveTheStoredSizes)
{
    EXPECT_EQ(sizeof(LOGPEN), 16u);
    EXPECT_EQ(sizeof(LOGFONT), 60u);
}

TEST(GdiObjects, PenAnswersItsDescription)
{
    CPen pen(PS_DASH, 3, RGB(10, 20, 30));
    LOGPEN lp;
    ASSERT_EQ(pen.GetLogPen(&lp), 16);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    EXPECT_EQ(pen.GetObject(0, nullptr), 16) << "a null buffer asks for the size";
    EXPECT_EQ(pen.GetObject(8, &lp), 0) << "a short buffer fails";
    EXPECT_EQ(pen.GetObjectType(), OBJ_PEN);

    CPen bad;
    EXPECT_FALSE(bad.CreatePen(42, 1, 0));
    EXPECT_EQ(bad.GetSafeHandle(), nullptr);
}

TEST(GdiObjects, DeletedObjectFailsAndCanBeRecreatedInPlace)
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    const HGDIOBJ first = pen.GetSafeHandle();
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(first)), &pen);
    EXPECT_TRUE(pen.DeleteObject());
    LOGPEN lp;
    EXPECT_EQ(pen.GetObject(sizeof lp, &lp), 0);
    EXPECT_EQ(GetObject(first, sizeof lp, &lp), 0) << "the stale handle is not found";
    EXPECT_EQ(CGdiObject::FromHandle(first), nullptr);

    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    EXPECT_NE(pen.GetSafeHandle(), first);
    ASSERT_EQ(pen.GetLogPen(&lp), 16);
    EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
}

TEST(GdiObjects, BrushAnswersItsDescription)
{
    struct Case { UINT style; COLORREF colour; ULONG_PTR hatch; };
    const Case cases[] = {{BS_SOLID, RGB(1, 2, 3), 0}, {BS_HATCHED, RGB(4, 5, 6), HS_DIAGCROSS}, {BS_NULL, 0, 0}};
    for (const Case& c : cases) {
        CBrush brush;
        const LOGBRUSH in{c.style, c.colour, c.hatch};
        ASSERT_TRUE(brush.CreateBrushIndirect(&in));
        LOGBRUSH out;
        ASSERT_EQ(brush.GetLogBrush(&out), static_cast<int>(sizeof(LOGBRUSH)));
        EXPECT_EQ(out.lbStyle, c.style);
        EXPECT_EQ(out.lbColor, c.colour);
        EXPECT_EQ(out.lbHatch, c.hatch);
    }
    CBrush hatch;
    EXPECT_FALSE(hatch.CreateHatchBrush(6, 0)) << "hatches are 0 to 5";
}

TEST(GdiObjects, FontAnswersItsDescription)
{
    LOGFONT in;
    in.lfHeight = -13;
    in.lfWidth = 5;
    in.lfEscapement = 900;
    in.lfOrientation = 900;
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    in.lfUnderline = 1;
    in.lfStrikeOut = 1;
    in.lfCharSet = DEFAULT_CHARSET;
    in.lfOutPrecision = OUT_TT_PRECIS;
    in.lfPitchAndFamily = 0x22;
    std::strcpy(in.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&in));
    LOGFONT out;
    ASSERT_EQ(font.GetLogFont(&out), 60);
    EXPECT_EQ(std::memcmp(&in, &out, sizeof(LOGFONT)), 0);
}

TEST(GdiObjects, StockObjectsSurviveDeletion)
{
    const HGDIOBJ nullPen = GetStockObject(NULL_PEN);
    LOGPEN lp;
    ASSERT_EQ(GetObject(nullPen, sizeof lp, &lp), 16);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_NULL));
    LOGBRUSH lb;
    ASSERT_GT(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), 0);
    EXPECT_EQ(lb.lbStyle, BS_HOLLOW);
    {
        CPen stock;
        ASSERT_TRUE(stock.CreateStockObject(NULL_PEN));
    }
    EXPECT_EQ(GetObject(nullPen, sizeof lp, &lp), 16);
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiObjects, RegionsCombineAndReadBack)
{
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 0, 30, 10);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    CRect box;
    EXPECT_EQ(both.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 30, 10));
    EXPECT_TRUE(both.PtInRegion(9, 9));
    EXPECT_FALSE(both.PtInRegion(10, 5));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), NULLREGION);

    a.CombineRgn(&a, &b, RGN_OR);
    const int size = a.GetRegionData(nullptr, 0);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    ASSERT_EQ(a.GetRegionData(data, size), size);
    CRgn copy;
    ASSERT_TRUE(copy.CreateFromData(nullptr, size, data));
    EXPECT_TRUE(copy.EqualRgn(&a));

    data->rdh.nCount += 1;
    CRgn overlong;
    EXPECT_FALSE(overlong.CreateFromData(nullptr, size, data)) << "more rectangles than bytes";
}
