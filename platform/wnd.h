// CWnd: a window of this process. Each CWnd owns one widget (kept private to the platform
// layer) and a handle that stays unique for the life of the process, so a stale handle never
// reaches a newer window. Messages are dispatched through the class's message map; posted
// messages and timers are queued on the program's event loop.
#pragma once

#include "platform/cmdtarget.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"

#include <memory>
#include <vector>

struct HMENU__;
using HMENU = HMENU__*;

class CWnd;
class CFont;

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_CANCELMODE = 0x001F;
// The system colours changed; windows that drew with them rebuild what they made from them.
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
// A top-level window that never becomes the active window, not even when clicked.
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Key flags of the mouse messages (wParam): which buttons and modifier keys were down.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Answers to WM_MOUSEACTIVATE; the "eat" forms drop the click that caused it.
constexpr int MA_ACTIVATE = 1;
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;

// Hit-test code of WM_SETCURSOR and WM_MOUSEACTIVATE: the pointer is over the client area.
constexpr UINT HTCLIENT = 1;

// Virtual key codes of WM_KEYDOWN and WM_KEYUP. Letters and digits are their upper-case
// ASCII codes ('A'..'Z', '0'..'9').
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;

constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct CREATESTRUCT
{
    LPVOID lpCreateParams = nullptr;
    HANDLE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// The record WM_COPYDATA carries; the data stays owned by the sender.
struct COPYDATASTRUCT
{
    DWORD_PTR dwData = 0;
    DWORD cbData = 0;
    LPVOID lpData = nullptr;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

// The scroll request codes of WM_HSCROLL and WM_VSCROLL (a slider sends its own TB_ codes).
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

// Which scroll bar a call names.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// The control that sends WM_HSCROLL or WM_VSCROLL; handlers cast it to the control they expect.
using CScrollBar = CWnd;

namespace platform::msgmap {

CWnd* WindowFromHandle(HWND hWnd);

template <auto Fn>
LRESULT Timer(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT_PTR>(call.wParam));
    return 0;
}

template <auto Fn>
LRESULT Create(CCmdTarget* t, const Call& call)
{
    return (Self<Fn>(t)->*Fn)(reinterpret_cast<LPCREATESTRUCT>(call.lParam));
}

template <auto Fn>
LRESULT ShowWindow(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam));
    return 0;
}

template <auto Fn>
LRESULT Size(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(call.wParam), LOWORD(static_cast<DWORD_PTR>(call.lParam)),
                       HIWORD(static_cast<DWORD_PTR>(call.lParam)));
    return 0;
}

template <auto Fn>
LRESULT CopyData(CCmdTarget* t, const Call& call)
{
    return (Self<Fn>(t)->*Fn)(WindowFromHandle(reinterpret_cast<HWND>(call.wParam)),
                              reinterpret_cast<COPYDATASTRUCT*>(call.lParam));
}

template <auto Fn>
LRESULT Scroll(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(LOWORD(call.wParam), HIWORD(call.wParam), WindowFromHandle(reinterpret_cast<HWND>(call.lParam)));
    return 0;
}

// Mouse messages: key flags in wParam, the client point packed in lParam.
template <auto Fn>
LRESULT Mouse(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(call.wParam), CPoint(static_cast<DWORD>(call.lParam)));
    return 0;
}

// Key messages: the virtual key in wParam, the repeat count and flags in lParam.
template <auto Fn>
LRESULT Key(CCmdTarget* t, const Call& call)
{
    const auto packed = static_cast<DWORD_PTR>(call.lParam);
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(call.wParam), LOWORD(packed), HIWORD(packed));
    return 0;
}

template <auto Fn>
LRESULT Focus(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(WindowFromHandle(reinterpret_cast<HWND>(call.wParam)));
    return 0;
}

template <auto Fn>
LRESULT SetCursor(CCmdTarget* t, const Call& call)
{
    const auto packed = static_cast<DWORD_PTR>(call.lParam);
    return (Self<Fn>(t)->*Fn)(WindowFromHandle(reinterpret_cast<HWND>(call.wParam)), LOWORD(packed), HIWORD(packed));
}

template <auto Fn>
LRESULT MouseActivate(CCmdTarget* t, const Call& call)
{
    const auto packed = static_cast<DWORD_PTR>(call.lParam);
    return (Self<Fn>(t)->*Fn)(WindowFromHandle(reinterpret_cast<HWND>(call.wParam)), LOWORD(packed), HIWORD(packed));
}

} // namespace platform::msgmap

// Entries for the standard messages: the handler is the class's member of the usual name.
#define ON_WM_CREATE() \
    {WM_CREATE, 0, 0, 0, nullptr, &::platform::msgmap::Create<&ThisClass::OnCreate>},
#define ON_WM_DESTROY() \
    {WM_DESTROY, 0, 0, 0, nullptr, &::platform::msgmap::Command<&ThisClass::OnDestroy>},
