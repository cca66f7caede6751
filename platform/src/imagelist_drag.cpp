// The image drag of image lists: one picture follows the mouse in a frameless window that
// takes no input, so that whatever lies below keeps its mouse events during the drag.
#include "platform/src/icons_qt.h"

#include "platform/wnd.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

// One state serves every image list, so there is a single drag at a time. A non-null picture is
// what marks a drag as running.
struct ImageDrag
{
    std::unique_ptr<CImageList> picture;   // a list of the one image being dragged
    QPoint hotSpot;
    QPoint point;                          // relative to the origin below
    QPoint origin;                         // the lock window's upper-left corner on the screen
    // Becomes null by itself when the label is deleted, and DragWindow then makes a new one.
    QPointer<QLabel> window;
};

ImageDrag& Drag()
{
    static ImageDrag drag;
    return drag;
}

bool Dragging()
{
    return Drag().picture != nullptr;
}

QLabel* DragWindow()
{
    ImageDrag& drag = Drag();
    if (!drag.window) {
        drag.window = new QLabel;
        drag.window->setObjectName(QStringLiteral("velmarDragImage"));
        drag.window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                    Qt::WindowDoesNotAcceptFocus);
        drag.window->setAttribute(Qt::WA_TransparentForMouseEvents);
        drag.window->setAttribute(Qt::WA_ShowWithoutActivating);
        drag.window->setAttribute(Qt::WA_TranslucentBackground);
    }
    return drag.window;
}

void PlaceDragWindow()
{
    ImageDrag& drag = Drag();
    // The hot spot is the point of the picture that lies under the mouse. With origin (100,50),
    // point (30,20) and hot spot (8,8) the window goes to (122,62).
    if (drag.window)
        drag.window->move(drag.origin + drag.point - drag.hotSpot);
}

QPoint OriginOf(CWnd* pWndLock)
{
    // Without a lock window the origin is the screen's, so drag points are then screen
    // coordinates.
    if (!pWndLock || !pWndLock->GetSafeHwnd())
        return QPoint(0, 0);
    CRect frame;
    pWndLock->GetWindowRect(&frame);
    return QPoint(frame.left, frame.top);
}

} // namespace

BOOL CImageList::BeginDrag(int nImage, POINT ptHotSpot)
{
    if (nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // Ends a drag still running before the shared state is filled again. A bad index has already
    // returned above and leaves the running drag alone.
    EndDrag();
    ImageDrag& drag = Drag();
    drag.picture = std::make_unique<CImageList>();
    drag.picture->Create(m_impl->size.width(), m_impl->size.height(), ILC_COLOR32 | ILC_MASK, 1, 0);
    // The pixmap goes in directly, because Add accepts only an icon or a bitmap.
    drag.picture->ListImpl()->images.push_back(m_impl->images[static_cast<std::size_t>(nImage)]);
    drag.hotSpot = QPoint(ptHotSpot.x, ptHotSpot.y);
    // The window is prepared here but stays hidden until DragEnter or DragShowNolock shows it.
    QLabel* window = DragWindow();
    window->setPixmap(drag.picture->ListImpl()->images.front());
    window->resize(drag.picture->ListImpl()->images.front().size());
    return TRUE;
}

BOOL CImageList::DragEnter(CWnd* pWndLock, POINT point)
{
    if (!Dragging())
        return FALSE;
    ImageDrag& drag = Drag();
    drag.origin = OriginOf(pWndLock);
    drag.point = QPoint(point.x, point.y);
    PlaceDragWindow();
    DragWindow()->show();
    return TRUE;
}

BOOL CImageList::DragMove(POINT pt)
{
    if (!Dragging())
        return FALSE;
    Drag().point = QPoint(pt.x, pt.y);
    PlaceDragWindow();
    return TRUE;
}

BOOL CImageList::DragShowNolock(BOOL bShow)
{
    if (!Dragging())
        return FALSE;
    // Hiding does not end the drag: DragMove still records the point and moves the hidden window,
    // so it reappears in the right place.
    DragWindow()->setVisible(bShow != FALSE);
    return TRUE;
}

BOOL CImageList::DragLeave(CWnd*)
{
    if (!Dragging())
        return FALSE;
    DragWindow()->hide();
    return TRUE;
}

void CImageList::EndDrag()
{
    ImageDrag& drag = Drag();
    // Deleting a null pointer does nothing, so EndDrag may be called with no drag running, as
    // BeginDrag does.
    delete drag.window;
    drag.picture.reset();
}

// The returned list belongs to the drag and is gone after EndDrag or the next successful
// BeginDrag; callers must not delete it. With no drag running, the output points are left
// untouched.
CImageList* CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    ImageDrag& drag = Drag();
    if (!drag.picture)
        return nullptr;
    if (lpPoint)
        *lpPoint = POINT{drag.point.x(), drag.point.y()};
    if (lpPointHotSpot)
        *lpPointHotSpot = POINT{drag.hotSpot.x(), drag.hotSpot.y()};
    return drag.picture.get();
}
