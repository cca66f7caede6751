// Control bars on Qt: docking bars are dock widgets, tool bars and status bars are the main
// window's own; each is put into its frame's layout when it is created.
#include "platform/src/controlbar_qt.h"

#include "platform/framewnd.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/placement.h"
#include "platform/src/wnd_qt.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(SECControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
    ON_WM_CONTEXTMENU()
    ON_WM_CLOSE()
    ON_COMMAND(ID_CONTROLBAR_ALLOWDOCKING, &SECControlBar::OnAllowDocking)
    ON_COMMAND(ID_CONTROLBAR_HIDE, &SECControlBar::OnHideBar)
END_MESSAGE_MAP()

namespace platform {

namespace {

// The bar styles; the other bits of a Create style are window styles.
constexpr DWORD kBarStyleBits = 0x0040FFFF;

// Null when the window has no widget. The casts below turn a null pointer into null, so callers
// that go through qobject_cast need no test of their own.
QWidget* WidgetOf(const CWnd& wnd)
{
    return wnd.WndImpl().widget.data();
}

// Turns a docking bar's context-menu requests and visibility changes into window messages.
class DockBarEvents : public QObject
{
public:
    explicit DockBarEvents(HWND hWnd) : m_hWnd(hWnd) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ContextMenu: {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
            // (-1, -1) is the mark for a request from the keyboard, and
            // SECControlBar::OnContextMenu looks for it to choose a position itself.
            const QPoint at = keyboard ? QPoint(-1, -1) : menuEvent->globalPos();
            // Each coordinate is cut to 16 bits, so -1 travels as 0xFFFF and has to be
            // sign-extended on receipt. The same holds for points on a screen left of or above the
            // main one.
            SendMessage(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                        MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
            // The event is consumed here, so Qt's own context-menu handling does not follow.
            return true;
        }
        case QEvent::ShowToParent:
        case QEvent::HideToParent: {
            // The message only reports the change: nothing a handler writes into pos is read back,
            // and returning false lets Qt deal with the event as usual.
            WINDOWPOS pos;
            pos.hwnd = m_hWnd;
            pos.flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                        (event->type() == QEvent::ShowToParent ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
            SendMessage(m_hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
            return false;
        }
        default:
            return false;
        }
    }

private:
    HWND m_hWnd;
};

} // namespace

// Picks a single side even when several bits are set, in the order top, bottom, right, so
// CBRS_ALIGN_ANY gives top. Left is the answer for its own bit and also when no side is given.
Qt::DockWidgetArea DockAreaOfStyle(DWORD dwStyle)
{
    if (dwStyle & CBRS_ALIGN_TOP)
        return Qt::TopDockWidgetArea;
    if (dwStyle & CBRS_ALIGN_BOTTOM)
        return Qt::BottomDockWidgetArea;
    if (dwStyle & CBRS_ALIGN_RIGHT)
        return Qt::RightDockWidgetArea;
    return Qt::LeftDockWidgetArea;
}

Qt::DockWidgetArea DockAreaOfId(UINT nDockBarID)
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return Qt::TopDockWidgetArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return Qt::BottomDockWidgetArea;
    case AFX_IDW_DOCKBAR_RIGHT:
        return Qt::RightDockWidgetArea;
    default:
        return Qt::LeftDockWidgetArea;
    }
}

