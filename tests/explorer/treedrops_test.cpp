// Scripted drags onto the project view of an open project: reordering within an area, moving
// and copying to another area, dropped equipment, the refusals, drags of another process, and
// the auto-scroll near the edges. Results are read back from the project and the tree.
#include "controller/viewops.h"
#include "controller/dragpayload.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/clipboard.h"
#include "platform/olesrvdoc.h"
#include "tests/explorer/itemedits_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Plays drags onto the project view of the project ItemEdits sets up. DragIds and DragEquipment
// pack a payload, and DragTo scripts where the drop ends, runs the drag and returns its effect.
// The tests compare that effect with the order of the tree, the components' areas and the flush
// lists. SetUp empties those lists last, so what they hold afterwards was caused by the test
// itself. A drop that opens the dialog needs AnswerDropDialog called before the drag.
class TreeDrops : public ItemEdits
{
protected:
    void SetUp() override
    {
        ItemEdits::SetUp();
        // This has to be written before the view is created: the tests work on the plain project
        // view, and the assertion below rejects a CZOVRGProjView.
        VlRegSetUserInfoDW("Settings", "ShowReportGroup", 0);
        m_view = dynamic_cast<CZOVProjView*>(m_shell->CreateProjectView(m_frame));
        ASSERT_NE(m_view, nullptr);
        ASSERT_FALSE(m_view->IsKindOf(RUNTIME_CLASS(CZOVRGProjView)));
        Fill(*m_view);
        m_flushes.added.clear();
        m_flushes.updated.clear();
        m_flushes.deleted.clear();
    }

    // The project's source, its areas and their components, shown and unfolded.
    void Fill(CZOVTreeCtrl& view)
    {
        // DragTo depends on this size, because its point for a missing item, (390, 590), must lie
        // inside the view.
        view.MoveWindow(0, 0, 400, 600);
        CIdList ids;
        ids.AddTail(Tree().GetSourceId("PROJ"));
        for (const char* area : {"Main Area", "Utilities Area"})
            ids.AddTail(AreaId(area));
        // A second loop, so that the source and both areas stand in the list ahead of the first
        // component.
        for (const char* area : {"Main Area", "Utilities Area"})
            Tree().GetAreaVlCompIds(AreaId(area), ids);
        ASSERT_EQ(view.AddItems(&ids), 1);
        view.ExpandAll(Tree().GetSourceId("PROJ"));
    }

    // The middle of the item's label.
    CPoint PointOf(CZOVTreeCtrl& view, HTREEITEM item)
    {
        CRect rect;
        EXPECT_TRUE(view.GetItemRect(item, &rect, TRUE));
        // TRUE asks for the rectangle of the label alone, not the whole row. The point lies two
        // pixels in from the left edge and halfway down: a label from (40, 20) to (100, 38) gives
        // (42, 29).
        return CPoint(rect.left + 2, (rect.top + rect.bottom) / 2);
    }

    // Drags the ids as the component list does onto the item, with the keys held.
    DROPEFFECT DragIds(const std::vector<DWORD_PTR>& dragged, CZOVTreeCtrl& onto, HTREEITEM item, DWORD keys = 0,
                       bool fromAnotherProcess = false)
    {
        // The order of the ids is kept, and it matters: a reorder within an area goes by the first
        // one.
        CIdList ids;
        for (DWORD_PTR id : dragged)
            ids.AddTail(id);
        COleDataSource source;
        source.CacheGlobalData(RegisterClipboardFormat(dragpayload::kInternalFormat),
                               m_shell->MakeDragPayload(dragpayload::kComponentListView, &ids));
        return DragTo(source, onto, item, keys, fromAnotherProcess);
    }

    DROPEFFECT DragEquipment(const char* code, CZOVTreeCtrl& onto, HTREEITEM item, bool fromAnotherProcess = false)
    {
        // The code stands between the separators, so "DCP CENTRIF" becomes the 16 characters
        // "x@#DCP CENTRIF@#". The size passed below leaves out the terminating null.
        const std::string payload = std::string("x@#") + code + "@#";
        COleDataSource source;
        source.CacheData(RegisterClipboardFormat(dragpayload::kEquipmentFormat),
                         reinterpret_cast<const BYTE*>(payload.data()), payload.size());
        return DragTo(source, onto, item, 0, fromAnotherProcess);
    }

