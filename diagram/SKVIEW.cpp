/*
 * Shows a document's diagram in a scrolling window and prints it over a grid of pages. The diagram
 * keeps unzoomed units: drawing scales it by m_zoom, and hit tests divide view points by it.
 * OnInitialUpdate sets up the selection, pen, palette, grid and scroll sizes. The current tool is
 * a borrowed pointer into the view's own tools or the palette's, so it must be reset before a
 * palette goes. A print job runs from OnPreparePrinting through OnBeginPrinting and OnPrint for
 * each page to OnEndPrinting; meanwhile m_zoom holds the printer's scale and g_print the page
 * counts.
 */
#include "diagram/SKVIEW.h"

#include "diagram/COMPOSITE.h"
#include "diagram/COMPTL.h"
#include "diagram/MANIP.h"
#include "diagram/MOVETL.h"
#include "diagram/RESHPTL.h"
#include "diagram/SCALETL.h"
#include "diagram/SELECTTL.h"
#include "diagram/STRTCHTL.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/RUBBAND.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKGRID.h"
#include "diagram/SKITEM.h"
#include "diagram/SKPALETTE.h"
#include "diagram/SLCTION.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/zoomed_draw.h"

#include "platform/clientdc.h"
#include "platform/framewnd.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/syscolor.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(SK_View, CScrollView)

