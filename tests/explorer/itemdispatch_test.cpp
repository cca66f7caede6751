// Every entry of the item menus reaching the operation behind it, on an open project with a unit
// operation, a component mapped from it and a stream: what each entry asks, opens, writes and
// tells the trees. Then the operations these entries run, one behaviour at a time.
#include "controller/itemops.h"
#include "controller/itemlistinfo.h"
#include "controller/itemmenus.h"
#include "explorer/zovviews.h"
#include "imports/user_task/usertask.h"
#include "imports/dialogs/standin_dialog.h"
#include "controller/loadedfilehold.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/status_bar/statusbar.h"
#include "imports/project_model/config.h"
#include "imports/project_model_editor/specsheet.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/explorer/itemedits_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The values Windows gives IDYES and IDNO.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
// S1 is created and later looked up under this class, so both places must use the same number.
constexpr int kDispatchStreamClass = 3305;

// Adds to the base fixture a model, a component mapped from it and a stream fed by the pump, and
// turns whatever the shell shows or flushes into short text lines. A test takes a Mark, runs an
// operation and compares Since(mark) with the lines it expects.
class ItemDispatch : public ItemEdits
{
protected:
    void SetUp() override
    {
        ItemEdits::SetUp();
        const std::string root = m_sandbox.Root().string();
        m_clipboard = platform::PathJoin(root, "clipboard");
        const std::string userData = platform::PathJoin(root, "user data");
        ASSERT_TRUE(platform::MakeFolders(userData));
        ASSERT_TRUE(platform::MakeFolders(m_clipboard));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UserDataDir", userData.c_str()));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ClipboardDir", m_clipboard.c_str()));
        // The area dialog offers the area types of the product.
        ASSERT_TRUE(VlRegSetProductInfo(HKEY_CURRENT_USER, "", "Current Product", "Plexo"));
        // Cleared after the last setting is written and before the window and the items are made,
        // so that no value cached earlier hides the folders and the product set above.
        VlRegClearAllCaches();
        m_callbacks = new ObjTreeTestFrame;
        ASSERT_TRUE(m_callbacks->Create(nullptr, "Callbacks"));
        // The window needs the shell before it becomes the application's main window, which
        // TearDown takes back again.
        m_callbacks->m_shell = m_shell.get();
        m_app.m_pMainWnd = m_callbacks;

        m_sourceId = Tree().GetSourceId("PROJ");
        m_mainId = AreaId("Main Area");
        m_utilitiesId = AreaId("Utilities Area");
        // The model comes first because the mapped component below is added to the tree with this
        // id as its model.
        m_blockId = Tree().AddSimModel("PROJ", "Main Area", "B-1", "B-1", "FLASH2");
        ASSERT_NE(m_blockId, 0u);
        {
            // The braces end the project, the stream and the connector before the component is
            // mapped in the tree, so nothing stays open on the project when a test starts.
            CvlProject project(0, kProject, "BaseCase");
            m_mapped = AddComponent(project, "Main Area", "DCP CENTRIF", "P-102", {});
            CvlStream stream("S1", kDispatchStreamClass, &project, 1);
            ASSERT_TRUE(stream.IsValid());
            // The connector is handed out as a raw pointer that the caller owns, hence the
            // unique_ptr.
            std::unique_ptr<CvlConnector> inlet(stream.GetConnector("Inlet"));
            // The stream's inlet is joined to the pump's outlet. That link is why sizing or moving
            // the pump later tells the trees about the stream as well.
            ASSERT_TRUE(inlet->Connect(&project, CvlConnector(&project, m_pump.c_str(), VL_CLASS_COMPONENT, "Outlet"),
                                       100000000));
            ASSERT_TRUE(stream.Commit());
            m_streamId = m_shell->AddStreamToTree(&stream, 0);
        }
        m_mappedId = Tree().AddMappedVlComp("PROJ", "Main Area", m_mapped.c_str(), m_blockId, "P-102", "DCP");
        ASSERT_TRUE(m_mappedId && m_streamId);
        // What the setup itself queued is flushed and then forgotten, in that order; otherwise the
        // first flush of a test would carry these items too.
        m_shell->FlushTreeChanges();
        ClearFlushes();
    }
    void TearDown() override
    {
        // Documents close while the main window still exists, and the application lets go of the
        // window before it is destroyed. The base fixture goes last, since the shell used until
        // then is its own.
        CloseAllOpenedGXGridSpecDocs(0);
        m_app.m_pMainWnd = nullptr;
        // Google Test runs TearDown even when an assertion stopped SetUp, and then the window may
        // not have been made.
        if (m_callbacks)
            m_callbacks->DestroyWindow();
        ItemEdits::TearDown();
    }

    // A Mark taken before this call no longer fits the emptied lists and would make Since skip
    // entries, so take a new one afterwards.
    void ClearFlushes()
    {
        m_flushes.added.clear();
        m_flushes.updated.clear();
        m_flushes.deleted.clear();
    }
    // The project view of the kind the setting asks for, filled with the project's items.
    CZOVProjView* ShowProjectView(bool reportGroups)
    {
        // The setting decides which view class the shell creates, so it is written, and the caches
        // cleared, before CreateProjectView. EXPECT is used here because ASSERT returns without a
        // value and cannot stand in a function that returns a pointer.
        EXPECT_TRUE(VlRegSetUserInfoDW("Settings", "ShowReportGroup", reportGroups ? 1 : 0));
        VlRegClearAllCaches();
        auto* view = dynamic_cast<CZOVProjView*>(m_shell->CreateProjectView(m_frame));
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        // Each area in a group of its own: "Process" 1 and "Offsites" 2.
        int number = 0;
        for (const auto& [area, title] : {std::pair{"Main Area", "Process"}, std::pair{"Utilities Area", "Offsites"}}) {
            CvlProject project(0, kProject, "BaseCase");
            CvlProjectObject object(area, VL_CLASS_AREA, &project);
            object.SetValue("ArReportGroupTitle", title);
            object.SetValue("ArReportGroupNumber", static_cast<double>(++number));
            object.Commit();
        }
        // The ids run from the top down: source, areas, then the components of both areas. The
        // areas' rows are rebuilt after the group titles and numbers are committed, so that the
        // view is filled from rows read after the change.
        CIdList ids;
        ids.AddTail(m_sourceId);
        for (DWORD_PTR area : {m_mainId, m_utilitiesId}) {
            m_shell->RebuildItemListInfo(area);
            ids.AddTail(area);
        }
        for (DWORD_PTR area : {m_mainId, m_utilitiesId})
            Tree().GetAreaVlCompIds(area, ids);
        view->AddItems(&ids);
        return view;
    }
    // The whole table is read, extended and written back, so tasks added by earlier calls survive.
    // Three calls in a row leave three tasks.
    void AddTask(const char* kind, const char* name, const std::string& program)
    {
        CustomTaskTable tasks = ReadCustomTasks(0, ZovShell::CustomTasksFile().c_str());
        tasks[kind].push_back({name, program});
        ASSERT_TRUE(WriteCustomTasks(0, ZovShell::CustomTasksFile().c_str(), tasks));
    }
    // Opens the project anew, so the answer rests on what was committed and not on an object a
    // test still holds.
    bool StreamInProject()
    {
        CvlProject project(0, kProject, "BaseCase");
        return CvlStream("S1", kDispatchStreamClass, &project).IsValid();
    }

    // What has been shown and told so far.
    struct Mark
    {
        // Each number is the index of the first entry that comes after the mark in its list.
        // Nothing is copied, so a mark holds as long as its lists only grow.
        std::size_t boxes, dialogs, added, updated, deleted;
    };
    Mark Now()
    {
        return {m_dialogs->Boxes().size(), m_dialogs->Dialogs().size(), m_flushes.added.size(),
                m_flushes.updated.size(), m_flushes.deleted.size()};
    }
    std::string Label(DWORD_PTR id) const
    {
        // The table is built on every call because the mapped component's id changes when a test
        // adds that component again; a stored table would then call the new one "new".
        const std::map<DWORD_PTR, std::string> known = {
            {m_sourceId, "source"}, {m_mainId, "main"},     {m_utilitiesId, "utilities"}, {m_pumpId, "pump"},
            {m_drumId, "drum"},     {m_exchangerId, "exchanger"}, {m_blockId, "block"},    {m_mappedId, "mapped"},
            {m_streamId, "stream"}};
        const auto found = known.find(id);
        return found == known.end() ? "new" : found->second;
    }
    // One line per box, dialog and notification since the mark, in that order of kinds.
    std::string Since(const Mark& mark)
    {
        std::string text;
        // A box text is cut to 40 characters, so expected lines end there too: "An area can not be
        // added while Area Spreadsheet..." is compared as "An area can not be added while Area
        // Spre".
        for (std::size_t i = mark.boxes; i < m_dialogs->Boxes().size(); ++i)
            text += "box " + m_dialogs->Boxes()[i].text.Left(40).str() + "\n";
        for (std::size_t i = mark.dialogs; i < m_dialogs->Dialogs().size(); ++i)
            text += "dialog " + std::to_string(m_dialogs->Dialogs()[i].dialogId) + " " +
                    m_dialogs->Dialogs()[i].dialogName.str() + "\n";
        // One flush gives one line, with its ids in the order they were told: a flush of the model
        // and the main area reads "updated block main".
        const auto calls = [this, &text](const char* what, const std::vector<std::vector<DWORD_PTR>>& calls,
                                         std::size_t from) {
            for (std::size_t i = from; i < calls.size(); ++i) {
                text += what;
                for (DWORD_PTR id : calls[i])
                    text += " " + Label(id);
                text += "\n";
            }
        };
        // The kinds have a fixed order here, whatever order the flushes had. "updated block" above
        // "deleted mapped" therefore doesn't tell which of the two came first.
        calls("added", m_flushes.added, mark.added);
        calls("updated", m_flushes.updated, mark.updated);
        calls("deleted", m_flushes.deleted, mark.deleted);
        return text;
    }

    // Stands in for the running application, whose main window is the callbacks window.
    CWinApp m_app;
    ObjTreeTestFrame* m_callbacks = nullptr;
    std::string m_clipboard;
    // Name and id of the mapped component belong together: the test that deletes it replaces both
    // when it adds the component again.
    std::string m_mapped;
    DWORD_PTR m_sourceId = 0, m_mainId = 0, m_utilitiesId = 0, m_blockId = 0, m_mappedId = 0, m_streamId = 0;
};

