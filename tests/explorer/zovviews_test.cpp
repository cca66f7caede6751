// The views on the real widget (keys and focus offscreen), the order numbers written back into
// the project file, and the project view's properties page.
#include "tree_fixture.h"

#include "tests/controller/objtree_fixture.h"

#include "imports/grid_spec/gridspec.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/grid_spec/gridspec_frame.h"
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
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<DWORD_PTR> g_selected;
std::vector<std::pair<std::string, DWORD_PTR>> g_rightClicks;

void RecordSelection(const char* handler, DWORD_PTR id, int)
{
    if (std::string(handler).starts_with("OnSelect"))
        g_selected.push_back(id);
    if (std::string(handler).starts_with("OnRightClick"))
        g_rightClicks.emplace_back(handler, id);
}

// The explorer bar as the trees reach it: only the basis focus flag matters here.
class FocusRecordingTabs : public ZovWorkspaceTabs
{
public:
    int AddProcessTab(CWnd*, LPCTSTR) override { return 0; }
    int AddProjectTab(CWnd*, LPCTSTR) override { return 0; }
    int AddBasisTab(CProjBasisView*, LPCTSTR) override { return 0; }
    int RemoveProcessTab() override { return 0; }
    int RemoveProjectTab() override { return 0; }
    int RemoveBasisTab() override { return 0; }
    int ActivateViewTab(CWnd*) override { return 0; }
    CWnd* GetProcessTree() const override { return nullptr; }
    CWnd* GetProjectTree() const override { return nullptr; }
    CProjBasisView* GetBasisTree() const override { return nullptr; }
    SEC3DTabWnd* GetTabWindow() override { return nullptr; }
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
        g_selected.clear();
        g_rightClicks.clear();
        ZovShell::SetItemHandlerTrace(&RecordSelection);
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
        ZovShell::SetItemHandlerTrace(nullptr);
        CloseAllOpenedGXGridSpecDocs(0);
        ExplorerTreeTest::TearDown();
    }

    DWORD_PTR m_area = 0, m_simArea = 0, m_vessel = 0, m_pump = 0;
};

TEST_F(ExplorerViews, DownMovesTheSelectionAndTheHandlersSeeEachId)
{
    QWidget* widget = WidgetOf(ProjView());
    ASSERT_NE(widget, nullptr);
    ProjView().SelectItem(ProjView().GetRootItem());
    g_selected.clear();
    for (int step = 0; step < 3; ++step)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    EXPECT_EQ(g_selected, (std::vector<DWORD_PTR>{m_source, m_area, m_vessel}));
}

TEST_F(ExplorerViews, FocusInClearsTheBasisFocusThenActsAsASelectionFocusOutWritesReady)
{
    auto* frame = new FocusTestFrame;   // frees itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    m_shell->SetMainWindow(frame->GetSafeHwnd());
    ProjView().SelectItem(ProjView().FindItem(m_pump));
    g_selected.clear();

    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(WidgetOf(ProjView()), &focusIn);
    EXPECT_EQ(frame->tabs.flags, std::vector<int>{0});
    EXPECT_EQ(g_selected, std::vector<DWORD_PTR>{m_pump});

    status_write_simple("Busy");
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(WidgetOf(ProjView()), &focusOut);
    EXPECT_EQ(status_last_text().str(), "Ready");
    m_shell->SetMainWindow(nullptr);
    frame->DestroyWindow();
}

TEST_F(ExplorerViews, MenuKeyAndShiftF10RightClickTheSelection)
{
    const struct
    {
        DWORD_PTR id;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* handler;
    } cases[] = {
        {m_pump, Qt::Key_Menu, Qt::NoModifier, "OnRightClickComponent"},
        {m_area, Qt::Key_F10, Qt::ShiftModifier, "OnRightClickArea"},
    };
    for (const auto& c : cases) {
        ProjView().SelectItem(ProjView().FindItem(c.id));
        g_rightClicks.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(WidgetOf(ProjView()), &press);
        ASSERT_EQ(g_rightClicks.size(), 1u) << c.handler;
        EXPECT_EQ(g_rightClicks[0], std::make_pair(std::string(c.handler), c.id));
    }
    // F10 alone is no menu key.
    g_rightClicks.clear();
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(WidgetOf(ProjView()), &plain);
    EXPECT_TRUE(g_rightClicks.empty());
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