// Collects every permitted side. Unlike DockAreaOfStyle it has no default: a style without side
// bits gives an empty set, meaning that docking is not allowed.
Qt::DockWidgetAreas DockAreasOfStyle(DWORD dwDockStyle)
{
    Qt::DockWidgetAreas areas;
    if (dwDockStyle & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftDockWidgetArea;
    if (dwDockStyle & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightDockWidgetArea;
    if (dwDockStyle & CBRS_ALIGN_TOP)
        areas |= Qt::TopDockWidgetArea;
    if (dwDockStyle & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomDockWidgetArea;
    return areas;
}

// Qt numbers the sides of tool bars and of dock widgets alike.
static_assert(int(Qt::LeftToolBarArea) == int(Qt::LeftDockWidgetArea) &&
              int(Qt::RightToolBarArea) == int(Qt::RightDockWidgetArea) &&
              int(Qt::TopToolBarArea) == int(Qt::TopDockWidgetArea) &&
              int(Qt::BottomToolBarArea) == int(Qt::BottomDockWidgetArea));
// The number is passed through unchanged, which is right only as long as the assertion above
// holds.
Qt::ToolBarArea ToolBarAreaOf(Qt::DockWidgetArea area)
{
    return static_cast<Qt::ToolBarArea>(static_cast<int>(area));
}

Qt::DockWidgetArea DockAreaOfToolBarArea(Qt::ToolBarArea area)
{
    return static_cast<Qt::DockWidgetArea>(static_cast<int>(area));
}

// Null when there is no bar, no parent, or a parent whose widget is not a QMainWindow. CreateBar
// then leaves the bar out of any layout.
QMainWindow* FrameMainWindow(const CWnd* bar)
{
    CWnd* parent = bar ? bar->GetParent() : nullptr;
    return parent ? qobject_cast<QMainWindow*>(WidgetOf(*parent)) : nullptr;
}

} // namespace platform

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;

BOOL CControlBar::CreateBar(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & platform::kBarStyleBits;
    // WS_VISIBLE is held back so that the bar is not created visible before it has its place in
    // the frame; setVisible at the end applies it. The bar bits are stripped because they are kept
    // in m_dwStyle and would be misread as window styles.
    const DWORD windowStyle = (dwStyle & ~platform::kBarStyleBits & ~WS_VISIBLE) | WS_CHILD;
    if (!CreateEx(0, nullptr, lpszWindowName, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    QWidget* widget = platform::WidgetOf(*this);
    // QMainWindow saves and restores its layout by object name, so bars of one frame need
    // different ids. Id 100 gives "bar100".
    widget->setObjectName(QStringLiteral("bar%1").arg(nID));
    // The kind of widget decides the place. Docks and tool bars go to the side named by the style,
    // while a status bar replaces the one the main window had, and Qt then owns it.
    if (QMainWindow* main = platform::FrameMainWindow(this)) {
        const Qt::DockWidgetArea area = platform::DockAreaOfStyle(m_dwStyle);
        if (auto* dock = qobject_cast<QDockWidget*>(widget))
            main->addDockWidget(area, dock);
        else if (auto* toolBar = qobject_cast<QToolBar*>(widget))
            main->addToolBar(platform::ToolBarAreaOf(area), toolBar);
        else if (auto* statusBar = qobject_cast<QStatusBar*>(widget))
            main->setStatusBar(statusBar);
    }
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

// Before the bar has a widget this only stores the style, because both casts give null. Allowing
// sides again does not bring a floating dock back; OnAllowDocking does that itself.
void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    const Qt::DockWidgetAreas areas = platform::DockAreasOfStyle(m_dwDockStyle);
    QWidget* widget = platform::WidgetOf(*this);
    if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
        dock->setAllowedAreas(areas);
        // A bar that may dock nowhere floats.
        if (m_dwDockStyle == 0)
            dock->setFloating(true);
    } else if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
        // Passing the flags across as a number relies on the same equal numbering as
        // ToolBarAreaOf. With no side allowed, a tool bar is fixed in place, where a dock floats.
        toolBar->setAllowedAreas(static_cast<Qt::ToolBarAreas>(static_cast<int>(areas)));
        toolBar->setMovable(m_dwDockStyle != 0);
    }
}

BOOL CControlBar::IsVisible() const
{
    QWidget* widget = platform::WidgetOf(*this);
    // Asks whether the bar itself was hidden, not whether it can be seen, so a bar in a frame that
    // is not yet shown still counts as visible.
    return widget && !widget->isHidden() ? TRUE : FALSE;
}

BOOL CControlBar::IsFloating() const
{
    QWidget* widget = platform::WidgetOf(*this);
    if (auto* dock = qobject_cast<QDockWidget*>(widget))
        return dock->isFloating() ? TRUE : FALSE;
    if (auto* toolBar = qobject_cast<QToolBar*>(widget))
        return toolBar->isFloating() ? TRUE : FALSE;
    return FALSE;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return dynamic_cast<CFrameWnd*>(GetParent());
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

INT_PTR CControlBar::OnToolHitTest(CPoint, TOOLINFO*) const
{
    // -1 means that no tool lies at the point.
    return -1;
}

// Commands and notifications that the bar's own message map does not handle go on to the parent,
// so a button placed on a bar can be handled by the frame. Other messages take the usual path. A
// bar without a parent answers 0.
LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND && message != WM_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    CWnd* owner = GetParent();
    return owner ? owner->SendMessage(message, wParam, lParam) : 0;
}

void CControlBar::OnClose()
{
    // Closing hides the bar and does not destroy it, so it can be shown again with its contents.
    ShowWindow(SW_HIDE);
}

SECControlBar::SECControlBar()
{
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* dock = new QDockWidget(parent);
        // The content area the bar's own child windows are laid over (GetInsideRect).
        dock->setWidget(new QWidget(dock));
        return dock;
    };
}

SECControlBar::~SECControlBar() = default;

BOOL SECControlBar::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle, UINT nID)
{
    m_dwExStyle = dwExStyle;
    if (!CreateBar(pParentWnd, lpszWindowName, dwStyle, nID))
        return FALSE;
    // The filter needs m_hWnd and so can only be made after CreateBar. The first showing or
    // hiding, done inside CreateBar, therefore sends no WM_WINDOWPOSCHANGING from it. As a child
    // of the widget, the filter is deleted together with it.
    auto* events = new platform::DockBarEvents(m_hWnd);
    QWidget* widget = platform::WidgetOf(*this);
    events->setParent(widget);
    widget->installEventFilter(events);
    return TRUE;
}

