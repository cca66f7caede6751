// The explorer trees' items: order, batches, duplicates, records, texts and images, what a
// selection shows in the component list, a right click's refusal and the root's drop-down.
#include "tests/platform/popup_menu.h"
#include "tree_fixture.h"

#include "explorer/zovtestdoc.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/project_model/zovlib.h"
#include "platform/placement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ExplorerTrees : public ExplorerTreeTest
{
protected:
    void Add(CZOVTreeCtrl& tree, std::initializer_list<DWORD_PTR> ids)
    {
        CIdList list;
        for (DWORD_PTR id : ids)
            list.AddTail(id);
        ASSERT_EQ(tree.AddItems(&list), 1);
    }
    HTREEITEM AreaItem(CZOVTreeCtrl& tree, DWORD_PTR area) { return tree.FindItem(area); }
};

TEST_F(ExplorerTrees, SingleAddsGoByOrderNumberEqualAfterZeroByReferenceNeitherLast)
{
    const DWORD_PTR area = Area("A");
    Add(ProjView(), {m_source, area});
    struct Case
    {
        const char* name;
        const char* order;
        const char* reference;
    };
    // Each added alone, in this sequence; the expected order follows. An order number "0" is
    // compared with the siblings' reference numbers.
    const Case cases[] = {
        {"twenty", "20", "20"}, {"ten", "10", "10"}, {"ten again", "10", "10"},
        {"zero ref 15", "0", "15"}, {"thirty", "30", "30"}, {"none", "", ""},
    };
    for (const Case& c : cases)
        Add(ProjView(), {Component("A", c.name, c.order, c.reference)});
    EXPECT_EQ(Children(ProjView(), AreaItem(ProjView(), area)),
              (std::vector<std::string>{"ten", "ten again", "zero ref 15", "twenty", "thirty", "none"}));
}

TEST_F(ExplorerTrees, ABatchInAnyOrderSortsSkipsAChildBeforeItsParentAndRepeatsGiveTwoItems)
{
    const DWORD_PTR a = Area("A");
    const DWORD_PTR b = Area("B");
    const DWORD_PTR c3 = Component("A", "third", "3");
    const DWORD_PTR c1 = Component("A", "first", "1");
    const DWORD_PTR c2 = Component("A", "second", "2");
    const DWORD_PTR early = Component("B", "early", "1");
    Add(ProjView(), {c3, m_source, a, c1, c2, c3, early, b});
    EXPECT_EQ(Children(ProjView(), ProjView().FindItem(a)), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(ProjView().FindItem(early), nullptr) << "listed before its area";
    EXPECT_TRUE(ProjView().IsExpanded(ProjView().FindItem(a))) << "a batch shows what it added";
    // A second add of a shown id makes a second item; finding answers the first.
    Add(ProjView(), {c1});
    const std::vector<std::string> after = Children(ProjView(), ProjView().FindItem(a));
    EXPECT_EQ(std::count(after.begin(), after.end(), "first"), 2);
    EXPECT_EQ(ProjView().FindItem(c1), ProjView().GetChildItem(ProjView().FindItem(a)));
}

TEST_F(ExplorerTrees, ABatchEndsInTheOrderOfOneStableSortOverTheAreasOldAndNewItems)
{
    struct Spec
    {
        const char* name;
        const char* order;
        const char* reference;
    };
    struct Case
    {
        const char* what;
        std::vector<Spec> before;   // added one by one before the batch (the area with them)
        std::vector<Spec> batch;    // listed after their area, which the batch adds when new
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"equal numbers keep the listed order, none last",
         {},
         {{"five-a", "5", ""}, {"none", "", ""}, {"two", "2", ""}, {"five-b", "5", ""}, {"one", "1", ""}},
         {"one", "two", "five-a", "five-b", "none"}},
        {"reference numbers alone",
         {},
         {{"r30", "", "30"}, {"r10", "0", "10"}, {"none", "", ""}, {"r20", "", "20"}},
         {"r10", "r20", "r30", "none"}},
        {"into an area that has items",
         {{"ten", "10", ""}, {"thirty", "30", ""}},
         {{"twenty", "20", ""}, {"ten-b", "10", ""}, {"forty", "40", ""}},
         {"ten", "ten-b", "twenty", "thirty", "forty"}},
        {"order and reference numbers mixed",
         {},
         {{"twenty", "20", ""}, {"zero-ref-15", "0", "15"}, {"ten", "10", ""}, {"ref-5", "", "5"}, {"none", "", ""}},
         {"ref-5", "zero-ref-15", "ten", "twenty", "none"}},
    };
    Add(ProjView(), {m_source});
    int number = 0;
    DWORD_PTR first = 0;
    for (const Case& c : cases) {
        const std::string areaName = "A" + std::to_string(++number);
        const DWORD_PTR area = Area(areaName.c_str());
        if (!first)
            first = area;
        CIdList batch;
        if (c.before.empty())
            batch.AddTail(area);
        else
            Add(ProjView(), {area});
        for (const Spec& s : c.before)
            Add(ProjView(), {Component(areaName.c_str(), s.name, s.order, s.reference)});
        for (const Spec& s : c.batch)
            batch.AddTail(Component(areaName.c_str(), s.name, s.order, s.reference));
        ASSERT_EQ(ProjView().AddItems(&batch), 1);
        EXPECT_EQ(Children(ProjView(), ProjView().FindItem(area)), c.expected) << c.what;
    }
    // A batch sorts the whole tree: an area it leaves alone whose numbers changed is put in order.
    Info(ProjView().GetItemId(ProjView().GetChildItem(ProjView().FindItem(first))), "50");
    const DWORD_PTR late = Area("Late");
    Add(ProjView(), {late, Component("Late", "only", "1")});
    EXPECT_EQ(Children(ProjView(), ProjView().FindItem(first)),
              (std::vector<std::string>{"two", "five-a", "five-b", "one", "none"}));
}

