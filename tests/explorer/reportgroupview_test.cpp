// The report-group view over an open project: groups made from the areas' rows, added, numbered
// anew, renamed, relocated and removed, their areas dragged between them, and the controller's
// group commands. Values are read back from the area objects of the project.
#include "controller/itemops.h"
#include "controller/itemlistinfo.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/config.h"
#include "imports/registry/vlregistry.h"
#include "imports/project_model/zovlib.h"
#include "platform/controls.h"
#include "platform/olesrvdoc.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/explorer/itemedits_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Fills the report-group view from a project of three areas in two groups, then changes it through
// the view's own methods, scripted drags and the controller's group commands. Outcomes are read on
// two sides: the tree through Groups and AreasOf, the stored slots through Slot and Number. A
// group's number is also the id it is addressed by, and many operations number the groups anew, so
// the same group may answer to 3 before a step and to 2 after it.
constexpr int kGroupYes = 6;

// Area ids and group numbers are separate kinds of id that may have equal values. The fixture
// makes them meet on purpose, so a lookup that mixes them up finds the wrong item.
class ReportGroupView : public ItemEdits
{
protected:
    // The order matters: the callback window is in place before an area is added, the areas exist
    // before their ids are asked for, and the groups are stored before the view is filled from
    // them.
    void SetUp() override
    {
        ItemEdits::SetUp();
        // The main window the object tree's callbacks find the controller through: new nodes
        // get their list rows as in the program.
        m_callbacks = new ObjTreeTestFrame;
        ASSERT_TRUE(m_callbacks->Create(nullptr, "Callbacks"));
        m_callbacks->m_shell = m_shell.get();
        m_app.m_pMainWnd = m_callbacks;
        MakeArea("Tank Farm");
        m_mainId = AreaId("Main Area");
        m_utilitiesId = AreaId("Utilities Area");
        m_tanksId = AreaId("Tank Farm");
        // Utilities' group is numbered like the main area's id: ids and group numbers meet.
        m_utilitiesGroup = static_cast<int>(m_mainId);
        // "Offsites" takes the main area's id as its number, and the tests count on it standing
        // before "Process", which has 3. An id of 3 or more would upset that order, so the setup
        // stops here.
        ASSERT_LT(m_utilitiesGroup, 3) << "the main area's group must sort after it";
        SetGroup("Main Area", "Process", 3);
        SetGroup("Tank Farm", "Process", 3);
        SetGroup("Utilities Area", "Offsites", m_utilitiesGroup);
        m_view = dynamic_cast<CZOVRGProjView*>(m_shell->CreateProjectView(m_frame));
        ASSERT_NE(m_view, nullptr);
        m_view->MoveWindow(0, 0, 400, 600);
        CIdList ids;
        // Parents go in before what hangs under them: the source, then the areas, and in a second
        // loop the components of those areas.
        ids.AddTail(Tree().GetSourceId("PROJ"));
        for (DWORD_PTR area : {m_mainId, m_utilitiesId, m_tanksId})
            ids.AddTail(area);
        for (DWORD_PTR area : {m_mainId, m_utilitiesId, m_tanksId})
            Tree().GetAreaVlCompIds(area, ids);
        ASSERT_EQ(m_view->AddItems(&ids), 1);
        // The drag helper needs the rectangle of its target, and a tree gives none for an item
        // inside a closed branch.
        m_view->ExpandAll(Tree().GetSourceId("PROJ"));
    }