    DROPEFFECT DragTo(COleDataSource& source, CZOVTreeCtrl& onto, HTREEITEM item, DWORD keys, bool foreign)
    {
        // Without an item the drop lands near the bottom right corner. An id that ItemOf cannot
        // find gives a null item and ends there too.
        platform::ScriptedDrop drop{&onto, item ? PointOf(onto, item) : CPoint(390, 590), keys};
        drop.fromAnotherProcess = foreign;
        // The script must be in place before DoDragDrop, which takes the drop from it instead of
        // from the mouse.
        platform::ScriptDrops({drop});
        return source.DoDragDrop();
    }

    // The drop dialog answered with the name into the area (the new component's spec sheet
    // then opens modeless).
    void AnswerDropDialog(const char* name, const char* area)
    {
        // The lambda copies the pointers, not the texts, so both strings must live until the
        // dialog is shown; the callers pass literals.
        m_dialogs->AnswerNextDialog(IDOK, [=](CObject* dialog) {
            auto* form = static_cast<CStandInDialog*>(dialog);
            EXPECT_TRUE(form->Set("name", name));
            EXPECT_TRUE(form->Set("area", area));
        });
    }

    HTREEITEM ItemOf(DWORD_PTR id) { return m_view->FindItem(id); }

    // The display names of the area item's children in tree order.
    std::vector<std::string> Children(CZOVTreeCtrl& view, DWORD_PTR areaId)
    {
        std::vector<std::string> names;
        // An area the view does not show gives an empty list.
        const HTREEITEM area = view.FindItem(areaId);
        for (HTREEITEM child = area ? view.GetChildItem(area) : nullptr; child; child = view.GetNextSiblingItem(child))
            names.push_back(view.GetItemText(child).str());
        return names;
    }

    // The components' "__vl__ORDER_NUMBER" follow the tree: ascending over the area's children.
    void ExpectOrderNumbersFollowTheTree(DWORD_PTR areaId)
    {
        // Starting at zero makes the first number have to be positive, and the comparison is
        // strict: 1, 2, 3 passes, while 1, 1 fails at the second child. A text that atof cannot
        // read counts as 0 and fails as well.
        double previous = 0;
        const HTREEITEM area = m_view->FindItem(areaId);
        for (HTREEITEM child = m_view->GetChildItem(area); child; child = m_view->GetNextSiblingItem(child)) {
            CString source, areaName, name;
            // The order number is stored under the component's own name, which the item's id leads
            // to; the label shows only the display name.
            ASSERT_TRUE(Tree().GetInfoVlComp(m_view->GetItemId(child), source, areaName, name));
            const double number = std::atof(ProjectSlot(name.str(), "__vl__ORDER_NUMBER").c_str());
            EXPECT_GT(number, previous) << name.str();
            previous = number;
        }
    }

    CZOVProjView* m_view = nullptr;
};

TEST_F(TreeDrops, SeveralListRowsOntoTheirAreaRepositionOnlyTheFirstAndTheOrderNumbersFollow)
{
    const DWORD_PTR main = AreaId("Main Area");
    const std::vector<std::string> before = Children(*m_view, main);
    ASSERT_EQ(before.size(), 2u);
    // The first shown dragged with the drum onto the second: it goes after it.
    const HTREEITEM first = m_view->GetChildItem(ItemOf(main));
    const HTREEITEM second = m_view->GetNextSiblingItem(first);
    const DWORD_PTR firstId = m_view->GetItemId(first);
    // With the area showing A, B, dropping A on B gives B, A. The drum is second in the drag and
    // belongs to another area, so it must stay there.
    EXPECT_EQ(DragIds({firstId, m_drumId}, *m_view, second), DROPEFFECT_MOVE);
    EXPECT_EQ(Children(*m_view, main), (std::vector<std::string>{before[1], before[0]}));
    EXPECT_EQ(ParentArea(m_drum), "Utilities Area");
    EXPECT_TRUE(m_flushes.deleted.empty() && m_flushes.added.empty()) << "the tree alone reorders";
    ExpectOrderNumbersFollowTheTree(main);

    // Onto the item before it, and onto itself: nothing moves.
    const HTREEITEM now = m_view->GetNextSiblingItem(m_view->GetChildItem(ItemOf(main)));
    // The dragged item is now the last one. Placing it after the item before it would leave it
    // where it already stands, so the drag reports no effect.
    EXPECT_EQ(DragIds({m_view->GetItemId(now)}, *m_view, m_view->GetChildItem(ItemOf(main))), DROPEFFECT_NONE);
    EXPECT_EQ(DragIds({m_view->GetItemId(now)}, *m_view, now), DROPEFFECT_NONE);
    EXPECT_EQ(Children(*m_view, main), (std::vector<std::string>{before[1], before[0]}));
}

