// The scroll view: scroll state, the picture of the client area and its repainting.
#include "platform/scrollview.h"

#include "dc_qt.h"
#include "scrollview_qt.h"
#include "wnd_qt.h"

#include "platform/gdi.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>

// Scrolls and repaints a view through a picture of its client area. A scroll bar move reaches
// OnScrollBy, which clamps the new position, marks the whole client area pending and asks the
// viewport for an update; paintEvent then has Paint redraw the pending region into the picture
// through OnPrepareDC and OnDraw, and copies the picture to the screen. Position, sizes, picture
// and pending region live in ScrollImpl, shared by the view and its ScrollViewArea widget.
IMPLEMENT_DYNAMIC(CScrollView, CView)

namespace platform {

ScrollViewArea::ScrollViewArea(CScrollView* view, QWidget* parent) : QAbstractScrollArea(parent), m_view(view)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The picture is as large as the viewport and covers all of it, so Qt need not clear the
    // background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScrollViewArea::SyncScrollBars()
{
    const CScrollView::ScrollImpl& impl = m_view->ViewImpl();
    const QSize client = viewport()->size();
    // Setting a range or value makes Qt call scrollContentsBy. The flag keeps those calls from
    // scrolling the view, which would move it while the bars are half updated and come back here
    // through OnScrollBy.
    m_syncing = true;
    horizontalScrollBar()->setRange(0, std::max(0, impl.total.cx - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, impl.total.cy - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, impl.page.cx));
    verticalScrollBar()->setPageStep(std::max(1, impl.page.cy));
    horizontalScrollBar()->setSingleStep(std::max(1, impl.line.cx));
    verticalScrollBar()->setSingleStep(std::max(1, impl.line.cy));
    horizontalScrollBar()->setValue(impl.position.x);
    verticalScrollBar()->setValue(impl.position.y);
    m_syncing = false;
}

void ScrollViewArea::paintEvent(QPaintEvent* event)
{
    CScrollView::ScrollImpl& impl = m_view->ViewImpl();
    const QRegion region = impl.pending.united(event->region());
    // Emptied before painting, so that whatever OnDraw invalidates meanwhile stays pending for the
    // next round.
    impl.pending = QRegion();
    impl.Paint(*m_view, region);
    if (!impl.picture)
        return;
    QPainter painter(viewport());
    painter.drawImage(0, 0, *impl.picture);
}

void ScrollViewArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_view->ViewImpl().FitPicture();
    // A larger window has less to scroll: a position past the new end would keep drawing from an
    // offset the scroll bars no longer show.
    m_view->ScrollToPosition(m_view->ViewImpl().position);
    SyncScrollBars();
}

void ScrollViewArea::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    const CPoint wanted(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // OnScrollBy takes a distance, not a place: with the view at 100 and the bar at 130 it gets
    // 30.
    m_view->OnScrollBy(wanted - m_view->ViewImpl().position, TRUE);
}

} // namespace platform

// ---------------------------------------------------------------- picture

QSize CScrollView::ScrollImpl::ClientSize() const { return area ? area->viewport()->size() : QSize(0, 0); }

// Keeps the picture at the client's size. An unchanged size keeps the picture and its contents; a
// new one starts white and wholly pending, since nothing has been drawn into it. An empty client
// area has no picture, so callers must test for null.
void CScrollView::ScrollImpl::FitPicture()
{
    const QSize size = ClientSize();
    if (size.isEmpty()) {
        picture.reset();
        return;
    }
    if (picture && picture->size() == size)
        return;
    picture = std::make_shared<QImage>(size, QImage::Format_RGB32);
    picture->fill(Qt::white);
    pending = QRegion(picture->rect());
}