    // The application lets go of the window before it is destroyed. The pointer is still null if
    // the base setup stopped early, and the base goes last because the window refers to its shell.
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        if (m_callbacks)
            m_callbacks->DestroyWindow();
        ItemEdits::TearDown();
    }

    // The list-row records, as the main window's object-tree callback makes them.
    void MakeRows(DWORD_PTR area)
    {
        // The components are rebuilt together with their area, since their rows carry the group's
        // title too.
        CIdList ids;
        ids.AddTail(area);
        Tree().GetAreaVlCompIds(area, ids);
        for (int i = 0; i < ids.GetCount(); ++i)
            m_shell->RebuildItemListInfo(ids.GetAt(i));
    }

    // An area is needed in two places: committed to the project, where the slots are stored, and
    // added to the object tree, which gives it the id the view works with.
    void MakeArea(const char* name, int areaClass = VL_CLASS_AREA)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject area(name, areaClass, &project, 1);
        ASSERT_TRUE(area.IsValid() && area.Commit());
        ASSERT_NE(Tree().AddArea("PROJ", name, name, ZOV_ORIGIN_USER), 0u);
    }
    void SetGroup(const char* area, const char* title, int number)
    {
        {
            // The inner block ends the project object's life after the commit and before MakeRows
            // rebuilds the list rows, so the rows are made from the stored values.
            CvlProject project(0, kProject, "BaseCase");
            CvlProjectObject object(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
            ASSERT_TRUE(object.IsValid());
            object.SetValue("ArReportGroupTitle", title);
            object.SetValue("ArReportGroupNumber", static_cast<double>(number));
            object.Commit();
        }
        MakeRows(AreaId(area));
    }
    std::string Slot(const char* area, const char* slot)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
        CString value;
        return object.IsValid() && object.GetValue(slot, value) ? value.str() : "<none>";
    }
    int Number(const char* area, const char* slot) { return std::atoi(Slot(area, slot).c_str()); }
    // The groups under the source in tree order: title and id.
    std::vector<std::pair<std::string, int>> Groups()
    {
        std::vector<std::pair<std::string, int>> groups;
        const HTREEITEM source = m_view->GetSourceItem();
        for (HTREEITEM item = m_view->GetChildItem(source); item; item = m_view->GetNextSiblingItem(item))
            if (m_view->IsReportGroupItem(item))
                groups.emplace_back(m_view->GetItemText(item).str(),
                                    static_cast<int>(static_cast<DWORD>(m_view->GetItemId(item))));
        return groups;
    }
    std::vector<DWORD_PTR> AreasOf(int group)
    {
        CIdList ids;
        EXPECT_EQ(m_view->GetReportGroupAreas(static_cast<DWORD>(group), ids), 1) << group;
        std::vector<DWORD_PTR> areas;
        for (int i = 0; i < ids.GetCount(); ++i)
            areas.push_back(ids.GetAt(i));
        return areas;
    }
    // Drags the item of the tree onto another, as the user does in the view.
    void DragOnto(HTREEITEM item, HTREEITEM onto)
    {
        // The target has to be in an open branch, or there is no rectangle to aim at. The drop is
        // scripted before DragItem starts, because the drag takes its end point from the script.
        CRect rect;
        ASSERT_TRUE(m_view->GetItemRect(onto, &rect, TRUE));
        platform::ScriptDrops({{m_view, CPoint(rect.left + 2, (rect.top + rect.bottom) / 2), 0}});
        m_view->DragItem(item);
    }

    CWinApp m_app;
    ObjTreeTestFrame* m_callbacks = nullptr;
    CZOVRGProjView* m_view = nullptr;
    DWORD_PTR m_mainId = 0, m_utilitiesId = 0, m_tanksId = 0;
    int m_utilitiesGroup = 0;
};

TEST_F(ReportGroupView, TheAreasRowsMakeTheGroupsInNumberOrderAndAnAreaIdIsNeverAGroup)
{
    EXPECT_EQ(Groups(), (std::vector<std::pair<std::string, int>>{{"Offsites", m_utilitiesGroup}, {"Process", 3}}));
    EXPECT_EQ(AreasOf(3), (std::vector<DWORD_PTR>{m_mainId, m_tanksId}));
    EXPECT_EQ(AreasOf(m_utilitiesGroup), (std::vector<DWORD_PTR>{m_utilitiesId}));
    // The group numbered like the main area and the area itself stay apart.
    const HTREEITEM area = m_view->FindItem(m_mainId);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(m_view->IsReportGroupItem(area));
    // Both lookups get the same number, one as an area id and one as a group number, and have to
    // land on different items.
    EXPECT_NE(area, m_view->FindReportGroupItem(m_mainId));
    EXPECT_EQ(m_view->GetReportGroupName(3).str(), "Process");
    EXPECT_EQ(m_view->ReportGroupCount(), 2);
    // Picks a number below 3 that no group has: 1 if "Offsites" is numbered 2, otherwise 2.
    EXPECT_FALSE(m_view->IsReportGroup(2 == m_utilitiesGroup ? 1 : 2));
}