void SECControlBar::GetInsideRect(CRect& rect) const
{
    rect = CRect(0, 0, 0, 0);
    auto* dock = qobject_cast<QDockWidget*>(platform::WidgetOf(*this));
    if (!dock)
        return;
    const QRect inside = dock->widget() ? dock->widget()->geometry() : dock->rect();
    // The right and bottom edges are computed from the size, because QRect::right() is the last
    // pixel inside while a CRect ends one past it: left 2 and width 100 must give 102, not 101.
    rect = CRect(inside.left(), inside.top(), inside.left() + inside.width(), inside.top() + inside.height());
}

// The answer comes back through the pointer in lParam: a handler writes 0 there to keep the bar
// open. The value starts at 1, so a message that nobody handles permits hiding.
BOOL SECControlBar::QueryCanHide()
{
    int mayHide = 1;
    SendMessage(WM_CONTROLBAR_CANHIDE, 0, reinterpret_cast<LPARAM>(&mayHide));
    return mayHide ? TRUE : FALSE;
}

void SECControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!(m_dwExStyle & CBRS_EX_STDCONTEXTMENU))
        return;
    CString allowText;
    CString hideText;
    if (!AfxLoadString(ID_CONTROLBAR_ALLOWDOCKING, allowText))
        allowText = "Allow Docking";
    if (!AfxLoadString(ID_CONTROLBAR_HIDE, hideText))
        hideText = "Hide";
    CMenu menu;
    menu.CreatePopupMenu();
    // The check mark appears only when all four sides are allowed, the same test that
    // OnAllowDocking uses to decide which way to switch.
    const bool dockAnywhere = (m_dwDockStyle & CBRS_ALIGN_ANY) == CBRS_ALIGN_ANY;
    menu.AppendMenu(MF_STRING | (dockAnywhere ? MF_CHECKED : MF_UNCHECKED), ID_CONTROLBAR_ALLOWDOCKING, allowText.c_str());
    menu.AppendMenu(MF_STRING, ID_CONTROLBAR_HIDE, hideText.c_str());
    // Runs when both standard entries are in the menu, so whatever it appends comes below them.
    OnExtendContextMenu(&menu);
    if (point.x == -1 && point.y == -1 && pWnd) {
        // Asked for from the keyboard: a quarter across the window, a little below its top.
        CRect client;
        pWnd->GetClientRect(&client);
        point = CPoint(client.Width() / 4, 10);
        // The point was in client coordinates until here, while TrackPopupMenu takes screen
        // coordinates, as the mouse position already is.
        ClientToScreen(pWnd->m_hWnd, &point);
    }
    // The bar is the menu's owner, so the chosen command goes through its message map first, and
    // one it does not handle passes to the parent in WindowProc.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void SECControlBar::OnExtendContextMenu(CMenu*)
{
}

// Switches between all sides and none. A bar limited to some sides, such as the left only, counts
// as not fully dockable, so the first use widens it to all.
void SECControlBar::OnAllowDocking()
{
    if ((m_dwDockStyle & CBRS_ALIGN_ANY) == CBRS_ALIGN_ANY) {
        EnableDocking(0);
        return;
    }
    EnableDocking(CBRS_ALIGN_ANY);
    if (auto* dock = qobject_cast<QDockWidget*>(platform::WidgetOf(*this)))
        dock->setFloating(false);
}

void SECControlBar::OnHideBar()
{
    if (QueryCanHide())
        ShowWindow(SW_HIDE);
}

// Goes through OnHideBar so that closing asks QueryCanHide too; the base class would hide the bar
// without asking.
void SECControlBar::OnClose()
{
    OnHideBar();
}
