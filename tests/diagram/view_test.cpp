// The diagram view: zoom conversions, scroll sizes, damage repair in a window, the rendered
// picture with grid and handles, page counts and the print loop.
#include "diagram_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/RUBBAND.h"
#include "diagram/SKGRID.h"
#include "diagram/SLCTION.h"

#include "platform/dialogservice.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"
#include "tests/unique_temp_folder.h"

#include <filesystem>
#include <fstream>

namespace {

// A document with one view in a window of its own, after its first initial update.
class ViewWindowTest : public DocumentTest
{
protected:
    // The screen resolution is fixed before the window exists, so pixel positions in the tests do
    // not depend on the machine. The closing UpdateWindow paints the new window at once, so a test
    // starts with its first painting done.
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        DocumentTest::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "diagram", WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0));
        view->OnInitialUpdate();
        view->UpdateWindow();
    }

    // The selection is emptied while its window and components still exist, because shown handles
    // are tied to both. The window goes next and the document fixture last.
    void TearDown() override
    {
        view->GetSelection()->Clear();
        view->DestroyWindow();
        DocumentTest::TearDown();
    }
};

// At 1.5 the factor is 1500, so 10 becomes 10 * 1500 / 1000 = 15. A rectangle is zoomed edge by
// edge, negative ones included: -10 gives -15.
TEST_F(DocumentTest, ZoomConversionsUseTheFactorInThousandths)
{
    view->SetZoom(1.5f);
    EXPECT_EQ(view->GetZoomFactor(), 1500);
    POINT p{10, 3};
    view->ZoomPoint(p);
    EXPECT_EQ(CPoint(p), CPoint(15, 5));   // 4.5 rounds away from zero
    // Going back, 5 / 1.5 = 3.33 rounds to 3, so the point survives the round trip although 4.5
    // was rounded on the way.
    view->UnzoomPoints(&p, 1);
    EXPECT_EQ(CPoint(p), CPoint(10, 3));
    CRect r(-10, 2, 20, 30);
    view->ZoomRect(r);
    EXPECT_EQ(r, CRect(-15, 3, 30, 45));
}

TEST_F(DocumentTest, ZoomNeverGoesBelowOnePercentAndTheGridFollowsIt)
{
    view->SetGrid(new SK_Grid(100, 100, 24, 24));
    // Half a percent is asked for and one percent is kept, so the factor in thousandths cannot
    // fall below 10.
    view->SetZoom(0.005f);
    EXPECT_EQ(view->GetZoom(), 0.01f);
    view->SetZoom(2.0f);
    float sx, sy;
    view->GetGrid()->GetGraphic()->GetScale(sx, sy);
    // The grid's scale is the new zoom itself, not a product with the 0.01 set before; the
    // tolerance leaves room for float rounding.
    EXPECT_NEAR(sx, 2.0f, 1e-4);
    EXPECT_EQ(view->GetTotalSize(), CSize(document->GetDocSize().cx * 2, document->GetDocSize().cy * 2));
}

TEST_F(ViewWindowTest, InitialUpdateMakesTheQuarterInchGridAndScrollsOverThePage)
{
    ASSERT_NE(view->GetGrid(), nullptr);
    float x, y;
    view->GetGrid()->GetSpacing(x, y);
    // A quarter of an inch at 96 units to the inch is 24.
    EXPECT_EQ(x, 24.0f);
    EXPECT_EQ(view->GetGrid()->GetView(), view.get());
    EXPECT_EQ(view->GetTotalSize(), document->GetDocSize());
    EXPECT_TRUE(document->HadInitialUpdate());
}

// Two separate damaged areas are reported in document units and must arrive in the window as two
// areas, not as one box around both.
TEST_F(ViewWindowTest, UpdateAllRepairsOnlyTheDamagedAreasAtTheViewsZoom)
{
    view->SetZoom(2.0f);
    // Paints whatever the zoom change left pending, so that the update region read later comes
    // from the damage alone.
    view->UpdateWindow();
    CRect pending;
    EXPECT_FALSE(view->GetUpdateRect(&pending));
    // At zoom 2 this area becomes 20..40 both ways and, widened by 6, 14..46. The next one becomes
    // 114..146 across and 14..46 down, which leaves a gap from 46 to 114.
    document->GetDamage()->IncurRect(10, 10, 20, 20);
    document->GetDamage()->IncurRect(60, 10, 70, 20);
    document->UpdateAll();
    CRgn region;
    // GetUpdateRgn fills a region that already exists, so an empty one is made first.
    region.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(view->GetUpdateRgn(&region), COMPLEXREGION);
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(14, 14, 146, 46));   // doubled, widened by 6 device units
    EXPECT_TRUE(region.PtInRegion(14, 14));
    EXPECT_FALSE(region.PtInRegion(80, 30));   // between the two areas
    // UpdateAll uses the damage up; left in place, it would be repaired again at the next update.
    EXPECT_FALSE(document->GetDamage()->IsIncurred());
}