TEST_F(ExplorerTrees, DeletingAnAreaFreesItsComponentsRecordsAndRebuildKeepsWhatIsShown)
{
    const DWORD_PTR a = Area("A");
    const DWORD_PTR b = Area("B");
    Add(ProjView(), {m_source, a, b, Component("A", "p1", "1"), Component("A", "p2", "2"), Component("B", "q", "1")});
    EXPECT_EQ(ProjView().GetRecordCount(), 6u);
    CIdList gone;
    gone.AddTail(a);
    ASSERT_EQ(ProjView().DeleteItems(&gone), 1);
    EXPECT_EQ(ProjView().GetRecordCount(), 3u);
    EXPECT_EQ(ProjView().FindItem(a), nullptr);
    EXPECT_EQ(ProjView().DeleteItems(nullptr), 0);

    ASSERT_EQ(ProjView().Rebuild(), 1);
    EXPECT_EQ(ProjView().GetRecordCount(), 3u);
    EXPECT_EQ(Children(ProjView(), ProjView().FindItem(b)), (std::vector<std::string>{"q"}));
}

TEST_F(ExplorerTrees, TextsAndImagesByKindAndOriginInEachView)
{
    const DWORD_PTR simSource = m_tree.AddSource("SIM", "", ZOV_ORIGIN_SIMULATOR);
    const DWORD_PTR lower = m_tree.AddSource("proj2", "", ZOV_ORIGIN_USER);
    const DWORD_PTR simArea = m_tree.AddArea("SIM", "S1", "Sim area", ZOV_ORIGIN_SIMULATOR);
    const DWORD_PTR userArea = Area("U");
    const DWORD_PTR model = m_tree.AddSimModel("SIM", "S1", "B1", "Block one", "FLASH2");
    const DWORD_PTR simComp = m_tree.AddVlComp("SIM", "S1", "C1", "Sim comp");
    m_tree.GetNode(simComp)->SetOriginType(ZOV_ORIGIN_SIMULATOR);
    const DWORD_PTR userComp = Component("U", "P-1");
    struct Case
    {
        DWORD_PTR id;
        bool inProcess, inProject;
        const char* text;
        int image;   // in the process view; the project view differs only for roots and sources
    };
    const Case cases[] = {
        {m_source, false, true, "Main Project", 0}, {simSource, true, true, "SIM", 0},
        {lower, false, true, "proj2", 0},           {simArea, true, true, "Sim area", 5},
        {userArea, false, true, "U", 3},            {model, true, false, "Block one", 7},
        {simComp, false, true, "Sim comp", 11},     {userComp, false, true, "P-1", 13},
    };
    Add(ProcView(), {m_source, simSource, lower, simArea, userArea, model, simComp, userComp});
    Add(ProjView(), {m_source, simSource, lower, simArea, userArea, model, simComp, userComp});
    for (const Case& c : cases) {
        for (CZOVTreeCtrl* tree : {static_cast<CZOVTreeCtrl*>(&ProcView()), static_cast<CZOVTreeCtrl*>(&ProjView())}) {
            const bool process = tree == &ProcView();
            const HTREEITEM item = tree->FindItem(c.id);
            ASSERT_EQ(item != nullptr, process ? c.inProcess : c.inProject) << c.text << (process ? " process" : " project");
            if (!item)
                continue;
            EXPECT_EQ(tree->GetItemText(item).str(), c.text);
            const int expected = c.image == 0 ? tree->GetRootImage() : c.image;
            int image = -1, selected = -1;
            tree->GetItemImage(item, image, selected);
            EXPECT_EQ(image, expected) << c.text;
            EXPECT_EQ(selected, c.image == 0 ? expected : expected + 1) << c.text;
        }
    }
    // A mapped unit operation shows its links; an updated source takes the next image as selected.
    m_tree.SetMappingLink(model, simComp);
    CIdList updated;
    updated.AddTail(model);
    updated.AddTail(simSource);
    ProcView().UpdateItems(&updated);
    int image = -1, selected = -1;
    ProcView().GetItemImage(ProcView().FindItem(model), image, selected);
    EXPECT_EQ(std::make_pair(image, selected), std::make_pair(9, 10));
    ProcView().GetItemImage(ProcView().FindItem(simSource), image, selected);
    EXPECT_EQ(std::make_pair(image, selected), std::make_pair(0, 1));
    EXPECT_EQ(ProcView().GetItemText(ProcView().GetRootItem()).str(), "Plant (Base) - Process View");
}

