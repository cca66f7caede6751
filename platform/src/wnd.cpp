// CWnd: creation, destruction and message dispatch.
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <QtWidgets/QApplication>

// Gives a window object its Qt widget and handle, and carries messages to its handlers. CreateEx
// builds the widget, registers the handle and then sends WM_CREATE; DestroyWindow and the
// destructor both come down to DetachWindow, which undoes this. A message passes from SendMessage
// to WindowProc, which tries the message map through OnWndMsg and falls back on DefWindowProc. A
// non-null m_hWnd marks an existing window: without it, destroying, sending and timer calls do
// nothing and return zero. Parents are kept as handles and looked up at each use.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// A pop-up without a caption has no frame; tool and topmost windows keep their kind.
void ApplyTopLevelFlags(QWidget* widget, DWORD style, DWORD exStyle)
{
    Qt::WindowFlags flags = widget->windowFlags();
    if ((style & WS_POPUP) && !(style & WS_CAPTION))
        flags |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOOLWINDOW)
        flags |= Qt::Tool;
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    if (exStyle & WS_EX_NOACTIVATE) {
        flags |= Qt::Tool | Qt::WindowDoesNotAcceptFocus;
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // Setting the flags makes Qt hide the widget and may rebuild its native window, so it is done
    // only for a real change.
    if (flags != widget->windowFlags())
        widget->setWindowFlags(flags);
}

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

void SetWidgetTitle(QWidget* widget, const QString& text)
{
    widget->setWindowTitle(text);
}

} // namespace

CWnd::CWnd() : m_impl(std::make_unique<Impl>())
{
    m_impl->applyText = &SetWidgetTitle;
}

