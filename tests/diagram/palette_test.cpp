// The symbol palette: its layout and hit test, the caption drag, the built-in tiles and their
// lookups, the whole built-in palette against a golden image, hover with status texts and tips,
// and the tip's place near the screen's edges.
//
// To write the palette's golden image anew, run the test with VELMAR_WRITE_DRAWING_GOLDENS set
// to a folder, look at builtin_palette.png there, and copy it into tests/data/drawing/.
#include "diagram_fixtures.h"
#include "test_paths.h"

#include "diagram/COMPTL.h"
#include "diagram/RECTCOMP.h"
#include "diagram/ROTATETL.h"
#include "diagram/SELECTTL.h"
#include "diagram/SKPALETTE.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKTIP.h"
#include "diagram/SYMCOMP.h"

#include "platform/dc.h"
#include "platform/framewnd.h"
#include "platform/gdiobjects.h"
#include "platform/placement.h"
#include "platform/winapp.h"
#include "resources/palette_bitmaps.h"
#include "tests/platform/golden_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A main window that keeps the status texts sent to it.
class StatusFrame : public CFrameWnd
{
public:
    std::vector<std::string> texts;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING && lParam) {
            texts.emplace_back(reinterpret_cast<LPCTSTR>(lParam));
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class Palette : public DocumentTest
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        resources::RegisterPaletteBitmaps();
        DocumentTest::SetUp();
    }

    void TearDown() override
    {
        palette.reset();
        DocumentTest::TearDown();
    }

    // A palette window with the built-in tiles.
    void OpenStandard()
    {
        palette = std::make_unique<SK_Palette>();
        ASSERT_TRUE(palette->Create(nullptr, 0, 0, RGB(0, 0, 128)));
        palette->AddStandardTools();
    }

    static std::unique_ptr<CBitmap> Image()
    {
        auto image = std::make_unique<CBitmap>();
        image->CreateCompatibleBitmap(nullptr, 32, 30);
        return image;
    }

    std::unique_ptr<SK_Palette> palette;
};

TEST_F(Palette, ElevenTilesInTwoColumnsMake81By225AndButtonsShareAnEdge)
{
    OpenStandard();
    ASSERT_EQ(palette->GetTileCount(), 11);
    EXPECT_EQ(palette->CalcPaletteSize(11), CSize(81, 225));
    CRect window;
    palette->GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(81, 225));

    struct Case
    {
        CPoint point;
        int button;
    };
    const Case cases[] = {
        {{3, 11}, 0},     // the first button's corner
        {{40, 20}, 1},    // the edge buttons 0 and 1 share: the later one
        {{77, 20}, 1},    // the right button's last column
        {{78, 20}, -1},   // the right margin
        {{2, 20}, -1},    // the left border
        {{20, 10}, -1},   // the caption strip
        {{20, 46}, 2},    // the edge of rows 0 and 1: the second row
        {{60, 200}, -1},  // beside the last row's single button
        {{20, 200}, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette->HitTest(c.point), c.button) << c.point.x << "," << c.point.y;
}

// Until a palette is moved, each stays where it was made, beside its view; not at the screen's
// corner over the main window's menu bar.
TEST_F(Palette, APaletteStaysWhereItWasMadeUntilOneIsMoved)
{
    SK_Palette::SetRememberedPosition(std::nullopt);
    SK_Palette made;
    ASSERT_TRUE(made.Create(nullptr, 300, 200, RGB(0, 0, 128)));
    made.AddStandardTools();
    CRect window;
    made.GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(300, 200));
    EXPECT_GT(window.Height(), 100) << "sized for its tiles";
}

