// The workbook frame with its bars: child frames, docking bars, tab windows, the tool bar with
// a combo box over a separator, the status bar, and the menu bar's popup indices.
#include "platform/controls.h"
#include "platform/document.h"
#include "platform/treectrl.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/src/wnd_qt.h"
#include "platform/statusbar.h"
#include "platform/tabwnd.h"
#include "platform/toolbar.h"
#include "platform/winapp.h"
#include "platform/workbook.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <vector>

#include <QtGui/QAction>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using namespace resources;

// A view the framework can make again by class, counting its initial updates.
class ShellFrameNoteView : public CView
{
    DECLARE_DYNCREATE(ShellFrameNoteView)
public:
    // The base version is not called, so the counter is the only effect. The New Window test
    // expects exactly 1 on the view the framework makes.
    void OnInitialUpdate() override { ++initialUpdates; }
    int initialUpdates = 0;
};
IMPLEMENT_DYNCREATE(ShellFrameNoteView, CView)

namespace {

// The menu is registered under this number and LoadFrame is given the same one; the two must stay
// equal for the frame to find its menu.
constexpr UINT kFrameId = 9200;
constexpr UINT kToolBarId = 9232;
constexpr UINT kIconId = 9201;

// XPM layout: the header gives 4 columns, 4 rows, 2 colours and 1 character per pixel, so two
// colour lines and four pixel rows follow. A change of size or colours has to change the header
// too.
const char* const kIconXpm[] = {
    "4 4 2 1", ". c #000000", "# c #FF0000", "#..#", ".##.", ".##.", "#..#",
};

// Records what reaches the frame through its message map. Tests raise commands, combo
// notifications and popups from outside and then read these counters, so a number that stays put
// means the message was not routed here.
class Workbook : public SECWorkbookWnd
{
public:
    int newRuns = 0;
    int listModeChanges = 0;
    std::vector<UINT> popupIndices;
    // Borrowed from the tool bar test, which sets it to a local combo box; null in the other
    // tests, which OnListMode allows for.
    CComboBox* combo = nullptr;

    void OnNew() { ++newRuns; }
    void OnListMode()
    {
        ++listModeChanges;
        // -2 stands for a notification without a combo box, apart from the initial -1, which means
        // that no notification has come yet.
        lastSelection = combo ? combo->GetCurSel() : -2;
    }
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    {
        // The base class handles the popup first, then the index is noted exactly as the framework
        // passed it.
        SECWorkbookWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
        popupIndices.push_back(nIndex);
    }
    int lastSelection = -1;
    DECLARE_MESSAGE_MAP()
};

// ID_PROJECT_OPEN has no entry here, and the tool bar test depends on that: its button must come
// out disabled, while ID_PROJECT_NEW keeps its button enabled.
BEGIN_MESSAGE_MAP(Workbook, SECWorkbookWnd)
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(ID_PROJECT_NEW, &Workbook::OnNew)
    ON_CBN_SELCHANGE(ID_LIST_MODE_COMBO, &Workbook::OnListMode)
END_MESSAGE_MAP()

// A docking bar that may refuse to hide.
class Bar : public SECControlBar
{
public:
    BOOL mayHide = TRUE;
    // The verdict travels through the int that lParam points to; the returned 0 is not the answer.
    // With mayHide FALSE the sender reads 0 there and leaves the bar visible.
    LRESULT OnCanHide(WPARAM, LPARAM lParam)
    {
        *reinterpret_cast<int*>(lParam) = mayHide;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Bar, SECControlBar)
    ON_MESSAGE(WM_CONTROLBAR_CANHIDE, &Bar::OnCanHide)
END_MESSAGE_MAP()

class ShellFrameTest : public ::testing::Test
{
protected:
    // The menu, tool bar and prompt are registered before the frame is loaded, as LoadFrame looks
    // up the menu by its number. Each test gets a new frame, so counters start from zero.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        using Item = platform::MenuTemplateItem;
        // Two top-level popups, File at 0 and Run at 1. The popup index test counts on both the
        // number and the order.
        platform::RegisterMenuResource(kFrameId, {
            Item{"&File", 0, {Item{"&New", ID_PROJECT_NEW}}},
            Item{"&Run", 0, {Item{"&Open", ID_PROJECT_OPEN}}},
        });
        // Positions 0 to 3. The combo's command holds position 3 as an ordinary button until the
        // tool bar test turns it into a separator.
        platform::RegisterToolBarResource(kToolBarId,
                                          {ID_PROJECT_NEW, ID_PROJECT_OPEN, ID_SEPARATOR, ID_LIST_MODE_COMBO});
        // Two texts in one string, split at the line break. The status bar shows only the first
        // part as its prompt.
        AfxRegisterString(ID_PROJECT_NEW, "Create a new project\nNew");
        frame = new Workbook;
        ASSERT_TRUE(frame->LoadFrame(kFrameId));
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Google Test runs TearDown even after a fatal failure in SetUp, so the frame may have no
        // window to destroy.
        if (frame->IsWindow())
            frame->DestroyWindow();
    }

