// The component list's rows over an open project: the item page a click writes, the Delete key,
// a drag of the selection onto the list itself, and palette equipment dropped on the list going
// to the area selected in the project view.
#include "controller/viewops.h"
#include "controller/itemlistinfo.h"
#include "explorer/ZOVLstVw.h"
#include "controller/dragpayload.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovtestview.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/registry/vlregistry.h"
#include "platform/clipboard.h"
#include "platform/olesrvdoc.h"
#include "tests/explorer/itemedits_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The Yes button's answer to the delete question, the same value as IDYES in Win32.
constexpr int kListYes = 6;

// Puts a list view and its document on top of the item edits fixture, both tied to the same shell.
// The project view is not made here, because the tests need different kinds; each calls
// MakeProjectView first.
class ListInteraction : public ItemEdits
{
protected:
    // The base goes first, since it makes the shell and the frame used below. The document gets
    // its shell before the view is added and initialised.
    void SetUp() override
    {
        ItemEdits::SetUp();
        m_doc.SetShell(m_shell.get());
        m_doc.AddView(m_list);
        ASSERT_TRUE(m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), m_frame, 200));
        m_list->OnInitialUpdate();
        // The rows' records, as the main window's object-tree callback makes them.
        CIdList ids = ShownIds();
        // Gives each shown node the record that the item page test later reads back through the
        // node's data.
        for (int i = 0; i < ids.GetCount(); ++i)
            m_shell->RebuildItemListInfo(ids.GetAt(i));
    }
    // Lists the project, then its two areas, then the components of each area, so a parent comes
    // before its children.
    CIdList ShownIds()
    {
        CIdList ids;
        ids.AddTail(Tree().GetSourceId("PROJ"));
        for (const char* area : {"Main Area", "Utilities Area"})
            ids.AddTail(AreaId(area));
        for (const char* area : {"Main Area", "Utilities Area"})
            Tree().GetAreaVlCompIds(AreaId(area), ids);
        return ids;
    }
    // Undoes SetUp in reverse: the view leaves the document, its window goes and the object is
    // deleted, all before the base destroys the frame that is the window's parent.
    void TearDown() override
    {
        m_doc.RemoveView(m_list);
        m_list->DestroyWindow();
        delete m_list;
        ItemEdits::TearDown();
    }
    // The setting is written before the view is created because it decides the kind of view: with
    // report groups on, the result can be cast to CZOVRGProjView. The items are added and expanded
    // here too, so a test can find and select them at once.
    CZOVProjView& MakeProjectView(bool reportGroups)
    {
        VlRegSetUserInfoDW("Settings", "ShowReportGroup", reportGroups ? 1 : 0);
        auto* view = dynamic_cast<CZOVProjView*>(m_shell->CreateProjectView(m_frame));
        EXPECT_NE(view, nullptr);
        const CIdList ids = ShownIds();
        view->AddItems(&ids);
        view->ExpandAll(Tree().GetSourceId("PROJ"));
        return *view;
    }
    // Changes only the selected state of the given row, so calling it for rows 0 and 1 leaves both
    // selected.
    void SelectRow(int row) { m_list->GetListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }
    // The row is the id's position among the document's row ids, so call ShowNode first. An id
    // that is not shown gives the row count, one past the last row.
    int RowOf(DWORD_PTR id)
    {
        const auto& ids = m_doc.GetRowIds();
        return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    // Drops palette equipment on the list; the area the drop dialog offered first.
    std::string DropEquipmentPreselecting()
    {
        std::string preselected;
        // Set up before the drag, as the dialog opens while the drop is handled. The callback
        // reads the area field and the dialog is then cancelled; if no dialog opens, the returned
        // string stays empty.
        m_dialogs->AnswerNextDialog(IDCANCEL, [&](CObject* dialog) {
            preselected = static_cast<CStandInDialog*>(dialog)->Get("area").str();
        });
        const std::string payload = "x@#DCP CENTRIF@#";
        COleDataSource source;
        source.CacheData(RegisterClipboardFormat(dragpayload::kEquipmentFormat),
                         reinterpret_cast<const BYTE*>(payload.data()), payload.size());
        // The landing point must be scripted before DoDragDrop, which has no real mouse to follow.
        platform::ScriptDrops({{m_list, CPoint(50, 50), 0}});
        source.DoDragDrop();
        return preselected;
    }

    CZovtestDoc m_doc;
    // Allocated with the fixture and deleted in TearDown.
    CZovtestView* m_list = new CZovtestView;
};

