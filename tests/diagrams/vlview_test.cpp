// The diagram view base: zoom steps and rounding, a new view's grid and background, the two
// display switches per view, the printed header and footer, the fit of a drawing, scrolling to
// a project item, moving a component to a point and the background colour command.
#include "grafxdoc_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKGRID.h"
#include "diagram/SKSYSCLR.h"

#include "imports/project_model/zovlib.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/printinfo.h"
#include "tests/platform/qt_test_env.h"

#include <cmath>

namespace {

// Checks the view directly, without the main program: its zoom arithmetic, the defaults of a new
// view, the display switches, printing, fitting, scrolling, moving and colouring. Tests that need
// a document take it, with its view, from a fixture. The display switches live in the global
// sk_syscolors, which a view loads with its own values when it draws, updates or is activated.
// Printing is checked by pixels, comparing the page with reference images drawn in the same font.
TEST(ViewZoom, StepsStopAtTenAndAThousandPercent)
{
    struct Case
    {
        float fromPercent;
        bool in;
        float step;
        int answer;
        float toPercent;
    };
    // A step that would pass a limit lands on it and still answers 1: 995 + 10 becomes 1000, and
    // 15 - 10 becomes 10 rather than 5. The answer is 0 only when the zoom already stands at the
    // limit and nothing changes.
    const Case cases[] = {
        {995, true, 10, 1, 1000}, {1000, true, 10, 0, 1000}, {100, true, 25, 1, 125},
        {15, false, 10, 1, 10},   {10, false, 10, 0, 10},    {100, false, 25, 1, 75},
    };
    for (const Case& c : cases) {
        VL_View view;
        view.SetZoom(c.fromPercent / 100.0f);
        const int answer = c.in ? view.ZoomIn(c.step) : view.ZoomOut(c.step);
        EXPECT_EQ(answer, c.answer) << c.fromPercent << (c.in ? " in" : " out");
        EXPECT_NEAR(view.GetZoom() * 100.0f, c.toPercent, 1e-3) << c.fromPercent << (c.in ? " in" : " out");
    }
}

TEST(ViewZoom, RoundingTakesHalvesAwayFromZero)
{
    // The negative half is the telling case: adding 0.5 and taking the floor would turn -2.5 into
    // -2, and rounding halves to even would turn 2.5 into 2.
    const std::pair<float, int> cases[] = {{2.5f, 3}, {-2.5f, -3}, {0.0f, 0}, {0.49f, 0}, {-0.51f, -1}, {7.5f, 8}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(vl_round(value), rounded) << value;
}

TEST_F(ViewWindow, ANewViewHasAHiddenTwentiethInchGridAndANavyBackground)
{
    ASSERT_NE(view->GetGrid(), nullptr);
    float x = 0, y = 0;
    view->GetGrid()->GetSpacing(x, y);
    // A twentieth of an inch at 96 units to the inch: 0.05 * 96 = 4.8.
    EXPECT_FLOAT_EQ(x, 4.8f);
    EXPECT_FLOAT_EQ(y, 4.8f);
    EXPECT_EQ(view->GetGrid()->IsVisible(), 0);
    EXPECT_EQ(view->IsGridVisible(), 0);
    EXPECT_EQ(view->GetBackgroundColor(), RGB(0, 0, 128));
    // The colour is held twice, in the view and in the root's graphic. The graphic hands out a
    // pointer, so it is checked for null before it is read.
    ASSERT_NE(document->GetRoot()->GetGraphic()->GetBgColor(), nullptr);
    EXPECT_EQ(*document->GetRoot()->GetGraphic()->GetBgColor(), RGB(0, 0, 128));
    EXPECT_EQ(view->GetTransparentBitmaps(), 1);
    EXPECT_EQ(sk_syscolors.m_transparentBitmaps, 1);
}

TEST_F(GrafxDocTest, EachViewDrawsWithItsOwnDisplaySwitches)
{
    VL_View other;
    document->AddView(&other);
    view->SetPinsVisible(1);
    other.SetPinsVisible(0);
    other.SetTransparentBitmaps(0);
    CImageDC dc(10, 10);
    // Two views with opposite switches draw in turn; the global must follow whichever drew last,
    // or one view would draw with the other's settings.
    view->OnDraw(&dc);
    EXPECT_EQ(sk_syscolors.m_pinsVisible, 1);
    other.OnDraw(&dc);
    EXPECT_EQ(sk_syscolors.m_pinsVisible, 0);
    // Activation alone has to bring back this view's values, since the last draw left those of the
    // other view in the global.
    view->OnActivateView(TRUE, view.get(), &other);
    EXPECT_EQ(sk_syscolors.m_pinsVisible, 1);
    EXPECT_EQ(sk_syscolors.m_transparentBitmaps, 1);
    other.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(sk_syscolors.m_transparentBitmaps, 0);
    // The second view is a local that dies before the fixture's document, so the document must let
    // go of it first.
    document->RemoveView(&other);
}

// Rows of the image from top to bottom (exclusive) that hold any pixel unlike the background.
bool Inked(const CImageDC& dc, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (dc.GetDevicePixel(x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

bool Ruled(const CImageDC& dc, int y, int width)
{
    // One white pixel breaks the rule, whatever colour the line has. The last column is left out
    // of the check.
    for (int x = 0; x < width - 1; ++x)
        if (dc.GetDevicePixel(x, y) == RGB(255, 255, 255))
            return false;
    return true;
}

// The font whose text height in a device context is 16 units.
void SelectSixteenUnitFont(CDC& dc, CFont& font)
{
    std::string seen;
    // Positive heights ask for the whole cell and negative ones for the characters alone. The
    // result depends on the installed font, so each candidate is measured, and the first with a
    // tmHeight of 16 stays selected.
    for (int height : {16, 15, 14, 13, 12, -16, -15, -14, -13, -12, -11, -10}) {
        font.DeleteObject();
        font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        dc.SelectObject(&font);
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        if (metrics.tmHeight == 16)
            return;
        seen += " " + std::to_string(height) + ":" + std::to_string(metrics.tmHeight);
    }
    // FAIL returns from this helper only; the caller carries on with the last font tried.
    FAIL() << "no font of 16 units:" << seen;
}

TEST_F(GrafxDocTest, APrintedPageCarriesProjectAndDateAroundAShorterDiagramArea)
{
    velmar_test::EnsureGui();
    // The project and scenario are global, so they are set just for the printing and cleared again
    // before any check can end the test early.
    CvlZOVLib::SetCurrentProjectScenario("P1", "BaseCase");
    constexpr int kWidth = 400, kHeight = 300;
    CImageDC page(kWidth, kHeight, RGB(255, 255, 255), 96);
    CFont font;
    SelectSixteenUnitFont(page, font);
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, kWidth, kHeight);
    info.SetMaxPage(2);
    info.m_nCurPage = 1;
    view->OnPrint(&page, &info);
    CvlZOVLib::SetCurrentProjectScenario("", "");

    // The header is the project and scenario as text at the top-left.
    CImageDC header(kWidth, kHeight, RGB(255, 255, 255), 96);
    header.SelectObject(&font);
    header.TextOut(0, 0, CString("P1(BaseCase)"));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(page.GetDevicePixel(x, y), header.GetDevicePixel(x, y)) << x << "," << y;
    // With a line of 16 units the gap is 4: text in rows 0 to 15, the rule in row 20, and the
    // diagram from row 24.
    EXPECT_TRUE(Ruled(page, 20, kWidth)) << "the rule a quarter line under the header";
    EXPECT_FALSE(Inked(page, 0, 21, kWidth, kHeight - 20));

    // The footer: the date on the left, page of pages on the right, a rule above them.
    CImageDC footer(kWidth, kHeight, RGB(255, 255, 255), 96);
    footer.SelectObject(&font);
    CRect band(0, kHeight - 16, kWidth, kHeight);
    footer.DrawText(CString("1/2"), &band, DT_BOTTOM | DT_RIGHT | DT_SINGLELINE);
    // Only the last 40 columns are compared, because the date at the left changes from day to day;
    // for the date it is enough that something was drawn.
    for (int y = kHeight - 16; y < kHeight; ++y)
        for (int x = kWidth - 40; x < kWidth; ++x)
            ASSERT_EQ(page.GetDevicePixel(x, y), footer.GetDevicePixel(x, y)) << x << "," << y;
    EXPECT_TRUE(Inked(page, 0, kHeight - 16, 100, kHeight)) << "the date";
    EXPECT_TRUE(Ruled(page, kHeight - 20, kWidth));

    // OnPrint shrinks the rectangle in the print info by 24 at both ends, which leaves rows 24 to
    // 275 for the diagram.
    EXPECT_EQ(info.m_rectDraw, CRect(0, 24, kWidth, kHeight - 24));
}

TEST_F(GrafxDocTest, EveryPrintedPageStartsFromTheStateTheFirstPageStartedFrom)
{
    CImageDC printer(50, 50, RGB(255, 255, 255), 96);
    printer.SetTextColor(RGB(0, 0, 0));
    CPrintInfo info;
    info.SetMaxPage(3);
    for (UINT page = 1; page <= 3; ++page) {
        info.m_nCurPage = page;
        // A new page number brings the starting state back: the red left by page 1 must be black
        // again when page 2 is prepared.
        view->OnPrepareDC(&printer, &info);
        EXPECT_EQ(printer.GetTextColor(), RGB(0, 0, 0)) << "page " << page;
        printer.SetTextColor(RGB(255, 0, 0));   // what drawing the page leaves behind
        view->OnPrepareDC(&printer, &info);     // asked again for the same page: nothing changes
        EXPECT_EQ(printer.GetTextColor(), RGB(255, 0, 0)) << "page " << page;
    }
}

TEST_F(ViewWindow, TheFitOfADrawingOnOnePageAndNoneForAnEmptyOne)
{
    // Zero stands for "no fit", as an empty drawing has no extent to scale.
    EXPECT_EQ(view->GetFitZoom(), 0.0f);
    float w, h, l, r, t, b;
    document->GetPageSetup(w, h, l, r, t, b);
    const float bodyX = (w - l - r) * 96, bodyY = (h - t - b) * 96;
    document->GetRoot()->AddTail(new BoxComp(0, 0, 2 * bodyX, 10));
    EXPECT_NEAR(view->GetFitZoom(), 0.5f, 1e-3) << "twice the page's width";
    // The tighter direction decides: the width alone would allow 0.5, but the height allows only
    // 0.25.
    document->GetRoot()->AddTail(new BoxComp(0, 0, 10, 4 * bodyY));
    EXPECT_NEAR(view->GetFitZoom(), 0.25f, 1e-3) << "four times its height";
}

TEST_F(ViewWindow, AMovedComponentIsCentredOnThePointAsOneUndoableStepWithoutHooks)
{
    SK_Component* box = Item(0, 3);
    view->MoveComponentCenterTo(CPoint(100, 50), box);
    float x = 0, y = 0;
    box->GetGraphic()->GetCenter(x, y);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 50);
    EXPECT_EQ(Done(), 2u) << "the navy background and the move";
    EXPECT_TRUE(document->hooks.empty());
    // A null component is accepted and leaves no undo step, so the count stays at 2.
    view->MoveComponentCenterTo(CPoint(0, 0), nullptr);
    EXPECT_EQ(Done(), 2u);
}

TEST_F(ViewWindow, ScrollingToAnItemBringsItsCornerToTheTopLeft)
{
    auto* far = new BoxComp(600, 500, 620, 520);
    // The 9 in the item info is the number by which ScrollToObject finds the box.
    far->SetUserData(new VL_ItemInfo(0, "far", 9));
    document->GetRoot()->AddTail(far);
    EXPECT_EQ(view->ScrollToObject(4), 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    // The answer is 0 for both calls, so only the scroll position shows that the view has moved.
    EXPECT_EQ(view->ScrollToObject(9), 0);
    EXPECT_EQ(view->GetScrollPosition(), far->GetBounds().TopLeft());
}

TEST_F(ViewWindow, TheBackgroundColourCommandColoursViewAndDrawing)
{
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) { static_cast<CColorDialog*>(dialog)->SetCurrentColor(RGB(0, 128, 0)); });
    Command(VL_View::kClearWindowCommand);
    EXPECT_EQ(view->GetBackgroundColor(), RGB(0, 128, 0));
    EXPECT_EQ(*document->GetRoot()->GetGraphic()->GetBgColor(), RGB(0, 128, 0));

    // Cancelling must keep the green chosen before, not fall back to the navy of a new view.
    dialogs->AnswerNextDialog(IDCANCEL);
    Command(VL_View::kClearWindowCommand);
    EXPECT_EQ(view->GetBackgroundColor(), RGB(0, 128, 0));
}

} // namespace
