// Multiple-document frames on QMainWindow with a QMdiArea: child frames, menu bar, accelerators
// and command routing.
#include "platform/src/mdi_qt.h"

#include "platform/controlbar.h"
#include "platform/msgbox.h"
#include "platform/src/docksizes_over_hide.h"
#include "platform/src/menu_model.h"
#include "platform/src/wnd_qt.h"
#include "platform/statusbar.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtGui/QShortcut>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>

#include <map>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CMDIFrameWnd::OnSetMessageString)
    ON_COMMAND(ID_APP_EXIT, &CMDIFrameWnd::OnAppExit)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
                               &CMDIFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowArrange)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateWindowNew)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace platform {

namespace {

// How often the bars ask for their commands' state while nothing else happens.
constexpr int kIdleUpdateMs = 300;

std::map<UINT, std::vector<AcceleratorEntry>>& Accelerators()
{
    static std::map<UINT, std::vector<AcceleratorEntry>> tables;
    return tables;
}

QMdiSubWindow* SubWindowOf(const CWnd* child)
{
    QWidget* content = child ? child->WndImpl().widget.data() : nullptr;
    return content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
}

// A frame made at the default size starts at three quarters of the screen, as main windows do
// on the desktop, so that the bars docked beside the documents leave them room.
void SizeToScreen(QMainWindow& main)
{
    const QScreen* screen = main.screen();
    if (!screen)
        return;
    main.resize(main.size().expandedTo(screen->availableGeometry().size() * 3 / 4));
}

} // namespace

QMainWindow* MainWindowOf(const CWnd& frame)
{
    return qobject_cast<QMainWindow*>(frame.WndImpl().widget.data());
}

void RegisterAcceleratorResource(UINT nID, std::vector<AcceleratorEntry> entries)
{
    Accelerators()[nID] = std::move(entries);
}

void UpdatePopupCommandState(CMenu& popup, CCmdTarget& target, BOOL autoEnable)
{
    UINT count = popup.GetMenuItemCount();
    for (UINT position = 0; position < count && count != static_cast<UINT>(-1); ++position) {
        const UINT id = popup.GetMenuItemID(static_cast<int>(position));
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // separators and submenus are prepared when they open
        CMenuItemCmdUI state;
        state.m_pMenu = &popup;
        state.m_nIndex = position;
        state.m_nIndexMax = count;
        state.m_nID = id;
        state.DoUpdate(&target, autoEnable);
        position = state.m_nIndex;
        count = state.m_nIndexMax;
    }
}

} // namespace platform

CMDIFrameWnd::CMDIFrameWnd() : m_frameImpl(std::make_unique<Impl>())
{
    Impl* impl = m_frameImpl.get();
    WndImpl().makeWidget = [impl](QWidget* parent) -> QWidget* {
        auto* main = new QMainWindow(parent);
        auto* area = new QMdiArea(main);
        area->setDocumentMode(true);
        area->setTabsClosable(true);
        main->setCentralWidget(area);
        main->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
        platform::KeepDockSizesOverHide(*main);
        impl->area = area;
        return main;
    };
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_hMenuDefault = platform::LoadMenuResource(nIDResource);
    OnUpdateFrameMenu(nullptr);

    QMainWindow* main = platform::MainWindowOf(*this);
    platform::SizeToScreen(*main);
    const HWND self = m_hWnd;
    if (const auto table = platform::Accelerators().find(nIDResource); table != platform::Accelerators().end()) {
        for (const platform::AcceleratorEntry& entry : table->second) {
            auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(entry.keys)), main);
            const UINT id = entry.id;
            QObject::connect(shortcut, &QShortcut::activated, shortcut,
                             [self, id] { ::PostMessage(self, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 1), 0); });
        }
    }
    // The active child decides the menu; bars follow the command state.
    QObject::connect(m_frameImpl->area.data(), &QMdiArea::subWindowActivated, main, [self](QMdiSubWindow*) {
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(self))) {
            frame->OnUpdateFrameMenu(frame->MenuOfChild(frame->MDIGetActive()));
        }
    });
    auto* idle = new QTimer(main);
    QObject::connect(idle, &QTimer::timeout, idle, [self] {
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(self)); frame && frame->IsWindowVisible())
            frame->UpdateControlBarsCmdUI();
    });
    idle->start(platform::kIdleUpdateMs);
    return TRUE;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_hWnd)
        return children;
    for (CWnd* child : platform::ChildWindows(m_hWnd))
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(child))
            children.push_back(frame);
    return children;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = FALSE;
    QMdiArea* area = m_frameImpl->area.data();
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    if (!active)
        return nullptr;
    for (CMDIChildWnd* child : GetChildFrames()) {
        if (platform::SubWindowOf(child) != active)
            continue;
        if (pbMaximized)
            *pbMaximized = child->IsMaximized();
        return child;
    }
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    QMdiSubWindow* sub = platform::SubWindowOf(pWndActivate);
    if (sub && m_frameImpl->area)
        m_frameImpl->area->setActiveSubWindow(sub);
}