void CScrollView::ScrollImpl::Paint(CScrollView& view, const QRegion& region)
{
    FitPicture();
    if (!picture)
        return;
    const QRegion visible = region.intersected(picture->rect());
    if (visible.isEmpty())
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    platform::gdi::AttachSurface(dc, picture, 0);
    // Limits OnDraw to the region being repainted; the rest of the picture keeps its earlier
    // pixels.
    dc.GetImpl()->state.clip = visible;
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
}

void CScrollView::ScrollImpl::ShowPicture()
{
    if (area)
        area->viewport()->update();
}

// ---------------------------------------------------------------- life cycle

CScrollView::CScrollView() : m_view(std::make_unique<ScrollImpl>())
{
    // The widget is made only when this function is called. Until then `area` is unset, ClientSize
    // is 0 by 0 and there is no picture.
    WndImpl().makeWidget = [this](QWidget* parent) -> QWidget* {
        auto* area = new platform::ScrollViewArea(this, parent);
        m_view->area = area;
        WndImpl().input = area->viewport();   // the mouse works in the viewport's coordinates
        return area;
    };
}

CScrollView::~CScrollView() = default;

// ---------------------------------------------------------------- scrolling

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    ScrollImpl& impl = *m_view;
    impl.mapMode = mapMode;
    impl.total = CSize(std::max(0, int(total.cx)), std::max(0, int(total.cy)));
    // A page or line size with neither side positive gets a default, a tenth of the next larger
    // size: a total of 1000 by 500 gives a page of 100 by 50 and a line of 10 by 5.
    impl.page = page.cx > 0 || page.cy > 0 ? CSize(page) : CSize(impl.total.cx / 10, impl.total.cy / 10);
    impl.line = line.cx > 0 || line.cy > 0 ? CSize(line) : CSize(impl.page.cx / 10, impl.page.cy / 10);
    // A smaller total may leave the old position past the new end. The bars are synced separately
    // below because OnScrollBy does so only when the position changes.
    ScrollToPosition(impl.position);
    if (impl.area)
        impl.area->SyncScrollBars();
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const
{
    mapMode = m_view->mapMode;
    total = m_view->total;
    page = m_view->page;
    line = m_view->line;
}

CSize CScrollView::GetTotalSize() const { return m_view->total; }
CPoint CScrollView::GetScrollPosition() const { return m_view->position; }
CPoint CScrollView::GetDeviceScrollPosition() const { return m_view->position; }

namespace {
// Keeps the far edge of the client area within the total size: with a total width of 1000 and a
// client width of 300, a wanted x of 900 becomes 700. If everything fits, the result is 0.
CPoint ClampedPosition(const CScrollView::ScrollImpl& impl, CPoint wanted)
{
    const QSize client = impl.ClientSize();
    const int maxX = std::max(0, impl.total.cx - client.width());
    const int maxY = std::max(0, impl.total.cy - client.height());
    return CPoint(std::clamp(int(wanted.x), 0, maxX), std::clamp(int(wanted.y), 0, maxY));
}
} // namespace

void CScrollView::ScrollToPosition(POINT position)
{
    const CPoint target = ClampedPosition(*m_view, position);
    if (target != m_view->position)
        OnScrollBy(target - m_view->position, TRUE);
}

// Answers whether the position changes after clamping; with `doScroll` false it only answers and
// moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL doScroll)
{
    ScrollImpl& impl = *m_view;
    const CPoint target = ClampedPosition(impl, impl.position + sizeScroll);
    if (target == impl.position)
        return FALSE;
    if (!doScroll)
        return TRUE;
    // Set before SyncScrollBars, which copies this position into the bars.
    impl.position = target;
    Invalidate(FALSE);
    if (impl.area)
        impl.area->SyncScrollBars();
    return TRUE;
}

