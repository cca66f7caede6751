// The sizes docking bars get when a frame docks them beside its documents: narrow, so that the
// documents keep most of the frame, yet wide enough for their titles and the labels of their
// tabs, also of tabs that come later; a bar keeps its width when a column is added beside it.
#include "platform/imagelist.h"
#include "platform/src/mdi_qt.h"
#include "platform/src/wnd_qt.h"
#include "platform/tabwnd.h"
#include "platform/treectrl.h"
#include "platform/winapp.h"
#include "platform/workbook.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTabBar>

#include <memory>

using namespace resources;

namespace {

constexpr UINT kFrameId = 9300;
constexpr UINT kTabIconId = 9301;
constexpr int kMinimumSideBarWidth = 150;
const char* const kTabIconXpm[] = {
    "4 4 2 1", ". c #000000", "# c #00A000", "#..#", ".##.", ".##.", "#..#",
};

// A docking bar whose tab window fills its inside area, with an icon on each tab, as the
// program's bars do.
class TabbedBar : public SECControlBar
{
public:
    SEC3DTabWnd tabs;
    std::vector<std::unique_ptr<CTreeCtrl>> pages;

    void AddPage(const char* label)
    {
        auto page = std::make_unique<CTreeCtrl>();
        ASSERT_TRUE(page->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 59394));
        const int index = tabs.AddTab(page.get(), label);
        ASSERT_GE(index, 0);
        tabs.SetTabIcon(index, kTabIconId);
        pages.push_back(std::move(page));
    }

    void OnSize(UINT, int, int)
    {
        CRect inside;
        GetInsideRect(inside);
        if (tabs.GetSafeHwnd())
            tabs.MoveWindow(inside);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabbedBar, SECControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

QDockWidget* Dock(const CWnd& bar)
{
    return qobject_cast<QDockWidget*>(bar.WndImpl().widget.data());
}

// The labels of the bar's tabs that are cut, or that do not lie whole inside the bar.
std::vector<std::string> CutTabs(const CWnd& bar)
{
    std::vector<std::string> cut;
    const QDockWidget* dock = Dock(bar);
    for (const QTabBar* tabBar : dock->findChildren<QTabBar*>())
        for (int i = 0; i < tabBar->count(); ++i) {
            const QRect tab = tabBar->tabRect(i);
            const int textWidth = tabBar->fontMetrics().horizontalAdvance(tabBar->tabText(i));
            const QPoint right = tabBar->mapTo(dock, tab.topRight());
            if (tab.width() < textWidth || tab.right() >= tabBar->width() || right.x() >= dock->width())
                cut.push_back(tabBar->tabText(i).toStdString());
        }
    return cut;
}

class DockLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        ASSERT_TRUE(platform::RegisterIconResource(kTabIconId, kTabIconXpm));
        using Item = platform::MenuTemplateItem;
        platform::RegisterMenuResource(kFrameId, {Item{"&File", 0, {Item{"&New", ID_PROJECT_NEW}}}});
        frame = new SECWorkbookWnd;
        ASSERT_TRUE(frame->LoadFrame(kFrameId));
        frame->MoveWindow(0, 0, 1280, 800);
        frame->ShowWindow(SW_SHOW);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        if (frame->IsWindow())
            frame->DestroyWindow();
    }

    void CreateBar(TabbedBar& bar, const char* title, UINT id, std::initializer_list<const char*> labels)
    {
        ASSERT_TRUE(bar.Create(frame, title, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0, id));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.tabs.Create(&bar, WS_CHILD | WS_VISIBLE, 59648));
        for (const char* label : labels)
            bar.AddPage(label);
    }

    // The explorer and the basis bars without tabs, one over the other on the left.
    void DockExplorerOverBasis(TabbedBar& explorer, TabbedBar& basis)
    {
        CreateBar(explorer, "Project Explorer", 102, {});
        CreateBar(basis, "Basis", 119, {});
        frame->DockControlBarEx(&explorer, AFX_IDW_DOCKBAR_LEFT, 0, 0, 0.5f, 200);
        frame->DockControlBarEx(&basis, AFX_IDW_DOCKBAR_LEFT, 0, 1, 0.5f, 200);
        velmar_test::RunEventsFor(50);
    }

    CWinApp app;
    SECWorkbookWnd* frame = nullptr;
};

