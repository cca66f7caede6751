// Control bars: windows that a frame lays out along its edges. CControlBar is the common base of
// tool bars, status bars and docking bars; SECControlBar is the docking bar that holds other
// windows (tab windows, trees), can float, be hidden by the user and offers a standard context
// menu. The frame places and shows bars (CMDIFrameWnd::DockControlBar, ShowControlBar).
#pragma once

#include "platform/afxres.h"
#include "platform/geometry.h"
#include "platform/wnd.h"

class CFrameWnd;
class CMenu;

// Bar styles (the alignment bits also say where a bar may dock).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0080;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;

// Extended bar style of docking bars: the bar offers its standard context menu.
constexpr DWORD CBRS_EX_STDCONTEXTMENU = 0x0001;

// Ids of the standard bars and of the frame's four docking sides.
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT ID_SEPARATOR = 0;

// The message that asks a docking bar whether it may hide (lParam points at an int that the
// answer is written to; 1 = may hide). The bar's context menu commands are in platform/afxres.h.
constexpr UINT WM_CONTROLBAR_CANHIDE = 0x0C99;


namespace platform::msgmap {

template <auto Fn>
LRESULT ContextMenu(CCmdTarget* t, const Call& call)
{
    const auto packed = static_cast<DWORD>(call.lParam);
    const CPoint point(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)));
    (Self<Fn>(t)->*Fn)(WindowFromHandle(reinterpret_cast<HWND>(call.wParam)), point);
    return 0;
}

} // namespace platform::msgmap

// WM_CONTEXTMENU: OnContextMenu(CWnd* pWnd, CPoint point); the point is (-1, -1) when the menu
// was asked for from the keyboard.
#define ON_WM_CONTEXTMENU() \
    {WM_CONTEXTMENU, 0, 0, 0, nullptr, &::platform::msgmap::ContextMenu<&ThisClass::OnContextMenu>},

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // The sides the bar may dock on (CBRS_ALIGN_* bits); 0 keeps it where it is.
    virtual void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    // Not hidden by the program or the user (the frame itself may still be hidden).
    BOOL IsVisible() const;
    BOOL IsFloating() const;
    CFrameWnd* GetDockingFrame() const;

    // Sets the bar's buttons or panes from the command state the target answers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    // The id of the tool under the point (client coordinates), filling pTI, or -1. The base
    // knows no tools of its own.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Commands and notifications the bar does not handle itself go on to its frame.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Closing a bar hides it.
    afx_msg void OnClose();
    // Makes the bar's window (hidden), puts it into the frame's layout and shows it when the
    // style asks; the bar style bits of dwStyle become the bar's style.
    BOOL CreateBar(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, UINT nID);

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()
};

class SECControlBar : public CControlBar
{
    DECLARE_DYNAMIC(SECControlBar)
public:
    SECControlBar();
    ~SECControlBar() override;

    // A docking bar titled lpszWindowName, first docked on the side its CBRS_ALIGN_* style names
    // (left when none does).
    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                        DWORD dwExStyle = CBRS_EX_STDCONTEXTMENU, UINT nID = 1);

    // The part of the bar its content may fill: inside the title and borders, in client
    // coordinates.
    void GetInsideRect(CRect& rect) const;
    DWORD GetExBarStyle() const { return m_dwExStyle; }
    void SetExBarStyle(DWORD dwExStyle) { m_dwExStyle = dwExStyle; }
    // Asks the bar (WM_CONTROLBAR_CANHIDE) whether it may hide.
    BOOL QueryCanHide();

protected:
    // The standard context menu ("Allow Docking", "Hide") when CBRS_EX_STDCONTEXTMENU is set.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // Adds items to the standard context menu before it shows; the base adds none.
    virtual void OnExtendContextMenu(CMenu* pMenu);
    afx_msg void OnAllowDocking();
    afx_msg void OnHideBar();
    // The user's close button: hides the bar when it may hide.
    afx_msg void OnClose();

    DWORD m_dwExStyle = 0;

    DECLARE_MESSAGE_MAP()
};

namespace platform {

// A frame fits its side bars to their tabs (widens them for whole labels) each time a bar is
// docked or a tab comes or changes, and each fit lays the whole frame out. While a batch lives
// the fits wait: each frame that asked is fitted once, with every bar it asked for, when the
// outermost batch ends. For a run of tabs added to one bar, which would otherwise lay the frame
// out once per tab.
class SideBarFitBatch
{
public:
    SideBarFitBatch();
    ~SideBarFitBatch();
    SideBarFitBatch(const SideBarFitBatch&) = delete;
    SideBarFitBatch& operator=(const SideBarFitBatch&) = delete;
};

} // namespace platform