namespace {

// The print job's state, shared by all views: one job runs at a time.
struct PrintState
{
    // Zero means not counted yet; OnPrint fills both counts and OnEndPrinting clears them for the
    // next job.
    int pagesAcross = 0;
    int pagesDown = 0;
    CRect margins;   // printer logical units
};
PrintState g_print;

// Rounds down to a multiple of 8, for negative values too: 13 gives 8, -3 gives -8 and -8 stays.
// Plain division would round -3 up to 0.
int FloorTo8(int v) { return v >= 0 ? v - v % 8 : -((-v + 7) / 8) * 8; }

// The frame around a view, or null for a view standing alone.
CFrameWnd* FrameAround(const CWnd* window)
{
    for (CWnd* parent = window->GetParent(); parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

// Every diagram view that exists, oldest first: the views a palette keeps on one tool.
std::vector<SK_View*>& LiveViews()
{
    // Built on first use, so a view can register whatever the order in which global objects are
    // constructed.
    static std::vector<SK_View*> views;
    return views;
}

} // namespace

SK_View::SK_View()
    : m_selection(std::make_unique<SK_Selection>(this)), m_moveTool(std::make_unique<SK_MoveTool>()),
      m_reshapeTool(std::make_unique<SK_ReshapeTool>()), m_compTool(std::make_unique<SK_CompTool>()),
      m_selectTool(std::make_unique<SK_SelectTool>()), m_stretchTool(std::make_unique<SK_StretchTool>()),
      m_scaleTool(std::make_unique<SK_ScaleTool>())
{
    // m_tool owns nothing; it points at this tool until a palette supplies its own.
    m_tool = m_selectTool.get();
    LiveViews().push_back(this);
    RegisterObjectDescriptorFormat();
}

void SK_View::ForEachView(const std::function<void(SK_View*)>& visit)
{
    // A copy: a visited view may make or close views.
    const std::vector<SK_View*> views = LiveViews();
    // Each pointer is looked up in the live list before use, so a view closed by an earlier visit
    // is skipped without being touched. Views made during the walk are not visited.
    for (SK_View* view : views)
        if (std::find(LiveViews().begin(), LiveViews().end(), view) != LiveViews().end())
            visit(view);
}

SK_View::~SK_View()
{
    // Leaving the list first keeps ForEachView from reaching a view that is partly destroyed.
    std::erase(LiveViews(), this);
    m_palette.reset();
    m_manipulator.reset();
    m_compTool->SetPrototype(nullptr);   // borrowed

    m_grid.reset();
    if (m_selection) {
        // This needs both the selection and the pen the handles draw with, so it comes before
        // either is released.
        DropHandlesOfSelection();
        m_selection->SetView(nullptr);   // the window goes with the view: nothing to erase
    }
    m_selection.reset();
    m_rubberbandPen.reset();
}

void SK_View::DropHandlesOfSelection()
{
    // The handles draw in this window with this view's pen; a component that kept them would
    // draw into a window that no longer exists the next time any view shows its handles.
    for (POSITION pos = m_selection->GetHeadPosition(); pos;) {
        SK_Component* component = m_selection->GetNextComponent(pos);
        SK_RubberHandles* handles = component->GetHandles();
        // A component may carry handles that belong to another view of the diagram; those stay.
        if (!handles || handles->GetView() != static_cast<CWnd*>(this))
            continue;
        handles->SetWindow(nullptr);   // erasing then draws nothing
        component->HideHandles();
    }
}

SK_Document* SK_View::GetDocument() const
{
    // Returns null for a document of another class as well as for none, so callers must test the
    // result.
    CDocument* document = CView::GetDocument();
    return document && document->IsKindOf(RUNTIME_CLASS(SK_Document)) ? static_cast<SK_Document*>(document)
                                                                        : nullptr;
}

SK_Composite* SK_View::GetRoot() const
{
    SK_Document* document = GetDocument();
    return document ? document->GetRoot() : nullptr;
}

// ---------------------------------------------------------------- life cycle

void SK_View::OnInitialUpdate()
{
    if (m_selection) {
        // The selection is detached from the view while it is cleared, then attached again, so
        // clearing does not work on this window.
        m_selection->SetView(nullptr);
        m_selection->Clear();
        m_selection->SetView(this);
    } else {
        m_selection = std::make_unique<SK_Selection>(this);
    }
    if (!m_rubberbandPen) {
        const COLORREF* black = SK_Document::GetDefaultForegroundColor();
        m_rubberbandPen = std::make_unique<CPen>(PS_DOT, 1, black ? *black : RGB(0, 0, 0));
    }
    // Without a palette the view works with its own tools.
    m_tool = m_selectTool.get();
    m_mode = kIdle;
    m_selection->RecreateHandles();
    SK_Document* document = GetDocument();
    // The palette and grid are made only when missing, so a repeated initial update keeps those
    // the view has. The view owns what the document creates here.
    if (!m_palette && document)
        m_palette.reset(document->CreatePalette(FrameAround(this)));
    if (m_palette)
        TakePaletteSelectTool();
    if (!m_grid && document)
        m_grid.reset(document->CreateGrid(this));
    if (m_grid)
        m_grid->SetView(this);
    UpdateScrollSizes();
    if (document)
        document->NoteInitialUpdate();
    SetToolTipsEnabled(TRUE);
}

void SK_View::OnUpdate(CView*, LPARAM, CObject* hintObject)
{
    // A hint object never leads to a repaint here: an SK_Hint rebuilds the palette and any other
    // hint is ignored. Without a hint the document's damage record repairs the view, or the whole
    // window is redrawn if there is none.
    if (hintObject) {
        if (hintObject->IsKindOf(RUNTIME_CLASS(SK_Hint)))
            RecreatePalette();
        return;
    }
    SK_Document* document = GetDocument();
    if (document && document->GetDamage())
        document->GetDamage()->RepairView(this);
    else
        Invalidate();
}

void SK_View::RecreatePalette()
{
    // The old palette must still exist for this comparison, and the tool pointer must leave it
    // before the reset below. If no new palette is made, the view goes on with its own select
    // tool.
    if (m_palette) {
        // The current tool and a placed symbol may be the old palette's.
        if (m_compTool->GetPrototype() && m_compTool->GetPrototype() == m_palette->GetSymbolForCommand(m_paletteCommand))
            m_compTool->SetPrototype(nullptr);
        m_tool = m_selectTool.get();
        m_mode = kIdle;
    }
    m_palette.reset();
    SK_Document* document = GetDocument();
    if (!document)
        return;
    m_palette.reset(document->CreatePalette(FrameAround(this)));
    if (m_palette)
        TakePaletteSelectTool();
}

// Needs a palette. Its select tool replaces the view's own if it has one, and a command of -1
// means there is no select button to synchronise. The buttons are updated last, once the command
// is set.
void SK_View::TakePaletteSelectTool()
{
    m_palette->SetOwner(this);
    if (SK_Tool* select = m_palette->FindTool(RUNTIME_CLASS(SK_SelectTool)))
        m_tool = select;
    const int command = m_palette->GetSelectToolCommand();
    if (command != -1) {
        m_paletteCommand = static_cast<UINT>(command);
        SK_Palette::SyncToolToViews(this, m_paletteCommand);
    }
    m_palette->UpdateButtons();
}

void SK_View::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    // The palette shows only while this view is active and its frame is not minimised. Any other
    // activation change hides it, unless m_paletteShown is off, when it is left alone.
    CFrameWnd* frame = FrameAround(this);
    const bool minimised = frame && frame->IsIconic();
    CScrollView::OnActivateView(activate, activated, deactivated);
    if (!m_palette || !m_palette->GetSafeHwnd())
        return;
    if (activate && activated == this && m_paletteShown && !minimised) {
        m_palette->ShowWindow(SW_SHOW);
        m_palette->UpdateButtons();
    } else if (m_paletteShown) {
        m_palette->ShowWindow(SW_HIDE);
    }
}

// ---------------------------------------------------------------- getters and setters

void SK_View::SetSelection(SK_Selection* selection)
{
    (void)m_selection.release();   // the caller keeps the old selection
    // The view now owns the given selection. Null is accepted and leaves the view without one
    // until OnInitialUpdate makes another.
    m_selection.reset(selection);
    if (selection) {
        selection->SetView(this);
        selection->RecreateHandles();
    }
}

void SK_View::SetZoom(float zoom)
{
    if (zoom == m_zoom)
        return;
    // The floor keeps the zoom above zero, since later conversions and the next ratio divide by
    // it.
    if (zoom < 0.01f)
        zoom = 0.01f;
    if (m_grid) {
        // The grid's graphic already carries the old zoom, so only the ratio is applied: going
        // from 1.5 to 3.0 scales it by 2.
        const float change = zoom / m_zoom;
        m_grid->GetGraphic()->Scale(change, change, 0, 0);
    }
    m_zoom = zoom;
    UpdateScrollSizes();
}

void SK_View::SetPrintScale(float scale)
{
    if (scale == m_printScale)
        return;
    if (scale < 0.01f)
        scale = 0.01f;
    // The page grid belongs to the document and takes the scale as an absolute value, unlike the
    // view's grid, which is scaled by ratios.
    if (SK_Document* document = GetDocument())
        if (SK_Grid* pageGrid = document->GetGrid())
            pageGrid->GetGraphic()->SetScaleFactor(scale);
    m_printScale = scale;
    Invalidate();
}

// Takes ownership of the grid and deletes the old one, whose visibility carries over. The new grid
// is scaled by the full zoom, so it must arrive unscaled.
void SK_View::SetGrid(SK_Grid* grid)
{
    if (!grid || grid == m_grid.get())
        return;
    const int visible = m_grid ? m_grid->IsVisible() : 1;
    m_grid.reset(grid);
    grid->SetVisible(visible);
    grid->GetGraphic()->Scale(m_zoom, m_zoom, 0, 0);
    Invalidate();
}

CWnd* SK_View::GetDialogOwner() const
{
    CFrameWnd* frame = FrameAround(this);
    return frame ? static_cast<CWnd*>(frame) : GetParent();
}

void SK_View::SetBackgroundColor(COLORREF color)
{
    m_backgroundColor = color;
    Invalidate();
}

int SK_View::SetToolTipsEnabled(int enabled)
{
    // Both sides are reduced to true or false, so any non-zero value counts as enabled. The flag
    // changes only if the switch succeeds, so a failed call can be repeated.
    if ((enabled != 0) == (m_toolTipsEnabled != 0))
        return TRUE;
    const BOOL switched = EnableToolTips(enabled ? TRUE : FALSE);
    if (switched)
        m_toolTipsEnabled = enabled ? 1 : 0;
    return switched;
}

// ---------------------------------------------------------------- coordinates

int SK_View::GetZoomFactor() const { return sk_round(static_cast<double>(m_zoom) * 1000.0); }

// Works in thousandths with MulDiv, which rounds to nearest and does not overflow in the product.
// At zoom 1.5 the factor is 1500 and 10 becomes 15.
void SK_View::ZoomPoints(POINT* points, int count) const
{
    const int factor = GetZoomFactor();
    for (int i = 0; points && i < count; ++i) {
        points[i].x = MulDiv(points[i].x, factor, 1000);
        points[i].y = MulDiv(points[i].y, factor, 1000);
    }
}

void SK_View::ZoomRect(RECT& r) const
{
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ZoomPoints(corners, 2);
    r = CRect(corners[0], corners[1]);
}

// Rounding makes this an inexact inverse: at zoom 0.5, 3 zooms to 2, which unzooms to 4. Don't
// convert a stored coordinate back and forth.
void SK_View::UnzoomPoints(POINT* points, int count) const
{
    const int factor = GetZoomFactor();
    for (int i = 0; points && i < count; ++i) {
        points[i].x = MulDiv(points[i].x, 1000, factor);
        points[i].y = MulDiv(points[i].y, 1000, factor);
    }
}

void SK_View::UnzoomRect(RECT& r) const
{
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    UnzoomPoints(corners, 2);
    r = CRect(corners[0], corners[1]);
}

void SK_View::PrepareDC(CDC* dc)
{
    if (dc)
        OnPrepareDC(dc, nullptr);
}

// The root's own transformation comes first and the zoom is added after it, which takes diagram
// coordinates to zoomed view coordinates.
void SK_View::GetViewTransformer(SK_Transformer& t) const
{
    t = SK_Transformer();
    if (SK_Composite* root = GetRoot())
        root->GetGraphic()->GetTotalTransformation(t);
    t.Scale(m_zoom, m_zoom);
}

void SK_View::ConstrainPoint(POINT& p)
{
    // The point is in zoomed view coordinates, so the page size is zoomed to match: a page 800
    // wide at zoom 0.5 limits x to 400.
    p.x = std::max<LONG>(p.x, 0);
    p.y = std::max<LONG>(p.y, 0);
    SK_Document* document = GetDocument();
    const CSize size = document ? document->GetDocSize() : CSize(0, 0);
    POINT page{size.cx, size.cy};
    ZoomPoint(page);
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    // Preparing the DC brings in the scroll position, so the client rectangle becomes the visible
    // part of the page and not always the part at its origin.
    OnPrepareDC(&dc, nullptr);
    dc.DPtoLP(&client);
    p.x = std::min<LONG>(p.x, std::min<LONG>(client.right, page.x));
    p.y = std::min<LONG>(p.y, std::min<LONG>(client.bottom, page.y));
    // Snapping follows the limits, and the band check comes last so that it works on the snapped
    // point.
    if (m_grid && m_snapToGrid)
        m_grid->Constrain(p);
    KeepBandInsidePage(p);
}

void SK_View::InitRubberband(SK_Rubberband* band)
{
    if (!band)
        return;
    band->SetPen(m_rubberbandPen.get());
    band->SetWindow(this);
}

CPoint SK_View::DocumentToClient(POINT point)
{
    // The base class knows only the scroll position, so the zoom must be applied first.
    ZoomPoint(point);
    return CScrollView::DocumentToClient(point);
}

// ---------------------------------------------------------------- hit tests

SK_Component* SK_View::HitComponent(const POINT& p)
{
    SK_Composite* root = GetRoot();
    if (!root)
        return nullptr;
    // The margin of 3 is taken before unzooming, so the reach stays about the same on screen at
    // any zoom. At zoom 2, x = 100 gives 97 to 103, which unzooms to 49 to 52.
    CRect hit(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    UnzoomRect(hit);
    // The selection returned is a temporary list freed on return; the component handed out comes
    // from the diagram and is not the caller's to delete.
    std::unique_ptr<SK_Selection> found(root->TopmostIntersecting(hit));
    SK_Component* answer = found && !found->IsEmpty() ? found->GetHeadComponent() : nullptr;
    // With part picking, a press on a symbol's label picks the label.
    SK_Document* document = GetDocument();
    auto* symbol = dynamic_cast<SK_SymbolComp*>(answer);
    if (symbol && document && document->IsPartPickAllowed() && symbol->IsPartPickAllowed())
        if (SK_SymbolTextComp* label = symbol->GetLabel(0); label && label->GetGraphic()->Intersects(hit))
            return label;
    return answer;
}

int SK_View::NotifyDblClk(const POINT& p, UINT flags)
{
    SK_Component* component = HitComponent(p);
    SK_Document* document = GetDocument();
    return component && document ? document->OnComponentDblClk(this, component, p, flags) : 0;
}

int SK_View::NotifyRButtonDown(const POINT& p, UINT flags)
{
    SK_Component* component = HitComponent(p);
    SK_Document* document = GetDocument();
    return component && document ? document->OnComponentRButtonDown(this, component, p, flags) : 0;
}

// ---------------------------------------------------------------- drawing

void SK_View::UpdateScrollSizes()
{
    SK_Document* document = GetDocument();
    const CSize size = document ? document->GetDocSize() : CSize(0, 0);
    // The scroll range is the zoomed page, so this must run again whenever the zoom or page size
    // changes. A page scroll moves one inch and a line scroll a quarter: 96 and 24 at 96 pixels
    // per inch.
    const CSize total(sk_round(size.cx * static_cast<double>(m_zoom)), sk_round(size.cy * static_cast<double>(m_zoom)));
    const double ppiX = sk_logpixels_x(), ppiY = sk_logpixels_y();
    SetScrollSizes(MM_TEXT, total, CSize(sk_round(ppiX), sk_round(ppiY)),
                   CSize(sk_round(0.25 * ppiX), sk_round(0.25 * ppiY)));
    Invalidate();
}

void SK_View::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CScrollView::OnPrepareDC(dc, info);
    if (info) {
        // Set after the base call so that this answer stands. With 2 pages across and 3 down, page
        // 7 ends the job; while either count is 0, as before the first OnPrint, printing goes on.
        const int pages = g_print.pagesAcross * g_print.pagesDown;
        info->m_bContinuePrinting =
            !(g_print.pagesAcross && g_print.pagesDown && pages < static_cast<int>(info->m_nCurPage));
    }
}

BOOL SK_View::OnScrollBy(CSize sizeScroll, BOOL doScroll)
{
    if (!CScrollView::OnScrollBy(sizeScroll, doScroll))
        return FALSE;
    if (doScroll) {
        // Nothing of the old picture is reused.
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

// Paints from back to front: background, view grid, page grid. The view's grid is drawn as it is
// because SetZoom already scaled it, while the document's grid gets the zoom just for this
// drawing, and only with m_zoomFreePrinting set.
void SK_View::DrawPage(CDC* target, const CRect& area)
{
    SK_Document* document = GetDocument();
    CBrush background(m_backgroundColor);
    target->FillRect(area, &background);
    if (m_grid)
        m_grid->GetGraphic()->Draw(target);
    if (SK_Grid* pageGrid = document ? document->GetGrid() : nullptr) {
        SK_Graphic* graphic = pageGrid->GetGraphic();
        if (m_zoomFreePrinting)
            SK_WithZoom(graphic, m_zoom, [&] { graphic->Draw(target); });
        else
            graphic->Draw(target);
    }
}

void SK_View::OnDraw(CDC* dc)
{
    SK_Document* document = GetDocument();
    SK_Component* backgroundComponent = document ? document->GetBackground() : nullptr;
    SK_Composite* root = document ? document->GetRoot() : nullptr;
    auto drawDiagram = [&](CDC* target) {
        if (backgroundComponent)
            SK_WithZoom(backgroundComponent->GetGraphic(), m_zoom, [&] { backgroundComponent->Draw(target); });
        if (root)
            SK_WithZoom(root->GetGraphic(), m_zoom, [&] { root->Draw(target); });
    };
    // On paper only the background component and the diagram appear: no page colour, grids,
    // handles or off-screen copy.
    if (dc->IsPrinting()) {
        drawDiagram(dc);
        return;
    }

    // The handles are taken away before the picture is repainted and drawn again on top of it
    // afterwards.
    if (m_selection)
        m_selection->HideHandles();
    const CSize size = document ? document->GetDocSize() : CSize(0, 0);
    const CRect page(0, 0, sk_round(size.cx * static_cast<double>(m_zoom)), sk_round(size.cy * static_cast<double>(m_zoom)));
    CRect clip;
    dc->GetClipBox(&clip);
    CRect area;
    // A clip wholly outside the page skips the drawing and leaves just the outside fill. Rounding
    // left and top down can only enlarge the area, so the clip stays covered.
    if (area.IntersectRect(clip, page)) {
        area.left = FloorTo8(area.left);
        area.top = FloorTo8(area.top);
        // Off screen: the page, grids and diagram appear in one copy, without flicker.
        CDC memory;
        CBitmap bitmap;
        const bool offScreen = memory.CreateCompatibleDC(dc) &&
                               bitmap.CreateCompatibleBitmap(dc, area.Width(), area.Height()) &&
                               memory.SelectObject(&bitmap) != nullptr;
        // If any step of making the bitmap fails, the page is drawn straight to the window
        // instead.
        CDC* target = offScreen ? &memory : dc;
        if (offScreen) {
            // With this origin the bitmap is addressed in page coordinates, so drawing needs no
            // shift and the copy below uses area.left and area.top for source and target alike.
            memory.SetWindowOrg(area.left, area.top);
            memory.IntersectClipRect(area);
        }
        DrawPage(target, area);
        drawDiagram(target);
        if (offScreen)
            dc->BitBlt(area.left, area.top, area.Width(), area.Height(), &memory, area.left, area.top, SRCCOPY);
    }
    if (m_selection)
        m_selection->ShowHandles();
    CBrush outside(GetSysColor(COLOR_INACTIVEBORDER));
    FillOutsideRect(dc, &outside);
}

// ---------------------------------------------------------------- printing

void SK_View::GetPageBody(double& width, double& height)
{
    SK_Document* document = GetDocument();
    if (!document) {
        width = height = 0;
        return;
    }
    float paperWidth, paperHeight, left, right, top, bottom;
    document->GetPaperSize(paperWidth, paperHeight);
    document->GetMargins(left, right, top, bottom);
    // Sizes are in inches until the end, then in unzoomed diagram units. Paper 8.5 wide with
    // margins of 1 leaves 6.5, or 624 at 96 per inch. When the zoom is to affect printing, zoom 2
    // halves that to 312, as each page then holds half as much.
    double pw = double(paperWidth) - left - right;
    double ph = double(paperHeight) - top - bottom;
    if (!m_zoomFreePrinting) {
        // During a job m_zoom holds the printer's scale, so the user's zoom must come from
        // m_savedZoom.
        const double zoom = m_printing ? m_savedZoom : m_zoom;
        pw /= zoom;
        ph /= zoom;
    }
    width = pw * sk_logpixels_x();
    height = ph * sk_logpixels_y() - GetHeaderHeight() - GetFooterHeight();
}

void SK_View::CountPages(int& across, int& down)
{
    across = down = 0;
    SK_Composite* root = GetRoot();
    double bodyWidth, bodyHeight;
    GetPageBody(bodyWidth, bodyHeight);
    // An empty diagram needs no page; a body without room (margins as large as the paper, a
    // header and footer filling the page) can print nothing.
    if (!root || root->IsEmpty() || !(bodyWidth > 0) || !(bodyHeight > 0))
        return;
    // Pages are counted from the origin, so empty space left of or above the diagram counts too. A
    // right edge at 1000 with a body 624 wide needs 2 pages; one at exactly 624 needs 1.
    const CRect extent = root->GetBounds();
    across = std::max(0, static_cast<int>(std::ceil(extent.right / bodyWidth)));
    down = std::max(0, static_cast<int>(std::ceil(extent.bottom / bodyHeight)));
}

int SK_View::GetPageCount()
{
    int across, down;
    CountPages(across, down);
    return across * down;
}

CRect SK_View::GetPrintMargins() { return g_print.margins; }

BOOL SK_View::OnPreparePrinting(CPrintInfo* info)
{
    const BOOL prepared = DoPreparePrinting(info);
    info->m_nNumPreviewPages = 1;
    // The paper follows the orientation the print dialog chose; the page count is taken after,
    // so it counts the pages of that paper.
    SK_Document* document = GetDocument();
    // Only a job that went through the print dialog changes the paper; preview and direct printing
    // keep the document's setting.
    if (prepared && document && !info->m_bDirect && !info->m_bPreview) {
        document->SetPaperSize(info->m_settings.orientation, FALSE);
        document->ResetGrid();
    }
    info->SetMaxPage(static_cast<UINT>(GetPageCount()));
    return prepared;
}

void SK_View::OnBeginPrinting(CDC* dc, CPrintInfo*)
{
    // The user's zoom must be saved before m_zoom is replaced below, and OnEndPrinting puts it
    // back.
    m_savedZoom = m_zoom;
    m_printing = true;
    int printerPpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int printerPpiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
    if (printerPpiX == 0)
        printerPpiX = 1;
    // Printer pixels per diagram unit: 600 against 96 per inch gives 6.25, and a user zoom of 1.5
    // that is to be printed makes it 9.375.
    m_zoom = static_cast<float>(printerPpiX / sk_logpixels_x());
    if (!m_zoomFreePrinting)
        m_zoom *= m_savedZoom;

    SK_Document* document = GetDocument();
    float left = 0, right = 0, top = 0, bottom = 0;
    if (document)
        document->GetMargins(left, right, top, bottom);
    const int offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX), offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    const int physicalWidth = dc->GetDeviceCaps(PHYSICALWIDTH), physicalHeight = dc->GetDeviceCaps(PHYSICALHEIGHT);
    // Margins count from the paper's edge but drawing starts at the printable area, so the
    // unprintable strip is subtracted on each side. A margin of 1 inch at 600 per inch with an
    // offset of 100 leaves 500. A margin narrower than the strip gives a negative value.
    CRect margins(static_cast<int>(left * printerPpiX) - offsetX, static_cast<int>(top * printerPpiY) - offsetY,
                  static_cast<int>(right * printerPpiX) - (physicalWidth - dc->GetDeviceCaps(HORZRES) - offsetX),
                  static_cast<int>(bottom * printerPpiY) - (physicalHeight - dc->GetDeviceCaps(VERTRES) - offsetY));
    dc->DPtoLP(&margins);
    g_print.margins = margins;
}

void SK_View::OnPrint(CDC* dc, CPrintInfo* info)
{
    // Counted on the first page, after OnBeginPrinting has set the zoom state GetPageBody relies
    // on, then kept for the rest of the job.
    if (info->m_nCurPage == info->GetMinPage() || g_print.pagesAcross == 0)
        CountPages(g_print.pagesAcross, g_print.pagesDown);
    if (g_print.pagesAcross == 0)
        return;
    CRect page = info->m_rectDraw;
    page.DeflateRect(&g_print.margins);
    double bodyWidth, bodyHeight;
    GetPageBody(bodyWidth, bodyHeight);
    const int n = static_cast<int>(info->m_nCurPage) - 1;
    // Pages run left to right, then down: with 3 across, page 5 has n = 4 and lands in column 1,
    // row 1.
    const int column = n % g_print.pagesAcross, row = n / g_print.pagesAcross;
    // The window origin picks the part of the diagram and the viewport origin puts it inside the
    // margins. For column 1, a body of 624 at scale 6.25 starts at 3900, which is 6.5 inches at
    // 600 per inch.
    dc->SetWindowOrg(static_cast<int>(column * static_cast<int>(bodyWidth) * static_cast<double>(m_zoom)),
                     static_cast<int>(row * static_cast<int>(bodyHeight) * static_cast<double>(m_zoom)));
    dc->SetViewportOrg(page.left, page.top);
    CRgn clip;
    // Keeps parts that belong to neighbouring pages out of the margins.
    clip.CreateRectRgnIndirect(page);
    dc->SelectClipRgn(&clip);
    OnDraw(dc);
}

void SK_View::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_zoom = m_savedZoom;
    m_printing = false;
    // Cleared counts make the next job count again and stop OnPrepareDC from ending it by the old
    // number.
    g_print.pagesAcross = 0;
    g_print.pagesDown = 0;
    Invalidate();
}