TEST_F(ListInteraction, TheItemPageNamesTheComponentAndItsMessagesErrorsInRed)
{
    CZOVProjView& view = MakeProjectView(false);
    // The node keeps the record as an integer, hence the cast; it was built in SetUp. The messages
    // must be added before ShowItemPage writes the page.
    auto* info = reinterpret_cast<CZOVItemListInfo*>(Tree().GetNode(m_pumpId)->GetData());
    ASSERT_NE(info, nullptr);
    info->GetErrInfo().AddMessage("Error: no duty given");
    info->GetErrInfo().AddMessage("Warning: speed assumed");
    m_list->ShowItemPage(m_pumpId);

    std::ifstream page(view.GetPropertiesPagePath().str());
    std::stringstream text;
    text << page.rdbuf();
    // The whole page is compared, tabs and blanks included. The name's line ends in a newline and
    // a blank, and only the message starting with Error has the red colour.
    EXPECT_EQ(text.str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\tP-101 </FONT> </B> <BR><BR>\n "
              "<B> <FONT COLOR = RED SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\t\tError: no duty given </FONT> </B> <BR><BR>\n"
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\t\tWarning: speed assumed </FONT> </B> <BR><BR>\n");
}

TEST_F(ListInteraction, DeleteAsksTheComponentQuestionAndDeletesTheSelection)
{
    MakeProjectView(false);
    m_doc.ShowNode(AreaId("Main Area"), 0);
    SelectRow(RowOf(m_pumpId));
    m_shell->ReleaseItemListInfo(m_pumpId);   // the object tree's callback would, as the node goes
    // Queued before the delete, since DeleteSelected asks its question before it returns.
    m_dialogs->AnswerNextBox(kListYes);
    m_list->DeleteSelected();
    // Stops the test here when no box was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Delete the selected component?");
    EXPECT_FALSE(InProject(m_pump));
    // The exchanger is in the same area but not selected, so it must survive.
    EXPECT_TRUE(InProject(m_exchanger));
}

TEST_F(ListInteraction, TheSelectionDraggedOntoTheListItselfIsNotTaken)
{
    MakeProjectView(false);
    m_doc.ShowNode(AreaId("Main Area"), 0);
    SelectRow(0);
    SelectRow(1);
    // The drop lands on the list that started the drag.
    platform::ScriptDrops({{m_list, CPoint(50, 30), 0}});
    EXPECT_EQ(m_list->DragSelection(), DROPEFFECT_NONE);
    EXPECT_EQ(ParentArea(m_pump), "Main Area");
    // Neither kind of notification came, so the refused drop did not pass as a delete followed by
    // an add.
    EXPECT_TRUE(m_flushes.added.empty() && m_flushes.deleted.empty());
}

TEST_F(ListInteraction, EquipmentGoesToTheSelectedComponentsAreaOrTheSelectedGroupsFirstArea)
{
    CZOVProjView& plain = MakeProjectView(false);
    // The drum lies in Utilities Area, so selecting the component must yield its area, both when
    // asked directly and as the dialog's first offer.
    plain.SelectItem(plain.FindItem(m_drumId));
    EXPECT_EQ(m_list->EquipmentTargetArea(), AreaId("Utilities Area"));
    EXPECT_EQ(DropEquipmentPreselecting(), "Utilities Area");

    // The plain view is removed before one with report groups takes its place in the shell.
    ZovShell::ViewOps::RemoveProjectView(*m_shell);
    // A cast to a reference throws if the setting produced the wrong kind of view, which fails the
    // test.
    auto& grouped = dynamic_cast<CZOVRGProjView&>(MakeProjectView(true));
    const HTREEITEM group = grouped.GetChildItem(grouped.GetSourceItem());
    ASSERT_TRUE(grouped.IsReportGroupItem(group));
    CIdList areas;
    ASSERT_EQ(grouped.GetReportGroupAreas(grouped.GetItemId(group), areas), 1);
    // Guards the GetAt(0) below, which needs at least one area.
    ASSERT_GT(areas.GetCount(), 0);
    grouped.SelectItem(group);
    EXPECT_EQ(m_list->EquipmentTargetArea(), areas.GetAt(0));
}

} // namespace
