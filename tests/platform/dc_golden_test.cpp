// Rendered-image checks of every drawing path of the device context: copy drawing of straight
// and curved shapes, the other raster operations, each hatch and the pattern brushes, and a
// monochrome surface. Each scene is compared with a golden image in tests/data/drawing/.
// Straight shapes must match pixel for pixel; on curves and diagonals, drawn without
// antialiasing, an edge pixel may fall on its neighbour (the rasterisers of lines and curves
// may round a half-covered pixel either way), nothing more.
//
// To write the golden images anew, run the test with VELMAR_WRITE_DRAWING_GOLDENS set to a
// folder, look at the images, and copy them into tests/data/drawing/.
#include "platform/dc.h"

#include "golden_image.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kInk = RGB(90, 20, 40);   // not black, which XOR would leave unseen
constexpr COLORREF kGoldenRed = RGB(220, 30, 30);
constexpr COLORREF kGreen = RGB(40, 160, 60);
constexpr COLORREF kGoldenBlue = RGB(30, 60, 210);
constexpr COLORREF kYellow = RGB(250, 220, 60);
constexpr COLORREF kGrey = RGB(128, 128, 128);

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Vertical bands of colour under every scene, so that raster operations and transparent
// backgrounds show what they do to the pixels below.
void DrawBackdrop(CDC& dc)
{
    const COLORREF bands[] = {RGB(255, 255, 255), RGB(200, 230, 255), RGB(255, 240, 200), RGB(60, 60, 60)};
    for (int i = 0; i < 4; ++i)
        dc.FillSolidRect(i * kWidth / 4, 0, kWidth / 4, kHeight, bands[i]);
    dc.SetBkColor(RGB(255, 255, 255));
}

// Straight shapes only: rectangles, horizontal and vertical lines, fills.
void DrawStraightShapes(CDC& dc)
{
    CPen thin(PS_SOLID, 1, kInk);
    CPen wide(PS_SOLID, 3, kGoldenBlue);
    CPen frame(PS_INSIDEFRAME, 5, kGreen);
    CPen dashed(PS_DASH, 1, kGoldenRed);
    CPen dotted(PS_DOT, 1, kGoldenBlue);
    CBrush solid(kYellow);
    CBrush other(kGreen);
    CPen* oldPen = dc.SelectObject(&thin);
    CBrush* oldBrush = dc.SelectObject(&solid);

    dc.Rectangle(4, 4, 40, 30);
    dc.Rectangle(44, 4, 46, 30);   // two pixels wide: outline only
    dc.Rectangle(50, 4, 51, 30);   // one pixel wide
    dc.Rectangle(60, 20, 56, 4);   // corners given in reverse
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(64, 4, 90, 30);
    dc.SelectObject(&thin);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(94, 4, 130, 30);
    dc.SelectObject(&other);
    dc.SelectObject(&wide);
    dc.Rectangle(134, 4, 156, 30);
    dc.SelectObject(&frame);
    dc.Rectangle(4, 36, 40, 62);
    dc.SelectObject(&dashed);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kGrey);
    dc.Rectangle(44, 36, 90, 62);
    dc.SelectObject(&dotted);
    dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(94, 36, 156, 62);

    dc.SelectObject(&thin);
    for (int i = 0; i < 4; ++i) {
        dc.MoveTo(4, 68 + 2 * i);
        dc.LineTo(150 - 10 * i, 68 + 2 * i);   // horizontal
        dc.MoveTo(4 + 3 * i, 118);
        dc.LineTo(4 + 3 * i, 78);              // vertical, upwards
    }
    dc.SelectObject(&dashed);
    dc.SetBkMode(OPAQUE);
    dc.MoveTo(20, 80);
    dc.LineTo(150, 80);
    dc.SelectObject(&wide);
    dc.MoveTo(20, 86);
    dc.LineTo(20, 86);   // a line of no length draws nothing

    const CRect filled(20, 90, 60, 100);
    dc.FillRect(&filled, &other);
    dc.FillSolidRect(64, 90, 20, 10, kGoldenRed);
    const CRect framed(88, 90, 110, 100);
    dc.FrameRect(&framed, &solid);
    dc.Draw3dRect(114, 90, 30, 10, kGoldenBlue, kGoldenRed);
    dc.SelectObject(&solid);
    dc.PatBlt(20, 104, 40, 10, PATCOPY);
    dc.BitBlt(64, 104, 30, 12, &dc, 4, 4, SRCCOPY);

    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Curves and diagonals: ellipses, rounded rectangles, polygons, diagonal and wide lines.