TEST_F(Palette, APressOnTheCaptionStartsADragAndTheDropMovesEveryPalette)
{
    SK_Palette::SetRememberedPosition(CPoint(0, 0));
    OpenStandard();
    for (int y = 0; y <= 11; ++y) {
        palette->OnLButtonDown(MK_LBUTTON, CPoint(20, y));
        EXPECT_TRUE(palette->IsMoving()) << y;
        EXPECT_EQ(platform::InvertedScreenBands().size(), 4u);
        palette->OnLButtonUp(0, CPoint(20, y));
        EXPECT_TRUE(platform::InvertedScreenBands().empty());
    }
    palette->OnLButtonDown(MK_LBUTTON, CPoint(20, 12));
    EXPECT_FALSE(palette->IsMoving());
    palette->OnLButtonUp(0, CPoint(20, 12));

    // Grabbed at (20, 5) and let go 100 right and 50 down.
    palette->OnLButtonDown(MK_LBUTTON, CPoint(20, 5));
    palette->OnMouseMove(MK_LBUTTON, CPoint(70, 30));
    EXPECT_EQ(platform::InvertedScreenBands().size(), 4u);
    palette->OnLButtonUp(0, CPoint(120, 55));
    EXPECT_TRUE(platform::InvertedScreenBands().empty());
    CRect window;
    palette->GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(100, 50));

    SK_Palette second;
    ASSERT_TRUE(second.Create(nullptr, 0, 0, RGB(0, 0, 128)));
    second.AddStandardTools();
    second.GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(100, 50));
    SK_Palette::SetRememberedPosition(std::nullopt);
}