#define ON_WM_CLOSE() \
    {WM_CLOSE, 0, 0, 0, nullptr, &::platform::msgmap::Command<&ThisClass::OnClose>},
#define ON_WM_SHOWWINDOW() \
    {WM_SHOWWINDOW, 0, 0, 0, nullptr, &::platform::msgmap::ShowWindow<&ThisClass::OnShowWindow>},
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, nullptr, &::platform::msgmap::Size<&ThisClass::OnSize>},
#define ON_WM_TIMER() \
    {WM_TIMER, 0, 0, 0, nullptr, &::platform::msgmap::Timer<&ThisClass::OnTimer>},
#define ON_WM_COPYDATA() \
    {WM_COPYDATA, 0, 0, 0, nullptr, &::platform::msgmap::CopyData<&ThisClass::OnCopyData>},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, 0, nullptr, &::platform::msgmap::Command<&ThisClass::OnPaint>},
#define ON_WM_HSCROLL() \
    {WM_HSCROLL, 0, 0, 0, nullptr, &::platform::msgmap::Scroll<&ThisClass::OnHScroll>},
#define ON_WM_VSCROLL() \
    {WM_VSCROLL, 0, 0, 0, nullptr, &::platform::msgmap::Scroll<&ThisClass::OnVScroll>},
#define ON_WM_LBUTTONDOWN() \
    {WM_LBUTTONDOWN, 0, 0, 0, nullptr, &::platform::msgmap::Mouse<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() \
    {WM_LBUTTONUP, 0, 0, 0, nullptr, &::platform::msgmap::Mouse<&ThisClass::OnLButtonUp>},
#define ON_WM_LBUTTONDBLCLK() \
    {WM_LBUTTONDBLCLK, 0, 0, 0, nullptr, &::platform::msgmap::Mouse<&ThisClass::OnLButtonDblClk>},
#define ON_WM_RBUTTONDOWN() \
    {WM_RBUTTONDOWN, 0, 0, 0, nullptr, &::platform::msgmap::Mouse<&ThisClass::OnRButtonDown>},
#define ON_WM_RBUTTONUP() \
    {WM_RBUTTONUP, 0, 0, 0, nullptr, &::platform::msgmap::Mouse<&ThisClass::OnRButtonUp>},
#define ON_WM_MOUSEMOVE() \
    {WM_MOUSEMOVE, 0, 0, 0, nullptr, &::platform::msgmap::Mouse<&ThisClass::OnMouseMove>},
#define ON_WM_KEYDOWN() \
    {WM_KEYDOWN, 0, 0, 0, nullptr, &::platform::msgmap::Key<&ThisClass::OnKeyDown>},
#define ON_WM_KEYUP() \
    {WM_KEYUP, 0, 0, 0, nullptr, &::platform::msgmap::Key<&ThisClass::OnKeyUp>},
#define ON_WM_SETFOCUS() \
    {WM_SETFOCUS, 0, 0, 0, nullptr, &::platform::msgmap::Focus<&ThisClass::OnSetFocus>},
#define ON_WM_KILLFOCUS() \
    {WM_KILLFOCUS, 0, 0, 0, nullptr, &::platform::msgmap::Focus<&ThisClass::OnKillFocus>},
#define ON_WM_SETCURSOR() \
    {WM_SETCURSOR, 0, 0, 0, nullptr, &::platform::msgmap::SetCursor<&ThisClass::OnSetCursor>},
#define ON_WM_MOUSEACTIVATE() \
    {WM_MOUSEACTIVATE, 0, 0, 0, nullptr, &::platform::msgmap::MouseActivate<&ThisClass::OnMouseActivate>},
#define ON_WM_CANCELMODE() \
    {WM_CANCELMODE, 0, 0, 0, nullptr, &::platform::msgmap::Command<&ThisClass::OnCancelMode>},

// What a window's tool hit test tells about the tool under a point: its rectangle (client
// coordinates), id and window, and its text, or LPSTR_TEXTCALLBACK when the tip asks for it. A
// text of its own is made with malloc and freed by whoever shows the tip.
struct TOOLINFO
{
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    LPTSTR lpszText = nullptr;
};
inline const LPTSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPTSTR>(static_cast<INT_PTR>(-1));
constexpr UINT TTF_NOTBUTTON = 0x80000000u;
constexpr UINT TTF_ALWAYSTIP = 0x40000000u;

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // Creation. WM_CREATE is sent before the call returns; a handler answering -1 makes
    // creation fail: the window is destroyed again and the call answers FALSE. A window that
    // failed to be created stays owned by its creator (PostNcDestroy is not called for it).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Sends WM_DESTROY to this window and then destroys its child windows, deletes the widget,
    // and calls PostNcDestroy last (frames delete themselves there). Destroying the
    // application's main window ends the message loop.
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }
    BOOL IsWindow() const;

    // State and appearance.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void UpdateWindow();
    void Invalidate(BOOL bErase = TRUE);
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Switches the window's own tool tips (those its tool hit test finds) on or off; answers
    // FALSE when the window does not exist.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    BOOL ToolTipsEnabled() const;
    // The tool under the point (client coordinates), filling pTI, or -1; with tool tips
    // enabled, the window's tip shows the text given over the rectangle given. None by default.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    // Gives the window the keyboard focus; answers the window that had it.
    CWnd* SetFocus();
    // Mouse capture: until ReleaseCapture, the window receives every mouse message, also with
    // the pointer outside it. Answers the window that held the capture before.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    void GetWindowRect(RECT* lpRect) const;
    void GetClientRect(RECT* lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;

    // Family.
    CWnd* GetParent() const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;
    // The focused window of this process, or null.
    static CWnd* GetFocus();
    // The font the window's text is shown in (WM_SETFONT, WM_GETFONT). The font is not owned:
    // it must outlive its use. GetFont answers the window's own font when none was set.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // Changes style bits; a control applies what its styles decide at once.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // The controls of a dialog (or any parent) by id. The text calls work on every control;
    // the button calls on check boxes and radio buttons; each does nothing for a missing id.
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // Reads a whole number; *lpTrans tells whether the text was one (0 is answered when not).
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and clears every other radio button with an id in the range.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    // The next (or previous) control with a tab stop after pWndCtl, wrapping around.
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    // Makes this object the window hWnd: it takes over the window (handle, widget, place among
    // its siblings) from the object that held it, which is left without a window. Fails when
    // this object has a window already or hWnd names none.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Messages. SendMessage dispatches at once through WindowProc. PostMessage queues the
    // message on the event loop; it is delivered later, in posting order, and dropped when the
    // window is gone by then. Both answer 0/FALSE for a window that does not exist.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Timers by id on the event loop; setting an id that runs replaces it. Each tick goes
    // through the application's PreTranslateMessage and then arrives as WM_TIMER (or calls
    // lpfnTimer when given). An id of 0 is refused.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Standard handlers, reached when the class's map names them (ON_WM_CLOSE ...).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // bShow: the window becomes visible (its own show, or a parent's) or hidden.
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Input: nFlags holds the MK_ flags, point is in client coordinates.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    // Sets the cursor shown over the window; TRUE when it did. The default sets none.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // A press over a window without the focus; the default answers MA_ACTIVATE.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();

    // The platform's view of the window; defined in the platform's private sources only.
    struct Impl;
    Impl& WndImpl() const { return *m_impl; }

protected:
    // Looks the message up in the map chain; WM_COMMAND goes to OnCommand. Answers FALSE when
    // nothing handled it, so that WindowProc runs DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Menu and accelerator commands (lParam 0) run only when their update handler leaves
    // them enabled; control notifications are routed as they come.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_CLOSE destroys the window; everything else answers 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once after the window and its children are gone. `this` may be deleted here.
    virtual void PostNcDestroy();
    // WM_NOTIFY from a control: the control's own reflected entry (ON_NOTIFY_REFLECT) first,
    // then this window's ON_NOTIFY entries. Answers whether a handler took it.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification this control sent to its parent, offered back to the control's own map
    // (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT); TRUE when it was handled there.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called when SubclassWindow has given this object its window.
    virtual void PreSubclassWindow();

private:
    void DetachWindow();
    void DestroyChildWindows();

    std::unique_ptr<Impl> m_impl;

    DECLARE_MESSAGE_MAP()
};