TEST_F(ViewWindowTest, PaintsBackgroundGridAndDiagramAndHandlesComeAndGoByXor)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    CBrush* solid = SK_Document::GetSharedCatalog()->GetBrush(BS_SOLID, 0);
    box->GetGraphic()->SetBrush(solid);
    box->GetGraphic()->SetFillColor(SK_Document::GetSharedCatalog()->GetColor(255, 0, 0));
    view->SetBackgroundColor(RGB(255, 255, 255));
    view->Invalidate();
    view->UpdateWindow();

    const COLORREF grey = RGB(180, 180, 180);
    EXPECT_EQ(view->GetClientPixel(60, 55), RGB(255, 0, 0));   // the box's fill
    EXPECT_EQ(view->GetClientPixel(3, 2), RGB(255, 255, 255)); // background between lines
    // The dotted grid lines lie on the quarter-inch lattice: x = 24 and y = 24.
    int greyOnColumn = 0, greyOffColumn = 0;
    // Rows 1 to 19 stay above the horizontal line at y = 24, so grey found here comes from the
    // vertical line alone. The line is dotted, hence the check for more than 4 grey pixels out of
    // 19 and not for all of them.
    for (int y = 1; y < 20; ++y) {
        greyOnColumn += view->GetClientPixel(24, y) == grey;
        greyOffColumn += view->GetClientPixel(23, y) == grey;
    }
    EXPECT_GT(greyOnColumn, 4);
    EXPECT_EQ(greyOffColumn, 0);

    // One pixel left of and one below the box's corner at (40, 70), a spot the corner's handle
    // covers. Its bare colour is kept for comparison.
    const COLORREF corner = view->GetClientPixel(39, 71);
    view->GetSelection()->AddTail(box);
    view->GetSelection()->ShowHandles();
    // Handles are drawn by inverting, so each channel becomes 255 minus itself: white would turn
    // black.
    EXPECT_EQ(view->GetClientPixel(39, 71), RGB(255 - GetRValue(corner), 255 - GetGValue(corner), 255 - GetBValue(corner)));
    EXPECT_EQ(view->GetSelection()->ShowsHandles(box), 1);
    view->GetSelection()->HideHandles();
    // Inverting the same pixels a second time brings the first colour back, so hiding needs no
    // repaint.
    EXPECT_EQ(view->GetClientPixel(39, 71), corner);

    // A repaint under shown handles leaves them shown exactly once.
    view->GetSelection()->ShowHandles();
    const COLORREF withHandle = view->GetClientPixel(39, 71);
    view->Invalidate();
    view->UpdateWindow();
    // A repaint that forgot the handles, or drew them twice so that they cancelled out, would
    // leave the bare colour here.
    EXPECT_EQ(view->GetClientPixel(39, 71), withHandle);
}

TEST_F(ViewWindowTest, ToolTipsAreSwitchedInTheWindow)
{
    EXPECT_EQ(view->AreToolTipsEnabled(), 1);   // the initial update turned them on
    EXPECT_TRUE(view->ToolTipsEnabled());
    EXPECT_TRUE(view->SetToolTipsEnabled(FALSE));
    EXPECT_EQ(view->AreToolTipsEnabled(), 0);
    EXPECT_FALSE(view->ToolTipsEnabled());
    // Asking for the state already in force also counts as success.
    EXPECT_TRUE(view->SetToolTipsEnabled(FALSE));   // already off: nothing to do
}

// The view has no window here, as this fixture does not create one; the request is refused and the
// setting stays 0.
TEST_F(DocumentTest, ToolTipsCannotBeSwitchedOnBeforeTheWindowExists)
{
    EXPECT_FALSE(view->SetToolTipsEnabled(TRUE));
    EXPECT_EQ(view->AreToolTipsEnabled(), 0);
}

