/*
 * Shows and prints a diagram through SK_View, adding zoom limits, coordinate conversion and a navy
 * starting background. The pins and bitmap switches in sk_syscolors are shared, so the view keeps
 * its own copies and writes them back when it is activated, updated or, for the pins, drawn.
 * During printing OnPrepareDC brackets the pages with saved device states, and OnPrint takes a
 * header and a footer band off the page before the base prints. Conversions combine the prepared
 * device context with the view's zoom, in opposite orders for the two directions. Changes to the
 * drawing are made as actions on the document.
 */
#include "diagrams/vlview.h"

#include "diagrams/vlgrafxdoc.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKGRID.h"
#include "diagram/SKSYSCLR.h"

#include "imports/project_model/zovlib.h"

#include "platform/clientdc.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/printinfo.h"

#include <algorithm>
#include <cmath>
#include <ctime>

IMPLEMENT_DYNCREATE(VL_View, SK_View)

BEGIN_MESSAGE_MAP(VL_View, SK_View)
    ON_COMMAND(VL_View::kGridSettingsCommand, &VL_View::OnGridSettings)
    ON_COMMAND(VL_View::kClearWindowCommand, &VL_View::OnClearWindow)
    ON_COMMAND(VL_View::kViewSettingsCommand, &VL_View::OnViewSettings)
    ON_COMMAND(VL_View::kZoomCommand, &VL_View::OnZoom)
END_MESSAGE_MAP()

namespace {

constexpr float kMaxZoomPercent = 1000.0f;
constexpr float kMinZoomPercent = 10.0f;
// Document units left free right of and below a drawing zoomed to fit its window.
constexpr int kFitMargin = 10;
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr int kBackgroundColorKind = 1;

CString LocalDateAndTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &local);
    return text;
}

CString ProjectAndScenario()
{
    CString project, scenario;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    CString header;
    header.Format("%s(%s)", project.c_str(), scenario.c_str());
    return header;
}

void DrawRule(CDC* dc, int left, int right, int y)
{
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
}

// Header and footer each take one text line and a quarter line on either side of their rule.
int BandHeight(int lineHeight)
{
    return lineHeight + 2 * (lineHeight / 4);
}

} // namespace

// ---------------------------------------------------------------- free functions

int vl_can_zoom_in(SK_View* view)
{
    // The zoom is a factor and the limits are percents: 9.95 counts as 995 and may still grow, 10
    // may not.
    return view->GetZoom() * 100.0f < kMaxZoomPercent ? 1 : 0;
}

int vl_can_zoom_out(SK_View* view)
{
    return view->GetZoom() * 100.0f > kMinZoomPercent ? 1 : 0;
}

// OnPrepareDC must come before DPtoLP, which uses the mapping it sets up; the zoom is not part of
// that mapping and is taken out last.
void vl_device_to_logical(SK_View* view, const POINT& device, POINT& logical)
{
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    logical = device;
    dc.DPtoLP(&logical);
    view->UnzoomPoints(&logical, 1);
}

int vl_round(float value)
{
    // Rounds halves away from zero, since the cast cuts towards zero: 2.5 gives 3 and -2.5 gives
    // -3.
    return value > 0 ? static_cast<int>(value + 0.5f) : -static_cast<int>(-value + 0.5f);
}

// ---------------------------------------------------------------- life cycle

VL_View::VL_View()
{
    SetGridVisible(0);
}

VL_View::~VL_View() = default;

CVLGrafxDoc* VL_View::GetGrafxDocument() const
{
    return dynamic_cast<CVLGrafxDoc*>(GetDocument());
}

void VL_View::OnInitialUpdate()
{
    SK_View::OnInitialUpdate();
    if (SK_Grid* grid = GetGrid()) {
        grid->SetSpacing(kGridSpacingInches * sk_logpixels_x(), kGridSpacingInches * sk_logpixels_y());
        grid->SetVisible(0);
    }
    SetGridVisible(0);
    SetTransparentBitmaps(1);
    // The pins start from the shared switch, which CVLGrafxDoc's constructor turns off; the bitmap
    // switch was set to 1 just above.
    m_pinsVisible = sk_syscolors.m_pinsVisible;
    m_transparentBitmaps = sk_syscolors.m_transparentBitmaps;

    if (SK_Document* document = GetDocument(); document && document->GetGlobal()) {
        // The catalogue supplies the colour cell, so the pointer handed on to the action does not
        // refer to a local.
        COLORREF* navy = document->GetGlobal()->GetCatalog()->GetColor(GetRValue(kNavy), GetGValue(kNavy), GetBValue(kNavy));
        SetBackgroundColor(*navy);
        SetRootBackground(navy);
    }
    SetToolTipsEnabled(TRUE);
}

void VL_View::SetRootBackground(COLORREF* color)
{
    SK_Document* document = GetDocument();
    SK_Composite* root = document ? document->GetRoot() : nullptr;
    if (!root)
        return;
    // The background belongs to the root composite here, so it is changed by an action on that
    // root, sent through the document's DoAction.
    auto* action = new SK_ColorAct(new SK_CompList(root), color, kBackgroundColorKind);
    action->SetView(this);
    document->DoAction(action);
}

