// Painting through WM_PAINT: the plain widget of a window asks the window to paint when its
// class handles WM_PAINT; CPaintDC gives the handler a picture of the client area that the
// widget then shows. PrintWindow renders a window into a device context.
#include "platform/paintdc.h"

#include "platform/src/dc_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

#include <algorithm>

namespace platform {

namespace {

class PlainWindowWidget : public QWidget
{
public:
    explicit PlainWindowWidget(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        CWnd* wnd = WindowOfWidget(this);
        if (!wnd || !wnd->FindMessageEntry(WM_PAINT))
            return;
        QImage picture(size(), QImage::Format_RGB32);
        picture.fill(palette().color(QPalette::Window));
        m_pendingArea = event->rect();
        CWnd::Impl& impl = wnd->WndImpl();
        // The picture is a local of this call. A CPaintDC made by the handler takes its background
        // from the first pixel and copies its drawing back in its destructor, before SendMessage
        // returns.
        impl.paintSurface = &picture;
        // The handler may destroy this widget, so no member may be touched after SendMessage until
        // this guard has been checked.
        QPointer<QWidget> self(this);
        wnd->SendMessage(WM_PAINT);
        if (!self)
            return;
        // Looked up again because the window may have gone while the widget remains. The pointer
        // must not outlast the picture.
        if (CWnd* still = WindowOfWidget(this))
            still->WndImpl().paintSurface = nullptr;
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }

public:
    QRect m_pendingArea;
};

} // namespace

QWidget* MakePlainWindowWidget(QWidget* parent)
{
    return new PlainWindowWidget(parent);
}

} // namespace platform

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    RECT client{};
    if (pWnd)
        pWnd->GetClientRect(&client);
    // At least 1 by 1, so an empty client area or a null window still gives a surface to draw on.
    const int width = std::max<int>(1, client.right - client.left);
    const int height = std::max<int>(1, client.bottom - client.top);
    QImage* target = pWnd ? pWnd->WndImpl().paintSurface : nullptr;
    const COLORREF background =
        target && !target->isNull() ? platform::gdi::FromQRgb(target->pixel(0, 0)) : RGB(255, 255, 255);
    CreateImageSurface(width, height, background, 0);
    m_ps.hdc = m_hDC;
    m_ps.rcPaint = RECT{0, 0, width, height};
    if (auto* widget = pWnd ? dynamic_cast<platform::PlainWindowWidget*>(pWnd->WndImpl().widget.data()) : nullptr) {
        const QRect area = widget->m_pendingArea;
        // QRect's right and bottom lie inside the area, RECT's just outside it: a QRect at 10, 20
        // sized 30 by 40 has right 39 and bottom 59 and becomes RECT{10, 20, 40, 60}.
        if (!area.isEmpty())
            m_ps.rcPaint = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    }
}

CPaintDC::~CPaintDC()
{
    // Outside a widget's paint event paintSurface is null, and the drawing is dropped.
    QImage* target = m_pWnd && CWnd::FromHandle(m_pWnd->m_hWnd) == m_pWnd ? m_pWnd->WndImpl().paintSurface : nullptr;
    const QImage* drawn = platform::gdi::SurfaceOf(*this);
    if (target && drawn) {
        QPainter painter(target);
        painter.drawImage(0, 0, *drawn);
    }
}

BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT)
{
    QWidget* widget = platform::WidgetFromHandle(hWnd);
    CDC* dc = CDC::FromHandle(hdcBlt);
    QImage* surface = dc ? platform::gdi::SurfaceOf(*dc) : nullptr;
    if (!widget || !surface)
        return FALSE;
    const QImage shown = widget->grab().toImage();
    QPainter painter(surface);
    // Drawn unscaled from the top left corner; what reaches beyond the surface is cut off.
    painter.drawImage(0, 0, shown);
    return TRUE;
}

void CWnd::OnPaint()
{
    CPaintDC dc(this);
}