    // Gives null when the frame's widget is not a QMainWindow, so callers that use the result
    // directly depend on the frame being built on one.
    QMainWindow* Main() const { return qobject_cast<QMainWindow*>(frame->WndImpl().widget.data()); }

    // A member, so it is constructed before SetUp creates the frame and still exists when TearDown
    // destroys it.
    CWinApp app;
    Workbook* frame = nullptr;
};

TEST_F(ShellFrameTest, ChildFramesAreActivatedAndMaximisedAsAsked)
{
    auto* first = new CMDIChildWnd;
    ASSERT_TRUE(first->Create(nullptr, "First", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
    auto* second = new CMDIChildWnd;
    ASSERT_TRUE(second->Create(nullptr, "Start Page", WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, frame));
    BOOL maximized = FALSE;
    // The child created last is the active one, and WS_MAXIMIZE in its style shows up in the flag
    // that MDIGetActive fills in.
    EXPECT_EQ(frame->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);

    // Activating with SW_SHOWNORMAL brings the first child forward at its normal size, although
    // the child active before it was maximised.
    first->ActivateFrame(SW_SHOWNORMAL);
    EXPECT_EQ(frame->MDIGetActive(&maximized), first);
    EXPECT_FALSE(first->IsMaximized());

    // Workbook mode by its command: every sheet fills the client area.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_WORKBOOKMODE);
    EXPECT_TRUE(frame->GetWorkbookMode());
    EXPECT_TRUE(first->IsMaximized());
    // The same command reports itself as checked, which is the state its menu item would show.
    EXPECT_TRUE(platform::QueryCommandState(*frame, ID_WINDOW_WORKBOOKMODE).check == 1);
    // The second frame is a sheet already. Adding it again succeeds and brings it to the front
    // without a duplicate, as the count of 1 after the close below confirms.
    EXPECT_TRUE(frame->AddSheet(second));
    EXPECT_EQ(frame->MDIGetActive(), second);

    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(frame->GetChildFrames().size(), 1u) << "a closed child frame is gone";
    EXPECT_FALSE(frame->AddSheet(frame)) << "the frame itself is no sheet";
}

TEST_F(ShellFrameTest, PopupIndexCountsTheMaximisedChildsWindowMenu)
{
    QMenuBar* bar = Main()->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    // Emitting aboutToShow by hand stands in for the user opening the Run menu, so no popup has to
    // appear on screen.
    Q_EMIT bar->actions()[1]->menu()->aboutToShow();
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "Sheet", WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame));
    // Run is still action 1 in Qt's menu bar, but the maximised child's window menu counts as
    // popup 0. File and Run move up by one, so the recorded index goes from 1 to 2.
    Q_EMIT Main()->menuBar()->actions()[1]->menu()->aboutToShow();
    EXPECT_EQ(frame->popupIndices, (std::vector<UINT>{1, 2}));
}

TEST_F(ShellFrameTest, DockingBarsGoWhereAskedAndHideOnlyWhenTheyMay)
{
    frame->EnableDocking(CBRS_ALIGN_ANY);
    Bar explorer;
    Bar basis;
    Bar palettes;
    ASSERT_TRUE(explorer.Create(frame, "Project Explorer", WS_CHILD | WS_VISIBLE | CBRS_LEFT, CBRS_EX_STDCONTEXTMENU, 102));
    ASSERT_TRUE(basis.Create(frame, "Basis", WS_CHILD | WS_VISIBLE | CBRS_LEFT, CBRS_EX_STDCONTEXTMENU, 119));
    ASSERT_TRUE(palettes.Create(frame, "Palette", WS_CHILD | WS_VISIBLE | CBRS_LEFT, CBRS_EX_STDCONTEXTMENU, 105));
    for (Bar* bar : {&explorer, &basis, &palettes})
        bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBarEx(&explorer, AFX_IDW_DOCKBAR_LEFT, 0, 0, 0.5f, 200);
    frame->DockControlBarEx(&basis, AFX_IDW_DOCKBAR_LEFT, 0, 1, 0.5f, 200);
    // All three bars were created with CBRS_LEFT, so the right side reported for the palette can
    // only come from this call.
    frame->DockControlBarEx(&palettes, AFX_IDW_DOCKBAR_RIGHT, 0, 0, 0.5f, 200);
    EXPECT_EQ(frame->GetDockSide(&explorer), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame->GetDockSide(&basis), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame->GetDockSide(&palettes), AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(explorer.GetWindowText(), "Project Explorer");

    // The last argument differs between the hide and the show, yet in both cases the new
    // visibility can be read straight after the call.
    frame->ShowControlBar(&palettes, FALSE, TRUE);
    EXPECT_FALSE(palettes.IsVisible());
    frame->ShowControlBar(&palettes, TRUE, FALSE);
    EXPECT_TRUE(palettes.IsVisible());

    basis.mayHide = FALSE;
    // The hide command first asks the bar through WM_CONTROLBAR_CANHIDE, and Bar::OnCanHide
    // answers with mayHide. The flag must be set before the message, since SendMessage returns
    // only when it has been handled.
    basis.SendMessage(WM_COMMAND, ID_CONTROLBAR_HIDE);
    EXPECT_TRUE(basis.IsVisible()) << "the bar refused";
    basis.mayHide = TRUE;
    basis.SendMessage(WM_CLOSE);
    EXPECT_FALSE(basis.IsVisible()) << "the close button hides the bar";
    EXPECT_TRUE(basis.IsWindow()) << "and keeps its window";

    CRect inside;
    explorer.GetInsideRect(inside);
    CRect client;
    explorer.GetClientRect(&client);
    // The inside rectangle is what remains for the bar's content. Its top lies below the client's
    // top because the title takes up the strip between them.
    EXPECT_GT(inside.top, client.top) << "the title stays outside";
}

TEST_F(ShellFrameTest, StandardContextMenuOffersDockingAndHide)
{
    Bar bar;
    ASSERT_TRUE(bar.Create(frame, "Basis", WS_CHILD | WS_VISIBLE | CBRS_LEFT, CBRS_EX_STDCONTEXTMENU, 119));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    velmar_test::ScriptedDialogs dialogs;
    // The answer is queued before the message is sent, as the menu opens and is answered inside
    // SendMessage. The callback sees the menu while it is open, and ID_CONTROLBAR_HIDE is then
    // taken as the chosen item.
    dialogs->AnswerNextDialog(ID_CONTROLBAR_HIDE, [](CObject* menu) {
        auto* popup = dynamic_cast<CMenu*>(menu);
        // Inside the lambda a failed ASSERT leaves only the callback, not the test, but it does
        // keep the lines below from using a null popup.
        ASSERT_NE(popup, nullptr);
        CString text;
        popup->GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, "Allow Docking");
        EXPECT_EQ(popup->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED) << "docks on any side";
        EXPECT_EQ(popup->GetMenuItemID(1), ID_CONTROLBAR_HIDE);
    });
    // Both halves at 0xFFFF make the point (-1, -1), which Windows uses for a context menu opened
    // from the keyboard rather than at a mouse position.
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
    EXPECT_FALSE(bar.IsVisible()) << "Hide was chosen";

    bar.SetExBarStyle(0);
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(5, 5));
    // The one dialog counted is the menu from the first message; the second message added none.
    EXPECT_EQ(dialogs->Dialogs().size(), 1u) << "without the style bit no menu opens";
}