// Areas arriving out of number order, one keyed by its order number and one without numbers:
// each goes before the first sibling numbered past it in the same kind, whatever the siblings'
// own order, and an unnumbered sibling never stops it.
TEST_F(ReportGroupView, AreasFillingTheTreeGoBeforeTheFirstSiblingNumberedPastThem)
{
    // Both numbers are kept as text, and an empty string means the area has no number of that
    // kind.
    struct Arrival
    {
        const char* area;
        const char* order;
        const char* reference;
    };
    const Arrival arrivals[] = {
        {"Area A", "", "5"}, {"Area B", "", "2"},   {"Area C", "", ""},   {"Area D", "30", "7"},
        {"Area E", "", "3"}, {"Area F", "", "6"},   {"Area G", "", "9"},  {"Area H", "", "7"},
        {"Area I", "20", ""},
    };
    constexpr int kGroup = 5;
    CIdList ids;
    ids.AddTail(Tree().GetSourceId("PROJ"));
    for (const Arrival& arrival : arrivals) {
        MakeArea(arrival.area);
        SetGroup(arrival.area, "Fill", kGroup);
        CZOVItemListInfo* row = ZovShell::ItemOps::AreaRow(*m_shell, AreaId(arrival.area));
        ASSERT_NE(row, nullptr) << arrival.area;
        // SetGroup rebuilds the row, so the two numbers are set after it; set earlier, they could
        // be lost in the rebuild.
        row->SetOrderNumber(arrival.order);
        row->SetReferenceNumber(arrival.reference);
        ids.AddTail(AreaId(arrival.area));
    }
    // Emptying the tree first leaves group 5 with just these nine areas, placed in the order they
    // arrive.
    m_view->ClearTree();
    ASSERT_EQ(m_view->AddItems(&ids), 1);
    std::vector<DWORD_PTR> expected;
    for (const char* area : {"Area B", "Area E", "Area A", "Area C", "Area F", "Area I", "Area D", "Area H", "Area G"})
        expected.push_back(AreaId(area));
    EXPECT_EQ(AreasOf(kGroup), expected);
}

// Areas filling the view open the branches above them, and the view ends scrolled to the last.
TEST_F(ReportGroupView, AreasFillingTheViewOpenTheirGroupsAndTheLastIsScrolledTo)
{
    // Source, two groups and three areas make six rows, too many for a height of 50. Emptying the
    // tree also drops the branches the setup had opened, so open ones later are the work of
    // AddItems.
    m_view->MoveWindow(0, 0, 200, 50);
    m_view->ClearTree();
    CIdList ids;
    ids.AddTail(Tree().GetSourceId("PROJ"));
    for (DWORD_PTR area : {m_mainId, m_utilitiesId, m_tanksId})
        ids.AddTail(area);
    ASSERT_EQ(m_view->AddItems(&ids), 1);
    const HTREEITEM source = m_view->GetSourceItem();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(m_view->GetItemState(source, TVIS_EXPANDED) & TVIS_EXPANDED);
    for (int group : {3, m_utilitiesGroup}) {
        const HTREEITEM item = m_view->FindReportGroupItem(static_cast<DWORD>(group));
        ASSERT_NE(item, nullptr) << group;
        EXPECT_TRUE(m_view->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) << group;
    }
    CRect client, last;
    m_view->GetClientRect(&client);
    // "Tank Farm" is last in "Process", the last group, so it is the bottom row of the tree.
    ASSERT_TRUE(m_view->GetItemRect(m_view->FindItem(m_tanksId), &last, TRUE));
    EXPECT_GE(last.top, client.top);
    EXPECT_LE(last.bottom, client.bottom) << "the last area is in view";
    CRect first;
    ASSERT_TRUE(m_view->GetItemRect(source, &first, TRUE));
    EXPECT_LT(first.top, client.top) << "the view had to scroll for it";
}

