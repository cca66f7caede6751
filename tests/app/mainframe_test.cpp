// The main frame: its bars, tabs and palettes after start-up, the explorer's views by edition,
// the window states kept between runs, closing with a project open, the recent-project texts
// and the popup-menu rules.
#include "app/mainfrm.h"
#include "app/startpage.h"
#include "app/zovtest.h"
#include "basis/projbasisview.h"
#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "exchange/piddatabase.h"
#include "explorer/zovtreectrl.h"
#include "explorer/zovviews.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/startpagehost.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "palettes/palettetrees.h"
#include "platform/files.h"
#include "platform/placement.h"
#include "platform/recentfilelist.h"
#include "platform/src/wnd_qt.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/app/frame_fixture.h"
#include "tests/exchange/fake_pid_proxy.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTabBar>

#include <set>

using namespace resources;

namespace {

// The frame's own values lie under this key. The SaveWindowStates switch lies one level up, and
// the palettes and the explorer keep their LastTabPos under the sibling keys Palettes and Project.
constexpr const char* kFrameKey = "Settings\\WindowStates\\Framework";

// Reads the labels by index, so one comparison of the returned vector checks the number, order and
// wording of the tabs together.
std::vector<std::string> TabLabels(SEC3DTabWnd& tabs)
{
    std::vector<std::string> labels;
    for (int i = 0; i < tabs.GetTabCount(); ++i)
        labels.push_back(tabs.GetTabLabel(i).str());
    return labels;
}

// GetActiveTab answers through both its result and its argument; -1 stands for no active tab, so
// that case cannot be taken for the first tab, index 0.
int ActiveTab(SEC3DTabWnd& tabs)
{
    int index = -1;
    return tabs.GetActiveTab(index) ? index : -1;
}

// One test may start several frames in turn, as long as the last one is closed before Start
// overwrites m_frame. Registry values written in one round are still there in the next, which the
// window-state tests rely on; only TearDown clears the caches.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
    }
    void TearDown() override
    {
        // The frame goes first, while the product's registry is still up. Template mode and the
        // registry are shared by the whole process, so without the resets the next test would
        // begin with this one's mode and values.
        Close();
        CvlOpenMode::SetTemplateMode(0);
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // Runs the frame's part of the start-up for a product.
    CMainFrame& Start(const char* product = "Plexo")
    {
        // The order matters: Shell() goes through m_frame, so the frame has to be loaded before
        // the shell is used, and the palettes and the basis view are made before DockControlBars
        // lays out their bars. The explorer's views are not made here; a test that needs them
        // calls CreateWorkspaceViews itself.
        m_frame = LoadMainFrame(m_app, product);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
        Shell().CreatePalettes();
        Shell().CreateCapitalBasisView();
        m_frame->DockControlBars();
        m_frame->ShowStartPage();
        return *m_frame;
    }
    void Close()
    {
        // The check reads m_hWnd through the pointer, so a test that ends its frame with WM_CLOSE
        // sets m_frame to nullptr itself. With a null pointer only m_pMainWnd is cleared, which is
        // what happens when TearDown calls this after a test has already closed.
        if (m_frame && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_app.m_pMainWnd = nullptr;
    }
    ZovShell& Shell() { return *m_frame->GetShell(); }

    static DWORD Number(const char* key, const char* value, DWORD absent = 0xFFFFFFFF)
    {
        // The result of the read is ignored: a missing value leaves the number as preset. The
        // default 0xFFFFFFFF thus means "never written", which tests can tell from a stored 0.
        DWORD number = absent;
        VlRegGetUserInfoDW(key, value, &number);
        return number;
    }

    // Reaches below the platform's window to the Qt widget that carries it, for checks on docks
    // and widths. It needs a started frame.
    QMainWindow& MainWindow() const { return *qobject_cast<QMainWindow*>(m_frame->WndImpl().widget.data()); }
    // Looks for the exact title among all docks, hidden ones included. A miss is recorded with
    // ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    QDockWidget* DockTitled(const char* title) const
    {
        for (QDockWidget* dock : MainWindow().findChildren<QDockWidget*>())
            if (dock->windowTitle() == QString::fromUtf8(title))
                return dock;
        ADD_FAILURE() << "no bar " << title;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the sandbox is in place before
    // the application object and outlives it.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    // Not an owning pointer: the frame is ended through its window, by DestroyWindow or WM_CLOSE,
    // and never deleted here.
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, StartupShowsBarsPalettesAndToolBarInTheDefaultLayout)
{
    CMainFrame& frame = Start();
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_TRUE(frame.GetWorkbookMode());
    EXPECT_EQ(frame.GetStatusBar().GetDlgCtrlID(), ID_VIEW_STATUS_BAR);
    EXPECT_EQ(frame.GetToolBar().GetDlgCtrlID(), ID_VIEW_TOOLBAR);
    EXPECT_EQ(frame.GetDockSide(&frame.GetToolBar()), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(frame.GetDockSide(&frame.GetExplorerBar()), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame.GetDockSide(&frame.GetBasisBar()), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame.GetDockSide(&frame.GetPalettesBar()), AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(frame.GetDockSide(static_cast<CControlBar*>(frame.GetPropertiesWnd())), AFX_IDW_DOCKBAR_RIGHT);

    // The list-mode combo box lies over a 200-pixel separator in place of button 120.
    CZOVToolBar& toolBar = frame.GetToolBar();
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    // The slot is found by the combo box's command id, so the check does not depend on where it
    // stands in the bar. For a separator the last output is its width in pixels.
    toolBar.GetButtonInfo(toolBar.CommandToIndex(ID_LIST_MODE_COMBO), id, style, width);
    EXPECT_EQ(style & TBBS_SEPARATOR, TBBS_SEPARATOR);
    EXPECT_EQ(width, 200);
    CComboBox& combo = toolBar.GetListModeCombo();
    const std::vector<std::string> modes = {"All components", "Process equipment", "Plant bulks",
                                            "Site development", "Buildings", "Quoted equipment",
                                            "Library items", "? Incomplete items"};
    // Fatal on purpose: the loop below indexes the expected texts by the combo box's own count,
    // and a ninth entry would read past their end.
    ASSERT_EQ(combo.GetCount(), 8);
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_EQ(text.str(), modes[i]);
    }
    EXPECT_EQ(combo.GetCurSel(), 0);

    SEC3DTabWnd& palettes = *frame.GetPalettesBar().GetTabParent();
    EXPECT_EQ(TabLabels(palettes), (std::vector<std::string>{"Projects", "Libraries", "Components", "Templates"}));
    EXPECT_EQ(ActiveTab(palettes), 0) << "without saved states the Projects palette is selected";
    // The Projects palette is the palettes bar's import palette, one object reached by two ways.
    EXPECT_EQ(frame.GetProjectsPalette(), frame.GetPalettesBar().GetImportPalette());
    EXPECT_TRUE(frame.GetTemplatesPalette()->IsTemplateMode());

    SEC3DTabWnd& basis = *frame.GetBasisBar().GetTabWindow();
    EXPECT_EQ(TabLabels(basis), std::vector<std::string>{"Basis for Capital Costs"});
    ASSERT_NE(frame.GetBasisBar().GetBasisTree(), nullptr);
    EXPECT_EQ(frame.GetBasisBar().GetBasisTree()->GetMode(), 0);
    EXPECT_TRUE(basis.HasTabIcon(0));
    EXPECT_NE(frame.GetStartPageWnd(), nullptr);
}

TEST_F(MainFrameTest, GrabbedWindowShowsTheBarsAndTabs)
{
    CMainFrame& frame = Start();
    ASSERT_TRUE(Shell().CreateWorkspaceViews());
    // Lets Qt handle the pending show and layout events, so that the grab and the visibility
    // checks below see the finished window.
    velmar_test::RunEventsFor(50);
    QMainWindow* window = nullptr;
    // Other top-level widgets may exist in the process, so only a visible QMainWindow counts.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(widget); main && main->isVisible())
            window = main;
    ASSERT_NE(window, nullptr);
    const QImage image = window->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);

    // Sets make the checks independent of order and repeats. They are also one-sided: each name
    // listed must be there, while further bars or tabs do not fail the test.
    std::set<std::string> bars;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        if (dock->isVisible())
            bars.insert(dock->windowTitle().toStdString());
    for (const char* title : {"Project Explorer", "Basis", "Palette", "Properties"})
        EXPECT_TRUE(bars.count(title)) << title;
    std::set<std::string> tabs;
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            tabs.insert(bar->tabText(i).toStdString());
    for (const char* tab : {"Project Basis View", "Process View", "Project View", "Projects", "Components",
                            "Basis for Capital Costs"})
        EXPECT_TRUE(tabs.count(tab)) << tab;
    (void)frame;
}

// What a product's edition allows. The tabs themselves are there in every edition and only their
// enabled state differs: RXT lacks just the process view, TQN has both views and the components
// palette disabled, and the report group view comes with Plexo alone.
struct EditionCase
{
    const char* product;
    bool processEnabled;
    bool projectEnabled;
    bool componentsEnabled;
    bool reportGroupView;
};

TEST_F(MainFrameTest, WorkspaceViewsAndPaletteTabsFollowTheEdition)
{
    const EditionCase cases[] = {
        {"Plexo", true, true, true, true},
        {"Zov", true, true, true, false},
        {"RXT", false, true, true, false},
        {"TQN", false, false, false, false},
    };
    // The product is fixed when the frame is loaded, so each case needs a frame of its own.
    for (const EditionCase& c : cases) {
        SCOPED_TRACE(c.product);
        CMainFrame& frame = Start(c.product);
        ASSERT_EQ(Shell().CreateWorkspaceViews(), 1);
        // The tab window outlives the views on it: the same reference is used further down to see
        // that no tab is left after the removal.
        SEC3DTabWnd& tabs = *frame.GetExplorerBar().GetTabWindow();
        EXPECT_EQ(TabLabels(tabs), (std::vector<std::string>{"Project Basis View", "Process View", "Project View"}));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(tabs.HasTabIcon(i));
        EXPECT_TRUE(tabs.IsTabEnabled(0));
        EXPECT_EQ(static_cast<bool>(tabs.IsTabEnabled(1)), c.processEnabled);
        EXPECT_EQ(static_cast<bool>(tabs.IsTabEnabled(2)), c.projectEnabled);
        // Index 2 in the palettes bar is the Components tab, not to be confused with index 2 of
        // the explorer, the project view.
        EXPECT_EQ(static_cast<bool>(frame.GetPalettesBar().GetTabParent()->IsTabEnabled(2)), c.componentsEnabled);
        EXPECT_EQ(static_cast<bool>(ZovShell::ViewOps::HasReportGroupView(Shell())), c.reportGroupView);
        EXPECT_TRUE(frame.GetExplorerBar().IsVisible());

        // Removing the views takes all three tabs away and hides the explorer bar with them.
        EXPECT_EQ(ZovShell::ViewOps::RemoveWorkspaceViews(Shell()), 1);
        EXPECT_EQ(tabs.GetTabCount(), 0);
        EXPECT_EQ(ZovShell::ViewOps::GetProcessView(Shell()), nullptr);
        EXPECT_FALSE(frame.GetExplorerBar().IsVisible());
        Close();
    }
}

TEST_F(MainFrameTest, TabSwitchesSetTheBasisFocusAndRemovingTheActiveTabFallsBackToTheBasisTab)
{
    CMainFrame& frame = Start();
    ASSERT_TRUE(Shell().CreateWorkspaceViews());
    ProjectWorkspaceWnd& explorer = frame.GetExplorerBar();
    SEC3DTabWnd& tabs = *explorer.GetTabWindow();

    // The explorer's tabs are 0 basis, 1 process and 2 project. The basis focus follows the tab
    // shown: 1 on the basis tab and 0 after the switch to the process view.
    EXPECT_EQ(ZovShell::ViewOps::ShowBasisViewTab(Shell()), 1);
    EXPECT_EQ(explorer.GetBasisFocus(), 1);
    EXPECT_TRUE(explorer.IsBasisTabActive());
    EXPECT_EQ(ZovShell::ViewOps::ShowProcessViewTab(Shell()), 1);
    EXPECT_EQ(explorer.GetBasisFocus(), 0);
    EXPECT_EQ(ZovShell::ViewOps::ShowProjectViewTab(Shell()), 1);
    EXPECT_EQ(ActiveTab(tabs), 2);

    // The project tab, index 2, is active when it is removed. The selection goes to the basis tab,
    // index 0, and not to the neighbour at index 1.
    EXPECT_EQ(ZovShell::ViewOps::RemoveProjectView(Shell()), 1);
    EXPECT_EQ(ActiveTab(tabs), 0);
    EXPECT_EQ(ZovShell::ViewOps::RemoveProjectView(Shell()), 0) << "a view that is gone has no tab";
    EXPECT_EQ(ZovShell::ViewOps::ShowProjectViewTab(Shell()), 0);
    EXPECT_EQ(explorer.RemoveTab(&frame), 0) << "a window on no tab";
    EXPECT_EQ(explorer.CanHide(), 1) << "the explorer's basis tree holds no documents";
}

TEST_F(MainFrameTest, APaletteIsMadeWhenItsTabIsFirstShownOrTheRecordFirstNeedsIt)
{
    CMainFrame& frame = Start();
    SEC3DTabWnd& tabs = *frame.GetPalettesBar().GetTabParent();
    // A tab can hold a palette object whose window has not been created yet. GetSafeHwnd gives
    // null for such an object, so the list tells, tab by tab, which palettes really have a window.
    const auto made = [&tabs] {
        std::vector<bool> windows;
        for (int i = 0; i < tabs.GetTabCount(); ++i)
            windows.push_back(tabs.GetTabWnd(i)->GetSafeHwnd() != nullptr);
        return windows;
    };
    EXPECT_EQ(made(), (std::vector<bool>{true, false, false, false})) << "only the Projects tab is in front";
    // The templates palette knows its mode before it has a window.
    EXPECT_TRUE(frame.GetTemplatesPalette()->IsTemplateMode());

    // The record disables the components palette while a template is open: made behind its tab.
    CWnd* components = Shell().GetComponentsPalette();
    // Asking the shell for the palette is what creates its window; the tab in front stays the
    // first one, as checked below.
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(tabs.GetTabWnd(2), components);
    components->EnableWindow(FALSE);
    EXPECT_FALSE(components->IsWindowEnabled());
    EXPECT_EQ(ActiveTab(tabs), 0);

    // The user clicks the Templates tab: the palette is made and lists the installed templates.
    tabs.ActivateTab(3);
    // Tab 0 was made at start-up, tab 2 on the shell's request and tab 3 by this click. Libraries,
    // tab 1, was neither shown nor asked for and still has no window.
    EXPECT_EQ(made(), (std::vector<bool>{true, false, true, true}));
    EXPECT_GT(frame.GetTemplatesPalette()->GetCount(), 0u);
    Close();
}

TEST_F(MainFrameTest, StoredPaletteTabIsSelectedOnlyWhileWindowStatesAreKept)
{
    struct Case
    {
        const char* product;
        DWORD saveStates;
        DWORD lastTabPos;
        int activeTab;
    };
    // LastTabPos counts from one, and 0 stands for no stored tab. With states kept, 2 selects
    // index 1 and 4 selects index 3, while 0 gives the first tab. With SaveWindowStates at 0 the
    // stored 2 is ignored. For TQN the stored 3 means index 2, the Components tab that this
    // edition disables, so the first tab is taken.
    const Case cases[] = {
        {"Plexo", 0, 2, 0}, {"Plexo", 1, 2, 1}, {"Plexo", 1, 3, 2}, {"TQN", 1, 3, 0},
        {"Plexo", 1, 4, 3}, {"Plexo", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.saveStates) + " " + std::to_string(c.lastTabPos));
        // Both values have to be in the registry before Start, as the tab is selected during
        // start-up.
        VlRegSetUserInfoDW("Settings\\WindowStates", "SaveWindowStates", c.saveStates);
        VlRegSetUserInfoDW("Settings\\WindowStates\\Palettes", "LastTabPos", c.lastTabPos);
        CMainFrame& frame = Start(c.product);
        EXPECT_EQ(ActiveTab(*frame.GetPalettesBar().GetTabParent()), c.activeTab);
        Close();
    }
}

TEST_F(MainFrameTest, WindowStatesAreWrittenOnlyWhenKeptAndMaximisedKeepsNoPosition)
{
    CMainFrame& first = Start();
    // No project is open, so the close goes through without a question; m_frame is then cleared
    // because the frame is gone.
    first.SendMessage(WM_CLOSE);
    m_frame = nullptr;
    EXPECT_EQ(Number(kFrameKey, "Maximized"), 0xFFFFFFFFu) << "without SaveWindowStates nothing is written";

    VlRegSetUserInfoDW("Settings\\WindowStates", "SaveWindowStates", 1);
    CMainFrame& maximised = Start();
    maximised.ShowWindow(SW_SHOWMAXIMIZED);
    // TRUE is the form used at close: it writes the frame's and the palettes' values and leaves
    // the explorer's tab alone. The palettes' 1 below is tab index 0 counted from one.
    maximised.SaveWindowStates(TRUE);
    EXPECT_EQ(Number(kFrameKey, "Maximized"), 1u);
    EXPECT_EQ(Number(kFrameKey, "PosX"), 0xFFFFFFFFu);
    EXPECT_EQ(Number("Settings\\WindowStates\\Palettes", "LastTabPos"), 1u);
    EXPECT_EQ(Number("Settings\\WindowStates\\Project", "LastTabPos"), 0xFFFFFFFFu) << "skipped at close";
    Close();

    CMainFrame& normal = Start();
    normal.ShowWindow(SW_SHOWNORMAL);
    normal.MoveWindow(30, 40, 800, 600);
    CRect saved;
    // The rectangle is read back from the window, so the later checks compare with what the frame
    // really got and not with the 30, 40, 800, 600 asked for.
    normal.GetWindowRect(&saved);
    ASSERT_TRUE(Shell().CreateWorkspaceViews());
    // The process view is tab index 1, which is stored as 2.
    ZovShell::ViewOps::ShowProcessViewTab(Shell());
    normal.SetWorkbookMode(FALSE);
    // Between them these two calls write the frame's values and the explorer's tab. The workbook
    // mode is switched off beforehand so that a 0 is stored and the next start has something other
    // than the default to restore.
    normal.SaveWindowStates(FALSE);
    normal.SaveWorkspaceState();
    EXPECT_EQ(Number(kFrameKey, "Maximized"), 0u);
    EXPECT_EQ(Number(kFrameKey, "PosX"), static_cast<DWORD>(saved.left));
    EXPECT_EQ(Number(kFrameKey, "SizeX"), static_cast<DWORD>(saved.Width()));
    EXPECT_EQ(Number(kFrameKey, "SizeY"), static_cast<DWORD>(saved.Height()));
    EXPECT_EQ(Number(kFrameKey, "WorkbookMode"), 0u);
    EXPECT_EQ(Number("Settings\\WindowStates\\Project", "LastTabPos"), 2u);
    Close();

    CMainFrame& restored = Start();
    CRect rect;
    restored.GetWindowRect(&rect);
    // Only the size and the workbook mode are compared after the restart; the position is checked
    // in the registry alone.
    EXPECT_EQ(rect.Width(), saved.Width());
    EXPECT_EQ(rect.Height(), saved.Height());
    EXPECT_FALSE(restored.GetWorkbookMode());
}

TEST_F(MainFrameTest, ClosingWithAnOpenProjectAsksAndCancelKeepsEverythingOpen)
{
    CMainFrame& frame = Start();
    // Sets the shell's open state without loading a project, which is enough for the close to ask.
    Shell().SetProjectOpen(1);
    // The answer is queued before the message is sent, because the box appears while SendMessage
    // is still running.
    m_dialogs->AnswerNextBox(IDCANCEL);
    frame.SendMessage(WM_CLOSE);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Do you wish to save any changes to this project?");
    // Fatal, since everything after this goes on using the same frame.
    ASSERT_TRUE(IsWindow(frame.m_hWnd));
    EXPECT_TRUE(Shell().IsProjectOpen());

    // With the confirmation switched off the project closes (saving) without a question, and
    // the P&ID proxy server goes with it; the shared connection object stays for its command.
    SetPidDbProxyFactory([] { return std::unique_ptr<IPidDbProxy>(new FakePidProxy()); });
    ASSERT_TRUE(SUCCEEDED(DbProxyCreate()));
    PidDatabase = std::make_unique<CADODatabase>();
    VlRegSetUserInfoDW("Settings\\Confirmation", "Close Project", 0);
    EXPECT_EQ(frame.ConfirmAndCloseProject(), 1);
    // The script counts boxes over the whole test, so a count still at 1 means that no second
    // question was asked.
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_FALSE(Shell().IsProjectOpen());
    EXPECT_FALSE(PidDbProxy);
    EXPECT_TRUE(PidDatabase);
    // The connection object and the proxy factory are global and would otherwise reach into the
    // next test.
    PidDatabase.reset();
    SetPidDbProxyFactory({});

    frame.SendMessage(WM_COMMAND, 1);
    EXPECT_EQ(status_last_text(), "Ready") << "after every command";
    // With the project closed, the same message that was cancelled before now ends the frame and
    // clears the application's main window.
    frame.SendMessage(WM_CLOSE);
    m_frame = nullptr;
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST(RecentProjectText, SplitsProjectAndScenarioOrAsksForTheOpenCommand)
{
    struct Case
    {
        const char* text;
        bool named;
        const char* project;
        const char* scenario;
    };
    // The text is split at a hyphen with spaces around it, so "Gamma-East - Base" gives
    // "Gamma-East" and "Base". A full path stays in the project part, but a path shortened with
    // "..." is cut down to the name: "C:\...\Beta" becomes "Beta". Without the separator the
    // answer is false and both outputs are empty.
    const Case cases[] = {
        {"/data/projects/Alpha - BaseCase", true, "/data/projects/Alpha", "BaseCase"},
        {"C:\\...\\Beta - Case2", true, "Beta", "Case2"},
        {"/data/.../Gamma-East - Base", true, "Gamma-East", "Base"},
        {"NoDashEntry", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        CString project;
        CString scenario;
        EXPECT_EQ(static_cast<bool>(CMainFrame::SplitRecentProjectText(c.text, project, scenario)), c.named) << c.text;
        EXPECT_EQ(project.str(), c.project) << c.text;
        EXPECT_EQ(scenario.str(), c.scenario) << c.text;
    }
}

TEST_F(MainFrameTest, StartPageNewAndOpenLeaveTemplateModeRememberingIt)
{
    Start();
    // Action 0 is New and 1 is Open. Both modes are set again in each round, because the callback
    // changes them.
    for (int action : {0, 1}) {
        SCOPED_TRACE(action);
        CvlOpenMode::SetTemplateMode(1);
        CvlOpenMode::SetPrevMode(0);
        m_dialogs->AnswerNextDialog(IDCANCEL);   // the project dialog of New or Open
        StartPageCallback(action);
        EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0);
        EXPECT_EQ(CvlOpenMode::IsPrevModeTemplate(), 1);
        // Both reach their command, which asks for the project first.
        ASSERT_FALSE(m_dialogs->Dialogs().empty());
        // Dialogs add up over both rounds, so the last one is the dialog of this action.
        EXPECT_EQ(m_dialogs->Dialogs().back().dialogName, kYqwProjectDialog);
    }
    // Outside template mode the previous mode is left alone.
    CvlOpenMode::SetPrevMode(0);
    // Template mode is already off here, left so by the loop's last callback.
    m_dialogs->AnswerNextDialog(IDCANCEL);
    StartPageCallback(1);
    EXPECT_EQ(CvlOpenMode::IsPrevModeTemplate(), 0);
}

TEST_F(MainFrameTest, PopupMenusGreyByTemplateModeAndEdition)
{
    // Each item starts in the state given and must end in the expected one.
    struct Case
    {
        int templateMode;
        UINT menuIndex;
        const char* item;
        bool startEnabled;
        bool enabled;
    };
    // The same text can obey different rules by menu index: in template mode "&Toolbar" stays
    // enabled at index 3 and is greyed at index 2. Where the expected state differs from the
    // starting one the handler must have acted, in either direction.
    const Case cases[] = {
        {1, 3, "&Toolbar", true, true},         {1, 3, "&Options", true, false},
        {1, 2, "&Toolbar", true, false},        {0, 4, "&Options", false, true},
        {0, 3, "Merge", false, true},           {0, 3, "&Develop Schedule", true, false},
        {0, 3, "Risk Analysis", true, false},   {0, 3, "Re-&number", false, true},
    };
    CMainFrame& frame = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.menuIndex));
        CvlOpenMode::SetTemplateMode(c.templateMode);
        CMenu popup;
        popup.CreatePopupMenu();
        CMenu submenu;
        submenu.CreatePopupMenu();
        submenu.AppendMenu(MF_STRING, 40001, "Inside");
        static const std::set<std::string> kSubmenus = {"Merge", "&Develop Schedule", "Risk Analysis", "Re-&number"};
        const bool isSubmenu = kSubmenus.count(c.item) > 0;
        const UINT start = c.startEnabled ? MF_ENABLED : MF_GRAYED;
        // Detach hands the submenu's handle to the popup, which destroys it along with itself;
        // otherwise the local CMenu would destroy it a second time. Plain items carry the id 0, so
        // the handler has only their text to know them by.
        if (isSubmenu)
            popup.AppendMenu(MF_POPUP | start, reinterpret_cast<UINT_PTR>(submenu.Detach()), c.item);
        else
            popup.AppendMenu(MF_STRING | start, 0, c.item);
        // The low word is the popup's index in the menu bar; the high word 0 says that it is not
        // the window's system menu.
        frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), MAKELPARAM(c.menuIndex, 0));
        // Only the grey bit is looked at, because for a submenu the returned state also holds its
        // item count.
        EXPECT_EQ((popup.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) == 0, c.enabled);
    }
}

} // namespace