TEST_F(ShellFrameTest, TabsCarryWindowsWithIconsAndCanBeDisabled)
{
    ASSERT_TRUE(platform::RegisterIconResource(kIconId, kIconXpm));
    Bar bar;
    ASSERT_TRUE(bar.Create(frame, "Project Explorer", WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0, 102));
    SEC3DTabWnd tabs;
    ASSERT_TRUE(tabs.Create(&bar, WS_CHILD | WS_VISIBLE, 59648));
    CTreeCtrl process;
    CTreeCtrl project;
    const DWORD treeStyle = WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT;
    // Both trees carry the same control id, so the tabs have to tell them apart by window object,
    // as the FindTab calls below do.
    ASSERT_TRUE(process.Create(treeStyle, CRect(0, 0, 10, 10), &tabs, 59394));
    ASSERT_TRUE(project.Create(treeStyle, CRect(0, 0, 10, 10), &tabs, 59394));

    EXPECT_EQ(tabs.AddTab(&process, "Process View"), 0);
    EXPECT_EQ(tabs.AddTab(&project, "Project View"), 1);
    // The refused window leaves the existing tabs alone: the project tree is still found at index
    // 1.
    EXPECT_EQ(tabs.AddTab(&project, "Again"), -1) << "a window is on one tab at most";
    int index = -1;
    ASSERT_TRUE(tabs.FindTab(&project, index));
    EXPECT_EQ(index, 1);
    tabs.SetTabIcon(index, kIconId);
    EXPECT_TRUE(tabs.HasTabIcon(1));
    EXPECT_FALSE(tabs.HasTabIcon(0));
    tabs.ActivateTab(index);
    CWnd* active = nullptr;
    ASSERT_TRUE(tabs.GetActiveTab(active));
    EXPECT_EQ(active, &project);

    // Tab 1 is in front at this point, so this disables a tab in the background and leaves the
    // other one enabled.
    tabs.EnableTab(0, FALSE);
    EXPECT_FALSE(tabs.IsTabEnabled(0));
    EXPECT_TRUE(tabs.IsTabEnabled(1));

    ASSERT_TRUE(tabs.RemoveTab(1));
    EXPECT_EQ(tabs.GetTabCount(), 1);
    EXPECT_FALSE(tabs.FindTab(&project, index));
    // Removing a tab only ends the link between the two. The tree keeps its window, which is why
    // it can be added again below.
    EXPECT_TRUE(project.IsWindow()) << "the window outlives its tab";
    EXPECT_EQ(tabs.GetTabLabel(0), "Process View");

    // Added with its icon in one step; an icon resource that is missing leaves the tab without.
    EXPECT_EQ(tabs.AddTab(&project, "Project View", kIconId), 1);
    EXPECT_TRUE(tabs.HasTabIcon(1));
    EXPECT_EQ(tabs.GetTabLabel(1), "Project View");
    EXPECT_EQ(tabs.AddTab(&project, "Again", kIconId), -1) << "a window is on one tab at most";
    CTreeCtrl basis;
    ASSERT_TRUE(basis.Create(treeStyle, CRect(0, 0, 10, 10), &tabs, 59394));
    // No icon is registered under 4711. The tab is still added, at index 2, and only the icon is
    // left out.
    EXPECT_EQ(tabs.AddTab(&basis, "Basis View", 4711), 2);
    EXPECT_FALSE(tabs.HasTabIcon(2));
}