TEST_F(DockLayoutTest, DefaultLayoutIsNarrowWithWholeTitlesAndTabsAndLeavesTheDocumentsMostOfTheFrame)
{
    TabbedBar explorer;
    TabbedBar basis;
    TabbedBar palettes;
    TabbedBar properties;
    CreateBar(explorer, "Project Explorer", 102, {});
    CreateBar(basis, "Basis", 119, {"Basis for Capital Costs"});
    CreateBar(palettes, "Palette", 105, {"Projects", "Libraries"});
    CreateBar(properties, "Properties", 106, {});
    // Explorer and basis share the left column; palettes and properties are two columns on the
    // right, the second docked after the first.
    frame->DockControlBarEx(&explorer, AFX_IDW_DOCKBAR_LEFT, 0, 0, 0.5f, 200);
    frame->DockControlBarEx(&basis, AFX_IDW_DOCKBAR_LEFT, 0, 1, 0.5f, 200);
    frame->DockControlBarEx(&palettes, AFX_IDW_DOCKBAR_RIGHT, 0, 0, 0.5f, 200);
    frame->DockControlBarEx(&properties, AFX_IDW_DOCKBAR_RIGHT, 1, 0, 0.5f, 200);
    velmar_test::RunEventsFor(50);

    int barsWidth = 0;
    for (TabbedBar* bar : {&explorer, &palettes, &properties}) {
        QDockWidget* dock = Dock(*bar);
        SCOPED_TRACE(dock->windowTitle().toStdString());
        EXPECT_GE(dock->width(), kMinimumSideBarWidth);
        EXPECT_GT(dock->width(), dock->fontMetrics().horizontalAdvance(dock->windowTitle()))
            << "the title shows whole";
        barsWidth += dock->width();
    }
    EXPECT_EQ(Dock(basis)->width(), Dock(explorer)->width()) << "one column";
    EXPECT_LT(barsWidth, 1280 / 2) << "the documents keep most of the frame";
    EXPECT_EQ(CutTabs(basis), std::vector<std::string>{});
    EXPECT_EQ(CutTabs(palettes), std::vector<std::string>{});
    EXPECT_LT(Dock(palettes)->x(), Dock(properties)->x()) << "properties form the second column";
}

TEST_F(DockLayoutTest, ABarWidensForTabsThatComeAfterItWasDocked)
{
    TabbedBar explorer;
    TabbedBar basis;
    DockExplorerOverBasis(explorer, basis);
    const int docked = Dock(basis)->width();

    // A project opens: its basis tree comes as a tab, then the explorer's views as three more.
    basis.AddPage("Basis for Capital Costs");
    explorer.AddPage("Project Basis View");
    explorer.AddPage("Process View");
    velmar_test::RunEventsFor(50);
    EXPECT_GT(Dock(basis)->width(), docked);
    EXPECT_EQ(CutTabs(basis), std::vector<std::string>{});
    EXPECT_EQ(CutTabs(explorer), std::vector<std::string>{});

    // A longer label, and a bar docked beside them afterwards, leave the tabs whole too.
    basis.tabs.RenameTab(0, "Basis for Capital Costs and Schedules");
    TabbedBar properties;
    CreateBar(properties, "Properties", 106, {});
    frame->DockControlBarEx(&properties, AFX_IDW_DOCKBAR_RIGHT, 0, 0, 0.5f, 200);
    velmar_test::RunEventsFor(50);
    EXPECT_EQ(CutTabs(basis), std::vector<std::string>{});
    EXPECT_EQ(CutTabs(explorer), std::vector<std::string>{});
}