// Runs a table of menu entries against one project, one after the other and without a reset. The
// order of the rows therefore matters: the project's "Delete Mappings" removes the mapped
// component, so the area's and the unit operation's, further down, have just updates to show.
// Deletions are answered No to keep the items for the rows below.
TEST_F(ItemDispatch, EveryMenuEntryReachesItsOperation)
{
    ASSERT_TRUE(VlRegSetUserInfo("", "Import DI2000", "oN"));
    // Custom tasks appear in the menus with a blank before the name, so "Book" is looked up as "
    // Book" in the table, while Ran asks for the program by its plain name.
    AddTask("Project", "Book", FakeProgram("Book"));
    AddTask("Unit Operation", "Flash", FakeProgram("Flash"));
    AddTask("Project Component", "Sheet", FakeProgram("Sheet"));
    VlRegClearAllCaches();
    // The report-group view is needed here: the cast further down would give null for the plain
    // project view.
    ShowProjectView(true);
    CIdList both;
    both.AddTail(m_pumpId);
    both.AddTail(m_drumId);

    struct Case
    {
        const char* kind;
        const char* entry;
        std::function<void()> answer;   // what the user answers to what the entry shows
        std::vector<const char*> shows;   // lines that must be among what it showed and told
        std::function<bool()> done = {};   // what else shows the operation ran
        // A No does not settle the value. "Re-Size" and "Delete" on components answer 0 after it,
        // while "Cut" and the area's "Delete Area" and "Paste" still answer 1.
        int returns = 1;   // 0 after a No
    };
    const auto none = [] {};
    const auto no = [this] { m_dialogs->AnswerNextBox(kAnswerNo); };
    const auto ok = [this] { m_dialogs->AnswerNextBox(IDOK); };
    const auto cancel = [this] { m_dialogs->AnswerNextDialog(IDCANCEL); };
    // The component chooser's Cancel button answers 0.
    const auto cancelChooser = [this] { m_dialogs->AnswerNextDialog(0); };
    auto* view = dynamic_cast<CZOVRGProjView*>(m_shell->GetActiveProjectView());
    ASSERT_NE(view, nullptr);
    // Counted before the first row runs, so "Add Report Group" is measured against the untouched
    // view and must give exactly one more.
    const int groups = view->ReportGroupCount();
    // The state is masked again after the call, so other bits in the returned value cannot pass
    // for an expanded item. "Collapse" uses the same check negated, and needs the "Expand" row
    // before it to prove anything.
    const auto expanded = [this, view] {
        return (view->GetItemState(view->FindItem(m_sourceId), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    // The clipboard file has to stay loaded while the record is looked up. The hold is destroyed
    // after the return value is worked out, so it covers the lookup.
    const auto clipboardHolds = [this](const char* record) {
        const std::string file = platform::PathJoin(m_clipboard, "CLIPBRD");
        const LoadedFileHold loaded(file, false);
        return _vl_ld_27(file.c_str(), record) != 0;
    };
    // The rows keep bare char pointers, so this string has to live as long as the table; a
    // temporary in the row would leave them dangling.
    const std::string customModel = "box The program \"velmar-custom-model\"";
    // Lines under "shows" are searched for inside the text from Since, so a row may name the start
    // of a line and leave other lines unmentioned. An empty list demands nothing of what was
    // shown. A row whose entry shows a box or dialog must queue its answer, because a leftover or
    // an unasked answer would spoil the rows after it.
    const Case cases[] = {
        {"project", "Paste", ok, {"box Clipboard is empty."}},
        {"project", "Map", cancel, {"dialog 29471 CMapOptionsDlg", "updated source"}},
        {"project", "Delete Mappings", none, {"deleted mapped", "updated block source"}},
        {"project", "Import DI2000 Specs", cancel, {"dialog 0 CFileDialog"}},
        {"project", "Expand", none, {}, expanded},
        {"project", "Collapse", none, {}, [&] { return !expanded(); }},
        {"project", " Book", none, {}, [this] { return Ran("Book"); }},
        {"project", "Add Report Group", none, {}, [&] { return view->ReportGroupCount() == groups + 1; }},
        {"project", "Item Report", ok, {"box Capital cost report not found"}},
        {"project", "Evaluate Item", ok, {"box Can't evaluate project because", "updated source"}},
        {"area", "Add Project Component", cancelChooser, {"dialog 29475 CComponentSelectDlg"}},
        {"area", "Modify", cancel, {"dialog 0 CvlObjectEditor", "updated main"}},
        {"area", "Delete Mappings", none, {"updated block main"}},
        {"area", "Delete Area", no, {"box Delete the selected Area"}, [this] { return AreaInProject("Main Area"); }},
        {"area", "Copy Specs", none, {}, [&] { return !clipboardHolds("List of selected components"); }},
        {"area", "Paste", no, {"box Performing this action may overwrite"}},
        {"area", "Map", cancel, {"dialog 29471 CMapOptionsDlg", "updated main"}},
        {"area", "Custom Model", ok, {customModel.c_str()}},
        {"area", "Item Report", ok, {"box Capital cost report not found"}},
        {"area", "Evaluate Item", none, {"updated main"}},
        {"unit operation", "View", none, {}, [] { return status_last_text() == "Ready"; }},
        {"unit operation", "Map", cancel, {"dialog 29471 CMapOptionsDlg", "updated block"}},
        {"unit operation", " Flash", none, {}, [this] { return Ran("Flash"); }},
        {"unit operation", "Delete Mappings", none, {"updated block"}},
        {"component", "Edit Name", cancel, {"dialog 0 zov_dlgs_comp_name", "updated pump"}},
        {"component", "Item Report", none, {}},
        {"component", "Evaluate Item", none, {"updated pump"}},
        {"component", "Size Item", cancel, {"dialog 0 CvlObjectEditor", "updated pump", "updated stream"}},
        {"component", "Re-Size", no, {"box Are you sure you want to proceed with"}, {}, 0},
        {"component", "Cut", no, {"box Are you sure you want to delete 'P-101'?"}, [this] { return InProject(m_pump); }},
        {"component", "Copy", none, {}, [&] { return clipboardHolds("List of selected components"); }},
        {"component", "Delete", no, {"box Delete the selected component?"}, [this] { return InProject(m_pump); }, 0},
        {"component", "Verified", none, {"updated pump"}},
        {"component", " Sheet", none, {}, [this] { return Ran("Sheet"); }},
        {"component", "Custom Model", ok, {customModel.c_str()}},
        {"components", "Item Report", none, {}},
        {"components", "Evaluate Item", ok, {"box Can't evaluate multiple items", "updated pump drum"}},
        {"components", "Re-Size", no, {"box Are you sure you want to proceed with"}, {}, 0},
        {"components", "Cut", no, {"box Are you sure you want to delete selected"}},
        {"components", "Copy", none, {}, [&] { return clipboardHolds("List of selected components"); }},
        {"components", "Delete", no, {"box Delete the selected component?"}, [this] { return InProject(m_drum); }, 0},
        {"components", "Verified", none, {"updated pump drum"}},
        {"components", "Custom Model", ok, {customModel.c_str()}},
        {"stream", "Modify", cancel, {"dialog 0 CvlObjectEditor"}},
        {"stream", "Disconnect", none, {"updated stream"}},
        {"stream", "Delete", no, {"box Delete the selected component?"}, [this] { return StreamInProject(); }, 0},
        {"report group", "Rename Report Group", none, {}, [view] { return view->GetEditControl() != nullptr; }},
        {"report group", "Edit ISBL/OSBL Setting", cancel, {"dialog"}},
        {"report group", "Paste", none, {}},
        {"report group", "Item Report", none, {}},
        {"report group", "Evaluate Item", none, {"updated"}},
        {"report group", "Add Area", cancel, {"dialog"}},
        {"report group", "Delete Report Group", no, {"box Delete the selected report group?"}},
    };
    const DWORD_PTR group = 1;   // "Process", the main area's
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        const CString choice = c.entry;
        std::string menu;
        int answer = 0;
        // The answer is queued before the entry runs, since the box or dialog opens and closes
        // inside the command. The mark is taken right before the command too, so earlier rows
        // don't show up in this one's text.
        c.answer();
        const Mark mark = Now();
        if (kind == "project") {
            // The two forms of the source menu are joined, so an entry passes if either offers it.
            // The command itself runs with 0 for the rows of this kind.
            menu = (ZovShell::ItemOps::SourceMenuText(*m_shell, 0) + "\n" + ZovShell::ItemOps::SourceMenuText(*m_shell, 1)).str();
            answer = ZovShell::ItemOps::DoSourceCommand(*m_shell, m_sourceId, choice, 0);
        } else if (kind == "area") {
            // "Map" and "Delete Mappings" are the simulator area's.
            menu = (ZovShell::ItemOps::AreaMenuText(*m_shell, m_mainId, 0) + itemmenus::AreaMenu(true, 1)).str();
            answer = ZovShell::ItemOps::DoAreaCommand(*m_shell, m_mainId, choice);
        } else if (kind == "unit operation") {
            menu = ZovShell::ItemOps::UnitOperationMenuText(*m_shell).str();
            answer = ZovShell::ItemOps::DoUnitOperationCommand(*m_shell, m_blockId, choice);
        } else if (kind == "component") {
            menu = ZovShell::ItemOps::ComponentMenuText(*m_shell, m_pumpId).str();
            ZovShell::ItemOps::ReadItemMenuState(*m_shell, m_pumpId);
            answer = ZovShell::ItemOps::DoComponentCommand(*m_shell, m_pumpId, choice);
        } else if (kind == "components") {
            menu = ZovShell::ItemOps::ComponentsMenuText(*m_shell).str();
            answer = ZovShell::ItemOps::DoMultiComponentCommand(*m_shell, &both, choice);
        } else if (kind == "stream") {
            menu = itemmenus::kStreamMenu;
            answer = ZovShell::ItemOps::DoStreamCommand(*m_shell, m_streamId, choice);
        } else {
            // Any kind not named above ends up here, so a misspelt kind in the table would be run
            // as a report group's entry.
            menu = itemmenus::kReportGroupMenu;
            answer = ZovShell::ItemOps::DoReportGroupCommand(*m_shell, group, choice);
        }
        const std::string what = kind + " \"" + c.entry + "\"";
        // Looks for the entry as a part of the menu text, which is how the blank before a custom
        // task's name comes to count.
        EXPECT_NE(menu.find(c.entry), std::string::npos) << what << " is offered";
        const std::string shown = Since(mark);
        EXPECT_EQ(answer, c.returns) << what;
        // An answer left over means the expected box or dialog never came; it would otherwise be
        // given to the next row's.
        EXPECT_TRUE(m_dialogs->AllAnswersUsed()) << what << " did not show what it answers";
        for (const char* line : c.shows)
            EXPECT_NE(shown.find(line), std::string::npos) << what << " shows \"" << line << "\", not:\n" << shown;
        // An empty function tests as false, so rows without a further check skip this.
        if (c.done) {
            EXPECT_TRUE(c.done()) << what;
        }
        // "Rename Report Group" leaves the label being edited. The edit is ended after done() has
        // found the edit control, and before the next row works on the same tree.
        if (kind == "report group")
            view->EndEditLabelNow(TRUE);
    }
}

TEST_F(ItemDispatch, AddAreaOnTheProjectItemAddsItAndRenumbersTheProjectViewsGroups)
{
    CZOVProjView* view = ShowProjectView(false);
    ASSERT_NE(view, nullptr);
    // The report-group view derives from the plain one, so the cast in ShowProjectView accepts
    // both; this line makes sure that the plain kind is under test.
    ASSERT_FALSE(view->IsKindOf(RUNTIME_CLASS(CZOVRGProjView)));
    for (const auto& [area, number] : {std::pair{m_mainId, "7"}, std::pair{m_utilitiesId, "5"}}) {
        // The numbers are put on the rows in memory and not into the project. Rebuilding comes
        // first because it would read the row afresh and lose a number set before.
        m_shell->RebuildItemListInfo(area);
        CZOVItemListInfo* row = ZovShell::ItemOps::AreaRow(*m_shell, area);
        ASSERT_NE(row, nullptr);
        row->SetReportGroupNumber(number);
    }
    m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
        EXPECT_TRUE(static_cast<CStandInDialog*>(dialog)->Set("name", "North Area"));
    });
    EXPECT_EQ(ZovShell::ItemOps::DoSourceCommand(*m_shell, m_sourceId, "Add Area", 0), 1);
    // The new area's id is learnt from the flush, which has to hold that one id; its name is then
    // read from the tree and looked up in the project.
    ASSERT_EQ(m_flushes.added.size(), 1u);
    ASSERT_EQ(m_flushes.added[0].size(), 1u);
    const DWORD_PTR north = m_flushes.added[0][0];
    CString source, name;
    ASSERT_TRUE(Tree().GetInfoArea(north, source, name));
    EXPECT_TRUE(AreaInProject(name.c_str()));
    EXPECT_NE(view->FindItem(north), nullptr);
    // The groups 7 and 5 are numbered from 1 in the order the tree shows the areas.
    std::vector<std::string> numbers;
    // Reads the numbers back from the project, to show that renumbering was saved there and did
    // not stop at the rows.
    for (DWORD_PTR area : {m_mainId, m_utilitiesId}) {
        CString areaSource, areaName;
        Tree().GetInfoArea(area, areaSource, areaName);
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(areaName.c_str(), VL_CLASS_AREA, &project);
        CString number;
        object.GetValue("ArReportGroupNumber", number);
        numbers.push_back(number.str());
    }
    // Sorting makes the check independent of which area the tree shows first: one group must have
    // become 1 and the other must differ from it.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.front(), "1");
    EXPECT_NE(numbers.front(), numbers.back()) << "two groups stay two";

    // Cancelled: nothing added, nothing renumbered.
    m_dialogs->AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(ZovShell::ItemOps::AddAreaToSource(*m_shell, m_sourceId), 0);
    EXPECT_EQ(m_flushes.added.size(), 1u);
}

