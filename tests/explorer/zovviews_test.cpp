// The views on the real widget (keys and focus offscreen), the order numbers written back into
// the project file, and the project view's properties page.
#include "tree_fixture.h"

#include "tests/controller/idle_workspace_tabs.h"
#include "tests/controller/objtree_fixture.h"

#include "explorer/zovtestdoc.h"

#include "imports/grid_spec/gridspec.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/grid_spec/gridspec_frame.h"
#include "platform/msgbox.h"
#include "platform/appdirs.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "imports/status_bar/statusbar.h"
#include "platform/src/wnd_qt.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextBrowser>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

// The explorer bar as the trees reach it: only the basis focus flag matters here.
class FocusRecordingTabs : public IdleWorkspaceTabs
{
public:
    void SetBasisFocus(BYTE flag) override { flags.push_back(flag); }

    std::vector<int> flags;
};

class FocusTestFrame : public ObjTreeTestFrame
{
public:
    ZovWorkspaceTabs* GetExplorerTabs() override { return &tabs; }
    FocusRecordingTabs tabs;
};

QWidget* WidgetOf(CWnd& wnd)
{
    return wnd.WndImpl().widget.data();
}

class ExplorerViews : public ExplorerTreeTest
{
protected:
    void SetUp() override
    {
        ExplorerTreeTest::SetUp();
        m_list.SetShell(m_shell.get());
        m_shell->SetProjectDoc(&m_list);
        // Areas are ordered by their reference numbers.
        m_area = Area("A");
        Info(m_area, "", "1");
        m_simArea = m_tree.AddArea("PROJ", "S", "S", ZOV_ORIGIN_SIMULATOR);
        Info(m_simArea, "", "2");
        m_vessel = m_tree.AddVlComp("PROJ", "A", "V-1", "Vessel one", "DVT CYLINDER");
        Info(m_vessel, "1");
        m_pump = Component("A", "P-1", "2");
        CIdList ids;
        for (DWORD_PTR id : {m_source, m_area, m_simArea, m_vessel, m_pump})
            ids.AddTail(id);
        ProjView().AddItems(&ids);
    }
    void TearDown() override
    {
        m_shell->SetProjectDoc(nullptr);
        CloseAllOpenedGXGridSpecDocs(0);
        ExplorerTreeTest::TearDown();
    }

    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(WidgetOf(ProjView()), &press);
    }
    void DoubleClick(DWORD_PTR id)
    {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(ProjView()));
        ASSERT_NE(tree, nullptr);
        const HTREEITEM item = id ? ProjView().FindItem(id) : ProjView().GetRootItem();
        ProjView().SelectItem(item);
        const QPoint at = tree->visualItemRect(tree->currentItem()).center();
        // As a mouse sends it: a click, then the double click.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(tree->viewport(), &event);
        }
    }

    // The component list, which shows what the trees select.
    CZovtestDoc m_list;
    DWORD_PTR m_area = 0, m_simArea = 0, m_vessel = 0, m_pump = 0;
};

TEST_F(ExplorerViews, DownMovesTheSelectionAndTheListShowsEachItem)
{
    ASSERT_NE(WidgetOf(ProjView()), nullptr);
    ProjView().SelectItem(ProjView().GetRootItem());
    std::vector<DWORD_PTR> shown;
    for (int step = 0; step < 3; ++step) {
        PressKey(Qt::Key_Down);
        shown.push_back(m_list.GetNodeId());
    }
    EXPECT_EQ(shown, (std::vector<DWORD_PTR>{m_source, m_area, m_vessel}));
}

TEST_F(ExplorerViews, FocusInClearsTheBasisFocusThenActsAsASelectionFocusOutWritesReady)
{
    auto* frame = new FocusTestFrame;   // frees itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    m_shell->SetMainWindow(frame->GetSafeHwnd());
    ProjView().SelectItem(ProjView().FindItem(m_pump));
    m_list.ShowNode(m_area, 0);   // the list moved on, as when another tree was used

    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(WidgetOf(ProjView()), &focusIn);
    EXPECT_EQ(frame->tabs.flags, std::vector<int>{0});
    EXPECT_EQ(m_list.GetNodeId(), m_pump);

    status_write_simple("Busy");
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(WidgetOf(ProjView()), &focusOut);
    EXPECT_EQ(status_last_text().str(), "Ready");
    m_shell->SetMainWindow(nullptr);
    frame->DestroyWindow();
}