CWnd::~CWnd()
{
    // Deleting the object directly sends no WM_DESTROY and posts no quit message, unlike
    // DestroyWindow; it only clears the application's pointer and lets go of the widget.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    DetachWindow();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns the corners into position and size: a rectangle of 10, 20, 110, 70 becomes x 10, y 20,
    // width 100 and height 50. The id travels in the menu argument.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    // An object holds one window at a time, and no widget can be made before the Qt application
    // exists.
    if (m_hWnd || !platform::HasGuiApplication())
        return FALSE;

    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field, so from here on the code reads cs and not the
    // parameters.
    if (!PreCreateWindow(cs))
        return FALSE;

    CWnd* parent = platform::LookupWindow(cs.hwndParent);
    // A parent handle that names no window fails the call here, before there is a widget or handle
    // to undo.
    if (cs.hwndParent && !parent)
        return FALSE;
    QWidget* parentWidget = parent ? parent->m_impl->widget.data() : nullptr;
    const DWORD style = static_cast<DWORD>(cs.style);
    const bool child = (style & WS_CHILD) != 0;

    Impl& impl = *m_impl;
    QWidget* const widgetParent = child ? parentWidget : nullptr;
    // A maker that takes the style comes first, then one that takes only the parent; a window with
    // neither gets the plain widget.
    QWidget* widget = impl.makeStyledWidget ? impl.makeStyledWidget(widgetParent, style)
                      : impl.makeWidget     ? impl.makeWidget(widgetParent)
                                            : platform::MakePlainWindowWidget(widgetParent);
    // An owned top-level window stays a window of its own but goes away with its owner.
    if (!child && parentWidget)
        widget->setParent(parentWidget, widget->windowFlags() | Qt::Window);
    if (!child)
        ApplyTopLevelFlags(widget, style, cs.dwExStyle);

    // The handle comes before the tags and the event bridge, since both carry it.
    m_hWnd = platform::AllocateWindowHandle(this);
    impl.widget = widget;
    impl.parent = cs.hwndParent;
    // For a child the menu field holds its control id; a top-level window gets id 0.
    impl.id = child ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cs.hMenu)) : 0;
    impl.style = style;
    impl.exStyle = cs.dwExStyle;
    platform::TagWidgetWithHandle(widget, m_hWnd);
    if (impl.input && impl.input != widget)
        platform::TagWidgetWithHandle(impl.input, m_hWnd);
    impl.bridge = std::make_unique<platform::WndEventBridge>(m_hWnd);
    // A window may have a separate input widget inside its outer one. Both get the same filter, so
    // events of either arrive under the one handle.
    widget->installEventFilter(impl.bridge.get());
    if (impl.input && impl.input != widget)
        impl.input->installEventFilter(impl.bridge.get());
    // Moves without a button reach only windows that follow the pointer.
    if (FindMessageEntry(WM_MOUSEMOVE) || FindMessageEntry(WM_SETCURSOR))
        platform::InputWidget(*this)->setMouseTracking(true);

    // CW_USEDEFAULT in x or in the width drops the whole rectangle, y and height included. A
    // top-level window then gets 800 by 600, while a child is not sized here.
    if (cs.x != CW_USEDEFAULT && cs.cx != CW_USEDEFAULT)
        MoveWindow(cs.x, cs.y, cs.cx, cs.cy, FALSE);
    else if (!child)
        widget->resize(kDefaultWidth, kDefaultHeight);
    if (impl.prepareWidget)
        impl.prepareWidget(widget, m_hWnd);
    if (impl.applyStyle)
        impl.applyStyle(widget, style);
    if (cs.lpszName)
        SetWindowText(cs.lpszName);
    if (style & WS_DISABLED)
        widget->setEnabled(false);

    // By now the text, style and enabled state are set, so a WM_CREATE handler finds them in
    // place. Only -1 refuses the window; with no handler the default answer 0 accepts it.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // The creator keeps the object: no PostNcDestroy for a window that never lived.
        SendMessage(WM_DESTROY);
        DestroyChildWindows();
        DetachWindow();
        return FALSE;
    }
    // Showing waits until WM_CREATE has succeeded, so a refused window is not shown by this step.
    if (style & WS_VISIBLE)
        ShowWindow((style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    // The flag stops a second destruction from within the first, such as a WM_DESTROY handler that
    // calls DestroyWindow again.
    if (!m_hWnd || m_impl->destroying)
        return FALSE;
    m_impl->destroying = true;
    platform::StopAllWindowTimers(m_hWnd);
    SendMessage(WM_DESTROY);
    // Children are found through this window's handle, so they must go before DetachWindow clears
    // it. The parent's WM_DESTROY handler has run by then, with its children still there.
    DestroyChildWindows();
    DetachWindow();
    m_impl->destroying = false;

    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        // Losing the main window ends the message loop. This has to come before PostNcDestroy,
        // after which the object may be gone.
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    PostNcDestroy();  // may delete this
    return TRUE;
}

void CWnd::DestroyChildWindows()
{
    for (CWnd* child : platform::ChildWindows(m_hWnd)) {
        // A child's destruction may take others with it: only destroy those still here.
        if (platform::LookupWindow(child->m_hWnd) == child)
            child->DestroyWindow();
    }
}

void CWnd::DetachWindow()
{
    if (!m_hWnd)
        return;
    Impl& impl = *m_impl;
    // DestroyWindow has done this already, but the destructor comes here directly, and a
    // WM_DESTROY handler may have started a new timer.
    platform::StopAllWindowTimers(m_hWnd);
    platform::ForgetInputWindow(m_hWnd);
    // From here on lookups by this handle find nothing, so whatever happens while the widget goes
    // away no longer reaches this object.
    platform::ReleaseWindowHandle(m_hWnd);
    m_hWnd = nullptr;

    QWidget* widget = impl.widget.data();
    impl.widget = nullptr;
    const bool inWidgetEvent = (impl.bridge && impl.bridge->m_depth > 0) || platform::InWidgetNotification();
    if (widget && impl.bridge) {
        widget->removeEventFilter(impl.bridge.get());
        if (impl.input)
            impl.input->removeEventFilter(impl.bridge.get());
    }
    if (inWidgetEvent && impl.ownsWidget) {
        // Deleting the widget inside its own event would pull it from under Qt.
        impl.bridge.release()->deleteLater();
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
        return;
    }
    impl.bridge.reset();
    if (impl.ownsWidget)
        delete widget;
    // A widget that was not owned has been left alive above. The next window made with this object
    // is owned again.
    impl.ownsWidget = true;
}

void CWnd::PostNcDestroy()
{
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return platform::LookupWindow(hWnd);
}

BOOL CWnd::IsWindow() const
{
    // The handle must also lead back to this very object, because RebindWindowHandle can give it
    // to another one.
    return m_hWnd && platform::LookupWindow(m_hWnd) == this;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd ? WindowProc(message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // After OnWndMsg has returned TRUE only locals are read, because the handler may have deleted
    // this object.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications have their own routes and skip the lookup by message number. A
    // handled command answers 1; an unhandled one goes on to DefWindowProc, which answers 0.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, pResult);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (!entry)
        return FALSE;
    platform::msgmap::Call call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    const LRESULT result = CallEntry(*entry, call);  // the handler may have deleted this
    if (pResult)
        *pResult = result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id and the high word the notification code: 0x00010064 means id 100 with
    // code 1. A null lParam marks a menu item or accelerator.
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (!control) {
        // A menu item or accelerator may have been disabled since it was last drawn.
        CCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // A disabled command counts as handled, so it is swallowed here and not offered any
        // further.
        if (!state.m_bEnabled)
            return TRUE;
        // An accelerator arrives with 1 in the high word; replacing the code lets menu items and
        // accelerators reach the same handlers.
        nCode = CN_COMMAND;
    } else {
        CWnd* sender = platform::LookupWindow(control);
        if (!sender)
            return FALSE;
        // The control's own map (ON_CONTROL_REFLECT) has the first say.
        if (sender != this && sender->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        // This may delete the object through PostNcDestroy, so nothing of it is touched
        // afterwards.
        DestroyWindow();
        return 0;
    case WM_SETFONT:
        platform::ApplyWindowFont(*this, reinterpret_cast<void*>(wParam));
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(platform::WindowFont(*this));
    default:
        return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return 0;
}

void CWnd::OnDestroy()
{
}

void CWnd::OnClose()
{
    // Calls the default directly: sending WM_CLOSE again would find the same map entry and never
    // end.
    DefWindowProc(WM_CLOSE, 0, 0);
}

void CWnd::OnShowWindow(BOOL, UINT)
{
}

void CWnd::OnSize(UINT, int, int)
{
}

void CWnd::OnTimer(UINT_PTR)
{
}

BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*)
{
    return FALSE;
}

// The default input handlers do what the window would do without them: nothing, except the
// answers that WM_SETCURSOR and WM_MOUSEACTIVATE expect.
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }
void CWnd::OnCancelMode() {}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return m_hWnd ? platform::StartWindowTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_hWnd ? platform::StopWindowTimer(m_hWnd, nIDEvent) : FALSE;
}

CWnd* CWnd::GetParent() const
{
    // Since the parent is kept as a handle, a parent that has been destroyed gives null and not a
    // stale pointer.
    return platform::LookupWindow(m_impl->parent);
}

int CWnd::GetDlgCtrlID() const
{
    return static_cast<int>(m_impl->id);
}

int CWnd::SetDlgCtrlID(int nID)
{
    const int previous = static_cast<int>(m_impl->id);
    m_impl->id = static_cast<UINT>(nID);
    return previous;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_hWnd)
        return nullptr;
    // Only direct children are searched. They come in order of creation, so among equal ids the
    // oldest child wins.
    for (CWnd* child : platform::ChildWindows(m_hWnd))
        if (child->GetDlgCtrlID() == nID)
            return child;
    return nullptr;
}

BOOL IsWindow(HWND hWnd)
{
    return platform::LookupWindow(hWnd) != nullptr;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = platform::LookupWindow(hWnd);
    return wnd ? wnd->WindowProc(message, wParam, lParam) : 0;
}

LRESULT DispatchMessage(const MSG* pMsg)
{
    // A message whose window has gone since it was posted is dropped with result 0.
    return pMsg ? SendMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam) : 0;
}
