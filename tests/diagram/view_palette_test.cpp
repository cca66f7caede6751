// Diagram views with their palettes: a tile picked in one view is the tool of every view, the
// palette command shows and hides the palette with its check, a palette file named by the
// document is read from the user's data folder (and its connect tool links pins), and the
// view's background beside a zoomed-out page.
#include "edit_fixtures.h"
#include "view_window.h"

#include "diagram/CNCTTL.h"
#include "diagram/COMPTL.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SELECTTL.h"
#include "diagram/SKPALETTE.h"

#include "platform/appdirs.h"
#include "platform/syscolor.h"
#include "platform/winapp.h"
#include "resources/palette_bitmaps.h"
#include "tests/platform/xdg_sandbox.h"
#include "platform/afxres.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The tile whose tool places an SK_RectComp; its command lies two above 57087, the one the tests
// expect while the select tool is current.
constexpr UINT kRectangleTile = 57089;
constexpr UINT kPaletteCommand = ID_DIAGRAM_PALETTE;

class ViewPalette : public EditTest
{
protected:
    // The application object and the palette bitmaps are set up before the base fixture and before
    // OnInitialUpdate, so both are in place when a test first asks the view for its palette.
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        resources::RegisterPaletteBitmaps();
        EditTest::SetUp();
        view->OnInitialUpdate();
    }
};

// One command is sent once and both views of the document must follow. Each view's tool is
// compared with the one its own palette gives for that command, so the check holds whether or not
// the views share a palette object.
TEST_F(ViewPalette, ATilePickedInOneViewIsTheToolOfEveryView)
{
    SK_Palette* palette = view->GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetTileCount(), 11);
    EXPECT_EQ(view->GetTool(), palette->FindTool(RUNTIME_CLASS(SK_SelectTool)));
    EXPECT_EQ(view->GetPaletteCommand(), 57087u);

    // This view lives on the stack while the document belongs to the fixture, so it is taken off
    // the document by hand at the end, before it goes out of scope.
    SK_View second;
    document->AddView(&second);
    second.OnInitialUpdate();
    ASSERT_NE(second.GetPalette(), nullptr);

    Command(kRectangleTile);
    for (SK_View* each : {view.get(), &second}) {
        auto* tool = dynamic_cast<SK_CompTool*>(each->GetTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool, each->GetPalette()->GetToolForCommand(kRectangleTile));
        EXPECT_NE(dynamic_cast<SK_RectComp*>(tool->GetPrototype()), nullptr);
        EXPECT_EQ(each->GetMode(), SK_View::kPlacing);
        EXPECT_EQ(each->GetPaletteCommand(), kRectangleTile);
    }
    // The check moves with the tool: the picked tile has it and the first tile has lost it.
    EXPECT_EQ(State(kRectangleTile).check, 1);
    EXPECT_EQ(State(ID_DIAGRAM_PALETTE_FIRST).check, 0);

    // Back to the select tool: every view follows.
    view->ResetToSelectTool(1);
    // The reset was asked of the first view, so the second view's command and mode show that it
    // spread.
    EXPECT_EQ(second.GetPaletteCommand(), 57087u);
    EXPECT_EQ(second.GetMode(), SK_View::kIdle);
    document->RemoveView(&second);
}

TEST_F(ViewPalette, ThePaletteCommandShowsAndHidesThePaletteWithItsCheck)
{
    SK_Palette* palette = view->GetPalette();
    ASSERT_NE(palette, nullptr);
    // The palette already has a window here, though a hidden one, so the command below only has to
    // change its visibility.
    ASSERT_TRUE(palette->GetSafeHwnd());
    EXPECT_TRUE(State(kPaletteCommand).enabled);
    EXPECT_EQ(State(kPaletteCommand).check, 0);
    EXPECT_FALSE(palette->IsWindowVisible());

    Command(kPaletteCommand);
    EXPECT_EQ(State(kPaletteCommand).check, 1);
    EXPECT_TRUE(palette->IsWindowVisible());
    Command(kPaletteCommand);
    EXPECT_EQ(State(kPaletteCommand).check, 0);
    EXPECT_FALSE(palette->IsWindowVisible());
}