TEST_F(TreeDrops, OntoAnotherAreasComponentTheyMoveRightAfterItAndCtrlCopies)
{
    const DWORD_PTR utilities = AreaId("Utilities Area");
    // The target is a component of another area, so the pump changes its area and takes the place
    // right behind the drum.
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, ItemOf(m_drumId)), DROPEFFECT_MOVE);
    EXPECT_EQ(ParentArea(m_pump), "Utilities Area");
    EXPECT_EQ(Children(*m_view, utilities), (std::vector<std::string>{"V-201", "P-101"}));
    ExpectOrderNumbersFollowTheTree(utilities);

    // With Ctrl onto the main area: a copy lands there, the exchanger stays where it was.
    const DWORD_PTR main = AreaId("Main Area");
    // The pump has left the main area, so only the exchanger remains there. The two children
    // counted below are the exchanger and its copy; a move would have left one.
    EXPECT_EQ(DragIds({m_exchangerId}, *m_view, ItemOf(main), MK_CONTROL), DROPEFFECT_COPY);
    EXPECT_EQ(Children(*m_view, main).size(), 2u);
    EXPECT_TRUE(InProject(m_exchanger));
    EXPECT_EQ(ParentArea(m_exchanger), "Main Area");
}

TEST_F(TreeDrops, TheSourceTheRootTheProcessViewAndAnOpenSpreadsheetTakeNothing)
{
    auto* process = ZovShell::ViewOps::CreateProcessView(*m_shell, m_frame);
    ASSERT_NE(process, nullptr);
    // The same size as the project view, so that the points computed for a drop lie inside this
    // view too.
    process->MoveWindow(0, 0, 400, 600);
    const std::vector<std::string> utilities = Children(*m_view, AreaId("Utilities Area"));
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, ItemOf(Tree().GetSourceId("PROJ"))), DROPEFFECT_NONE);
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, m_view->GetRootItemHandle()), DROPEFFECT_NONE);
    EXPECT_EQ(DragIds({m_pumpId}, *process, process->GetRootItemHandle()), DROPEFFECT_NONE);

    CString areas;
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25001, areas));
    // While this spreadsheet is open, even the drop of the pump onto the drum, which otherwise
    // moves it, is refused, with Ctrl or without. Equipment is refused as well, and no dialog
    // answer is queued for it.
    OpenGXGridSpecDoc(areas.c_str());
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, ItemOf(m_drumId)), DROPEFFECT_NONE);
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, ItemOf(m_drumId), MK_CONTROL), DROPEFFECT_NONE);
    EXPECT_EQ(DragEquipment("DCP CENTRIF", *m_view, ItemOf(m_drumId)), DROPEFFECT_NONE);
    // The spreadsheet was opened through a free function and not by the fixture, so the test
    // closes it itself.
    CloseAllOpenedGXGridSpecDocs(0);

    // One check at the end covers all six drags: the pump's area, the other area's children and
    // the flush lists are as they were before the first.
    EXPECT_EQ(ParentArea(m_pump), "Main Area");
    EXPECT_EQ(Children(*m_view, AreaId("Utilities Area")), utilities);
    EXPECT_TRUE(m_flushes.added.empty() && m_flushes.deleted.empty());
}