TEST_F(ExplorerTrees, ASelectedItemIsShownInTheListFromItsOwnSideAndUnknownIdsChangeNothing)
{
    const DWORD_PTR simSource = m_tree.AddSource("SIM", "", ZOV_ORIGIN_SIMULATOR);
    const DWORD_PTR area = Area("A");
    m_tree.AddArea("SIM", "S1", "S1", ZOV_ORIGIN_SIMULATOR);
    const DWORD_PTR model = m_tree.AddSimModel("SIM", "S1", "B1", "B1", "FLASH2");
    const DWORD_PTR comp = Component("A", "P-1");
    CZovtestDoc list;
    list.SetShell(m_shell.get());
    m_shell->SetProjectDoc(&list);
    struct Case
    {
        CZOVTreeCtrl* tree;
        DWORD_PTR id;
        bool processSide;
        int rowAfter;   // the remembered row was 4
    };
    const Case cases[] = {
        {&ProjView(), m_source, false, -1}, {&ProcView(), simSource, true, -1}, {&ProjView(), area, false, -1},
        {&ProcView(), model, true, 4},   // a unit operation keeps the remembered row
        {&ProjView(), comp, false, -1},
    };
    for (const Case& c : cases) {
        list.SetSelectedRow(4);
        EXPECT_EQ(c.tree->OnItemSelected(c.id, 0, 0), 1) << c.id;
        EXPECT_EQ(list.GetNodeId(), c.id);
        EXPECT_EQ(list.IsProcessSide() != 0, c.processSide) << c.id;
        EXPECT_EQ(list.GetSelectedRow(), c.rowAfter) << c.id;
    }
    for (DWORD_PTR unknown : {DWORD_PTR{0}, DWORD_PTR{9999}}) {
        list.SetSelectedRow(4);
        EXPECT_EQ(ProjView().OnItemSelected(unknown, 0, 0), 0);
        EXPECT_EQ(ProjView().OnItemRightClick(unknown, 5, 6), 0);
        EXPECT_EQ(ProjView().OnItemDblClk(unknown, 5, 6), 0);
        EXPECT_EQ(list.GetNodeId(), comp) << unknown;
        EXPECT_EQ(list.GetSelectedRow(), 4) << unknown;
    }
    m_shell->SetProjectDoc(nullptr);
}