TEST_F(ReportGroupView, RenumberingNumbersGroupsAndAreasAndWritesThemIntoTheAreas)
{
    // The pipeline group is added before the two new ones, yet they are expected to stand in front
    // of it.
    ASSERT_EQ(m_view->AddPipelineReportGroup(), 1);
    ASSERT_EQ(m_view->AddReportGroup(), 1);
    ASSERT_EQ(m_view->AddReportGroup(), 1);
    ASSERT_EQ(m_view->RenumberReportGroups(), 1);
    // The groups with areas close up to 1 and 2. Empty groups keep their temporary negative ids
    // and use up no number, and the pipeline group stays at 91.
    EXPECT_EQ(Groups(), (std::vector<std::pair<std::string, int>>{{"Offsites", 1},
                                                                 {"Process", 2},
                                                                 {"New Report Group", -1},
                                                                 {"New Report Group", -2},
                                                                 {"Pipeline Report Group", 91}}));
    struct Row
    {
        const char* area;
        const char* title;
        int group;
        int reference;   // running over the groups
        // Starts again at 1 in each group, so "Main Area" has 1 here although it is second in the
        // running count.
        int inGroup;
    };
    const Row rows[] = {
        {"Utilities Area", "Offsites", 1, 1, 1},
        {"Main Area", "Process", 2, 2, 1},
        {"Tank Farm", "Process", 2, 3, 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Slot(row.area, "ArReportGroupTitle"), row.title) << row.area;
        EXPECT_EQ(Number(row.area, "ArReportGroupNumber"), row.group) << row.area;
        EXPECT_EQ(Number(row.area, "__vl__REFERENCE_NUMBER"), row.reference) << row.area;
        EXPECT_EQ(Number(row.area, "ArAreaReferenceNumber"), row.inGroup) << row.area;
        EXPECT_EQ(Slot(row.area, "ArBatteryLimitLocation"), "I") << row.area;
        // The list row is a second copy of the group number, so it is compared as well as the
        // stored slot.
        const auto* info = ZovShell::ItemOps::AreaRow(*m_shell, AreaId(row.area));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(std::atoi(info->GetReportGroupNumber().c_str()), row.group) << row.area;
    }
}

TEST_F(ReportGroupView, NinetyGroupsAreTheLimitThePipelineGroupStillComesAndNewOnesGoBeforeIt)
{
    ASSERT_EQ(m_view->AddPipelineReportGroup(), 1);
    EXPECT_EQ(m_view->AddPipelineReportGroup(), 0) << "only one";
    ASSERT_EQ(m_view->AddReportGroup(), 1);
    const auto groups = Groups();
    ASSERT_EQ(groups.size(), 4u);
    // The new group stands third, ahead of the pipeline group that was there before it.
    EXPECT_EQ(groups[2], (std::pair<std::string, int>{"New Report Group", -1}));
    EXPECT_EQ(groups[3].second, 91);
    EXPECT_EQ(m_view->GetReportGroupBatteryLimit(static_cast<DWORD>(-1)).str(), "I");
    EXPECT_EQ(m_view->GetReportGroupBatteryLimit(91).str(), "");

    // The pipeline group counts like any record: 90 records stop a new group.
    while (m_view->ReportGroupCount() < CZOVRGProjView::kMaxReportGroups)
        ASSERT_EQ(m_view->AddReportGroup(), 1);
    // The answer is queued first because the message box comes up inside the call.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_view->AddReportGroup(), 0);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "Maximum number of report groups already entered.  Can not add another report group.");
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Maximum report groups Exist");
    EXPECT_EQ(m_view->ReportGroupCount(), 90);

    // Without a pipeline group yet, 90 groups still leave room for it.
    m_view->RemoveReportGroup(91);
    // Removing the pipeline group leaves 89 records, and this one makes 90. The pipeline group is
    // then let in as the 91st, so the limit that stops a new group does not stop it.
    ASSERT_EQ(m_view->AddReportGroup(), 1);
    EXPECT_EQ(m_view->AddPipelineReportGroup(), 1);
    EXPECT_EQ(m_view->ReportGroupCount(), 91);
}

TEST_F(ReportGroupView, ARenameStopsAt24CharactersAndReachesEveryAreaAndComponent)
{
    ASSERT_EQ(m_view->BeginRenameReportGroup(3), 1);
    CEdit* edit = m_view->GetEditControl();
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("A name far longer than twenty-four");
    // FALSE means the edit is accepted, not cancelled, so the text goes through the same path as a
    // finished edit by the user.
    m_view->EndEditLabelNow(FALSE);
    // The cut falls inside a word: 24 characters leave "A name far longer than t".
    const std::string expected = std::string("A name far longer than twenty-four").substr(0, 24);
    // A rename does not number the groups anew, so 3 still finds the group.
    EXPECT_EQ(m_view->GetReportGroupName(3).str(), expected);
    for (const char* area : {"Main Area", "Tank Farm"})
        EXPECT_EQ(Slot(area, "ArReportGroupTitle"), expected) << area;
    EXPECT_EQ(Slot("Utilities Area", "ArReportGroupTitle"), "Offsites");
    // The pump is a component, not an area. Its own list row holds a copy of the group title,
    // which has to follow the rename.
    const auto* pump = reinterpret_cast<const CZOVItemListInfo*>(Tree().GetNode(m_pumpId)->GetData());
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->GetReportGroupTitle().str(), expected);

    // Only a group's label can be edited.
    EXPECT_EQ(m_view->EditLabel(m_view->FindItem(m_mainId)), nullptr);
}