// A component holds one set of handles, and that set belongs to one view. If it outlived the view,
// the box would keep pointing at a window that is gone and the other view could not show its own.
TEST_F(ViewWindowTest, HandlesOfAClosedViewNeverOutliveIt)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    {
        SK_View second;
        document->AddView(&second);
        ASSERT_TRUE(second.Create(nullptr, "second", WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0));
        second.OnInitialUpdate();
        second.GetSelection()->AddTail(box);
        second.GetSelection()->ShowHandles();
        ASSERT_NE(box->GetHandles(), nullptr);
        // The window is destroyed while its handles are still shown; the view object itself ends
        // at the closing brace. The box belongs to the document and outlives both.
        second.DestroyWindow();
    }
    // The closed view took its handles with it: the other view draws handles of its own.
    EXPECT_EQ(box->GetHandles(), nullptr);
    view->GetSelection()->AddTail(box);
    view->GetSelection()->ShowHandles();
    ASSERT_NE(box->GetHandles(), nullptr);
    EXPECT_EQ(box->GetHandles()->GetView(), static_cast<CWnd*>(view.get()));
    EXPECT_EQ(view->GetSelection()->ShowsHandles(box), 1);
}

TEST_F(ViewWindowTest, ConstrainPointKeepsPointsOnTheVisiblePageAndSnaps)
{
    // Snapping is off at first so that only the clamping shows: -5 is pulled to 0, and 20, already
    // on the page, stays.
    view->SetSnapToGrid(0);
    POINT p{-5, 20};
    view->ConstrainPoint(p);
    EXPECT_EQ(CPoint(p), CPoint(0, 20));
    CRect client;
    view->GetClientRect(&client);
    p = POINT{5000, 5000};
    view->ConstrainPoint(p);
    // The limit is the smaller of window and page in each direction, so the test holds whichever
    // of the two is smaller.
    EXPECT_EQ(CPoint(p), CPoint(std::min<int>(client.right, document->GetDocSize().cx),
                                std::min<int>(client.bottom, document->GetDocSize().cy)));
    view->SetSnapToGrid(1);
    p = POINT{30, 40};
    view->ConstrainPoint(p);
    // Each coordinate goes to the nearest multiple of 24: 30 is closer to 24 than to 48, and 40 is
    // closer to 48.
    EXPECT_EQ(CPoint(p), CPoint(24, 48));
}

TEST_F(ViewWindowTest, HitComponentLooksThreeViewUnitsAroundThePoint)
{
    BoxComp* box = AddBox(100, 100, 120, 120);
    view->SetZoom(2.0f);
    EXPECT_EQ(view->HitComponent(POINT{200, 200}), box);
    EXPECT_EQ(view->HitComponent(POINT{195, 195}), box);   // (195+3)/2 reaches the box's edge
    // With 3 added, 150 reaches only 153 / 2 = 76.5 in document units, well short of the box at
    // 100.
    EXPECT_EQ(view->HitComponent(POINT{150, 150}), nullptr);
}

namespace {

// A document whose double-click hook notes what it was handed and takes the click.
class DoubleClickDocument : public SK_Document
{
public:
    // Returning 1 tells the view that the click is dealt with, so it starts nothing of its own.
    int OnComponentDblClk(SK_View*, SK_Component* component, CPoint, UINT flags) override
    {
        clicked = component;
        keys = flags;
        return 1;
    }
    SK_Component* clicked = nullptr;
    UINT keys = 0;
};

} // namespace