TEST_F(DockLayoutTest, BarsNeverTakeMoreThanTheirShareOfANarrowFrame)
{
    frame->MoveWindow(0, 0, 900, 600);
    TabbedBar palettes;
    CreateBar(palettes, "Palette", 105,
              {"Projects", "Libraries", "Components", "Templates", "Symbols", "Drawings", "Reports"});
    frame->DockControlBarEx(&palettes, AFX_IDW_DOCKBAR_RIGHT, 0, 0, 0.5f, 200);
    velmar_test::RunEventsFor(50);
    EXPECT_GE(Dock(palettes)->width(), kMinimumSideBarWidth);
    EXPECT_LE(Dock(palettes)->width(), 900 / 3) << "the documents keep most of the frame";
    // Tabs that do not fit scroll, each showing its whole label.
    const QTabBar* tabBar = Dock(palettes)->findChildren<QTabBar*>().front();
    for (int i = 0; i < tabBar->count(); ++i)
        EXPECT_GE(tabBar->tabRect(i).width(), tabBar->fontMetrics().horizontalAdvance(tabBar->tabText(i)));
}

} // namespace

TEST_F(DockLayoutTest, TabsAddedInABatchFitTheBarsOnceWhenItEnds)
{
    TabbedBar explorer;
    TabbedBar basis;
    DockExplorerOverBasis(explorer, basis);
    const int docked = Dock(basis)->width();
    {
        const platform::SideBarFitBatch batch;
        basis.AddPage("Basis for Capital Costs");
        basis.AddPage("Basis for Schedules");
        explorer.AddPage("Project Basis View");
        // A bar that goes before the batch ends is left out of its fit.
        TabbedBar properties;
        CreateBar(properties, "Properties", 106, {"Properties of the Selected Component"});
        frame->DockControlBarEx(&properties, AFX_IDW_DOCKBAR_RIGHT, 0, 0, 0.5f, 200);
        properties.DestroyWindow();
        EXPECT_EQ(Dock(basis)->width(), docked) << "fitted before the batch ended";
    }
    velmar_test::RunEventsFor(50);
    const int fitted = Dock(basis)->width();
    EXPECT_GT(fitted, docked);
    EXPECT_EQ(CutTabs(basis), std::vector<std::string>{});
    EXPECT_EQ(CutTabs(explorer), std::vector<std::string>{});

    // Fitting tab by tab afterwards finds nothing left to widen.
    basis.tabs.RenameTab(0, "Basis for Capital Costs");
    velmar_test::RunEventsFor(50);
    EXPECT_EQ(Dock(basis)->width(), fitted);
}

// A frame hidden while another program runs, which the window manager maps again at its normal
// size before it maximizes it once more, shows its bars as they were.
TEST_F(DockLayoutTest, BarsKeepTheirSizesWhenTheFrameIsHiddenAndShownAgain)
{
    TabbedBar explorer;
    TabbedBar basis;
    DockExplorerOverBasis(explorer, basis);
    QMainWindow* main = platform::MainWindowOf(*frame);
    main->resizeDocks({Dock(explorer)}, {500}, Qt::Vertical);
    velmar_test::RunEventsFor(50);
    const int explorerHeight = Dock(explorer)->height();
    const int basisHeight = Dock(basis)->height();
    const int columnWidth = Dock(explorer)->width();
    ASSERT_GT(explorerHeight, basisHeight) << "the user gave the explorer most of the column";

    frame->ShowWindow(SW_HIDE);
    frame->MoveWindow(0, 0, 900, 600);
    frame->ShowWindow(SW_SHOW);
    velmar_test::RunEventsFor(50);
    frame->MoveWindow(0, 0, 1280, 800);
    velmar_test::RunEventsFor(50);
    EXPECT_EQ(Dock(explorer)->height(), explorerHeight);
    EXPECT_EQ(Dock(basis)->height(), basisHeight);
    EXPECT_EQ(Dock(explorer)->width(), columnWidth);
}