TEST_F(ReportGroupView, AreasMoveBetweenGroupsButNotAcrossThePipelineBoundary)
{
    // Onto its own group: it goes last.
    DragOnto(m_view->FindItem(m_mainId), m_view->FindReportGroupItem(3));
    // The drop numbered the groups anew, so "Process" is found under 2 and no longer under 3.
    EXPECT_EQ(AreasOf(2), (std::vector<DWORD_PTR>{m_tanksId, m_mainId}));
    EXPECT_EQ(Number("Main Area", "ArAreaReferenceNumber"), 2);
    // Onto the area right before it: nothing changes.
    DragOnto(m_view->FindItem(m_mainId), m_view->FindItem(m_tanksId));
    // An area dropped on another goes right after it, and "Main Area" already follows "Tank Farm",
    // so the order stays.
    EXPECT_EQ(AreasOf(2), (std::vector<DWORD_PTR>{m_tanksId, m_mainId}));
    // Onto another group's area: right after it, in that group, numbered with it.
    DragOnto(m_view->FindItem(m_tanksId), m_view->FindItem(m_utilitiesId));
    EXPECT_EQ(AreasOf(1), (std::vector<DWORD_PTR>{m_utilitiesId, m_tanksId}));
    EXPECT_EQ(Slot("Tank Farm", "ArReportGroupTitle"), "Offsites");
    // The title and the number are both rewritten in the project, so the stored area agrees with
    // the group it is shown in.
    EXPECT_EQ(Number("Tank Farm", "ArReportGroupNumber"), 1);

    // In a pipeline project a pipeline area stays in the pipeline group and no other area goes in.
    {
        // The flag is committed and the project object gone before the shell is asked what kind of
        // project this is.
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectConfig general(&project, 2230, nullptr, 1);
        ASSERT_TRUE(general.IsValid());
        general.SetValue("Pipeline Area Flag", "P");
        general.Commit();
    }
    ASSERT_TRUE(m_shell->IsPipelineProject());
    MakeArea("Pipe Run", VL_CLASS_PIPELINE_AREA);
    // The group is set before the area is handed to the view, so it arrives in the pipeline group
    // and need not be moved there.
    SetGroup("Pipe Run", "Pipeline Report Group", CZOVRGProjView::kPipelineReportGroup);
    CIdList pipe;
    pipe.AddTail(AreaId("Pipe Run"));
    m_view->AddItems(&pipe);
    ASSERT_EQ(AreasOf(91), (std::vector<DWORD_PTR>{AreaId("Pipe Run")}));
    DragOnto(m_view->FindItem(AreaId("Pipe Run")), m_view->FindReportGroupItem(1));
    DragOnto(m_view->FindItem(m_mainId), m_view->FindReportGroupItem(91));
    // Neither drop took effect: the pipeline area did not leave and "Main Area" did not come in.
    EXPECT_EQ(AreasOf(91), (std::vector<DWORD_PTR>{AreaId("Pipe Run")}));
    EXPECT_EQ(AreasOf(1), (std::vector<DWORD_PTR>{m_utilitiesId, m_tanksId}));
}