TEST_F(ExplorerViews, MenuKeyAndShiftF10RightClickTheSelection)
{
    // The vessel is being edited in its class spreadsheet, so its right click says so.
    CString vessels;
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25013, vessels));
    OpenGXGridSpecDoc(vessels.c_str());
    ProjView().SelectItem(ProjView().FindItem(m_vessel));
    const auto& boxes = (*m_dialogs).Boxes();
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                          {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : keys) {
        const std::size_t before = boxes.size();
        (*m_dialogs).AnswerNextBox(IDOK);
        PressKey(key, modifiers);
        ASSERT_EQ(boxes.size(), before + 1) << key;
        EXPECT_EQ(boxes.back().text.str(),
                  "This item is currently being edited in a spreadsheet view. Can't open context menu.");
    }
    // F10 alone is no menu key.
    const std::size_t before = boxes.size();
    PressKey(Qt::Key_F10);
    EXPECT_EQ(boxes.size(), before);
}

TEST_F(ExplorerViews, ADoubleClickOnAnItemLeavesItsBranchAndOnTheRootOpensOrClosesIt)
{
    const HTREEITEM root = ProjView().GetRootItem();
    const HTREEITEM area = ProjView().FindItem(m_area);
    ProjView().Expand(area, TVE_EXPAND);
    const bool rootExpanded = ProjView().IsExpanded(root) != 0;
    DoubleClick(0);
    EXPECT_EQ(ProjView().IsExpanded(root) != 0, !rootExpanded) << "the root is the tree's own";
    DoubleClick(0);
    // The area's and the component's own actions are their screens, which need the item in an
    // open project (this tree has none: nothing opens).
    DoubleClick(m_area);
    DoubleClick(m_pump);
    EXPECT_TRUE(ProjView().IsExpanded(area)) << "an area's double click is its own, not the tree's";
    EXPECT_TRUE((*m_dialogs).Boxes().empty());
    EXPECT_TRUE((*m_dialogs).Dialogs().empty());
}

TEST_F(ExplorerViews, DeleteOnRootSourceOrSimulatorAreaDoesNothingOnAComponentInAClassSpreadsheetRefuses)
{
    for (HTREEITEM item : {ProjView().GetRootItem(), ProjView().FindItem(m_source), ProjView().FindItem(m_simArea)}) {
        ProjView().SelectItem(item);
        ProjView().DeleteSelectedItem();
    }
    EXPECT_TRUE((*m_dialogs).Boxes().empty());

    CString vessels;
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25013, vessels));
    OpenGXGridSpecDoc(vessels.c_str());
    ProjView().SelectItem(ProjView().FindItem(m_vessel));
    (*m_dialogs).AnswerNextBox(IDOK);
    ProjView().DeleteSelectedItem();
    ASSERT_EQ((*m_dialogs).Boxes().size(), 1u);
    EXPECT_EQ((*m_dialogs).Boxes()[0].text.str(),
              "This item Vessel one is currently being edited in a spreadsheet view. Please delete it from there.");
    EXPECT_NE(ProjView().FindItem(m_vessel), nullptr);
}

TEST_F(ExplorerViews, OrderNumbersRunOverTheWholeTreeAndNotAfterSuspension)
{
    const DWORD_PTR b = Area("B");
    Info(b, "", "3");
    const DWORD_PTR late = Component("B", "Q-1", "1");
    CIdList more;
    more.AddTail(b);
    more.AddTail(late);
    ProjView().AddItems(&more);
    CString folder;
    ASSERT_TRUE(vlGetProjectDir("Plant", "Base", folder));
    ASSERT_TRUE(platform::EnsureFolder(folder.str()));
    const std::string proj = platform::PathJoin(folder.str(), "proj");
    ASSERT_EQ(_vl_af3_11(proj.c_str()), OBJF_OK);
    for (const char* record : {"V-1", "P-1", "Q-1"}) {
        _vl_af3_12(proj.c_str(), record);
    }
    ASSERT_EQ(_vl_af3_4(proj.c_str()), OBJF_OK);

    ASSERT_EQ(ProjView().WriteOrderNumbers(), 1);
    EXPECT_FALSE(_vl_ld_57(proj.c_str())) << "loaded here, written back and released";
    ASSERT_TRUE(_vl_ld_31(proj.c_str()));
    const std::pair<const char*, double> expected[] = {{"V-1", 1}, {"P-1", 2}, {"Q-1", 3}};
    for (const auto& [record, number] : expected) {
        double read = 0;
        EXPECT_TRUE(_vl_ld_9(proj.c_str(), record, "__vl__ORDER_NUMBER", read)) << record;
        EXPECT_EQ(read, number) << record;
    }
    EXPECT_EQ(Info(late).GetOrderNumber(), "3");

    // A file the caller holds stays loaded; once suspended nothing is written.
    ProjView().SuspendOrderNumbers();
    EXPECT_EQ(ProjView().WriteOrderNumbers(), 0);
    EXPECT_TRUE(_vl_ld_57(proj.c_str()));
    _vl_ld_33(proj.c_str());
}

