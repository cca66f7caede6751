// CWnd: visibility, text, enabled state, tool tips and geometry, read from and applied to the widget;
// and the bridge that turns widget events into window messages.
#include "platform/src/wnd_qt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtGui/QHelpEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QToolTip>

#include <cstdlib>
#include <memory>

namespace {

// The widget property that holds whether the window shows tool tips of its own.
constexpr const char* kOwnToolTipsProperty = "velmarOwnToolTips";

QWidget* WidgetOf(const CWnd& wnd)
{
    return wnd.WndImpl().widget.data();
}

void ShowTopLevel(QWidget* widget, int nCmdShow)
{
    switch (nCmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
}

} // namespace

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    if (nCmdShow == SW_HIDE)
        widget->hide();
    else if (widget->isWindow())
        ShowTopLevel(widget, nCmdShow);
    else
        widget->show();
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* widget = WidgetOf(*this);
    return widget && widget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    QWidget* widget = WidgetOf(*this);
    return widget && widget->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const
{
    QWidget* widget = WidgetOf(*this);
    return widget && widget->isMaximized() ? TRUE : FALSE;
}

// Paints at once what was invalidated and waits for its paint; a window with nothing invalid is
// not painted again.
void CWnd::UpdateWindow()
{
    if (QWidget* widget = WidgetOf(*this); widget && widget->isVisible())
        QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
}

void CWnd::Invalidate(BOOL)
{
    if (QWidget* widget = WidgetOf(*this))
        widget->update();
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    m_impl->text = lpszString;
    if (QWidget* widget = WidgetOf(*this); widget && m_impl->applyText)
        m_impl->applyText(widget, QString::fromUtf8(m_impl->text.c_str()));
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = GetWindowText();
}

CString CWnd::GetWindowText() const
{
    QWidget* widget = WidgetOf(*this);
    if (widget && m_impl->readText)
        return CString(m_impl->readText(widget).toUtf8().constData());
    return m_impl->text;
}

int CWnd::GetWindowTextLength() const
{
    return GetWindowText().GetLength();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
    widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* widget = WidgetOf(*this);
    return widget && widget->isEnabled() ? TRUE : FALSE;
}

// The switch lives on the widget, so a window made anew starts without its own tool tips.
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    widget->setProperty(kOwnToolTipsProperty, bEnable != FALSE);
    return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

BOOL CWnd::ToolTipsEnabled() const
{
    QWidget* widget = WidgetOf(*this);
    return widget && widget->property(kOwnToolTipsProperty).toBool() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_hWnd)
        platform::InputWidget(*this)->setFocus();
    return previous;
}

void CWnd::GetWindowRect(RECT* lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = RECT{};
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return;
    const QRect r = widget->isWindow() ? widget->frameGeometry()
                                       : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(RECT* lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = RECT{};
    if (QWidget* widget = WidgetOf(*this))
        *lpRect = RECT{0, 0, widget->width(), widget->height()};
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return;
    if (widget->isWindow()) {
        widget->move(x, y);
        widget->resize(nWidth, nHeight);
    } else {
        widget->setGeometry(x, y, nWidth, nHeight);
    }
    if (bRepaint)
        widget->update();
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bRepaint);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetParent();
    QRect area;
    if (QWidget* ownerWidget = owner ? WidgetOf(*owner) : nullptr)
        area = ownerWidget->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = widget->frameGeometry();
    frame.moveCenter(area.center());
    if (widget->isWindow())
        widget->move(frame.topLeft());
    else if (widget->parentWidget())
        widget->move(widget->parentWidget()->mapFromGlobal(frame.topLeft()));
}

DWORD CWnd::GetStyle() const
{
    DWORD style = m_impl->style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    if (IsWindowVisible())
        style |= WS_VISIBLE;
    if (m_hWnd && !IsWindowEnabled())
        style |= WS_DISABLED;
    if (IsIconic())
        style |= WS_MINIMIZE;
    if (IsZoomed())
        style |= WS_MAXIMIZE;
    return style;
}