TEST_F(ItemDispatch, AddProjectComponentIsRefusedWhileASpreadsheetIsOpen)
{
    for (const int spreadsheet : {25001, 25014}) {
        CString name;
        ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(spreadsheet, name));
        OpenGXGridSpecDoc(name.c_str());
        const Mark mark = Now();
        // The menu command answers 1 although nothing is added, while the operation called
        // directly answers 0. The command's value tells that the entry was handled, not that it
        // succeeded.
        EXPECT_EQ(ZovShell::ItemOps::DoAreaCommand(*m_shell, m_mainId, "Add Project Component"), 1) << spreadsheet;
        EXPECT_EQ(ZovShell::ItemOps::AddProjectComponent(*m_shell, m_mainId), 0) << spreadsheet;
        EXPECT_EQ(Since(mark), "") << spreadsheet << ": no question, no dialog, nothing added";
        // Closed within the loop so that the second round is refused on account of its own sheet
        // and not the first one's.
        CloseAllOpenedGXGridSpecDocs(0);
    }
    // With none open the component's chooser comes (its Cancel button answers 0).
    m_dialogs->AnswerNextDialog(0);
    const Mark mark = Now();
    EXPECT_EQ(ZovShell::ItemOps::AddProjectComponent(*m_shell, m_mainId), 0);
    // Cancelling answers 0 just as the refusal does, so the dialog in the text is what tells the
    // two apart.
    EXPECT_NE(Since(mark).find("dialog"), std::string::npos);
}

