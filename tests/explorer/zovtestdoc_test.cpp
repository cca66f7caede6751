// The project document's component rows: per-side caching, the list-mode filter, the status
// texts and deletions during a flush.
#include "tree_fixture.h"

#include "tests/controller/objtree_fixture.h"

#include "explorer/zovtestdoc.h"
#include "explorer/zovtestview.h"
#include "imports/status_bar/statusbar.h"
#include "platform/document.h"

#include <algorithm>

namespace {

class CountingView : public CView
{
public:
    // The view reads at each update whether to sort its rows.
    void OnUpdate(CView*, LPARAM, CObject*) override
    {
        ++updates;
        sortOnRebuild = doc->GetSortOnRebuild();
    }
    CZovtestDoc* doc = nullptr;
    int updates = 0;
    BOOL sortOnRebuild = TRUE;
};

class ProjectDocTest : public ExplorerTreeTest
{
protected:
    void SetUp() override
    {
        ExplorerTreeTest::SetUp();
        m_doc.SetShell(m_shell.get());
        m_view.doc = &m_doc;
        m_doc.AddView(&m_view);
        m_area = Area("A-100");
        m_other = Area("B-200");
        m_a1 = m_tree.AddVlComp("PROJ", "A-100", "P-1", "P-1", "DCP CENTRIF");
        m_a2 = m_tree.AddVlComp("PROJ", "A-100", "V-1", "V-1", "DVT CYLINDER");
        m_a3 = m_tree.AddVlComp("PROJ", "A-100", "B-1", "B-1", "B10");
        m_b1 = m_tree.AddVlComp("PROJ", "B-200", "Q-1", "Q-1", "EHE");
    }
    void TearDown() override
    {
        m_doc.RemoveView(&m_view);
        ExplorerTreeTest::TearDown();
    }