void DrawCurvedShapes(CDC& dc)
{
    CPen thin(PS_SOLID, 1, kInk);
    CPen wide(PS_SOLID, 4, kGoldenBlue);
    CPen frame(PS_INSIDEFRAME, 3, kGoldenRed);
    CPen dotted(PS_DOT, 1, kGoldenRed);
    CBrush solid(kYellow);
    CPen* oldPen = dc.SelectObject(&thin);
    CBrush* oldBrush = dc.SelectObject(&solid);

    dc.Ellipse(4, 4, 44, 34);
    dc.SelectObject(&wide);
    dc.Ellipse(48, 4, 84, 34);
    dc.SelectObject(&frame);
    dc.RoundRect(88, 4, 124, 34, 12, 10);
    dc.SelectObject(&thin);
    dc.RoundRect(128, 4, 156, 34, 8, 8);
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(4, 38, 30, 60);

    const POINT star[5] = {{50, 38}, {60, 70}, {34, 50}, {66, 50}, {40, 70}};
    dc.SelectObject(&thin);
    dc.SetPolyFillMode(ALTERNATE);
    dc.Polygon(star, 5);
    const POINT star2[5] = {{84, 38}, {94, 70}, {68, 50}, {100, 50}, {74, 70}};
    dc.SetPolyFillMode(WINDING);
    dc.SelectObject(&wide);
    dc.Polygon(star2, 5);

    dc.SelectObject(&thin);
    dc.MoveTo(104, 40);
    dc.LineTo(156, 70);
    dc.LineTo(104, 70);
    dc.LineTo(130, 40);
    dc.SelectObject(&dotted);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(4, 118);
    dc.LineTo(60, 76);
    dc.SelectObject(&wide);
    const POINT zigzag[4] = {{64, 80}, {80, 110}, {96, 80}, {112, 110}};
    dc.Polyline(zigzag, 4);
    dc.SelectObject(&thin);
    const POINT curve[4] = {{116, 116}, {120, 70}, {150, 120}, {156, 76}};
    dc.PolyBezier(curve, 4);

    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Drawing limited by a clip region with a hole and through a scaled mapping.
void DrawClippedAndScaled(CDC& dc)
{
    CRgn clip;
    clip.CreateRectRgn(10, 10, 150, 110);
    dc.SelectClipRgn(&clip);
    dc.ExcludeClipRect(60, 40, 100, 80);
    DrawStraightShapes(dc);
    dc.SelectClipRgn(nullptr);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(3, 3);
    CBrush hatch(HS_DIAGCROSS, kGoldenBlue);
    CBrush* oldBrush = dc.SelectObject(&hatch);
    dc.Rectangle(6, 6, 40, 30);
    dc.SelectObject(oldBrush);
}

void DrawWithRop(CDC& dc, int rop, bool curved)
{
    dc.SetROP2(rop);
    if (curved)
        DrawCurvedShapes(dc);
    else
        DrawStraightShapes(dc);
    dc.SetROP2(R2_COPYPEN);
}

// Shapes filled with one hatch (or a pattern), on an opaque background colour at the top and on
// a transparent one at the bottom, and once drawn through XOR; straight shapes or curved ones.
void DrawWithBrush(CDC& dc, CBrush& brush, bool curved)
{
    CBrush* oldBrush = dc.SelectObject(&brush);
    for (int row = 0; row < 2; ++row) {
        dc.SetBkMode(row == 0 ? OPAQUE : TRANSPARENT);
        dc.SetBkColor(kYellow);
        dc.SetTextColor(kGoldenRed);   // draws the black pixels of a monochrome pattern
        const int y = 4 + row * 56;
        if (curved) {
            dc.Ellipse(3, y, 43, y + 40);
            const POINT triangle[3] = {{47, y + 40}, {67, y}, {87, y + 40}};
            dc.Polygon(triangle, 3);
            dc.RoundRect(91, y, 131, y + 40, 16, 16);
        } else {
            dc.Rectangle(3, y, 41, y + 40);
            dc.Rectangle(45, y + 1, 86, y + 39);
            const CRect filled(90, y, 130, y + 20);
            dc.FillRect(&filled, &brush);
        }
    }
    dc.SetROP2(R2_XORPEN);
    if (curved)
        dc.Ellipse(133, 28, 157, 100);
    else
        dc.Rectangle(133, 28, 157, 100);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectObject(oldBrush);
}

// A monochrome bitmap drawn into, then copied onto the colour surface.
void DrawOnMonochrome(CDC& dc)
{
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bits;
    bits.CreateBitmap(80, 60, 1, 1, nullptr);
    CBitmap* old = memory.SelectObject(&bits);
    memory.PatBlt(0, 0, 80, 60, WHITENESS);
    CBrush grey(RGB(100, 100, 100));
    memory.SelectObject(&grey);
    memory.Rectangle(4, 4, 60, 40);
    memory.Ellipse(30, 20, 76, 56);
    memory.MoveTo(0, 59);
    memory.LineTo(79, 0);
    memory.SelectStockObject(WHITE_BRUSH);
    dc.SetTextColor(kGoldenBlue);
    dc.SetBkColor(kYellow);
    dc.BitBlt(10, 10, 80, 60, &memory, 0, 0, SRCCOPY);
    dc.BitBlt(70, 50, 80, 60, &memory, 0, 0, SRCINVERT);
    memory.SelectObject(old);
}

struct Scene
{
    const char* name;
    bool straight;   // no curves or diagonals: every pixel must match
    std::function<void(CDC&)> draw;
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

std::vector<Scene> Scenes()
{
    std::vector<Scene> scenes = {
        {"copy_straight", true, [](CDC& dc) { DrawStraightShapes(dc); }},
        {"copy_curved", false, [](CDC& dc) { DrawCurvedShapes(dc); }},
        {"copy_clipped_scaled", true, [](CDC& dc) { DrawClippedAndScaled(dc); }},
        {"xor_straight", true, [](CDC& dc) { DrawWithRop(dc, R2_XORPEN, false); }},
        {"xor_curved", false, [](CDC& dc) { DrawWithRop(dc, R2_XORPEN, true); }},
        {"notxor_straight", true, [](CDC& dc) { DrawWithRop(dc, R2_NOTXORPEN, false); }},
        {"merge_curved", false, [](CDC& dc) { DrawWithRop(dc, R2_MERGEPEN, true); }},
        {"mask_straight", true, [](CDC& dc) { DrawWithRop(dc, R2_MASKPEN, false); }},
        {"monochrome", false, [](CDC& dc) { DrawOnMonochrome(dc); }},
    };
    // Hatches and patterns are fixed to the device: inside straight shapes they must match.
    static const char* const hatchNames[] = {"hatch_horizontal", "hatch_vertical", "hatch_fdiagonal",
                                             "hatch_bdiagonal", "hatch_cross", "hatch_diagcross"};
    static const char* const curvedHatchNames[] = {"hatch_horizontal_curved", "hatch_vertical_curved",
                                                   "hatch_fdiagonal_curved", "hatch_bdiagonal_curved",
                                                   "hatch_cross_curved", "hatch_diagcross_curved"};
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        for (const bool curved : {false, true}) {
            const char* name = curved ? curvedHatchNames[hatch] : hatchNames[hatch];
            scenes.push_back({name, !curved, [hatch, curved](CDC& dc) {
                                  CBrush brush(hatch, kGoldenBlue);
                                  DrawWithBrush(dc, brush, curved);
                              }});
        }
    }
    for (const bool curved : {false, true}) {
        scenes.push_back({curved ? "pattern_monochrome_curved" : "pattern_monochrome", !curved, [curved](CDC& dc) {
                              const BYTE rows[8][2] = {{0xF0}, {0xE0}, {0xC0}, {0x81}, {0x03}, {0x07}, {0x0F}, {0x1F}};
                              CBitmap bits;
                              bits.CreateBitmap(8, 8, 1, 1, rows);
                              CBrush brush;
                              brush.CreatePatternBrush(&bits);
                              DrawWithBrush(dc, brush, curved);
                          }});
        scenes.push_back({curved ? "pattern_colour_curved" : "pattern_colour", !curved, [curved](CDC& dc) {
                              std::vector<BYTE> pixels;
                              for (int y = 0; y < 6; ++y)
                                  for (int x = 0; x < 6; ++x) {
                                      pixels.push_back(static_cast<BYTE>(40 * x));   // blue
                                      pixels.push_back(static_cast<BYTE>(40 * y));   // green
                                      pixels.push_back(200);                         // red
                                  }
                              CBitmap bits;
                              bits.CreateBitmap(6, 6, 1, 24, pixels.data());
                              CBrush brush;
                              brush.CreatePatternBrush(&bits);
                              DrawWithBrush(dc, brush, curved);
                          }});
    }
    return scenes;
}

std::filesystem::path GoldenPath(const char* name)
{
    return std::filesystem::path(VELMAR_TEST_DATA_DIR) / "drawing" / (std::string(name) + ".png");
}

// Whether colour occurs among the pixels around (x, y), the pixel itself included.
bool NearbyHas(const QImage& image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

class DrawingGolden : public ::testing::TestWithParam<Scene>
{
};

TEST_P(DrawingGolden, MatchesTheImageTakenBeforeTheFastPaths)
{
    const Scene& scene = GetParam();
    CImageDC dc(kWidth, kHeight);
    DrawBackdrop(dc);
    scene.draw(dc);

    if (const char* folder = std::getenv("VELMAR_WRITE_DRAWING_GOLDENS")) {
        const std::string path = (std::filesystem::path(folder) / (std::string(scene.name) + ".png")).string();
        ASSERT_TRUE(dc.SaveAsPng(path.c_str()));
    }
    const QImage golden(QString::fromStdString(GoldenPath(scene.name).string()));
    ASSERT_FALSE(golden.isNull()) << "no golden image " << GoldenPath(scene.name);
    ASSERT_EQ(golden.size(), QSize(kWidth, kHeight));

    QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = dc.GetDevicePixel(x, y);
            drawn.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    int differing = 0, beyondAnEdge = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb want = golden.pixel(x, y), got = drawn.pixel(x, y);
            if ((want & 0xFFFFFF) == (got & 0xFFFFFF))
                continue;
            ++differing;
            if (!NearbyHas(golden, x, y, got) || !NearbyHas(drawn, x, y, want))
                ++beyondAnEdge;
        }
    if (scene.straight)
        EXPECT_EQ(differing, 0) << scene.name;
    else
        EXPECT_LE(differing, kWidth * kHeight / 100) << scene.name << ": more than a few edge pixels differ";
    EXPECT_EQ(beyondAnEdge, 0) << scene.name << ": pixels that are not an edge moved by one";
}

INSTANTIATE_TEST_SUITE_P(Paths, DrawingGolden, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Thin-pen ellipses and rounded rectangles of many sizes and proportions, from a pixel or two
// to the size of a diagram's symbols, each outline on the fill pixels next to an uncovered one.
void DrawThinCurves(CDC& dc, int left, int top)
{
    struct Box { int width, height; };
    static const Box boxes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 5}, {7, 4}, {1, 9}, {9, 1}, {2, 9},
                                {12, 12}, {25, 15}, {50, 30}, {51, 31}, {14, 40}};
    int x = left;
    for (const Box& box : boxes) {
        dc.Ellipse(x, top, x + box.width, top + box.height);
        x += box.width + 2;
    }
    dc.RoundRect(left, top + 42, left + 40, top + 60, 14, 10);
    dc.RoundRect(left + 44, top + 42, left + 60, top + 60, 30, 30);   // corners larger than the box
}

} // namespace