// Saves a two-tile palette, then names it in the document without folder or extension: "mine" must
// lead to mine.skv in the user's data folder.
TEST_F(ViewPalette, APaletteFileNamedByTheDocumentComesFromTheUsersDataFolder)
{
    // Stands before the data folder is first asked for and lasts to the end of the test, so saving
    // and loading use the same folder.
    XdgSandbox sandbox;
    std::filesystem::create_directories(platform::UserDataDir());
    {
        // The inner scope ends this palette before the document looks for one, so the tiles
        // checked later come from the file. Both tiles use one bitmap, which the unique_ptr goes
        // on owning.
        SK_Palette mine;
        std::unique_ptr<CBitmap> image = std::make_unique<CBitmap>();
        image->CreateCompatibleBitmap(nullptr, 32, 30);
        mine.SetSizes(CSize(38, 36), CSize(32, 30));
        mine.AddTile(image.get(), new SK_SelectTool, "Select", "Select Symbols");
        mine.AddTile(image.get(), new SK_CompTool(new SK_RectComp(CRect(3, 3, 29, 27), nullptr)), "Box", "Draw a box");
        CString path = (platform::UserDataDir() + "/mine.skv").c_str();
        ASSERT_EQ(mine.Save(path), 1);
    }
    document->SetPaletteFile("mine");
    SK_Palette* palette = view->GetPalette();
    ASSERT_NE(palette, nullptr);
    // Two tiles tell the loaded palette from the usual one, which has 11.
    EXPECT_EQ(palette->GetTileCount(), 2);
    EXPECT_EQ(palette->GetTile(1)->GetTooltip(), CString("Box"));
    EXPECT_EQ(view->GetTool(), palette->FindTool(RUNTIME_CLASS(SK_SelectTool)));
    EXPECT_EQ(document->GetPalette(), palette);
}

// Only prepares the program and the document. Each test opens the window itself, so that it can
// first add components and name a palette file.
class ViewPaletteWindow : public DocumentTest, public ViewWindow
{
protected:
    void SetUp() override
    {
        PrepareGui();
        resources::RegisterPaletteBitmaps();
        DocumentTest::SetUp();
    }
};

TEST_F(ViewPaletteWindow, APaletteFilesConnectToolLinksTwoPins)
{
    XdgSandbox sandbox;
    std::filesystem::create_directories(platform::UserDataDir());
    {
        SK_Palette links;
        auto image = std::make_unique<CBitmap>();
        image->CreateCompatibleBitmap(nullptr, 32, 30);
        links.SetSizes(CSize(38, 36), CSize(32, 30));
        links.AddTile(image.get(), new SK_SelectTool, "Select", "Select Symbols");
        links.AddTile(image.get(), new SK_ConnectTool, "Connect", "Connect two pins");
        CString path = (platform::UserDataDir() + "/links.skv").c_str();
        ASSERT_EQ(links.Save(path), 1);
    }
    auto* first = new SK_PinComp(50.0f, 50.0f, nullptr);
    auto* second = new SK_PinComp(150.0f, 50.0f, nullptr);
    document->GetRoot()->AddTail(first);
    document->GetRoot()->AddTail(second);
    // Named before the window opens, so the view already has the file's palette when the tile
    // count is checked.
    document->SetPaletteFile("links");
    Open(*view, "view");
    ASSERT_EQ(view->GetPalette()->GetTileCount(), 2);

    // Tiles take consecutive commands from the first, so adding 1 picks the second tile saved
    // above, the connect tool.
    view->OnCmdMsg(ID_DIAGRAM_PALETTE_FIRST + 1, CN_COMMAND, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<SK_ConnectTool*>(view->GetTool()), nullptr);
    // The drag runs between the very points the two pins were made with, (50, 50) and (150, 50).
    user->Drag(50, 50, 150, 50, Later());
    // The link is checked from both ends, since each pin answers for itself.
    EXPECT_TRUE(first->IsConnectedTo(second));
    EXPECT_TRUE(second->IsConnectedTo(first));
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
    Close(*view);
}

TEST_F(ViewPaletteWindow, BesideAZoomedOutPageTheViewIsTheInactiveBorderColour)
{
    Open(*view, "view");
    // At 0.05 a pixel spans 20 document units: (390, 290) stands for (7800, 5800), far beyond the
    // page, while (2, 2) stands for (40, 40), still on it.
    view->SetZoom(0.05f);
    view->UpdateScrollSizes();
    // Invalidate marks the whole window and UpdateWindow paints it at once; without them the
    // pixels read below could still show the earlier zoom.
    view->Invalidate();
    view->UpdateWindow();
    EXPECT_EQ(view->GetClientPixel(390, 290), GetSysColor(COLOR_INACTIVEBORDER));
    EXPECT_NE(view->GetClientPixel(2, 2), GetSysColor(COLOR_INACTIVEBORDER));
    Close(*view);
}

} // namespace