TEST_F(ShellFrameTest, ATabsWindowIsMadeWhenTheTabIsFirstShownOrFirstAskedFor)
{
    Bar bar;
    ASSERT_TRUE(bar.Create(frame, "Palettes", WS_CHILD | WS_VISIBLE | CBRS_RIGHT, 0, 103));
    SEC3DTabWnd tabs;
    ASSERT_TRUE(tabs.Create(&bar, WS_CHILD | WS_VISIBLE, 59648));
    CTreeCtrl trees[4];
    int makes[4] = {};
    // Builds the callback that a tab runs to create its window. The index and the outcome are
    // captured by value, because the parameters of this lambda are gone by the time the callback
    // runs; the counters are shared by reference.
    const auto maker = [&](int i, bool works) -> SEC3DTabWnd::MakeTabWindowFn {
        return [&, i, works](CWnd& wnd, CWnd* parent) -> BOOL {
            // Counted before the outcome is known, so failed attempts show up as well.
            ++makes[i];
            // With works false the && stops before Create, so the tree stays without a window and
            // the tab is told FALSE.
            return works &&
                   static_cast<CTreeCtrl&>(wnd).Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 100 + i);
        };
    };
    const char* labels[] = {"Projects", "Libraries", "Components", "Templates"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs.AddTabToMake(&trees[i], labels[i], 0, maker(i, i != 3)), i);
    EXPECT_EQ(tabs.AddTabToMake(&trees[1], "Again", 0, maker(1, true)), -1) << "a window is on one tab at most";
    EXPECT_EQ(tabs.GetTabLabel(2), "Components");

    // Only the tab in front is shown, so only its window is made.
    EXPECT_EQ((std::vector<int>(makes, makes + 4)), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_TRUE(trees[0].IsWindowVisible());
    int index = -1;
    ASSERT_TRUE(tabs.FindTab(&trees[2], index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(tabs.GetTabWnd(2), &trees[2]) << "a tab names its window before the window is made";

    tabs.EnableTab(2, FALSE);
    // Tabs can be activated by window or by index. This is the first time tab 1 is shown, so its
    // callback runs now, and the tree in front before it is hidden.
    tabs.ActivateTab(&trees[1]);
    EXPECT_EQ(makes[1], 1);
    ASSERT_TRUE(trees[1].GetSafeHwnd());
    EXPECT_TRUE(trees[1].IsWindowVisible());
    EXPECT_FALSE(trees[0].IsWindowVisible());

    // Asked for behind another tab: made there, left behind, and made once.
    EXPECT_TRUE(tabs.MakeTabWindow(&trees[2]));
    // The second request finds the window in place and answers TRUE again without running the
    // callback, so the count stays at 1.
    EXPECT_TRUE(tabs.MakeTabWindow(&trees[2]));
    EXPECT_EQ(makes[2], 1);
    EXPECT_FALSE(trees[2].IsWindowVisible());
    // Making the window does not lift the earlier EnableTab(2, FALSE); being enabled and having a
    // window are separate states.
    EXPECT_FALSE(tabs.IsTabEnabled(2));
    tabs.EnableTab(2, TRUE);
    tabs.ActivateTab(2);
    EXPECT_TRUE(trees[2].IsWindowVisible());
    EXPECT_EQ(makes[2], 1);

    // A window that cannot be made leaves its page empty and is not tried again.
    EXPECT_FALSE(tabs.MakeTabWindow(&trees[3]));
    tabs.ActivateTab(3);
    // The explicit request failed first and the activation came second. A count of 1 shows that
    // the failure is remembered.
    EXPECT_EQ(makes[3], 1);

    CTreeCtrl stranger;
    EXPECT_FALSE(tabs.MakeTabWindow(&stranger)) << "a window on no tab";
    // A tab can be removed even though its window was never made.
    ASSERT_TRUE(tabs.RemoveTab(3));
    EXPECT_FALSE(tabs.FindTab(&trees[3], index));
}

TEST_F(ShellFrameTest, ToolBarButtonsAndTheComboOverTheSeparatorReachTheFrame)
{
    SECToolBar toolBar;
    ASSERT_TRUE(toolBar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                                          CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                                 CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    ASSERT_TRUE(toolBar.LoadToolBar(kToolBarId));
    // An unknown resource number is refused and the loaded buttons stay: the count is still 4
    // afterwards.
    EXPECT_FALSE(toolBar.LoadToolBar(4711));
    ASSERT_EQ(toolBar.GetCount(), 4);
    EXPECT_EQ(toolBar.GetItemID(2), ID_SEPARATOR);

    const int comboIndex = toolBar.CommandToIndex(ID_LIST_MODE_COMBO);
    ASSERT_EQ(comboIndex, 3);
    // For a separator the last argument is a width in pixels, not an image index, which makes the
    // 200-pixel gap the combo box is laid over.
    toolBar.SetButtonInfo(comboIndex, ID_LIST_MODE_COMBO, TBBS_SEPARATOR, 200);
    EXPECT_EQ(toolBar.GetButtonStyle(comboIndex), TBBS_SEPARATOR);
    CRect rect;
    toolBar.GetItemRect(comboIndex, &rect);
    EXPECT_EQ(rect.Width(), 200);
    rect.bottom = rect.top + 200;  // the height of the opened list

    CComboBox combo;
    // The tool bar is the parent, not the frame, so the notification has to travel through the
    // tool bar to reach Workbook::OnListMode.
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rect, &toolBar, ID_LIST_MODE_COMBO));
    frame->combo = &combo;
    for (const char* text : {"All components", "Process equipment", "Plant bulks"})
        combo.AddString(text);
    combo.SetCurSel(0);
    CRect comboRect;
    combo.GetWindowRect(&comboRect);
    EXPECT_LT(comboRect.Height(), 200) << "the box itself is one line high";
    EXPECT_EQ(frame->listModeChanges, 0) << "setting the selection in code notifies nobody";

    auto* box = qobject_cast<QComboBox*>(combo.WndImpl().widget.data());
    // Changing the index only moves the selection. The emitted activated signal is what counts as
    // a user's choice, so the two lines together give one notification, not two.
    box->setCurrentIndex(2);
    Q_EMIT box->activated(2);  // as the user's choice
    EXPECT_EQ(frame->listModeChanges, 1);
    EXPECT_EQ(frame->lastSelection, 2);

    // The update pass greys a button whose command has no handler.
    frame->UpdateControlBarsCmdUI();
    // Button 0 is ID_PROJECT_NEW, which Workbook handles; button 1 is ID_PROJECT_OPEN, which it
    // does not.
    EXPECT_EQ(toolBar.GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_EQ(toolBar.GetButtonStyle(1) & TBBS_DISABLED, TBBS_DISABLED);

    // CBRS_TOP at creation has already docked the bar, before any docking call.
    EXPECT_EQ(frame->GetDockSide(&toolBar), AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(&toolBar, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(frame->GetDockSide(&toolBar), AFX_IDW_DOCKBAR_BOTTOM);
}

TEST_F(ShellFrameTest, StatusBarShowsReadyThenPromptsAndMessages)
{
    SECStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    EXPECT_EQ(status.GetDlgCtrlID(), static_cast<int>(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(status.GetPaneText(0), "Ready");
    // The separator stands for the message pane at index 0, which puts the caps indicator at index
    // 1.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(status.SetIndicators(indicators, 2));
    EXPECT_EQ(status.GetPaneText(0), "Ready") << "the message pane keeps its text";
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_CAPS), 1);

    frame->SendMessage(WM_SETMESSAGESTRING, ID_PROJECT_NEW);
    EXPECT_EQ(status.GetPaneText(0), "Create a new project") << "the prompt up to its line break";
    // The bar's window text and pane 0 are the same text, so this replaces the prompt.
    status.SetWindowText("Evaluating...");
    EXPECT_EQ(status.GetPaneText(0), "Evaluating...");
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(status.GetPaneText(0), "Ready");
    // Only panes 0 and 1 exist, so an index past the end is refused.
    EXPECT_FALSE(status.SetPaneText(5, "x"));
}

// The message label follows a run of texts written without a pause between them, and shows the
// last of them once the event loop runs, whatever the pane's labels became meanwhile.
TEST_F(ShellFrameTest, StatusBarLabelShowsTheLatestText)
{
    SECStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    // Runs pending events first, then looks the labels up afresh, since SetIndicators may have
    // replaced them. If there is not exactly one label, the returned marker text makes the
    // comparison fail.
    const auto shownText = [&] {
        QCoreApplication::processEvents();
        const QList<QLabel*> labels = status.WndImpl().widget->findChildren<QLabel*>();
        return labels.size() == 1 ? labels.front()->text().toStdString() : std::string("(no single label)");
    };
    EXPECT_EQ(shownText(), "Ready");
    // No events are processed between the 500 writes, so the label has to end on the last text,
    // not on one from the middle of the run.
    for (int item = 1; item <= 500; ++item)
        status.SetWindowText(("Processing item " + std::to_string(item)).c_str());
    EXPECT_EQ(shownText(), "Processing item 500");

    // Left pending on purpose of the check below: the indicators are replaced before the event
    // loop has run.
    status.SetPaneText(0, "Verifying");
    const UINT indicators[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.SetIndicators(indicators, 1));
    EXPECT_EQ(shownText(), "Verifying") << "a new label starts from the pane's text";
    status.SetPaneText(0, "Ready");
    EXPECT_EQ(shownText(), "Ready");
}

TEST_F(ShellFrameTest, TreeItemsKeepDataAndStaleHandlesFindNothing)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                            CRect(0, 0, 100, 100), frame, 59394));
    const HTREEITEM root = tree.InsertItem("Project", 0, 1);
    const HTREEITEM area = tree.InsertItem("Area 1", 2, 2, root);
    // TVI_FIRST places this item ahead of Area 1, although it was inserted later, so the children
    // read First, Area 1.
    const HTREEITEM first = tree.InsertItem("First", 2, 2, root, TVI_FIRST);
    ASSERT_TRUE(tree.SetItemData(area, 4242));
    EXPECT_EQ(tree.GetItemData(area), 4242u);
    EXPECT_EQ(tree.GetChildItem(root), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), area);
    EXPECT_EQ(tree.GetParentItem(area), root);
    ASSERT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(tree.IsExpanded(root));
    ASSERT_TRUE(tree.SelectItem(area));
    EXPECT_EQ(tree.GetSelectedItem(), area);

    ASSERT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0u);
    // The handle is looked up and not found, so using it after the delete gives FALSE here and an
    // empty text below.
    EXPECT_FALSE(tree.SetItemData(area, 1)) << "a child's handle dies with its parent";
    EXPECT_EQ(tree.GetItemText(area), "");
}