void CScrollView::FillOutsideRect(CDC* dc, CBrush* brush)
{
    if (!dc || !brush)
        return;
    CRect client;
    GetClientRect(&client);
    // The client corners become logical coordinates, to be compared with the total size, so the
    // view's origin must already be set on `dc`.
    dc->DPtoLP(&client);
    const CSize total = m_view->total;
    if (client.right > total.cx)
        dc->FillRect(CRect(total.cx, client.top, client.right, client.bottom), brush);
    // Ends at the total width because the strip on the right already covers the corner. For a 500
    // by 400 client and a 300 by 200 total, the strips are x 300 to 500 at full height and x 0 to
    // 300 from y 200 to 400.
    if (client.bottom > total.cy)
        dc->FillRect(CRect(client.left, total.cy, std::min(int(client.right), int(total.cx)), client.bottom), brush);
}

// ---------------------------------------------------------------- drawing

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (!dc)
        return;
    dc->SetMapMode(MM_TEXT);
    // Moves the origin against the scroll position: scrolled down by 120, logical y 150 lands on
    // pixel row 30. Printing is not shifted by the scroll position.
    if (!dc->IsPrinting())
        dc->SetViewportOrg(-m_view->position.x, -m_view->position.y);
    CView::OnPrepareDC(dc, info);
}

void CScrollView::OnDraw(CDC*) {}

void CScrollView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CScrollView::OnActivateView(BOOL, CView*, CView*) {}

// ---------------------------------------------------------------- invalidation and painting

void CScrollView::Invalidate(BOOL)
{
    const QSize client = m_view->ClientSize();
    m_view->pending = QRegion(0, 0, client.width(), client.height());
    m_view->ShowPicture();
}

void CScrollView::InvalidateRect(LPCRECT rect, BOOL erase)
{
    if (!rect) {
        Invalidate(erase);
        return;
    }
    const CRect r = CRect(*rect).NormalizedRect();
    if (r.IsRectEmpty())
        return;
    m_view->pending += QRect(r.left, r.top, r.Width(), r.Height());
    m_view->ShowPicture();
}

BOOL CScrollView::GetUpdateRect(LPRECT rect, BOOL) const
{
    const QRect box = m_view->pending.boundingRect();
    // QRect's right() and bottom() are the last pixels inside, while a RECT ends one past them: x
    // 5 with width 10 has right() 14 and gives 15.
    if (rect)
        *rect = box.isEmpty() ? CRect(0, 0, 0, 0) : CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    return box.isEmpty() ? FALSE : TRUE;
}

int CScrollView::GetUpdateRgn(CRgn* region, BOOL) const
{
    if (!region)
        return RGN_ERROR;
    region->DeleteObject();
    region->CreateRectRgn(0, 0, 0, 0);
    for (const QRect& r : m_view->pending) {
        CRgn part;
        part.CreateRectRgn(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        region->CombineRgn(region, &part, RGN_OR);
    }
    if (m_view->pending.isEmpty())
        return NULLREGION;
    return m_view->pending.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Draws the pending region into the picture at once, without waiting for a paint event, so
// GetClientPixel and SaveClientImage then see it; the screen follows with the update asked for by
// ShowPicture.
void CScrollView::UpdateWindow()
{
    if (m_view->pending.isEmpty())
        return;
    const QRegion region = m_view->pending;
    m_view->pending = QRegion();
    m_view->Paint(*this, region);
    m_view->ShowPicture();
}

void CScrollView::GetClientRect(LPRECT rect) const
{
    if (!rect)
        return;
    const QSize client = m_view->ClientSize();
    *rect = CRect(0, 0, client.width(), client.height());
}

COLORREF CScrollView::GetClientPixel(int x, int y) const
{
    const QImage* picture = m_view->picture.get();
    if (!picture || !picture->rect().contains(x, y))
        return CLR_INVALID;
    const QRgb c = picture->pixel(x, y);
    // QRgb and COLORREF hold red and blue in opposite places, so the colour is rebuilt channel by
    // channel.
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

BOOL CScrollView::SaveClientImage(LPCTSTR path) const
{
    return m_view->picture && path && m_view->picture->save(QString::fromUtf8(path), "PNG");
}