void VL_View::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    WriteSwitches();
    SK_View::OnActivateView(activate, activated, deactivated);
}

void VL_View::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    WriteSwitches();
    SK_View::OnUpdate(sender, hint, hintObject);
}

void VL_View::OnDraw(CDC* dc)
{
    WritePinsSwitch();
    SK_View::OnDraw(dc);
}

void VL_View::WritePinsSwitch()
{
    if (sk_syscolors.m_pinsVisible != m_pinsVisible)
        sk_syscolors.m_pinsVisible = m_pinsVisible;
}

void VL_View::WriteSwitches()
{
    WritePinsSwitch();
    if (sk_syscolors.m_transparentBitmaps != m_transparentBitmaps)
        sk_syscolors.m_transparentBitmaps = m_transparentBitmaps;
}

// The copy and the shared switch change together; with the switch alone, the next OnDraw would
// write the old copy back.
void VL_View::SetPinsVisible(int visible)
{
    m_pinsVisible = visible;
    sk_syscolors.m_pinsVisible = visible;
}

void VL_View::SetTransparentBitmaps(int transparent)
{
    m_transparentBitmaps = transparent;
    sk_syscolors.m_transparentBitmaps = transparent;
}

// ---------------------------------------------------------------- printing

BOOL VL_View::OnPreparePrinting(CPrintInfo* info)
{
    // Without the reset, a second print job could start on the page number the last one ended on,
    // and that page would be taken as already prepared.
    ResetPrintState();
    return SK_View::OnPreparePrinting(info);
}

void VL_View::ResetPrintState()
{
    m_firstPageDone = 0;
    m_savedState = -1;
    m_lastPagePrepared = -1;
}

void VL_View::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    PreparePrintPage(dc, info);
    SK_View::OnPrepareDC(dc, info);
}

void VL_View::PreparePrintPage(CDC* dc, CPrintInfo* info)
{
    // Without print info the call is for the screen. A page is prepared once, however often its
    // context is asked for in a row, so repeated calls save no further states.
    if (!dc || !info || static_cast<int>(info->m_nCurPage) == m_lastPagePrepared)
        return;
    m_lastPagePrepared = static_cast<int>(info->m_nCurPage);
    // Goes back to the state before the previous page and then saves it again. On a fresh context
    // page 1 saves state 1, and page 2 restores 1 and saves it anew, so saved states do not pile
    // up. SaveDC answers 0 on failure, which the test for more than 0 leaves out.
    if (m_firstPageDone && m_savedState > 0)
        dc->RestoreDC(m_savedState);
    m_savedState = dc->SaveDC();
    m_firstPageDone = 1;
}

int VL_View::TextLineHeight(CDC* dc)
{
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    return metrics.tmHeight;
}

int VL_View::GetHeaderHeight()
{
    CClientDC dc(this);
    return BandHeight(TextLineHeight(&dc));
}

int VL_View::GetFooterHeight()
{
    return GetHeaderHeight();
}

void VL_View::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int h = TextLineHeight(dc);
    // page is a copy, drawn in by the margins for the header, footer and rules; m_rectDraw itself
    // gives up only the two bands.
    CRect page = info->m_rectDraw;
    const CRect margins = GetPrintMargins();
    page.DeflateRect(&margins);

    dc->TextOut(page.left, page.top, ProjectAndScenario());
    // With a line height of 16 the rule lies 20 below the top of the text, in a band 24 high.
    DrawRule(dc, page.left, page.right, page.top + h + h / 4);

    CRect footer(page.left, page.bottom - h, page.right, page.bottom);
    dc->DrawText(LocalDateAndTime(), &footer, DT_BOTTOM | DT_SINGLELINE);
    CString pages;
    pages.Format("%u/%u", info->m_nCurPage, info->GetMaxPage());
    dc->DrawText(pages, &footer, DT_BOTTOM | DT_RIGHT | DT_SINGLELINE);
    DrawRule(dc, page.left, page.right, page.bottom - h / 4 - h);

    info->m_rectDraw.top += BandHeight(h);
    info->m_rectDraw.bottom -= BandHeight(h);
    SK_View::OnPrint(dc, info);
}

// ---------------------------------------------------------------- zoom and coordinates

int VL_View::ZoomIn(float stepPercent)
{
    if (!vl_can_zoom_in(this))
        return 0;
    // Works in percent and stops at the limit: at 995 with a step of 10 the zoom becomes 10.0, not
    // 10.05.
    SetZoom(std::min(GetZoom() * 100.0f + stepPercent, kMaxZoomPercent) / 100.0f);
    return 1;
}

int VL_View::ZoomOut(float stepPercent)
{
    if (!vl_can_zoom_out(this))
        return 0;
    SetZoom(std::max(GetZoom() * 100.0f - stepPercent, kMinZoomPercent) / 100.0f);
    return 1;
}