TEST_F(ItemDispatch, ThePipelineGroupsDoubleClickAsksForAPipelineAreaEvenWhileTheAreaSheetIsOpen)
{
    {
        // The flag is committed and the project closed at the end of the braces, before the shell
        // is asked whether this is a pipeline project.
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectConfig general(&project, 2230, nullptr, 1);
        ASSERT_TRUE(general.IsValid());
        general.SetValue("Pipeline Area Flag", "P");
        general.Commit();
    }
    ASSERT_TRUE(m_shell->IsPipelineProject());
    auto* view = dynamic_cast<CZOVRGProjView*>(ShowProjectView(true));
    ASSERT_NE(view, nullptr);
    // The group is added by hand: the view was filled with the two ordinary areas, and the double
    // click below needs a pipeline group to land on.
    ASSERT_EQ(view->AddPipelineReportGroup(), 1);
    const DWORD_PTR pipeline = CZOVRGProjView::kPipelineReportGroup;
    ASSERT_TRUE(view->IsPipelineReportGroup(pipeline));
    // Only "Add Area" checks the area spreadsheet.
    CString areas;
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25001, areas));
    OpenGXGridSpecDoc(areas.c_str());
    m_dialogs->AnswerNextDialog(IDCANCEL);
    Mark mark = Now();
    EXPECT_EQ(m_shell->OnDblClkReportGroup(pipeline, 0, 0), 1);
    // Compared as a whole, so a refusal box, a second dialog or a flush would fail it as well.
    EXPECT_EQ(Since(mark), "dialog 0 CvlObjectEditor\n") << "the pipeline area's dialog, no refusal";
    // Another group's double click is "Add Area", which the open sheet refuses.
    m_dialogs->AnswerNextBox(IDOK);
    mark = Now();
    EXPECT_EQ(m_shell->OnDblClkReportGroup(1, 0, 0), 1);
    EXPECT_EQ(Since(mark), "box An area can not be added while Area Spre\n");
    CloseAllOpenedGXGridSpecDocs(0);
    // 0 is no report group: the double click answers 0, and no answer is queued because no box or
    // dialog is expected.
    EXPECT_EQ(m_shell->OnDblClkReportGroup(0, 0, 0), 0);
}