DWORD CWnd::GetExStyle() const
{
    return m_impl->exStyle;
}

namespace platform {

namespace {

// A window's own tip: the tool its hit test finds under the pointer, with the tool's text.
void ShowOwnToolTip(const CWnd& wnd, QWidget* input, const QHelpEvent& help)
{
    TOOLINFO info;
    const INT_PTR tool = wnd.OnToolHitTest(CPoint(help.pos().x(), help.pos().y()), &info);
    const bool ownText = info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK;
    const std::unique_ptr<char, void (*)(void*)> text(ownText ? info.lpszText : nullptr, &std::free);
    if (tool < 0 || !text || !*text) {
        QToolTip::hideText();
        return;
    }
    const QRect area(info.rect.left, info.rect.top, info.rect.right - info.rect.left, info.rect.bottom - info.rect.top);
    QToolTip::showText(help.globalPos(), QString::fromUtf8(text.get()), input, area);
}

} // namespace

bool WndEventBridge::eventFilter(QObject* watched, QEvent* event)
{
    CWnd* wnd = LookupWindow(m_hWnd);
    if (!wnd)
        return false;
    if (event->type() == QEvent::ToolTip && watched == InputWidget(*wnd) && wnd->ToolTipsEnabled()) {
        ShowOwnToolTip(*wnd, InputWidget(*wnd), static_cast<QHelpEvent&>(*event));
        return true;
    }
    if (watched == InputWidget(*wnd)) {
        QPointer<WndEventBridge> self(this);
        ++m_depth;
        const bool consumed = ForwardInputEvent(m_hWnd, event);
        if (self)
            --m_depth;
        if (consumed || !self)
            return true;
    }
    if (watched != wnd->WndImpl().widget.data())
        return false;   // the input widget's own geometry is no window's business
    switch (event->type()) {
    case QEvent::Close:
        // Closing goes through WM_CLOSE, whose handler decides whether the window goes.
        // It is posted so that the widget is never destroyed inside its own close event.
        event->ignore();
        PostMessage(m_hWnd, WM_CLOSE);
        return true;
    case QEvent::Show:
    case QEvent::Hide: {
        // A window hears when it becomes visible or hidden, its parent's show or hide included,
        // so that it can leave filling its content until it is first seen.
        QPointer<WndEventBridge> self(this);
        ++m_depth;
        SendMessage(m_hWnd, WM_SHOWWINDOW, event->type() == QEvent::Show ? TRUE : FALSE, 0);
        if (self)
            --m_depth;
        return false;
    }
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const auto* widget = static_cast<QWidget*>(watched);
        const UINT kind = widget->isMinimized() ? SIZE_MINIMIZED
                          : widget->isMaximized() ? SIZE_MAXIMIZED
                                                  : SIZE_RESTORED;
        QPointer<WndEventBridge> self(this);
        ++m_depth;
        SendMessage(m_hWnd, WM_SIZE, kind,
                    MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
        if (self)
            --m_depth;
        return false;
    }
    default:
        return false;
    }
}

} // namespace platform

namespace {
QSize g_fixedScreen;
} // namespace

void platform::FixScreenMetrics(int width, int height)
{
    g_fixedScreen = width > 0 && height > 0 ? QSize(width, height) : QSize();
}

int GetSystemMetrics(int nIndex)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = g_fixedScreen.isValid() ? g_fixedScreen : screen ? screen->geometry().size() : QSize(0, 0);
    switch (nIndex) {
    case SM_CXSCREEN: return size.width();
    case SM_CYSCREEN: return size.height();
    case SM_CYMENU: {
        // A menu bar is one line of the menu font with a small margin above and below.
        constexpr int kMenuMargin = 3;
        return QFontMetrics(QGuiApplication::font()).height() + 2 * kMenuMargin;
    }
    default: return 0;
    }
}