// Handle-level calls; each answers 0/FALSE for a handle that names no window.
BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A null handle posts to the program itself: the message reaches PreTranslateMessage only.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT DispatchMessage(const MSG* pMsg);
void PostQuitMessage(int nExitCode);
namespace platform {
// Dispatches every message that comes in during the given time, then returns: what a caller
// does that waits for something else while the user interface must stay alive.
void DispatchWaitingMessages(DWORD milliseconds);
} // namespace platform

// Ends the mouse capture, whichever window holds it.
BOOL ReleaseCapture();
// The time (milliseconds, from the input event) of the message being handled, or of the last
// input message when none is.
LONG GetMessageTime();

// The size of the primary screen in pixels (0 without a screen) and the height of a menu bar.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYMENU = 15;
int GetSystemMetrics(int nIndex);
namespace platform {
// Makes GetSystemMetrics answer this screen size whatever the machine's screen is (tests);
// a size of 0 x 0 gives the real screen back.
void FixScreenMetrics(int width, int height);
} // namespace platform

namespace platform {
// The screen outline of a window being dragged: each band (screen coordinates) is inverted, so
// inverting the same bands again removes them. Shown as frameless overlay windows that take no
// input; InvertedScreenBands answers what is shown.
void InvertScreenBands(const RECT* bands, int count);
std::vector<RECT> InvertedScreenBands();
} // namespace platform

// Stable numbers in 0xC000..0xFFFF, one per name (names compare without regard to case).
// Answers 0 for an empty name or when every number is taken.
UINT RegisterWindowMessage(LPCTSTR lpszString);

CWnd* AfxGetMainWnd();