TEST_F(TreeDrops, EquipmentLandsAfterTheComponentOrLastInTheArea)
{
    const DWORD_PTR main = AreaId("Main Area");
    const std::vector<std::string> before = Children(*m_view, main);
    AnswerDropDialog("P-300", "Main Area");
    // The target is the first component, so the new one goes between the two that were there: A, B
    // becomes A, P-300, B. The drop further down aims at the area itself and therefore appends.
    EXPECT_EQ(DragEquipment("DCP CENTRIF", *m_view, ItemOf(m_view->GetItemId(m_view->GetChildItem(ItemOf(main))))),
              DROPEFFECT_COPY);
    EXPECT_EQ(Children(*m_view, main), (std::vector<std::string>{before[0], "P-300", before[1]}));
    AnswerDropDialog("P-400", "Main Area");
    EXPECT_EQ(DragEquipment("DCP CENTRIF", *m_view, ItemOf(main)), DROPEFFECT_COPY);
    EXPECT_EQ(Children(*m_view, main), (std::vector<std::string>{before[0], "P-300", before[1], "P-400"}));
    ExpectOrderNumbersFollowTheTree(main);
}

TEST_F(TreeDrops, ADragOfAnotherProcessIsRefusedAndItsEquipmentTaken)
{
    // The drag is the one that moves the pump in an earlier test; only the flag for another
    // process differs, so the refusal comes from that flag.
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, ItemOf(m_drumId), 0, true), DROPEFFECT_NONE);
    EXPECT_EQ(ParentArea(m_pump), "Main Area");
    AnswerDropDialog("P-500", "Utilities Area");
    EXPECT_EQ(DragEquipment("DCP CENTRIF", *m_view, ItemOf(AreaId("Utilities Area")), true), DROPEFFECT_COPY);
    EXPECT_EQ(Children(*m_view, AreaId("Utilities Area")), (std::vector<std::string>{"V-201", "P-500"}));
}

TEST_F(TreeDrops, AMoveTheProjectRefusesAnswersNoEffectAndQueuesNothing)
{
    // Every relation the move tries to set now answers 0, which stands for the project's refusal.
    // The view must then report no effect and leave the tree as it was.
    m_shell->SetRelationSetter([](CvlObject&, int, const CvlBaseObject&) { return 0; });
    EXPECT_EQ(DragIds({m_pumpId}, *m_view, ItemOf(m_drumId)), DROPEFFECT_NONE);
    // The empty function takes the refusing setter out again before the results are read.
    m_shell->SetRelationSetter({});
    EXPECT_EQ(ParentArea(m_pump), "Main Area");
    EXPECT_EQ(Children(*m_view, AreaId("Utilities Area")), (std::vector<std::string>{"V-201"}));
    EXPECT_TRUE(m_flushes.added.empty() && m_flushes.deleted.empty());
}

TEST_F(TreeDrops, AutoScrollStepsAtTheMarginAtMostEvery250Milliseconds)
{
    DWORD now = 1000;
    // The view reads the variable by reference, so assigning to now moves its clock without any
    // waiting.
    m_view->SetTickSource([&now] { return now; });
    COleDataObject data;
    // Entering at 1000 starts the first wait, so no step is due before 1250.
    m_view->OnDragEnter(&data, 0, CPoint(10, 10));
    const int margin = m_view->GetScrollMargin();
    CRect client;
    m_view->GetClientRect(&client);
    struct Case
    {
        DWORD at;
        int y;
        BOOL scrolls;
    };
    // The rows build on each other and must run in this order. The step at 1250 restarts the wait,
    // so 1499 is one millisecond short and 1500 is just in time. The refused row at 1250 does not
    // restart it, or the next row at the same time could not scroll. At 1800 the wait is long
    // over, so only the position refuses.
    const Case cases[] = {
        {1249, margin, FALSE},                      // too soon after entering
        {1250, margin + 1, FALSE},                  // one pixel below the margin
        {1250, margin, TRUE},                       // at the margin
        {1499, 0, FALSE},                           // too soon after the last step
        {1500, client.Height() - margin, TRUE},     // the bottom margin
        {1800, client.Height() / 2, FALSE},         // the middle
    };
    for (const Case& c : cases) {
        now = c.at;
        EXPECT_EQ(m_view->AutoScroll(CPoint(10, c.y)), c.scrolls) << c.at << " y " << c.y;
    }
    // Ends the drag that OnDragEnter began, while the local clock and data object still exist.
    m_view->OnDragLeave();
}

} // namespace