TEST_F(ShellFrameTest, NewWindowOpensAnotherViewOfTheActiveDocument)
{
    EXPECT_FALSE(platform::QueryCommandState(*frame, ID_WINDOW_NEW).enabled) << "no document window";
    // Declared before the view, so it is destroyed after it and is still there when the view goes.
    CDocument document;
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "Notes", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
    ShellFrameNoteView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), child, AFX_IDW_PANE_FIRST));
    // The command needs an active view with a document behind it; once both links are made it
    // reports itself as enabled.
    document.AddView(&view);
    child->SetActiveView(&view);
    EXPECT_TRUE(platform::QueryCommandState(*frame, ID_WINDOW_NEW).enabled);

    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    ASSERT_EQ(frame->GetChildFrames().size(), 2u);
    CMDIChildWnd* second = frame->MDIGetActive();
    ASSERT_NE(second, child);
    EXPECT_EQ(second->GetTitle(), "Notes");
    // The cast succeeds only if the new view was made from the first view's own class and not as a
    // plain CView.
    auto* copy = dynamic_cast<ShellFrameNoteView*>(second->GetActiveViewWnd());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDocument(), &document);
    EXPECT_EQ(copy->initialUpdates, 1);

    // The new view goes with its window; the document keeps the first one.
    second->SendMessage(WM_CLOSE);
    POSITION position = document.GetFirstViewPosition();
    EXPECT_EQ(document.GetNextView(position), &view);
    // GetNextView moves the position on. Null after one step means that the first view is the only
    // one left.
    EXPECT_EQ(position, nullptr);
    child->DestroyWindow();
}

} // namespace