TEST_F(Palette, BuiltInTilesHoldTheToolsAndPrototypesInOrder)
{
    OpenStandard();
    EXPECT_EQ(palette->GetSelectToolCommand(), ID_DIAGRAM_PALETTE_FIRST);
    EXPECT_NE(dynamic_cast<SK_SelectTool*>(palette->GetToolForCommand(ID_DIAGRAM_PALETTE_FIRST)), nullptr);
    EXPECT_NE(dynamic_cast<SK_RotateTool*>(palette->GetToolForCommand(ID_DIAGRAM_PALETTE_FIRST + 1)), nullptr);
    auto* rectangle = dynamic_cast<SK_CompTool*>(palette->GetToolForCommand(57089));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_NE(dynamic_cast<SK_RectComp*>(rectangle->GetPrototype()), nullptr);
    EXPECT_EQ(palette->GetToolForCommand(ID_DIAGRAM_PALETTE_FIRST + 11), nullptr);   // no such button
    EXPECT_EQ(palette->GetSymbolForCommand(ID_DIAGRAM_PALETTE_FIRST), nullptr);      // a tool tile
    EXPECT_EQ(palette->FindTool(RUNTIME_CLASS(SK_RotateTool)), palette->GetToolForCommand(ID_DIAGRAM_PALETTE_FIRST + 1));
    EXPECT_EQ(palette->GetTile(7)->GetTooltip(), CString("Text"));
    EXPECT_EQ(palette->GetTile(9)->GetStatusText(),
              CString("Connect 2 symbols: Click on 1st, [click empty space for bend], click on 2nd"));

    // A symbol tile answers as a symbol only.
    std::unique_ptr<CBitmap> image = Image();
    ASSERT_EQ(palette->AddTile(image.get(), new SK_SymbolComp, "Pump", "Place a pump"), 12);
    EXPECT_EQ(palette->GetToolForCommand(57098), nullptr);
    EXPECT_NE(palette->GetSymbolForCommand(57098), nullptr);

    // The well: the arrow of the select bitmap, the rectangle's black corner on the face.
    CImageDC picture(11 * 32, 30, RGB(255, 0, 255));
    CDC well;
    ASSERT_TRUE(well.CreateCompatibleDC(nullptr));
    CBitmap* old = well.SelectObject(palette->GetImageWell());
    picture.BitBlt(0, 0, 11 * 32, 30, &well, 0, 0, SRCCOPY);
    well.SelectObject(old);
    EXPECT_EQ(picture.GetDevicePixel(10, 5), RGB(0, 0, 0));                 // the arrow's tip
    // The rectangle's picture: the prototype moved to the image's corner, less the one unit its
    // box keeps around the drawing, so its black outline starts at (1, 1) of the third image, on
    // the face, with the face inside the hollow rectangle.
    constexpr int kRectangleImage = 2 * 32;
    EXPECT_EQ(picture.GetDevicePixel(kRectangleImage + 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetDevicePixel(kRectangleImage + 10, 1), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetDevicePixel(kRectangleImage + 1, 10), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetDevicePixel(kRectangleImage, 0), sk_syscolors.m_buttonFace);
    EXPECT_EQ(picture.GetDevicePixel(kRectangleImage + 2, 2), sk_syscolors.m_buttonFace);
    EXPECT_EQ(picture.GetDevicePixel(kRectangleImage + 3, 3), sk_syscolors.m_buttonFace);
}

TEST_F(Palette, TheBuiltInPaletteLooksAsItsGoldenImage)
{
    OpenStandard();
    const CSize size = palette->CalcPaletteSize(palette->GetTileCount());
    CImageDC drawn(size.cx, size.cy);
    palette->DoPaint(&drawn);

    const char* const name = "builtin_palette.png";
    velmar_test::ExpectLooksAsGolden(drawn, name);
}

TEST_F(Palette, The257thTileGetsNoCommandAndStaysTheCallers)
{
    // A palette keeps at most 256 tiles: the 257th gets no command.
    palette = std::make_unique<SK_Palette>();
    std::unique_ptr<CBitmap> image = Image();
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(palette->AddTile(image.get(), new SK_SelectTool, "", ""), i);
    auto* extra = new SK_SelectTool;
    EXPECT_EQ(palette->AddTile(image.get(), extra, "", ""), -1);
    delete extra;   // still the caller's
    EXPECT_EQ(palette->GetTileCount(), 256);
    EXPECT_EQ(palette->GetCount(), 256);
}

TEST_F(Palette, HoverSendsOneStatusTextPerTileAndShowsTheTipOnlyWhenTheCursorStayed)
{
    auto* frame = new StatusFrame;   // deletes itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, "main"));
    CWinApp app;
    app.m_pMainWnd = frame;
    OpenStandard();
    SK_Tooltip* tip = palette->GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(palette->AreTooltipsEnabled());

    palette->OnMouseMove(0, CPoint(20, 20));   // tile 0
    palette->OnMouseMove(0, CPoint(21, 21));   // still tile 0
    EXPECT_EQ(frame->texts, std::vector<std::string>{"Select Symbols"});
    palette->OnTimer(SK_Palette::kTooltipTimer);
    EXPECT_EQ(tip->GetShownTile(), 0);

    palette->OnMouseMove(0, CPoint(60, 20));   // tile 1: the tip goes
    EXPECT_EQ(tip->GetShownTile(), -1);
    EXPECT_EQ(frame->texts.back(), "Select Symbol to Rotate");
    palette->OnMouseMove(0, CPoint(20, 60));   // tile 2 before the timer ran
    palette->OnMouseMove(0, CPoint(79, 60));   // off the tiles: the status text is cleared
    palette->OnTimer(SK_Palette::kTooltipTimer);
    EXPECT_EQ(tip->GetShownTile(), -1);
    EXPECT_EQ(frame->texts, (std::vector<std::string>{"Select Symbols", "Select Symbol to Rotate",
                                                      "Click and drag to draw rectangle", ""}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    palette.reset();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

TEST_F(Palette, ATipNearTheScreensEdgeMovesBackOntoIt)
{
    const CSize screen(800, 600);
    const CSize tip(60, 20);
    constexpr int menu = 19;
    EXPECT_EQ(SK_Tooltip::PlaceTip(CPoint(100, 100), tip, screen, menu, 0), CPoint(100, 119));
    EXPECT_EQ(SK_Tooltip::PlaceTip(CPoint(790, 100), tip, screen, menu, 0), CPoint(740, 119));
    EXPECT_EQ(SK_Tooltip::PlaceTip(CPoint(100, 590), tip, screen, menu, 0), CPoint(100, 561));

    // Shown for real, on a screen the test fixes.
    platform::FixScreenMetrics(800, 600);
    SK_Tooltip window;
    ASSERT_TRUE(window.CreateTip(nullptr, RGB(255, 255, 128)));
    window.ShowTip(3, "Rectangle", CPoint(790, 100));
    CRect placed;
    window.GetWindowRect(&placed);
    // Its border aside, the tip ends at the screen's right edge.
    constexpr int border = 2;
    EXPECT_NEAR(placed.right, 800, 2 * border);
    EXPECT_LT(placed.left, 790);
    EXPECT_NEAR(placed.top, 100 + GetSystemMetrics(SM_CYMENU), border);
    EXPECT_EQ(window.GetShownTile(), 3);
    window.Hide();
    EXPECT_EQ(window.GetShownTile(), -1);
    platform::FixScreenMetrics(0, 0);
}

} // namespace