// Runs the same deletion from three levels of the tree. The component is gone from project and
// tree in all three; what differs is the items told as updated and whether the component's open
// spec sheet is closed.
TEST_F(ItemDispatch, DeletingMappingsDeletesTheMappedComponentsAndClosesTheirSheetsBelowTheSource)
{
    struct Case
    {
        const char* item;
        std::function<int()> run;
        bool closesSheets;
        // The complete text expected from Since. The model is updated in each case, followed by
        // the area or the source when the command was given there; from the source, the area
        // between them is not told.
        const char* told;
    };
    const Case cases[] = {
        {"unit operation", [this] { return ZovShell::ItemOps::DoUnitOperationCommand(*m_shell, m_blockId, "Delete Mappings"); }, true,
         "updated block\ndeleted mapped\n"},
        {"area", [this] { return ZovShell::ItemOps::DoAreaCommand(*m_shell, m_mainId, "Delete Mappings"); }, true,
         "updated block main\ndeleted mapped\n"},
        {"source", [this] { return ZovShell::ItemOps::DoSourceCommand(*m_shell, m_sourceId, "Delete Mappings", 1); }, false,
         "updated block source\ndeleted mapped\n"},
    };
    for (const Case& c : cases) {
        // The sheet is opened and then found by name before the command, as otherwise its absence
        // afterwards would prove nothing.
        ASSERT_EQ(m_shell->ShowComponentParameters(m_mappedId), 1) << c.item;
        ASSERT_NE(CvlSpecSheetWindow::Find(m_mapped.c_str()), nullptr) << c.item;
        const Mark mark = Now();
        EXPECT_EQ(c.run(), 1) << c.item;
        EXPECT_FALSE(InProject(m_mapped)) << c.item;
        EXPECT_EQ(Tree().GetNode(m_mappedId), nullptr) << c.item;
        // Both sides are truth values: the sheet must be gone for the unit operation and the area,
        // and must still be there for the source.
        EXPECT_EQ(CvlSpecSheetWindow::Find(m_mapped.c_str()) == nullptr, c.closesSheets) << c.item;
        EXPECT_EQ(Since(mark), c.told) << c.item;
        // The source case leaves its sheet open, so it is closed here before a component is added
        // again under the same "P-102".
        CloseAllOpenedGXGridSpecDocs(0);
        // The same component mapped again for the next item.
        CvlProject project(0, kProject, "BaseCase");
        // Both members are replaced, since the deleted component's name and id are no use any
        // more. The cases and Label read them through the fixture, so the next round works on the
        // new component.
        m_mapped = AddComponent(project, "Main Area", "DCP CENTRIF", "P-102", {});
        m_mappedId = Tree().AddMappedVlComp("PROJ", "Main Area", m_mapped.c_str(), m_blockId, "P-102", "DCP");
        ASSERT_NE(m_mappedId, 0u);
    }
    // Without mappings nothing is deleted; a unit operation the tree does not know answers 0.
    EXPECT_EQ(ZovShell::ItemOps::DeleteUnitOperationMappings(*m_shell, m_pumpId), 0);
    EXPECT_TRUE(InProject(m_mapped));
}