    CZovtestDoc m_doc;
    CountingView m_view;
    DWORD_PTR m_area = 0, m_other = 0, m_a1 = 0, m_a2 = 0, m_a3 = 0, m_b1 = 0;
};

TEST_F(ProjectDocTest, TheSameNodeAgainNeitherRebuildsNorRedrawsAndASideKeepsItsRowOrder)
{
    m_doc.ShowNode(m_area, 0);
    EXPECT_EQ(m_doc.GetRowIds(), (std::vector<DWORD_PTR>{m_a1, m_a2, m_a3}));
    EXPECT_EQ(m_doc.GetBuildCount(), 1);
    EXPECT_EQ(m_view.updates, 1);
    m_doc.ShowNode(m_area, 0);
    EXPECT_EQ(m_doc.GetBuildCount(), 1);
    EXPECT_EQ(m_view.updates, 1);
    EXPECT_FALSE(m_doc.IsListChanged());

    // The view sorted A's rows; B on the process side, then A again: A's rows as they were.
    std::reverse(m_doc.GetRowIds().begin(), m_doc.GetRowIds().end());
    m_doc.ShowNode(m_other, 1);
    EXPECT_EQ(m_doc.GetBuildCount(), 2);
    m_doc.ShowNode(m_area, 0);
    EXPECT_EQ(m_doc.GetBuildCount(), 2) << "shown again, not rebuilt";
    EXPECT_EQ(m_doc.GetRowIds(), (std::vector<DWORD_PTR>{m_a3, m_a2, m_a1}));
    EXPECT_FALSE(m_view.sortOnRebuild) << "the view keeps the order";
    EXPECT_EQ(m_view.updates, 3);
}

TEST(ListModeFilter, ModelCodesPerMode)
{
    const struct
    {
        int mode;
        const char* code;
        const char* status;
        bool listed;
    } cases[] = {
        {8000, "anything", "", true},
        {8001, "DCP CENTRIF", "", true},
        {8001, "ehe", "", true},
        {8001, "B10", "", false},
        {8002, "B10", "", true},
        {8002, "pccp", "", true},
        {8002, "bcivbuilding", "", false},
        {8003, "SD ROAD", "", true},
        {8003, "S", "", false},
        {8004, "BCIVBUILDING  ", "", true},
        {8004, "BCIVBUILDING2", "", false},
        {8005, "C", "", true},
        {8005, "CX", "", false},
        {8006, "LIB", "", true},
        {8006, "y", "", true},
        {8006, "YY", "", false},
        {8007, "DCP", "?", true},
        {8007, "DCP", "OK", false},
        {9999, "DCP", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!IsFilteredOutByListMode(c.mode, c.code, c.status), c.listed) << c.mode << " " << c.code;
}

TEST_F(ProjectDocTest, StatusTextsCountTheListedComponents)
{
    const std::string longName(600, 'x');
    const DWORD_PTR single = Area("ONE");
    m_tree.AddVlComp("PROJ", "ONE", "Z-1", "Z-1", "DCP");
    const DWORD_PTR wide = Area(longName.c_str());
    m_tree.AddVlComp("PROJ", longName.c_str(), "W-1", "W-1", "DCP");
    m_tree.AddVlComp("PROJ", longName.c_str(), "W-2", "W-2", "DCP");
    m_tree.SetDisplayName(single, "A-1");

    m_doc.ShowNode(single, 0);
    EXPECT_EQ(status_last_text().str(), "The area 'A-1' contains 1 Project Component ");
    m_doc.ShowNode(m_area, 0);
    EXPECT_EQ(status_last_text().str(), "The area 'A-100' contains 3 Project Components");
    m_doc.ShowNode(wide, 0);
    EXPECT_EQ(status_last_text().str(), "The area '" + longName + "' contains 2 Project Components");
    CIdList group;
    group.AddTail(m_a1);
    group.AddTail(m_b1);
    m_doc.ShowIdList(group, 77, 0);
    EXPECT_EQ(status_last_text().str(), " 2 Project Components");

    // One component alone: its attributes are shown and the status text stays.
    status_write_simple("kept");
    m_doc.ShowNode(m_a2, 0);
    EXPECT_TRUE(m_doc.IsComponentShown());
    EXPECT_EQ(m_doc.GetRowIds(), std::vector<DWORD_PTR>{m_a2});
    EXPECT_EQ(status_last_text().str(), "kept");
}

TEST_F(ProjectDocTest, TheProcessSideListsOnlyMappedComponents)
{
    const DWORD_PTR block = m_tree.AddSimModel("PROJ", "A-100", "BLK", "Block", "PUMP");
    const DWORD_PTR mapped = m_tree.AddMappedVlComp("PROJ", "A-100", "M-1", block);
    m_doc.ShowNode(m_area, 1);
    EXPECT_EQ(m_doc.GetRowIds(), std::vector<DWORD_PTR>{mapped});
}

TEST_F(ProjectDocTest, ADeletedComponentLeavesTheRowsAtOnce)
{
    m_doc.ShowNode(m_area, 0);
    CIdList deleted;
    deleted.AddTail(m_a2);
    EXPECT_TRUE(m_doc.OnObjectsDeleted(&deleted));
    EXPECT_NE(m_tree.GetNode(m_a2), nullptr) << "the node is still in the tree";
    EXPECT_EQ(m_doc.GetRowIds(), (std::vector<DWORD_PTR>{m_a1, m_a3}));
    EXPECT_FALSE(m_doc.OnObjectsDeleted(nullptr));
    EXPECT_FALSE(m_doc.OnObjectDeleted(0));
}

TEST_F(ProjectDocTest, SelectingInTheTreeListsTheItemAndResetsTheRowButForUnitOperations)
{
    const DWORD_PTR block = m_tree.AddSimModel("PROJ", "A-100", "BLK", "Block", "PUMP");
    EXPECT_EQ(m_shell->OnSelectArea(m_area, 0, 0, 0), 0) << "no project document";
    m_shell->SetProjectDoc(&m_doc);
    const struct
    {
        int (*select)(ZovShell&, DWORD_PTR);
        DWORD_PTR id;
        DWORD_PTR shown;
        int rowAfter;
    } cases[] = {
        {[](ZovShell& s, DWORD_PTR) { return s.OnSelectRoot(0, 0, 0); }, 0, CZovtestDoc::kProjectRootId, -1},
        {[](ZovShell& s, DWORD_PTR id) { return s.OnSelectSource(id, 0, 0, 0); }, m_source, m_source, -1},
        {[](ZovShell& s, DWORD_PTR id) { return s.OnSelectArea(id, 0, 0, 0); }, m_area, m_area, -1},
        {[](ZovShell& s, DWORD_PTR id) { return s.OnSelectComponent(id, 0, 0, 0); }, m_a1, m_a1, -1},
        {[](ZovShell& s, DWORD_PTR id) { return s.OnSelectUnitOperation(id, 0, 0, 1); }, block, block, 4},
    };
    for (const auto& c : cases) {
        m_doc.SetSelectedRow(4);
        EXPECT_EQ(c.select(*m_shell, c.id), 1) << c.shown;
        EXPECT_EQ(m_doc.GetNodeId(), c.shown);
        EXPECT_EQ(m_doc.GetSelectedRow(), c.rowAfter) << c.shown;
    }
    m_doc.ShowNode(CZovtestDoc::kProjectRootId, 0);
    EXPECT_EQ(m_doc.GetRowIds().size(), 4u) << "the root lists every component of the project";
    m_shell->SetProjectDoc(nullptr);
}

class BulksModeFrame : public ObjTreeTestFrame
{
public:
    int GetListMode() const override { return mode; }
    int mode = kListPlantBulks;
};

TEST_F(ProjectDocTest, TheToolBarsModeFiltersTheProjectSideAndAModeChangeRebuilds)
{
    auto* frame = new BulksModeFrame;   // frees itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    m_shell->SetMainWindow(frame->GetSafeHwnd());
    m_doc.ShowNode(m_area, 0);
    EXPECT_EQ(m_doc.GetRowIds(), std::vector<DWORD_PTR>{m_a3});
    frame->mode = kListProcessEquipment;
    m_doc.OnCmdMsg(CZovtestDoc::kListModeCommand, 0, nullptr, nullptr);
    EXPECT_EQ(m_doc.GetRowIds(), (std::vector<DWORD_PTR>{m_a1, m_a2}));
    m_shell->SetMainWindow(nullptr);
    frame->DestroyWindow();
}

TEST_F(ProjectDocTest, TheTitleIsAlwaysList)
{
    m_doc.SetTitle("Anything");
    EXPECT_EQ(m_doc.GetTitle().str(), "List");
}

class ClosingFrame : public ObjTreeTestFrame
{
public:
    int CloseProject() override
    {
        ++closes;
        return 1;
    }
    int closes = 0;
};

TEST_F(ProjectDocTest, ClosingTheListsFrameClosesTheProjectAndLeavesTheFrameToThatClose)
{
    auto* main = new ClosingFrame;   // frees itself when destroyed
    ASSERT_TRUE(main->Create(nullptr, "Main"));
    m_shell->SetMainWindow(main->GetSafeHwnd());
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CZovtestView);
    context.m_pCurrentDoc = &m_doc;
    auto* list = new CFrameWnd;
    ASSERT_TRUE(list->Create(nullptr, "List", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr, 0, &context));
    list->SendMessage(WM_CLOSE);
    EXPECT_EQ(main->closes, 1);
    EXPECT_NE(list->GetSafeHwnd(), nullptr) << "the frame stays until the project's close destroys it";
    list->DestroyWindow();
    m_shell->SetMainWindow(nullptr);
    main->DestroyWindow();
}

} // namespace