TEST_F(ExplorerViews, PropertiesPageRedErrorsOnlyPrivateAndShownEvenEmpty)
{
    Info(m_pump).GetErrInfo().AddMessage("error: no size");
    Info(m_pump).GetErrInfo().AddMessage("Warning: rough cost");
    EXPECT_EQ(ProjView().BuildPropertiesPage(m_pump).str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\tP-1 </FONT> </B> <BR><BR>\n "
              "<B> <FONT COLOR = RED SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\t\terror: no size </FONT> </B> <BR><BR>\n"
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\t\tWarning: rough cost </FONT> </B> <BR><BR>\n");

    // The heading is the node's display name, not the tree's text: the project source shows
    // "Main Project" in the tree, its page names it as the project calls it.
    m_tree.SetDisplayName(m_source, "Plant 7");
    Info(m_source);
    EXPECT_EQ(ProjView().BuildPropertiesPage(m_source).str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\tPlant 7 </FONT> </B> <BR><BR>\n ");

    CvlGXGridSpecPropWnd window;
    SetPropWnd(&window);
    ProjView().WritePropertiesPage(9999);
    SetPropWnd(nullptr);
    const std::string path = ProjView().GetPropertiesPagePath().str();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(window.GetShownPage().str(), path) << "an item without record still shows its (empty) page";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ExplorerViews, AClosedProjectLeavesNoPageInThePropertyWindow)
{
    auto* frame = new CFrameWnd;   // frees itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    {
        CvlGXGridSpecPropWnd window;
        ASSERT_TRUE(window.Create(frame));
        SetPropWnd(&window);
        Info(m_pump).GetErrInfo().AddMessage("error: no size");
        ProjView().WritePropertiesPage(m_pump);
        ASSERT_EQ(window.GetShownPage(), ProjView().GetPropertiesPagePath());
        auto* browser = qobject_cast<QTextBrowser*>(WidgetOf(window.GetPageView()));
        ASSERT_NE(browser, nullptr);
        ASSERT_FALSE(browser->toPlainText().isEmpty());

        m_proj.reset();   // the project's views go when it closes
        EXPECT_EQ(window.GetShownPage().str(), "");
        EXPECT_TRUE(browser->toPlainText().isEmpty()) << browser->toPlainText().toStdString();
    }
    EXPECT_EQ(GetPropWnd(), nullptr) << "a destroyed property window is no longer the views' window";
    frame->DestroyWindow();
}

TEST_F(ExplorerViews, ThePropertyWindowShowsThePageWithErrorsInRed)
{
    auto* frame = new CFrameWnd;   // frees itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    CvlGXGridSpecPropWnd window;
    ASSERT_TRUE(window.Create(frame));
    Info(m_pump).GetErrInfo().AddMessage("error: no size");
    Info(m_pump).GetErrInfo().AddMessage("Warning: rough cost");
    SetPropWnd(&window);
    ProjView().WritePropertiesPage(m_pump);
    SetPropWnd(nullptr);

    auto* browser = qobject_cast<QTextBrowser*>(WidgetOf(window.GetPageView()));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(window.GetPageView().GetLocationURL(), ProjView().GetPropertiesPagePath());
    std::map<std::string, QColor> colours;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            colours[fragment.fragment().text().trimmed().toStdString()] =
                fragment.fragment().charFormat().foreground().color();
    ASSERT_TRUE(colours.count("P-1") && colours.count("error: no size") && colours.count("Warning: rough cost"));
    EXPECT_EQ(colours["error: no size"], QColor(Qt::red));
    EXPECT_NE(colours["Warning: rough cost"], QColor(Qt::red));
    window.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