int VL_View::ZoomToShowWholeDrawing()
{
    SK_Document* document = GetDocument();
    SK_Composite* root = document ? document->GetRoot() : nullptr;
    if (!root || root->IsEmpty() || !GetSafeHwnd())
        return 0;
    CRect client;
    GetClientRect(&client);
    // The view shows the document from its origin: what lies right of and below it must fit.
    const CRect bounds = root->GetBounds();
    const float across = static_cast<float>(bounds.right + kFitMargin);
    const float down = static_cast<float>(bounds.bottom + kFitMargin);
    if (client.Width() <= 0 || client.Height() <= 0 || across <= 0 || down <= 0)
        return 0;
    // The tighter direction decides: a client area of 800 by 600 and a need of 1600 by 800 give
    // 0.5 and 0.75, so 0.5 is taken.
    const float fit = std::min(static_cast<float>(client.Width()) / across, static_cast<float>(client.Height()) / down);
    // This method only zooms out; a drawing that already fits leaves the zoom alone and answers 0.
    if (fit >= GetZoom())
        return 0;
    const float least = kMinZoomPercent / 100.0f;
    if (GetZoom() <= least)
        return 0;
    // A very large drawing stops at 10 percent and may still reach past the window.
    SetZoom(std::max(fit, least));
    Invalidate(TRUE);
    return 1;
}

void VL_View::DevicesToLogical(POINT* points, int count)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(points, count);
    UnzoomPoints(points, count);
}

void VL_View::LogicalToDevice(POINT& point)
{
    LogicalsToDevice(&point, 1);
}

void VL_View::LogicalsToDevice(POINT* points, int count)
{
    // The zoom goes in before LPtoDP, the reverse of DevicesToLogical, which takes it out after
    // DPtoLP.
    ZoomPoints(points, count);
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.LPtoDP(points, count);
}

void VL_View::MoveComponentCenterTo(CPoint devicePoint, SK_Component* component)
{
    SK_Document* document = GetDocument();
    if (!component || !document)
        return;
    POINT target{};
    vl_device_to_logical(this, devicePoint, target);
    float centerX = 0, centerY = 0;
    component->GetGraphic()->GetCenter(centerX, centerY);
    // The move action takes an offset, not a place: a target of 300 and a centre at 120 give 180.
    auto* move = new SK_MoveAct(new SK_CompList(component), static_cast<float>(target.x) - centerX,
                                static_cast<float>(target.y) - centerY);
    move->SetView(this);
    // ExecuteAction is called directly, so DoAction's gate is passed by and no AfterGeometryChange
    // follows from it.
    document->ExecuteAction(move);
}

int VL_View::ScrollToObject(DWORD_PTR objectId)
{
    CVLGrafxDoc* document = GetGrafxDocument();
    SK_Component* component = document ? document->FindComponentByObjectId(objectId) : nullptr;
    if (!component)
        return 0;
    CRect bounds = component->GetBounds();
    const CPoint scrolled = GetScrollPosition();
    bounds.OffsetRect(-scrolled.x, -scrolled.y);
    POINT corner{bounds.left, bounds.top};
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.DPtoLP(&corner);
    }
    corner.x = static_cast<LONG>(static_cast<float>(corner.x) * GetZoom());
    corner.y = static_cast<LONG>(static_cast<float>(corner.y) * GetZoom());
    ScrollToPosition(corner);
    return 0;
}

float VL_View::GetFitZoom()
{
    SK_Document* document = GetDocument();
    SK_Composite* root = document ? document->GetRoot() : nullptr;
    if (!root || root->IsEmpty())
        return 0;   // nothing drawn: no zoom fits it
    float width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    document->GetPageSetup(width, height, left, right, top, bottom);
    const CRect bounds = root->GetBounds();
    // The extent counts both sides of the origin: left -100 and right 700 make 800.
    const float across = static_cast<float>(std::abs(bounds.left) + bounds.right);
    const float down = static_cast<float>(std::abs(bounds.top) + bounds.bottom);
    if (across <= 0 || down <= 0)
        return 0;
    // Printable inches are turned into pixels and divided by the extent: 7.5 inches at 96 pixels
    // are 720, and 720 over 800 gives 0.9, or 90 percent.
    const float fitX = sk_logpixels_x() * (width - left - right) / across;
    const float fitY = sk_logpixels_y() * (height - top - bottom) / down;
    return std::min(fitX, fitY);
}

// ---------------------------------------------------------------- commands

void VL_View::OnClearWindow()
{
    SK_Document* document = GetDocument();
    CColorDialog dialog(GetBackgroundColor(), 0, this);
    if (dialog.DoModal() != IDOK || !document || !document->GetGlobal())
        return;
    const COLORREF chosen = dialog.GetColor();
    COLORREF* cell = document->GetGlobal()->GetCatalog()->GetColor(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    // The view's own background and the root's are set together, as in OnInitialUpdate, so that
    // the two agree.
    SetBackgroundColor(*cell);
    SetRootBackground(cell);
}