TEST_F(ExplorerTrees, ARightClickedComponentBeingEditedInASpreadsheetSaysWhyItHasNoMenu)
{
    const DWORD_PTR area = Area("A");
    const DWORD_PTR vessel = m_tree.AddVlComp("PROJ", "A", "V-1", "Vessel one", "DVT CYLINDER");
    Info(vessel);
    const DWORD_PTR pump = Component("A", "P-1");
    CString vessels;
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25013, vessels));
    const struct
    {
        DWORD_PTR id;
        const char* openSheet;
        const char* box;
    } cases[] = {
        {pump, "P-1", "This item is currently being edited in the spec sheet. Can't open context menu."},
        {vessel, vessels.c_str(), "This item is currently being edited in a spreadsheet view. Can't open context menu."},
    };
    const auto& boxes = (*m_dialogs).Boxes();
    for (const auto& c : cases) {
        const std::size_t before = boxes.size();
        velmar_test::DismissNextPopup(*m_dialogs);
        EXPECT_EQ(ProjView().OnItemRightClick(c.id, 5, 6), 0) << "a dismissed menu matches no entry";
        EXPECT_EQ(boxes.size(), before) << "nothing open, nothing said: " << c.openSheet;
        OpenGXGridSpecDoc(c.openSheet);
        (*m_dialogs).AnswerNextBox(IDOK);
        EXPECT_EQ(ProjView().OnItemRightClick(c.id, 5, 6), 1);
        CloseAllOpenedGXGridSpecDocs(0);
        ASSERT_EQ(boxes.size(), before + 1) << c.openSheet;
        EXPECT_EQ(boxes.back().text.str(), c.box);
    }
    // Areas and the project item have no such refusal.
    const std::size_t before = boxes.size();
    OpenGXGridSpecDoc(vessels.c_str());
    velmar_test::DismissNextPopup(*m_dialogs);
    EXPECT_EQ(ProjView().OnItemRightClick(area, 5, 6), 1);
    velmar_test::DismissNextPopup(*m_dialogs);
    EXPECT_EQ(ProjView().OnItemRightClick(m_source, 5, 6), 1);
    CloseAllOpenedGXGridSpecDocs(0);
    EXPECT_EQ(boxes.size(), before);
}

TEST_F(ExplorerTrees, TheRootsExpandShowsTheAreasCollapsed)
{
    const DWORD_PTR a = Area("A");
    Add(ProjView(), {m_source, a, Component("A", "p", "1")});
    ProjView().CollapseAll(m_source);
    ProjView().SelectItem(ProjView().GetRootItem());
    velmar_test::ChooseFromNextPopup(*m_dialogs, "Expand");
    POINT at{10, 5};
    ASSERT_TRUE(ClientToScreen(ProjView().m_hWnd, &at));
    platform::SetMessagePos(at.x, at.y);
    LRESULT result = 0;
    NMHDR hdr{};
    hdr.hwndFrom = ProjView().m_hWnd;
    hdr.code = NM_RCLICK;
    m_parent.SendMessage(WM_NOTIFY, 59394, reinterpret_cast<LPARAM>(&hdr));
    (void)result;
    EXPECT_TRUE(ProjView().IsExpanded(ProjView().FindItem(m_source)));
    EXPECT_FALSE(ProjView().IsExpanded(ProjView().FindItem(a)));
    EXPECT_TRUE((*m_dialogs).AllAnswersUsed());
}

} // namespace
