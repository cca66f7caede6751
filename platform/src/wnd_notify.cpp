// Control notifications (WM_COMMAND codes and WM_NOTIFY records) from a control to its parent,
// their reflection to the control's own map, and taking over a window (SubclassWindow).
#include "platform/controls.h"
#include "platform/src/wnd_qt.h"

#include <QtWidgets/QApplication>

namespace {

// The property keeps a handle and not a pointer, so a widget that outlives its window leads to a
// failed lookup and not to a dead CWnd.
constexpr char kHandleProperty[] = "velmarHwnd";

// A count, as a handler can set off a further notification: two nested ones give 2, and leaving
// the inner one gives 1, still inside a notification.
int g_notificationDepth = 0;

// Counts a notification from a widget for as long as it is being handled.
class NotificationScope
{
public:
    NotificationScope() { ++g_notificationDepth; }
    ~NotificationScope() { --g_notificationDepth; }
    NotificationScope(const NotificationScope&) = delete;
    NotificationScope& operator=(const NotificationScope&) = delete;
};

// Searches the most derived map first and then its bases, so a derived class's entry wins over a
// matching base entry. Each entry table must end with an entry whose pfn is null, as the scan has
// no other bound.
template <typename Matches>
const AFX_MSGMAP_ENTRY* FindInMaps(const AFX_MSGMAP* map, Matches matches)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
            if (matches(*entry))
                return entry;
    return nullptr;
}

// The code a notification carries: HIWORD of wParam for WM_COMMAND, the record's for WM_NOTIFY.
bool NotificationCode(UINT message, WPARAM wParam, LPARAM lParam, int& code)
{
    if (message == WM_COMMAND) {
        code = HIWORD(wParam);
        return true;
    }
    if (message == WM_NOTIFY && lParam) {
        // The cast makes an unsigned code such as 0xFFFFFFFE compare as -2 with the entry's nCode.
        code = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
        return true;
    }
    return false;
}

} // namespace

namespace platform {

void TagWidgetWithHandle(QWidget* widget, HWND hWnd)
{
    widget->setProperty(kHandleProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(hWnd)));
}

CWnd* WindowOfWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QVariant tag = widget->property(kHandleProperty);
    if (!tag.isValid())
        return nullptr;
    CWnd* wnd = LookupWindow(reinterpret_cast<HWND>(tag.value<quintptr>()));
    // The tag alone is not enough: the window must still hold this widget as its own or as its
    // input widget.
    return wnd && (wnd->WndImpl().widget == widget || wnd->WndImpl().input == widget) ? wnd : nullptr;
}

CWnd* WindowAtOrAbove(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (CWnd* wnd = WindowOfWidget(widget))
            return wnd;
    return nullptr;
}

bool InWidgetNotification()
{
    return g_notificationDepth > 0;
}

void NotifyParentCommand(HWND control, UINT code)
{
    CWnd* sender = LookupWindow(control);
    if (!sender || sender->WndImpl().quiet > 0)
        return;
    CWnd* parent = sender->GetParent();
    if (!parent)
        return;
    NotificationScope scope;
    // Id 1001 with code 1 gives wParam 0x000103E9, from which HIWORD takes the code back. Both
    // halves are cut to 16 bits.
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(sender->GetDlgCtrlID()), static_cast<WORD>(code)),
                        reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR& hdr)
{
    CWnd* sender = LookupWindow(control);
    CWnd* parent = sender ? sender->GetParent() : nullptr;
    if (!parent)
        return 0;
    // The fields go into the caller's own record, and its address travels in lParam, so whatever a
    // handler writes there is with the caller on return.
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(sender->GetDlgCtrlID());
    hdr.code = code;
    NotificationScope scope;
    return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

} // namespace platform

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    LRESULT result = 0;
    LRESULT* out = pResult ? pResult : &result;
    CWnd* sender = platform::LookupWindow(hdr->hwndFrom);
    // The control is asked first: if its own map handles the notification, this window's map is
    // not searched. Testing for this keeps a window from reflecting to itself.
    if (sender && sender != this && sender->OnChildNotify(WM_NOTIFY, hdr->idFrom, lParam, out))
        return TRUE;
    const auto id = static_cast<UINT>(hdr->idFrom);
    const auto code = static_cast<int>(hdr->code);
    // An entry covers a range of ids: nID 1000 with nLastID 1003 takes id 1002 if the code matches
    // too.
    const AFX_MSGMAP_ENTRY* entry = FindInMaps(GetMessageMap(), [id, code](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == WM_NOTIFY && e.nCode == code && id >= e.nID && id <= e.nLastID;
    });
    if (!entry)
        return FALSE;
    platform::msgmap::Call call;
    call.message = WM_NOTIFY;
    call.id = id;
    call.lParam = lParam;
    call.result = out;
    // A found entry counts as handled whatever CallEntry answers, whereas OnChildNotify passes
    // that answer on.
    CallEntry(*entry, call);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    int code = 0;
    if (!NotificationCode(message, wParam, lParam, code))
        return FALSE;
    // Reflected entries carry the message number shifted by WM_REFLECT_BASE, which keeps them
    // apart from entries for notifications sent by this window's own children. The id is not
    // compared, since the control itself is the sender.
    const UINT reflected = message + WM_REFLECT_BASE;
    const AFX_MSGMAP_ENTRY* entry = FindInMaps(GetMessageMap(), [reflected, code](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == reflected && e.nCode == code;
    });
    if (!entry)
        return FALSE;
    LRESULT local = 0;
    platform::msgmap::Call call;
    call.message = reflected;
    call.id = static_cast<UINT>(GetDlgCtrlID());
    call.wParam = wParam;
    call.lParam = lParam;
    call.result = pResult ? pResult : &local;
    return CallEntry(*entry, call) ? TRUE : FALSE;
}