TEST_F(ReportGroupView, GroupsMoveOntoTheSourceAndOtherGroupsAndAreRemovedWithTheirItems)
{
    ASSERT_EQ(m_view->AddReportGroup(), 1);
    // The first group dragged onto the source goes last.
    DragOnto(m_view->FindReportGroupItem(m_utilitiesGroup), m_view->GetSourceItem());
    // The empty group in the middle keeps -1 and is skipped in the count, so "Offsites" behind it
    // gets 2, not 3.
    EXPECT_EQ(Groups(), (std::vector<std::pair<std::string, int>>{
                            {"Process", 1}, {"New Report Group", -1}, {"Offsites", 2}}));
    EXPECT_EQ(AreasOf(2), (std::vector<DWORD_PTR>{m_utilitiesId}));
    EXPECT_EQ(Number("Utilities Area", "ArReportGroupNumber"), 2);
    // A group onto an area: refused.
    DragOnto(m_view->FindReportGroupItem(2), m_view->FindItem(m_mainId));
    EXPECT_EQ(Groups().back().first, "Offsites");

    // An empty group is a single record, so the count falls by exactly one. Removing it a second
    // time finds nothing and answers 0.
    const std::size_t records = m_view->GetRecordCount();
    EXPECT_EQ(m_view->RemoveReportGroup(static_cast<DWORD>(-1)), 1);
    EXPECT_EQ(m_view->GetRecordCount(), records - 1);
    EXPECT_EQ(m_view->ReportGroupCount(), 2);
    EXPECT_EQ(m_view->RemoveReportGroup(static_cast<DWORD>(-1)), 0);
}

TEST_F(ReportGroupView, TheGroupCommandsRefuseAskAndAddAreasWithTheGroupsTitleAndLocation)
{
    CString areas;
    // The open document of the area spreadsheet is what makes both commands refuse, so it is
    // opened under the name looked up here.
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25001, areas));
    OpenGXGridSpecDoc(areas.c_str());
    // Two refusals follow, each with its own message box, so two answers are queued.
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->DeleteReportGroup(3), 0);
    EXPECT_EQ(ZovShell::ItemOps::RenameReportGroup(*m_shell, 3), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "A report group can not be deleted while the Area Spreadsheet View is open!",
                              "A report group can not be renamed while the Area Spreadsheet View is open!"}));
    CloseAllOpenedGXGridSpecDocs(0);
    EXPECT_TRUE(AreaInProject("Main Area"));

    // An empty group goes after the question alone.
    ASSERT_EQ(m_shell->AddReportGroup(), 1);
    m_dialogs->AnswerNextBox(kGroupYes);
    // The group is addressed by its temporary id. Deleting it also numbers the others anew, which
    // is why "Process" is 2 from here on.
    EXPECT_EQ(m_shell->DeleteReportGroup(static_cast<DWORD>(-1)), 1);
    EXPECT_EQ(m_view->ReportGroupCount(), 2);

    // The location, then "Add Area" under the group.
    m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
        EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("location", "O"));
    });
    EXPECT_EQ(ZovShell::ItemOps::EditReportGroupLocation(*m_shell, 2), 1) << "numbered anew after the delete";
    EXPECT_EQ(Slot("Tank Farm", "ArBatteryLimitLocation"), "O");
    ASSERT_TRUE(VlRegSetProductInfo(HKEY_CURRENT_USER, "", "Current Product", "Plexo"));
    m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
        EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("name", "North Area"));
    });
    EXPECT_EQ(ZovShell::ItemOps::DoReportGroupCommand(*m_shell, 2, "Add Area"), 1);
    const std::vector<DWORD_PTR> process = AreasOf(2);
    ASSERT_EQ(process.size(), 3u) << "the area was added under the group";
    // A new area goes to the end of its group, so the last id is the one just added.
    const DWORD_PTR north = process.back();
    CString source, name;
    // Slot needs the name the area is stored under, which is looked up by id. The name typed in
    // the dialog is checked on the tree item instead.
    ASSERT_TRUE(Tree().GetInfoArea(north, source, name));
    EXPECT_EQ(Slot(name.c_str(), "ArReportGroupTitle"), "Process");
    EXPECT_EQ(Slot(name.c_str(), "ArBatteryLimitLocation"), "O");
    EXPECT_EQ(Number(name.c_str(), "ArReportGroupNumber"), 2);
    EXPECT_EQ(m_view->GetItemText(m_view->FindItem(north)).str(), "North Area");

    // The group's areas leave the project with it.
    m_dialogs->AnswerNextBox(kGroupYes);
    // Here the group still has areas, and they are deleted from the project with it. "Offsites"
    // was already 1 and stays so.
    EXPECT_EQ(m_shell->DeleteReportGroup(2), 1);
    EXPECT_FALSE(AreaInProject("Main Area"));
    EXPECT_FALSE(AreaInProject("Tank Farm"));
    EXPECT_TRUE(AreaInProject("Utilities Area"));
    EXPECT_EQ(Groups(), (std::vector<std::pair<std::string, int>>{{"Offsites", 1}}));
}