TEST_F(ItemDispatch, MapTakesTheModelsOfSourceAreaOrUnitOperationAndNothingElse)
{
    const Mark before = Now();
    // No dialog answer is queued for these two: a component and an id the tree does not know are
    // turned away before the options are asked for.
    EXPECT_EQ(m_shell->MapItems(m_pumpId), 0);
    EXPECT_EQ(m_shell->MapItems(999999), 0);
    EXPECT_EQ(Since(before), "") << "nothing asked, nothing told";
    for (DWORD_PTR item : {m_blockId, m_mainId, m_sourceId}) {
        m_dialogs->AnswerNextDialog(IDCANCEL);
        const Mark mark = Now();
        // Cancelling the options still answers 1 and still tells the trees about the item the
        // mapping was asked for.
        EXPECT_EQ(m_shell->MapItems(item), 1) << Label(item);
        const std::string shown = Since(mark);
        EXPECT_NE(shown.find("dialog"), std::string::npos) << Label(item) << ": the mapping options";
        // The line break belongs to the search: it makes sure that the flush named this item and
        // nothing after it.
        EXPECT_NE(shown.find("updated " + Label(item) + "\n"), std::string::npos) << shown;
    }
}

TEST_F(ItemDispatch, DeleteStreamAsksAndTakesTheStreamOutOfProjectAndTrees)
{
    m_dialogs->AnswerNextBox(kAnswerNo);
    EXPECT_EQ(ZovShell::ItemOps::DoStreamCommand(*m_shell, m_streamId, "Delete"), 0);
    EXPECT_TRUE(StreamInProject());
    m_dialogs->AnswerNextBox(kAnswerYes);
    // Taken after the refused attempt, so its box is not part of the text. The second command is
    // spelt "delete" in small letters, which shows that entries are matched without regard to
    // case.
    const Mark mark = Now();
    EXPECT_EQ(ZovShell::ItemOps::DoStreamCommand(*m_shell, m_streamId, "delete"), 1);
    EXPECT_FALSE(StreamInProject());
    // Deletions come last in the text, so cutting at "deleted" leaves all of them: the stream must
    // be the one item deleted, while updates before it are left open.
    EXPECT_EQ(Since(mark).substr(Since(mark).find("deleted")), "deleted stream\n");
    EXPECT_EQ(Tree().GetNode(m_streamId), nullptr);
    // Gone, or never a stream: nothing to delete.
    EXPECT_EQ(m_shell->DeleteStream(m_streamId), 0);
    EXPECT_EQ(m_shell->DeleteStream(m_pumpId), 0);
    EXPECT_EQ(ZovShell::ItemOps::DoStreamCommand(*m_shell, m_pumpId, "Modify"), 0);
    EXPECT_EQ(m_shell->OnRightClickStream(m_pumpId, 0, 0), 0);
}