// Built without a fixture or a window: the event is handed straight to DispatchEvent. The document
// is declared before the view and so outlives it.
TEST(ViewHooks, ADoubleClickOnAComponentHandsTheKeyFlagsToTheDocument)
{
    DoubleClickDocument document;
    ASSERT_TRUE(document.OnNewDocument());
    SK_View view;
    document.AddView(&view);
    auto* box = new BoxComp(10, 10, 40, 30);
    document.GetRoot()->AddTail(box);
    SK_Event event;
    event.type = SK_Event::kDoubleClick;
    event.point = CPoint(20, 20);
    event.shift = MK_SHIFT;
    // The event's own shift field holds Shift alone while the flags passed beside it add Control,
    // so finding both in the hook proves that it gets the flags argument.
    view.DispatchEvent(SK_EventInterpreter::DBCLK, event, MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(document.clicked, box);
    EXPECT_EQ(document.keys, static_cast<UINT>(MK_SHIFT | MK_CONTROL));
    EXPECT_EQ(view.GetMode(), SK_View::kIdle);   // the hook took the click: no in-place editing
}

TEST_F(DocumentTest, PageCountsFollowTheDiagramExtent)
{
    EXPECT_EQ(view->GetPageCount(), 0);   // empty diagram
    float w, h, l, r, t, b;
    document->GetPaperSize(w, h);
    document->GetMargins(l, r, t, b);
    // Paper and margins are in inches; times 96 they give the printable part of a page in document
    // units.
    const float bodyWidth = (w - l - r) * 96, bodyHeight = (h - t - b) * 96;
    // The box spans about two and a half pages across and, being 2 units short of a page's height,
    // only one down, which makes 3 pages.
    document->GetRoot()->AddTail(new BoxComp(0, 0, 2.5f * bodyWidth - 2, bodyHeight - 2));
    EXPECT_EQ(view->GetPageCount(), 3);
    view->SetZoomFreePrinting(0);
    view->SetZoom(0.5f);   // printing follows the zoom: each page holds twice as much
    // At half size the diagram spans about 1.25 page widths, which needs 2 pages.
    EXPECT_EQ(view->GetPageCount(), 2);
}

// A view whose header and footer take the given heights of every page.
class FramedView : public SK_View
{
public:
    int GetHeaderHeight() override { return header; }
    int GetFooterHeight() override { return footer; }
    int header = 0, footer = 0;
};

// Page counting and the print loop must both cope with a body height of zero or less, where
// dividing the diagram into pages has no meaning.
TEST_F(DocumentTest, HeaderAndFooterThatFillThePageLeaveNoPageToPrint)
{
    FramedView framed;
    document->AddView(&framed);
    document->GetRoot()->AddTail(new BoxComp(0, 0, 100, 100));
    float w, h, l, r, t, b;
    document->GetPaperSize(w, h);
    document->GetMargins(l, r, t, b);
    const int bodyHeight = static_cast<int>((h - t - b) * 96);
    // With no header or footer the same diagram fills one page, so the zeros below come from the
    // heights alone.
    EXPECT_EQ(framed.GetPageCount(), 1);
    for (const int footer : {bodyHeight / 2, bodyHeight / 2 + 50}) {   // no room, then less than none
        // Halving this way keeps the sum exact for odd heights: for 701 the footer is 350 and the
        // header 351, leaving 0. The second footer is 50 larger and leaves -50.
        framed.header = bodyHeight - bodyHeight / 2;
        framed.footer = footer;
        EXPECT_EQ(framed.GetPageCount(), 0) << footer;
        EXPECT_EQ(framed.OnFilePrintPreview(), 0) << footer;   // the print loop, without a dialog
    }
    document->RemoveView(&framed);
}

// A view that records the window origin of every printed page.
class RecordingPrintView : public SK_View
{
public:
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        // The base class prints first, so the origin noted afterwards is the one it left on the
        // device context for that page.
        SK_View::OnPrint(dc, info);
        origins.push_back(dc->GetWindowOrg());
    }
    std::vector<CPoint> origins;
};

TEST_F(DocumentTest, PrintingPutsEachPageOfTheDiagramOnItsOwnSheet)
{
    RecordingPrintView printer;
    document->AddView(&printer);
    float w, h, l, r, t, b;
    document->GetPaperSize(w, h);
    document->GetMargins(l, r, t, b);
    // Cut to whole units because the origins compared below are whole numbers.
    const int bodyWidth = static_cast<int>((w - l - r) * 96);
    document->GetRoot()->AddTail(new BoxComp(0, 0, 2.5f * bodyWidth - 2, 100));

    const UniqueTempFolder folder("velmar-view-print");
    const std::filesystem::path pdf = folder.Root() / "printed.pdf";
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed(responder);
    // The function runs when the print dialog would appear, during OnFilePrint below, and fills in
    // the settings before the dialog is answered with OK. It uses the path by reference, which is
    // still alive then.
    responder.AnswerNextDialog(IDOK, [&](CObject* dialog) {
        auto& settings = static_cast<CPrintDialog*>(dialog)->m_settings;
        settings.outputPath = pdf.string().c_str();
        settings.dpi = 96;   // printer pixels equal document units at 100 %
        settings.orientation = DMORIENT_LANDSCAPE;   // the document's own paper
    });
    EXPECT_EQ(printer.OnFilePrint(), 3);
    // Each sheet starts one page body further right. The diagram is only 100 units high, so y
    // stays 0.
    EXPECT_EQ(printer.origins, (std::vector<CPoint>{{0, 0}, {bodyWidth, 0}, {2 * bodyWidth, 0}}));
    EXPECT_EQ(printer.GetZoom(), 1.0f);   // the saved zoom is back
    std::ifstream in(pdf, std::ios::binary);
    // Only four of the five bytes are read; the last stays zero and ends the string for the
    // comparison.
    char magic[5] = {};
    in.read(magic, 4);
    EXPECT_STREQ(magic, "%PDF");
    document->RemoveView(&printer);
}

TEST_F(DocumentTest, CancelledPrintDialogPrintsNothing)
{
    // With something to print in the diagram, the 0 below comes from the cancelled dialog and not
    // from an empty page count.
    document->GetRoot()->AddTail(new BoxComp(0, 0, 10, 10));
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed(responder);
    responder.AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(view->OnFilePrint(), 0);
}

} // namespace