TEST_F(ReportGroupView, ChoosingAGroupListsTheComponentsOfItsAreasInTheComponentList)
{
    EXPECT_EQ(m_shell->OnSelectReportGroup(3, 0, 0), 0) << "without a component list";
    CIdList components;
    for (DWORD_PTR area : AreasOf(3))
        Tree().GetAreaVlCompIds(area, components);
    std::vector<DWORD_PTR> expected;
    for (int i = 0; i < components.GetCount(); ++i)
        expected.push_back(components.GetAt(i));
    ASSERT_FALSE(expected.empty());

    CZovtestDoc list;
    list.SetShell(m_shell.get());
    m_shell->SetProjectDoc(&list);
    // A row is selected beforehand so that the -1 expected later proves the selection was cleared.
    list.SetSelectedRow(2);
    EXPECT_EQ(m_shell->OnSelectReportGroup(3, 0, 0), 1);
    // The list remembers the group's number as the node it shows.
    EXPECT_EQ(list.GetNodeId(), 3u);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    std::vector<DWORD_PTR> rows = list.GetRowIds();
    // Both lists are sorted because the test is about which components appear, not in what order.
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    // The list document is a local, so the shell lets go of it before it ends.
    m_shell->SetProjectDoc(nullptr);
}

TEST_F(ReportGroupView, AreaSpecsPastedOnAGroupMakeANewAreaOfThatGroup)
{
    m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
        EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("location", "O"));
    });
    // Changing the location leaves the numbering alone, so the paste below can still call the
    // group 3. The pasted area is expected to take over this "O".
    ASSERT_EQ(ZovShell::ItemOps::EditReportGroupLocation(*m_shell, 3), 1);
    ASSERT_EQ(ZovShell::ItemOps::CopyAreaSpecs(*m_shell, m_utilitiesId), 1);
    EXPECT_EQ(ZovShell::ItemOps::DoReportGroupCommand(*m_shell, 3, "Paste"), 1);
    // Numbered anew: "Offsites" 1, "Process" 2 with its two areas and the pasted one last.
    const std::vector<DWORD_PTR> process = AreasOf(2);
    ASSERT_EQ(process.size(), 3u);
    CString source, name;
    ASSERT_TRUE(Tree().GetInfoArea(process.back(), source, name));
    EXPECT_EQ(Slot(name.c_str(), "ArReportGroupTitle"), "Process");
    EXPECT_EQ(Number(name.c_str(), "ArReportGroupNumber"), 2);
    EXPECT_EQ(Slot(name.c_str(), "ArBatteryLimitLocation"), "O");
    EXPECT_EQ(Number(name.c_str(), "ArAreaReferenceNumber"), 3);
    // The specs come from the copied area, while title, number and location come from the group
    // pasted on.
    EXPECT_EQ(Slot(name.c_str(), "ArAreaLength"), Slot("Utilities Area", "ArAreaLength"));
}