TEST_F(ItemDispatch, DoubleClicksOpenTheirItemsEditorOrAddAReportGroup)
{
    // A stream opens its editor; a unit operation its parameters; other kinds answer 0.
    m_dialogs->AnswerNextDialog(IDCANCEL);
    Mark mark = Now();
    EXPECT_EQ(m_shell->OnDblClkStream(m_streamId, 0, 0), 1);
    EXPECT_NE(Since(mark).find("dialog"), std::string::npos) << "the stream's editor";
    EXPECT_EQ(m_shell->OnDblClkStream(m_pumpId, 0, 0), 0);
    // Unlike the stream's editor, the unit operation's parameters need no queued answer.
    EXPECT_EQ(m_shell->OnDblClkUnitOperation(m_blockId, 0, 0, 0), 1);
    EXPECT_EQ(m_shell->OnDblClkUnitOperation(m_pumpId, 0, 0, 0), 0);
    EXPECT_EQ(m_shell->OnDblClkItem(m_blockId, 0, 0, 1), 1);
    EXPECT_EQ(m_shell->OnDblClkItem(m_streamId, 0, 0, 1), 0) << "streams are the diagrams' own";

    // The project item adds a report group with the report-group view, from either tree.
    EXPECT_EQ(m_shell->OnDblClkSource(m_sourceId, 0, 0, 0), 1);
    auto* view = dynamic_cast<CZOVRGProjView*>(ShowProjectView(true));
    ASSERT_NE(view, nullptr);
    const int groups = view->ReportGroupCount();
    EXPECT_EQ(m_shell->OnDblClkSource(m_sourceId, 0, 0, 1), 1);
    EXPECT_EQ(m_shell->OnDblClkItem(m_sourceId, 0, 0, 0), 1);
    // Two double clicks, one through OnDblClkSource and one through OnDblClkItem, with 1 and 0 as
    // their last argument, must add one group each.
    EXPECT_EQ(view->ReportGroupCount(), groups + 2);
}

TEST_F(ItemDispatch, AMoveDropQueuesTheMovedComponentsStreams)
{
    CIdList ids;
    ids.AddTail(m_pumpId);
    EXPECT_EQ(m_shell->MoveComponents(&ids, m_utilitiesId, 1), 1);
    EXPECT_EQ(ParentArea(m_pump), "Utilities Area");
    // A mark of zeros takes in everything since SetUp emptied the flushes. The stream appears
    // because its inlet is connected to the pump, and it must have a line of its own.
    const std::string shown = Since(Mark{0, 0, 0, 0, 0});
    EXPECT_NE(shown.find("updated stream\n"), std::string::npos) << shown;
}

} // namespace