// The thin outline of curved shapes must keep every pixel: in copy mode with a solid, hollow
// and hatched brush, through a raster operation, and clipped by a region with holes and by the
// surface's edges.
TEST(ThinCurvedOutlines, KeepEveryPixel)
{
    CImageDC dc(440, 200);
    DrawBackdrop(dc);
    CPen thin(PS_SOLID, 1, kInk);
    CBrush solid(kYellow);
    CBrush hatch(HS_DIAGCROSS, kGoldenBlue);
    CPen* oldPen = dc.SelectObject(&thin);
    CBrush* oldBrush = dc.SelectObject(&solid);
    DrawThinCurves(dc, 2, 2);
    dc.SetROP2(R2_XORPEN);
    DrawThinCurves(dc, 2, 70);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectStockObject(NULL_BRUSH);
    DrawThinCurves(dc, 220, 70);
    dc.SelectObject(&hatch);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kGrey);
    DrawThinCurves(dc, 220, 2);
    dc.SelectObject(&solid);

    CRgn clip;
    clip.CreateRectRgn(0, 130, 440, 200);
    dc.SelectClipRgn(&clip);
    dc.ExcludeClipRect(4, 176, 24, 188);
    dc.ExcludeClipRect(150, 140, 200, 160);
    DrawThinCurves(dc, -6, 136);
    dc.Ellipse(380, 160, 460, 230);   // beyond the surface's right and bottom edges
    dc.SelectClipRgn(nullptr);

    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    velmar_test::ExpectLooksAsGolden(dc, "thin_curved_outlines.png");
}