// A group's number is no object-tree id: a paste on a group numbered like a source's or an area's
// id still makes a new area of the project's own source in that group, and asks nothing.
TEST_F(ReportGroupView, AGroupPasteMakesANewAreaWhateverIdsItsNumberMatches)
{
    const DWORD_PTR projectSource = Tree().GetSourceId("PROJ");
    const DWORD_PTR simulator = Tree().AddSource("SIM", "Simulator", ZOV_ORIGIN_SIMULATOR);
    const int simulatorGroup = static_cast<int>(simulator);
    // The new source's id becomes a group number, so it must lie between 3 and 91 to sort behind
    // "Process" without being taken for the pipeline group.
    ASSERT_GT(simulatorGroup, 3);
    ASSERT_LT(simulatorGroup, CZOVRGProjView::kPipelineReportGroup);
    SetGroup("Tank Farm", "Tanks", simulatorGroup);
    // The view still shows "Tank Farm" under its old group, so it is emptied and filled again from
    // the new rows.
    m_view->ClearTree();
    CIdList ids;
    for (DWORD_PTR id : {projectSource, m_mainId, m_utilitiesId, m_tanksId})
        ids.AddTail(id);
    ASSERT_EQ(m_view->AddItems(&ids), 1);
    ASSERT_EQ(Groups(), (std::vector<std::pair<std::string, int>>{
                            {"Offsites", m_utilitiesGroup}, {"Process", 3}, {"Tanks", simulatorGroup}}));
    ASSERT_EQ(ZovShell::ItemOps::CopyAreaSpecs(*m_shell, m_utilitiesId), 1);
    // Kept from before the pastes: if a paste took the group's number for the main area's id,
    // these values would change.
    const std::string mainLength = Slot("Main Area", "ArAreaLength");
    const std::string mainTitle = Slot("Main Area", "ArAreaSubAreaTitle");
    const std::string mainShown = Tree().GetNode(m_mainId)->DisplayName();
    // With equal lengths, an overwritten main area would look untouched, so the check further down
    // would prove nothing.
    ASSERT_NE(mainLength, Slot("Utilities Area", "ArAreaLength"));

    // Pastes on the group and answers the area that came into it.
    const auto pasteOn = [this](int group) -> DWORD_PTR {
        // The new area is found by difference: whatever the group holds after the paste and did
        // not hold before. The title is taken now as well, since the number may no longer fit
        // afterwards.
        const std::vector<DWORD_PTR> before = AreasOf(group);
        const std::string title = m_view->GetReportGroupName(static_cast<DWORD>(group)).str();
        EXPECT_EQ(ZovShell::ItemOps::DoReportGroupCommand(*m_shell, static_cast<DWORD>(group), "Paste"), 1);
        // The groups are numbered anew: the group is found by its title.
        int renumbered = 0;
        for (const auto& [shown, number] : Groups())
            if (shown == title)
                renumbered = number;
        for (DWORD_PTR area : AreasOf(renumbered))
            if (std::find(before.begin(), before.end(), area) == before.end())
                return area;
        // No new area gives 0, which then fails the lookup in the check that follows.
        return 0;
    };
    // ASSERT macros need a function returning void, so these checks stand apart from pasteOn,
    // which returns an id and uses EXPECT.
    const auto expectNewProjectArea = [this](DWORD_PTR area, const char* what) {
        CString source, name;
        ASSERT_TRUE(Tree().GetInfoArea(area, source, name)) << what;
        EXPECT_EQ(source.str(), "PROJ") << what;
        EXPECT_EQ(Slot(name.c_str(), "ArAreaLength"), Slot("Utilities Area", "ArAreaLength")) << what;
    };

    const DWORD_PTR tanks = pasteOn(simulatorGroup);
    expectNewProjectArea(tanks, "the group numbered like the simulator source");
    CIdList simulatorAreas;
    Tree().GetSourceAreas("SIM", simulatorAreas);
    // Had the group's number been read as a source id, the new area would have ended up under the
    // simulator.
    EXPECT_EQ(simulatorAreas.GetCount(), 0);
    ASSERT_EQ(Groups(), (std::vector<std::pair<std::string, int>>{{"Offsites", 1}, {"Process", 2}, {"Tanks", 3}}));

    // Numbered 1 to 3 now: the main area's id and the project source's are both group numbers.
    ASSERT_NE(static_cast<int>(projectSource), static_cast<int>(m_mainId));
    // The groups are now 1 to 3, so the source's id has to be in that range to name one of them.
    // The main area's id was already checked to be below 3.
    ASSERT_LE(static_cast<int>(projectSource), 3);
    for (const DWORD_PTR group : {m_mainId, projectSource}) {
        // The boxes are counted before the paste, so a question about overwriting an area would
        // show up as one more.
        const std::size_t boxes = m_dialogs->Boxes().size();
        expectNewProjectArea(pasteOn(static_cast<int>(group)), "the group numbered like an id");
        EXPECT_EQ(m_dialogs->Boxes().size(), boxes) << "no area is pasted onto, nothing is asked";
    }
    EXPECT_EQ(Slot("Main Area", "ArAreaLength"), mainLength);
    EXPECT_EQ(Slot("Main Area", "ArAreaSubAreaTitle"), mainTitle);
    EXPECT_EQ(std::string(Tree().GetNode(m_mainId)->DisplayName()), mainShown);

    // A number the view shows no group for gets no area.
    CIdList areas;
    Tree().GetSourceAreas("PROJ", areas);
    // The command answers 1 even though no group has the number 77, so the unchanged count of
    // areas is what shows that nothing was made.
    EXPECT_EQ(ZovShell::ItemOps::DoReportGroupCommand(*m_shell, 77, "Paste"), 1);
    CIdList after;
    Tree().GetSourceAreas("PROJ", after);
    EXPECT_EQ(after.GetCount(), areas.GetCount());
}

} // namespace