void CWnd::PreSubclassWindow()
{
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    CWnd* holder = platform::LookupWindow(hWnd);
    // This object must not have a window yet, and hWnd must belong to another CWnd.
    if (m_hWnd || !holder || holder == this)
        return FALSE;
    // The window's widget, family and class behaviour travel in the private part.
    std::swap(m_impl, holder->m_impl);
    // The handle value does not change, so the tag on the widget stays valid; the rebind makes
    // lookups of it answer this object. The former holder keeps this object's earlier private part
    // and no handle.
    m_hWnd = hWnd;
    holder->m_hWnd = nullptr;
    platform::RebindWindowHandle(hWnd, this);
    // Runs last, so an override can already use the handle and the widget.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

CWnd* CWnd::GetFocus()
{
    return platform::WindowAtOrAbove(QApplication::focusWidget());
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    Impl& impl = *m_impl;
    const DWORD before = impl.style;
    // Removal comes before adding, so a bit named in both ends up set: style 5 with dwRemove 1 and
    // dwAdd 3 gives (5 & ~1) | 3 = 7.
    impl.style = (impl.style & ~dwRemove) | dwAdd;
    if (dwRemove & WS_VISIBLE)
        ShowWindow(SW_HIDE);
    if (dwAdd & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    if (dwRemove & WS_DISABLED)
        EnableWindow(TRUE);
    if (dwAdd & WS_DISABLED)
        EnableWindow(FALSE);
    if (impl.widget && impl.applyStyle && impl.style != before)
        impl.applyStyle(impl.widget, impl.style);
    return impl.style != before ? TRUE : FALSE;
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
}

namespace platform {

void AttachBorrowedWidget(CWnd& wnd, QWidget* widget, HWND parent, UINT id)
{
    if (wnd.m_hWnd || !widget)
        return;
    CWnd::Impl& impl = wnd.WndImpl();
    wnd.m_hWnd = AllocateWindowHandle(&wnd);
    impl.widget = widget;
    impl.parent = parent;
    impl.id = id;
    impl.style = WS_CHILD | WS_VISIBLE;
    impl.ownsWidget = false;
    TagWidgetWithHandle(widget, wnd.m_hWnd);
    // Comes after the tagging, so code run from here can already find the window through the
    // widget.
    if (impl.prepareWidget)
        impl.prepareWidget(widget, wnd.m_hWnd);
}

void DetachBorrowedWidget(CWnd& wnd)
{
    if (!wnd.m_hWnd)
        return;
    CWnd::Impl& impl = wnd.WndImpl();
    ReleaseWindowHandle(wnd.m_hWnd);
    wnd.m_hWnd = nullptr;
    impl.widget = nullptr;
    impl.parent = nullptr;
    // Back to the default, so a widget made for wnd later counts as its own. The tag stays on the
    // old widget, but its released handle no longer leads to a window.
    impl.ownsWidget = true;
}

} // namespace platform

namespace platform {

// Answers 0 for a key that has no code here, so callers must take 0 as no key.
WORD VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<WORD>(qtKey);   // the same codes as the characters
    // F5 is four after F1 and so gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<WORD>(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

} // namespace platform