namespace {

TEST_F(MainFrameTest, RetitlingAfterSaveAsRenamesTitleTreesAndDocumentFile)
{
    CMainFrame& frame = Start();
    ASSERT_TRUE(Shell().CreateWorkspaceViews());
    const std::string path = m_sandbox.Path("Beta.yqw");
    // Of the names passed, the title and both trees take "Beta" and "Case2", and the document file
    // is created at the path.
    EXPECT_EQ(ZovShell::ViewOps::RetitleProject(Shell(), "Beta", "Alpha", "Base", "Case2", path.c_str()), 1);
    EXPECT_TRUE(frame.GetWindowText().str().starts_with("Beta (Case2) - "));
    EXPECT_EQ(frame.GetTitle(), frame.GetWindowText());
    EXPECT_EQ(ZovShell::ViewOps::GetProcessView(Shell())->GetItemText(ZovShell::ViewOps::GetProcessView(Shell())->GetRootItem()).str(),
              "Beta (Case2) - Process View");
    EXPECT_EQ(Shell().GetActiveProjectView()->GetItemText(Shell().GetActiveProjectView()->GetRootItem()).str(),
              "Beta (Case2) - Project View");
    EXPECT_TRUE(std::filesystem::exists(path));
    // The folder "missing" does not exist, so the file cannot be created and the call answers 0.
    EXPECT_EQ(ZovShell::ViewOps::RetitleProject(Shell(), "Beta", "Alpha", "Base", "Case2", m_sandbox.Path("missing/B.yqw").c_str()), 0)
        << "the document file cannot be made";
}

// The documents get most of the frame's width in the first layout: at the size a frame starts
// with on 1366 by 768 and 1920 by 1080 screens (three quarters of each) and maximised on them.
TEST_F(MainFrameTest, FirstLayoutGivesTheDocumentsMostOfTheWidth)
{
    // Three quarters of 1366 by 768 is 1024 by 576, rounded down, and of 1920 by 1080 it is 1440
    // by 810. The maximised heights, 740 and 1050, are a little less than the screens'.
    const std::pair<int, int> sizes[] = {{1024, 576}, {1366, 740}, {1440, 810}, {1920, 1050}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // These are the steps of Start written out, because the frame must get its size after it
        // is shown and before the palettes are made and the bars docked.
        VlRegInitializeProduct("Plexo", 0);
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(resources::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_app.m_pMainWnd = m_frame;
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
        m_frame->MoveWindow(0, 0, width, height);
        Shell().CreatePalettes();
        Shell().CreateCapitalBasisView();
        m_frame->DockControlBars();
        m_frame->ShowStartPage();
        velmar_test::RunEventsFor(50);

        const QMdiArea* documents = MainWindow().findChild<QMdiArea*>();
        ASSERT_NE(documents, nullptr);
        EXPECT_GT(documents->width(), width / 2);
        for (const QDockWidget* dock : MainWindow().findChildren<QDockWidget*>()) {
            // A hidden bar has no meaningful width to check.
            if (!dock->isVisible())
                continue;
            EXPECT_GT(dock->width(), dock->fontMetrics().horizontalAdvance(dock->windowTitle()))
                << dock->windowTitle().toStdString() << ": the title shows whole";
        }
        Close();
    }
}

TEST_F(MainFrameTest, ASavedLayoutWinsOverTheFirstOne)
{
    VlRegSetUserInfoDW("Settings\\WindowStates", "SaveWindowStates", 1);
    Start();
    QDockWidget* palettes = DockTitled("Palette");
    // The 420 is a request that Qt fits to the room there is, so the width really reached is what
    // gets compared. The floor of 300 ends the test early if the bar stayed narrow.
    MainWindow().resizeDocks({palettes}, {420}, Qt::Horizontal);
    velmar_test::RunEventsFor(50);
    const int saved = palettes->width();
    ASSERT_GT(saved, 300);
    // The layout is stored on the way out, and the dock in palettes goes with this frame; that is
    // why the bar is looked up again after the restart.
    m_frame->SendMessage(WM_CLOSE);
    m_frame = nullptr;

    Start();
    velmar_test::RunEventsFor(50);
    EXPECT_EQ(DockTitled("Palette")->width(), saved);
}

TEST_F(MainFrameTest, StartPageStaysMaximisedWithoutWorkbookMode)
{
    CMainFrame& frame = Start();
    CJZStartPageWnd* page = frame.GetStartPageWnd();
    ASSERT_NE(page, nullptr);
    frame.SetWorkbookMode(FALSE);
    velmar_test::RunEventsFor(50);
    EXPECT_TRUE(page->IsMaximized()) << "leaving workbook mode";
    page->MDIRestore();
    velmar_test::RunEventsFor(50);
    EXPECT_TRUE(page->IsMaximized()) << "restored by the user";
    // No events are run after this one, so the activation itself must leave the page maximised,
    // whereas the two cases before allow it some time.
    page->ActivateFrame(SW_RESTORE);
    EXPECT_TRUE(page->IsMaximized()) << "activated with a restore request";
}

TEST_F(MainFrameTest, HelpStartPageReopensAClosedStartPage)
{
    CMainFrame& frame = Start();
    EXPECT_FALSE(platform::QueryCommandState(frame, CMainFrame::kStartPageCommand).enabled)
        << "while the page is open";
    // The frame's pointer to the page is checked after events have run, and it must be null before
    // the command can be used again.
    frame.GetStartPageWnd()->ClosePage();
    velmar_test::RunEventsFor(20);
    ASSERT_EQ(frame.GetStartPageWnd(), nullptr);
    EXPECT_EQ(GetStartPageHost(), nullptr);
    EXPECT_TRUE(platform::QueryCommandState(frame, CMainFrame::kStartPageCommand).enabled);

    frame.SendMessage(WM_COMMAND, CMainFrame::kStartPageCommand);
    // Fetched anew, as the earlier page is gone and the command makes another.
    CJZStartPageWnd* page = frame.GetStartPageWnd();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_TRUE(page->IsMaximized());
    ASSERT_NE(GetStartPageHost(), nullptr);
    EXPECT_NE(GetStartPageHost()->GetControl(), nullptr) << "the page's control is loaded again";
    EXPECT_EQ(GetStartPageHost()->GetCaption(), Shell().GetTitleBar());
}

TEST_F(MainFrameTest, OpenRecentProjectTakesTheScenarioOfTheEntryAndLeavesTemplateMode)
{
    CMainFrame& frame = Start();
    CZovtestApp app;   // the current application while it lives
    app.m_pMainWnd = &frame;
    app.SetRecentFileList(std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", 6, 30));
    // The entry names the stored scenario's location; a scenario folder without a stored project
    // is not opened, and the user is told.
    const std::string location = m_sandbox.Path("projects");
    ASSERT_TRUE(platform::MakeFolders(location + "/Alpha/Case 2"));
    projmodel::SetCurrentLocation(location.c_str());
    // The entry joins project and scenario with " - ", while on disk they are nested folders:
    // "Alpha - Case 2" stands for Alpha/Case 2. The folder was made empty, so the scenario name is
    // taken over but the opening ends in the message.
    app.m_pRecentFileList->Add((location + "/Alpha - Case 2").c_str());
    CvlOpenMode::SetTemplateMode(1);
    CvlOpenMode::SetPrevMode(0);

    m_dialogs->AnswerNextBox(IDOK);
    frame.OpenRecentProject(0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.Find("holds no project archive"), -1) << m_dialogs->Boxes()[0].text.c_str();
    EXPECT_EQ(Shell().GetScenarioName(), "Case 2");
    EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0);
    EXPECT_EQ(CvlOpenMode::IsPrevModeTemplate(), 1);
    // The local application object ends with this test body, before TearDown runs. The frame is
    // therefore closed here, while that object still exists, and its main window pointer is
    // cleared first.
    app.m_pMainWnd = nullptr;
    Close();
}

TEST_F(MainFrameTest, ThePalettesCloseClosesTheOpenProjectAsTheMenusCloseDoes)
{
    CMainFrame& frame = Start();
    CImportPalette* projects = frame.GetProjectsPalette();
    ASSERT_NE(projects, nullptr);
    Shell().SetProjectOpen(1);
    m_dialogs->AnswerNextBox(IDCANCEL);
    projects->SendMessage(WM_COMMAND, CImportPalette::kCloseCommand, 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Do you wish to save any changes to this project?");
    EXPECT_TRUE(Shell().IsProjectOpen());

    // Answering No closes the project without saving. The count of 2 below includes the box
    // cancelled before.
    m_dialogs->AnswerNextBox(IDNO);
    projects->SendMessage(WM_COMMAND, CImportPalette::kCloseCommand, 0);
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_FALSE(Shell().IsProjectOpen());
    Close();
}

} // namespace