void CMDIFrameWnd::MDINext()
{
    if (m_frameImpl->area)
        m_frameImpl->area->activateNextSubWindow();
}

void CMDIFrameWnd::MDICascade()
{
    if (m_frameImpl->area)
        m_frameImpl->area->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile()
{
    if (m_frameImpl->area)
        m_frameImpl->area->tileSubWindows();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

void CMDIFrameWnd::SetTabbedMode(BOOL bTabbed)
{
    if (m_frameImpl->area)
        m_frameImpl->area->setViewMode(bTabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
}

BOOL CMDIFrameWnd::IsTabbedMode() const
{
    return m_frameImpl->area && m_frameImpl->area->viewMode() == QMdiArea::TabbedView ? TRUE : FALSE;
}

CMenu* CMDIFrameWnd::GetMenu() const
{
    return CMenu::FromHandle(m_frameImpl->shownMenu);
}

BOOL CMDIFrameWnd::SetMenu(CMenu* pMenu)
{
    m_frameImpl->shownMenu = pMenu ? pMenu->m_hMenu : nullptr;
    DrawMenuBar();
    return TRUE;
}

HMENU CMDIFrameWnd::MenuOfChild(CMDIChildWnd* child) const
{
    return child ? child->m_hMenuShared : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    m_frameImpl->shownMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    DrawMenuBar();
}

void CMDIFrameWnd::DrawMenuBar()
{
    QMainWindow* main = platform::MainWindowOf(*this);
    if (!main)
        return;
    const HWND self = m_hWnd;
    // With a maximised child the system puts the child's window menu first on the bar, so the
    // popups' indices count from 1 then; the update handlers rely on those indices.
    platform::FillQtMenuBar(main->menuBar(), m_frameImpl->shownMenu, self, [self] {
        auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(self));
        BOOL maximized = FALSE;
        return frame && frame->MDIGetActive(&maximized) && maximized ? 1 : 0;
    });
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (pPopupMenu && !bSysMenu)
        platform::UpdatePopupCommandState(*pPopupMenu, *this, m_bAutoMenuEnable);
}

LRESULT CMDIFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    auto* statusBar = dynamic_cast<CStatusBar*>(GetDlgItem(AFX_IDW_STATUS_BAR));
    if (!statusBar)
        return 0;
    CString text;
    if (lParam) {
        text = reinterpret_cast<LPCTSTR>(lParam);
    } else if (wParam == AFX_IDS_IDLEMESSAGE || wParam == 0) {
        text = CStatusBar::IdleText();
    } else if (AfxLoadString(static_cast<UINT>(wParam), text)) {
        if (const int lineBreak = text.Find('\n'); lineBreak >= 0)
            text = text.Left(lineBreak);
    }
    statusBar->SetPaneText(0, text.c_str());
    return 0;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child frame (with its view and document) sees commands first.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND self = m_hWnd;
    const BOOL handled = CFrameWnd::OnCommand(wParam, lParam);
    // The command may have closed the frame.
    if (CWnd::FromHandle(self) == this)
        UpdateControlBarsCmdUI();
    return handled;
}

void CMDIFrameWnd::UpdateControlBarsCmdUI()
{
    if (!m_hWnd)
        return;
    for (CWnd* child : platform::ChildWindows(m_hWnd))
        if (auto* bar = dynamic_cast<CControlBar*>(child))
            bar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
}

void CMDIFrameWnd::OnDestroy()
{
    m_frameImpl->shownMenu = nullptr;
    if (QMainWindow* main = platform::MainWindowOf(*this))
        main->menuBar()->clear();
    CFrameWnd::OnDestroy();
}

CMDIChildWnd::CMDIChildWnd()
{
    // The child's window is the content of a sub-window of the frame's client area; the
    // sub-window goes when the content goes.
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* content = new QWidget;
        auto* sub = new QMdiSubWindow;
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWidget(content);
        QObject::connect(content, &QObject::destroyed, sub, &QObject::deleteLater);
        QMdiArea* area = parent ? parent->findChild<QMdiArea*>() : nullptr;
        if (area)
            area->addSubWindow(sub);
        else
            sub->setParent(parent);
        return content;
    };
}

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pParentWnd)
        return FALSE;
    m_strTitle = lpszWindowName;
    // The style's own show state is applied once the sub-window is in place.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    if (!CreateEx(0, lpszClassName, lpszWindowName, (dwStyle | WS_CHILD) & ~(WS_VISIBLE | WS_MAXIMIZE),
                  useDefault ? CW_USEDEFAULT : rect.left, rect.top,
                  useDefault ? CW_USEDEFAULT : rect.right - rect.left,
                  useDefault ? CW_USEDEFAULT : rect.bottom - rect.top, pParentWnd->m_hWnd, nullptr, pContext))
        return FALSE;
    if (QMdiSubWindow* sub = platform::SubWindowOf(this)) {
        if (useDefault)
            sub->resize(480, 320);
        else
            sub->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    if (dwStyle & WS_VISIBLE)
        ActivateFrame((dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return TRUE;
}

BOOL CMDIChildWnd::DestroyWindow()
{
    CMDIFrameWnd* frame = GetMDIFrame();
    const HWND frameWindow = frame ? frame->m_hWnd : nullptr;
    const BOOL destroyed = CFrameWnd::DestroyWindow();   // may delete this
    if (auto* still = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(frameWindow))) {
        still->OnUpdateFrameMenu(still->MenuOfChild(still->MDIGetActive()));
    }
    return destroyed;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

BOOL CMDIChildWnd::ShowWindow(int nCmdShow)
{
    QMdiSubWindow* sub = platform::SubWindowOf(this);
    if (!sub)
        return FALSE;
    const BOOL wasVisible = sub->isVisible() ? TRUE : FALSE;
    WndImpl().widget->show();
    // In the workbook's tabbed mode every sheet fills the client area under its tab: showing or
    // restoring one keeps it so, or it would shrink to a small window below a lone tab bar.
    const QMdiArea* area = sub->mdiArea();
    if (area && area->viewMode() == QMdiArea::TabbedView &&
        (nCmdShow == SW_SHOW || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNA ||
         nCmdShow == SW_SHOWNOACTIVATE))
        nCmdShow = SW_SHOWMAXIMIZED;
    switch (nCmdShow) {
    case SW_HIDE:
        sub->hide();
        break;
    case SW_SHOWMAXIMIZED:
        sub->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        sub->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        sub->showNormal();
        break;
    default:
        sub->show();
        break;
    }
    return wasVisible;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == SW_HIDE) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Activating takes over the state of a maximised sibling; the asked state is applied after.
    ShowWindow(SW_SHOW);
    MDIActivate();
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    ShowWindow(SW_SHOWMAXIMIZED);
}

void CMDIChildWnd::MDIRestore()
{
    ShowWindow(SW_RESTORE);
}

BOOL CMDIChildWnd::IsMaximized() const
{
    QMdiSubWindow* sub = platform::SubWindowOf(this);
    if (!sub)
        return FALSE;
    // In tabbed mode every child fills the client area.
    const QMdiArea* area = sub->mdiArea();
    return sub->isMaximized() || (area && area->viewMode() == QMdiArea::TabbedView) ? TRUE : FALSE;
}

void CMDIChildWnd::RecalcLayout(BOOL)
{
    CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!pane)
        return;
    CRect client;
    GetClientRect(&client);
    pane->MoveWindow(client);
}

void CMDIChildWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}
