// The main frame's messages, judged by what they change: the registered names and their payload
// records, the view requests, the timed backup, the regional settings, the prompts, documents
// cleared, and what other programs of this user may ask over the frame's and the hidden
// window's sockets.
#include "app/framemessages.h"
#include "app/mainfrm.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "diagrams/blockdoc.h"
#include "evaluation/vlsframe.h"
#include "evaluation/vlsgridview.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/spreadsheet_file/sheet.h"
#include "imports/status_bar/statusbar.h"
#include "platform/appdirs.h"
#include "platform/doctemplate.h"
#include "platform/files.h"
#include "platform/localsocket.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "simulator/strgriddoc.h"
#include "tests/app/frame_fixture.h"
#include "tests/controller/simulator_files.h"
#include "imports/project_model_editor/specsheet.h"
#include "imports/project_model_editor/specwnd.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using namespace resources;

namespace {

using frame_messages::Registered;

// Each id serves twice: AddTemplate registers the template's string under it, and the matching
// Create function gets the same id, so the two uses must agree.
constexpr UINT kStreamsTemplate = IDR_STREAM_LIST_TYPE;
constexpr UINT kResultsTemplate = IDR_SPREADSHEET_TYPE;
// The status text that a carried-out spreadsheet request leaves behind; the socket test waits for
// it as evidence that the request got through.
constexpr const char* kSpreadsheetStatus = "Processing spreadsheet request ...";

// Gives each test its own sandbox, scripted answers, application and loaded frame. Tests drive the
// frame with sent messages or local socket requests and then judge the shell, the stored files,
// the boxes asked and the status text. State held outside the fixture, such as the current
// project, the peer user and template mode, has to be reset by hand in SetUp and TearDown.
class FrameMessagesTest : public ::testing::Test
{
protected:
    // The resources must be registered before LoadMainFrame, because LoadFrame asks for the
    // frame's by id. The workspace manager is set up before the window is first shown.
    void SetUp() override
    {
        PrepareMainFrameResources();
        // The current location and project live in free functions' state, not in the fixture, so
        // they are emptied before the frame loads and nothing carries over from an earlier test.
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        m_frame = LoadMainFrame(m_app);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
    }
    // Also runs after a test that stopped at a failed assertion, so it relies on no test having
    // cleaned up. The frame goes first, then the documents still open in the templates, and the
    // product session last.
    void TearDown() override
    {
        // The override outlives the fixture; left set, it would have later tests' socket requests
        // judged as another user's.
        platform::SetLocalPeerUidForTests(std::nullopt);
        // A test that closes the main window itself sets m_frame to null, since the frame object
        // is deleted with its window.
        if (m_frame && IsWindow(m_frame->m_hWnd)) {
            // A project from FakeOpenProject is open in name alone and has no stored files to
            // close. ProjectExists keeps CloseProject away from it, and the flag is then simply
            // cleared before the window is destroyed.
            if (Shell().IsProjectOpen() && Shell().ProjectExists(Shell().GetProjectName().c_str(),
                                                                 Shell().GetScenarioName().c_str(), nullptr))
                Shell().CloseProject(0);
            Shell().SetProjectOpen(0);
            m_frame->DestroyWindow();
        }
        // GetNextDocTemplate moves position on and leaves it null after the last template, which
        // ends the loop.
        for (POSITION position = m_app.GetFirstDocTemplatePosition(); position;)
            m_app.GetNextDocTemplate(position)->CloseAllDocuments(FALSE);
        m_app.m_pMainWnd = nullptr;
        // Template mode is static too, and one test below turns it on.
        CvlOpenMode::SetTemplateMode(0);
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    ZovShell& Shell() { return *m_frame->GetShell(); }
    // SendMessage returns after the handler has run, so a test may check the effect on its next
    // line without running the event loop.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return m_frame->SendMessage(message, wParam, lParam);
    }
    // The record travels as a bare address in lParam. That works for records on the test's stack
    // because the message is sent, not posted: the record is still alive while the handler reads
    // it.
    LRESULT SendRegistered(Registered which, const void* payload)
    {
        return Send(m_frame->GetRegisteredMessageId(which), 0, reinterpret_cast<LPARAM>(payload));
    }
    // Lets the sockets hand their requests over and the posted messages arrive.
    void Settle() { velmar_test::RunEventsFor(80); }
    // Runs the event loop until the listeners took count connections in all: a peer's user is
    // judged when its connection is taken, so a test changing the user waits for that first.
    void SettleUntilTaken(std::size_t count)
    {
        // The counter is a running total that earlier tests have already raised, so callers read
        // it before sending and pass that value plus the number of requests they sent.
        EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return platform::LocalConnectionsTakenForTests() >= count; }, 3000));
        // A connection that was taken may still have its request unread, so the loop runs on a
        // little before the caller checks anything.
        Settle();
    }
    // Archive folder, project, scenario: Stored("Plant", "BaseCase") ends in Plant/BaseCase.
    static std::string Stored(const char* project, const char* scenario)
    {
        return platform::PathJoin(projmodel::ArchiveDir(), project, scenario);
    }
    // The installed sample project, stored in the archive folder under another name.
    static void StoreProject(const char* project, const char* scenario)
    {
        // A failed ASSERT leaves this helper and not the calling test, which then runs on without
        // the project.
        ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase"),
                                       Stored(project, scenario)));
    }
    // The scenario is fixed to BaseCase, so tests that look at the stored files afterwards must
    // use that name as well.
    void OpenStoredProject(const char* project)
    {
        StoreProject(project, "BaseCase");
        ASSERT_EQ(Shell().OpenProjectByName(project, "BaseCase", nullptr), 1);
    }
    // A project the controller takes for open without any files behind it.
    void FakeOpenProject(const char* project, const char* scenario)
    {
        Shell().SetProjectName(project);
        Shell().SetScenarioName(scenario);
        Shell().SetProjectOpen(1);
    }
    // The template object is already built when this runs, being an argument; its string is
    // registered before the application takes the template.
    void AddTemplate(UINT id, const char* strings, CDocTemplate* docTemplate)
    {
        AfxRegisterString(id, strings);
        m_app.AddDocTemplate(docTemplate);
    }
    // Counts message boxes and dialogs together since the test began. It never goes back, so tests
    // note the value first and compare with it, or with it plus one, afterwards.
    std::size_t AskedCount() { return m_dialogs->Boxes().size() + m_dialogs->Dialogs().size(); }

    // Members are destroyed in reverse order, so the application goes before the scripted dialogs
    // and the sandbox, whose folders outlast both.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

// Adds to the int behind context without checking it, so a call with a null context would crash
// the test rather than pass unnoticed.
void CountCall(void* context, int argument)
{
    *static_cast<int*>(context) += argument;
}

// Fills a fixed-width field the way the records expect: strncpy pads a shorter text with zeros up
// to N, while a text of N or more characters is cut and gets no terminator.
template <std::size_t N>
void Put(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N);
}

TEST_F(FrameMessagesTest, OpenDocumentMessagesRunTheirCallbackAndEveryRecordDecodesWithinItsFields)
{
    // A set drops duplicates, so a size equal to kRegisteredCount shows that the ids are all
    // distinct. It is also sorted, so checking its first element against 0xC000, where Windows'
    // registered messages begin, covers the rest.
    std::set<UINT> ids;
    for (std::size_t i = 0; i < frame_messages::kRegisteredCount; ++i)
        ids.insert(m_frame->GetRegisteredMessageId(static_cast<Registered>(i)));
    EXPECT_EQ(ids.size(), frame_messages::kRegisteredCount);
    EXPECT_GE(*ids.begin(), 0xC000u);

    int called = 0;
    const frame_messages::CallbackRecord callback{&CountCall, &called, 5};
    // Must not be called: CountCall would follow the null context. The total of 15 is the three
    // open messages at 5 each, with nothing from this record's 7 or from the null payload.
    const frame_messages::CallbackRecord noContext{&CountCall, nullptr, 7};
    for (Registered open : {Registered::OpenStm, Registered::OpenSsm, Registered::OpenSmm})
        EXPECT_EQ(SendRegistered(open, &callback), 0);
    SendRegistered(Registered::OpenSmm, &noContext);
    SendRegistered(Registered::OpenSmm, nullptr);
    EXPECT_EQ(called, 15);

    // The empty braces zero the whole record, so a field that no Put fills, such as text[1] here,
    // decodes as an empty string and keeps its place in the list.
    frame_messages::ThreeTexts three{};
    Put(three.text[0], "Vessels");
    Put(three.text[2], "third");
    frame_messages::AddItemTexts add{};
    Put(add.first, "a");
    Put(add.fifth, "e");
    std::memset(add.sixth, 'f', sizeof add.sixth); // no terminator: read to the field's width
    frame_messages::ItemsTexts items{};
    Put(items.text[1], "P-101\nP-102");
    items.number = 2;
    frame_messages::PasteTexts paste{};
    Put(paste.text[0], "source");
    paste.number = -3;
    int anything = 0;
    const frame_messages::PointerAndNumber pointer{&anything, 9};
    // Calls the decoder directly, without the frame, so what is checked is the decoded record and
    // not an effect on the program.
    const auto decoded = [](Registered which, const void* payload) {
        return frame_messages::RunRegistered(which, reinterpret_cast<LPARAM>(payload));
    };

    EXPECT_FALSE(decoded(Registered::SizingSsm, nullptr)) << "a null record stands for nothing";
    EXPECT_EQ(decoded(Registered::EvaluateSsm, &three)->texts, (std::vector<std::string>{"Vessels", "", "third"}));
    // CloseStm takes the text itself as payload, without a record around it.
    EXPECT_EQ(decoded(Registered::CloseStm, "Pumps.stm")->texts, std::vector<std::string>{"Pumps.stm"});
    const auto added = decoded(Registered::AddItemSmm, &add);
    ASSERT_EQ(added->texts.size(), 6u);
    EXPECT_EQ(added->texts[4], "e");
    // The field holds 512 letters and no terminator; reading past its width would make the text
    // longer than 512 or take in foreign bytes.
    EXPECT_EQ(added->texts[5], std::string(512, 'f'));
    const auto copied = decoded(Registered::CopyItemsSmm, &items);
    EXPECT_EQ(copied->texts[1], "P-101\nP-102");
    EXPECT_EQ(copied->number, 2);
    EXPECT_EQ(decoded(Registered::PasteItemsSmm, &paste)->number, -3);
    const auto postprocessed = decoded(Registered::PostprocessSmm, &pointer);
    // The pointer is handed through and compared as an address; what it points to plays no part.
    EXPECT_EQ(postprocessed->pointer, &anything);
    EXPECT_EQ(postprocessed->number, 9);
    // This message carries its number in lParam itself, not behind an address. 0x2A is 42, and the
    // 1 above the low 32 bits is dropped.
    EXPECT_EQ(frame_messages::RunRegistered(Registered::PostprocessStm, 0x1'0000'002A)->number, 42)
        << "only the low 32 bits count";
}

// A reload shows the changed files: the project comes back with its trees, and the palettes
// are shown again beside them even when the user had hidden them.
TEST_F(FrameMessagesTest, AReloadBringsBackTheTreesAndThePalettes)
{
    OpenStoredProject("Plant");
    m_frame->ShowPaletteBar(FALSE);
    // Without this check the test could pass although the palettes had never been hidden.
    ASSERT_FALSE(m_frame->GetPalettesBar().IsVisible());
    ASSERT_EQ(Shell().ReloadProject(), 1);
    EXPECT_TRUE(m_frame->GetPalettesBar().IsVisible());
    EXPECT_TRUE(m_frame->GetExplorerBar().IsVisible());
}

TEST_F(FrameMessagesTest, ASavedSpecificationWindowsReportReachesTheControllerThroughTheFrame)
{
    OpenStoredProject("Plant");
    simfiles::WriteProcessFile({{"Section 1", {{"C1", "COLUMN", ""}}}});
    // Reads the slot again at each call, so it can serve both as a plain check and as the
    // condition polled by RunEventsUntil.
    const auto premapMarked = [] { return simfiles::ReadSlot("zovproc", "PREMAP#C1-configure", "update") == "yes"; };
    // Starts the mark at "no", so a later "yes" can come only from the save and not from the files
    // as they were copied.
    simfiles::WriteRecord("zovproc", "PREMAP#C1-configure", {{"update", "no"}});
    Send(WM_COMMAND, ID_EDIT_DESIGN_CRITERIA);
    ASSERT_EQ(CvlSpecWindow::OpenWindows().size(), 1u);
    EXPECT_FALSE(premapMarked()) << "nothing follows before the window reports";
    // Pressing OK saves and closes the window. Its report may reach the controller after this call
    // has returned, so the mark is waited for in the event loop, whereas the closed window can be
    // checked at once.
    CvlSpecWindow::OpenWindows().front()->SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(CvlSpecWindow::OpenWindows().empty());
    EXPECT_TRUE(velmar_test::RunEventsUntil(premapMarked, 3000));

    // The decoded message alone does the same.
    simfiles::WriteRecord("zovproc", "PREMAP#C1-configure", {{"update", "no"}});
    // With the mark back at "no" and no specification window open, the sent message is the one
    // thing left that can set it, and it does so before Send returns.
    Send(m_frame->GetRegisteredMessageId(Registered::PostprocessStm), 0, 2105);
    EXPECT_TRUE(premapMarked());
}

TEST_F(FrameMessagesTest, ASpreadsheetsItemListReachesTheItemEditsThroughTheFrame)
{
    OpenStoredProject("Plant");
    CIdList ids;
    // The test needs a component the trees really hold; its source, area and name are then what
    // the spreadsheet would send to identify it.
    ASSERT_TRUE(Shell().GetObjTree()->GetTreeVlCompIds(ids));
    const DWORD_PTR id = ids.GetAt(0);
    CString source, area, name;
    ASSERT_TRUE(Shell().GetObjTree()->GetInfoVlComp(id, source, area, name));
    // Repeats one text with newlines between: a count of 3 turns "A" into "A", "A", "A" on three
    // lines, with no newline at the end.
    const auto list = [](const CString& text, int count) {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += (i ? "\n" : "") + text.str();
        return lines;
    };
    // The three lists run in parallel, entry by entry, and number says how many entries each
    // should have. Taking the lengths separately lets a test send lists that disagree.
    const auto send = [&](Registered which, int sources, int areas, int components, int count) {
        frame_messages::ItemsTexts items{};
        Put(items.text[0], list(source, sources).c_str());
        Put(items.text[1], list(area, areas).c_str());
        Put(items.text[2], list(name, components).c_str());
        items.number = count;
        SendRegistered(which, &items);
    };

    // Lists of 3, 3 and 2 entries with a count of 3 ask nothing and delete nothing.
    const std::size_t asked = AskedCount();
    send(Registered::DeleteItemsSmm, 3, 3, 2, 3);
    // An unchanged count shows that the uneven lists were dropped before the user was asked to
    // confirm.
    EXPECT_EQ(AskedCount(), asked);
    // Delete answered No deletes nothing; Yes deletes the component.
    m_dialogs->AnswerNextBox(IDNO);
    send(Registered::DeleteItemsSmm, 1, 1, 1, 1);
    EXPECT_EQ(AskedCount(), asked + 1);
    EXPECT_NE(Shell().GetObjTree()->GetNode(id), nullptr);
    m_dialogs->AnswerNextBox(IDYES);
    send(Registered::DeleteItemsSmm, 1, 1, 1, 1);
    EXPECT_EQ(Shell().GetObjTree()->GetNode(id), nullptr);
}

TEST_F(FrameMessagesTest, EditComponentRequestOpensTheScreenOfTheComponentWithThatReferenceNumber)
{
    OpenStoredProject("Plant");
    // The names are gathered in a block of their own, so that this project object is gone before
    // setReference builds others on the same scenario.
    CStrList components;
    {
        CvlProject project(0, "Plant", "BaseCase");
        ASSERT_TRUE(project.GetEquipment(components));
        ASSERT_GE(components.GetCount(), 2);
    }
    // The value's type is left open because the reference number may be stored as a text or as a
    // number, and the request must find both. Commit writes it to the project's files.
    const auto setReference = [&](int index, auto value) {
        CvlProject project(0, "Plant", "BaseCase");
        CvlProjectObject component(components.GetAt(index).c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(component.SetValue("__vl__REFERENCE_NUMBER", value));
        ASSERT_TRUE(component.Commit());
    };
    // The component whose spec sheet the request opened (closed again), or "".
    const auto shownSheet = [] {
        // Answers with a text in every case, so one comparison covers no sheet, the right sheet
        // and too many: "several sheets" matches no component's name.
        const std::vector<CvlSpecSheetWindow*> sheets = CvlSpecSheetWindow::OpenSheets();
        if (sheets.size() != 1)
            return std::string(sheets.empty() ? "" : "several sheets");
        // The name is copied before the sheet is cancelled, because the window may not be used
        // once it has closed.
        const std::string shown = sheets.front()->Component().str();
        sheets.front()->SendMessage(WM_COMMAND, IDCANCEL);
        return shown;
    };
    // Gives the components known numbers from 100 upwards, so 12 is free for the component under
    // test and 99 lies just below the range and belongs to none.
    for (int i = 0; i < components.GetCount(); ++i)
        setReference(i, 100.0 + i);

    // The reference as a text and as a number. A component of the trees becomes the pending
    // edit, so that its sheet's save is taken back for it.
    setReference(1, "12");
    // The first parameter must be 1 for the request to count; the second is the reference number
    // looked for. The end of the test sends 0 with a valid number to show the difference.
    Send(frame_messages::kEditComponentRequest, 1, 12);
    EXPECT_EQ(Shell().GetPendingSpecComponent(), components.GetAt(1));
    EXPECT_EQ(shownSheet(), components.GetAt(1).str());
    setReference(1, 12.0);
    Send(frame_messages::kEditComponentRequest, 1, 12);
    EXPECT_EQ(shownSheet(), components.GetAt(1).str());

    // A component the trees do not show yet gets its sheet too, with no pending edit.
    ZovShell::BasisOps::ClearPendingSpecEdit(Shell());
    {
        CvlProject project(0, "Plant", "BaseCase");
        CString area;
        CvlProjectObject(components.GetAt(0).c_str(), VL_CLASS_COMPONENT, &project).GetParentAreaObjectName(area);
        const CvlProjectObject parent(area.c_str(), VL_CLASS_AREA, &project);
        CvlProjectObject added("DCP CENTRIF   P-777", VL_CLASS_COMPONENT, &parent, 1);
        ASSERT_TRUE(added.IsValid());
        added.SetModel("DCP CENTRIF");
        ASSERT_TRUE(added.SetValue("__vl__REFERENCE_NUMBER", 777.0));
        // The commit reaches the project's files but the trees are not reloaded, so the shell
        // finds no id for the new component while the request can still find it by its number.
        ASSERT_TRUE(added.Commit());
    }
    ASSERT_EQ(Shell().FindComponentId("DCP CENTRIF   P-777"), 0u);
    Send(frame_messages::kEditComponentRequest, 1, 777);
    EXPECT_EQ(shownSheet(), "DCP CENTRIF   P-777");
    // The pending edit was cleared before the request, so an empty name shows that the request set
    // none.
    EXPECT_TRUE(Shell().GetPendingSpecComponent().IsEmpty());

    // A number no component carries, or another short parameter, opens nothing.
    const std::size_t asked = AskedCount();
    Send(frame_messages::kEditComponentRequest, 1, 99);
    Send(frame_messages::kEditComponentRequest, 0, 12);
    EXPECT_EQ(AskedCount(), asked);
    EXPECT_EQ(shownSheet(), "");
}

TEST_F(FrameMessagesTest, ViewRequestsActOnlyOnAnOpenProjectAndTwentyOneClosesTheWindowAnyway)
{
    AddTemplate(kStreamsTemplate, "\nStream\nStream\nStream List (*.slt)\n.slt\nStream.Document\nStream List Document",
                CreateStrGridDocTemplate(kStreamsTemplate));
    // The answers without a project. 16 and 22 lie just outside the known requests and give 0,
    // while 17 to 20 are accepted with 1 although there is nothing to act on. 21 is missing here
    // because it would close the window; it comes last.
    const std::pair<LPARAM, LRESULT> answers[] = {{16, 0}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {22, 0}};
    for (const auto& [request, answer] : answers)
        EXPECT_EQ(Send(frame_messages::kViewRequest, 0, request), answer) << request;
    EXPECT_FALSE(Shell().IsProcessStreamsListOpen()) << "nothing opens without a project";

    OpenStoredProject("Plant");
    // 18 asks for the block flow diagram, which a project without simulator data lacks; the
    // process flow diagram (19) has no document template in this application (its opening is
    // tested with the diagram's commands).
    m_dialogs->AnswerNextBox(IDOK);
    Send(frame_messages::kViewRequest, 0, 18);
    Send(frame_messages::kViewRequest, 0, 19);
    EXPECT_EQ(Shell().GetBlockDiagramDoc(), nullptr);
    EXPECT_EQ(Shell().GetProcessFlowDiagramDoc(), nullptr);
    // One box for two requests: 18 says that its diagram is unavailable, and 19 fails without
    // asking or telling anything.
    ASSERT_EQ(AskedCount(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Block Flow Diagram is not available in this project");
    Send(frame_messages::kViewRequest, 0, 20);
    EXPECT_TRUE(Shell().IsProcessStreamsListOpen());
    // 17 closes the project, storing it first.
    Send(frame_messages::kViewRequest, 0, 17);
    EXPECT_FALSE(Shell().IsProjectOpen());
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Stored("Plant", "BaseCase"), "BaseCase.vzp")));
    EXPECT_TRUE(IsWindow(m_frame->m_hWnd));

    // The handle is kept because the frame object is deleted with its window; afterwards IsWindow
    // may be asked about the handle, but m_frame may not be used.
    const HWND window = m_frame->m_hWnd;
    Send(frame_messages::kViewRequest, 0, 21);
    EXPECT_FALSE(IsWindow(window)) << "21 closes the main window even without a project";
    // Tells TearDown that there is no frame left to close.
    m_frame = nullptr;
}

TEST_F(FrameMessagesTest, TheTimedBackupWritesTheOpenProjectOnlyWhenTheSettingAsksForIt)
{
    EXPECT_EQ(Send(frame_messages::kTimedBackupTick), 1);   // no project: nothing to write
    EXPECT_EQ(AskedCount(), 0u);
    OpenStoredProject("Plant");
    // The change is held in memory at first. The file lacks it until something saves the project,
    // which is what makes the backup visible.
    Shell().SetProjectInfoValue("Remarks", "changed since the open");
    const std::string projectInfo = platform::PathJoin(Shell().ProjectFolder(0).str(), "projinfo.tjq");
    // Reads the file anew each time; a missing file counts as not written.
    const auto written = [&] {
        return platform::ReadWholeFile(projectInfo).value_or("").find("changed since the open") != std::string::npos;
    };
    ASSERT_FALSE(written());
    // The tick answers 1 whether it wrote or not, so the file has to show the difference.
    EXPECT_EQ(Send(frame_messages::kTimedBackupTick), 1);
    EXPECT_FALSE(written()) << "timed backups are off";

    // The setting is changed while the frame is running and has already handled ticks, so the tick
    // must look it up each time and not once at the start.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 1));
    EXPECT_EQ(Send(frame_messages::kTimedBackupTick), 1);
    EXPECT_TRUE(written());
    EXPECT_TRUE(Shell().IsProjectOpen()) << "a backup keeps the project open";
}

// After a save under a new name the open result sheets belong to the new project folder, so
// what they store on closing goes there and not into the old one.
TEST_F(FrameMessagesTest, RetitlingAfterSaveAsMovesTheOpenResultSheetsToTheNewFolder)
{
    AddTemplate(kResultsTemplate, "\nVls\nVls\nVELMAR Spreadsheet (*.vls)\n.vls\nVLS.Document\nVELMAR Spreadsheet Document",
                CreateVlsDocTemplate(kResultsTemplate));
    sheetfile::Sheet sheet;
    ASSERT_TRUE(sheet.Set(1, 1, "1"));
    const std::string path = platform::PathJoin(m_sandbox.Root().string(), "PROJSUM.VLS");
    ASSERT_TRUE(sheet.Write(path));
    POSITION position = m_app.GetFirstDocTemplatePosition();
    // Takes the first template, which is the one just added; had another been added ahead of it,
    // the cast would give null.
    auto* results = dynamic_cast<CVlsDocTemplate*>(m_app.GetNextDocTemplate(position));
    CDocument* document = results->OpenVlsFile(path.c_str(), TRUE);
    ASSERT_NE(document, nullptr);
    const std::string moved = platform::PathJoin(m_sandbox.Root().string(), "moved");
    ASSERT_TRUE(platform::MakeFolders(moved));
    // No project is open here: the names and the new project file's path are all the retitling
    // gets. The sheets' new folder comes from that path, so for moved/Beta.YQW it is moved.
    ASSERT_EQ(ZovShell::ViewOps::RetitleProject(Shell(), "Beta", "Alpha", "BaseCase", "BaseCase", platform::PathJoin(moved, "Beta.YQW").c_str()), 1);
    // rfind with position 0 looks at the start of the text alone, so the result 0 means that the
    // path begins with the new folder.
    EXPECT_EQ(document->GetPathName().str().rfind(moved, 0), 0u) << document->GetPathName().str();
}

TEST_F(FrameMessagesTest, OnlyANewRegionalSettingRereadsTheOpenResultSheets)
{
    AddTemplate(kResultsTemplate, "\nVls\nVls\nVELMAR Spreadsheet (*.vls)\n.vls\nVLS.Document\nVELMAR Spreadsheet Document",
                CreateVlsDocTemplate(kResultsTemplate));
    // A default-constructed QLocale takes on the current default, which is put back at the end
    // because it holds for the whole process.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    sheetfile::Sheet sheet;
    ASSERT_TRUE(sheet.Set(1, 1, "1234567.25"));
    const std::string path = platform::PathJoin(m_sandbox.Root().string(), "PROJSUM.VLS");
    ASSERT_TRUE(sheet.Write(path));
    POSITION position = m_app.GetFirstDocTemplatePosition();
    auto* results = dynamic_cast<CVlsDocTemplate*>(m_app.GetNextDocTemplate(position));
    CDocument* document = results->OpenVlsFile(path.c_str(), TRUE);
    ASSERT_NE(document, nullptr);
    POSITION first = document->GetFirstViewPosition();
    auto* view = dynamic_cast<CVlsGridView*>(document->GetNextView(first));
    ASSERT_NE(view, nullptr);
    // The text as shown under the US locale; the later checks compare with it.
    const CString english = view->GetValueRowCol(1, 1);

    // Changing the default does not touch the open view by itself. It keeps its old text until the
    // right message makes it read its sheet again.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Three near misses: another section name, the regional name with a first parameter of 1, and
    // no name at all, where the null address must not be read.
    Send(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
    Send(WM_SETTINGCHANGE, 1, reinterpret_cast<LPARAM>("intl"));
    Send(WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(view->GetValueRowCol(1, 1), english) << "other settings leave the sheets as they are";
    Send(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("Intl"));
    // 1234567.25 in German notation: points group the thousands and a comma starts the decimals.
    EXPECT_EQ(view->GetValueRowCol(1, 1), CString("1.234.567,25"));
    QLocale::setDefault(previous);
}

TEST_F(FrameMessagesTest, MenuPromptsGoToTheStatusBarAndHelpIsLeftToTheShortcut)
{
    // With a nonzero id the prompt is looked up among the registered strings; with id 0, as
    // further below, the text comes through lParam instead.
    Send(WM_SETMESSAGESTRING, ID_APP_EXIT);
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(0), "Close the program");
    // The prompt must arrive in two places, the pane on the screen and the last text the status
    // functions keep.
    EXPECT_EQ(status_last_text(), "Close the program");
    Send(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Saving..."));
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(0), "Saving...");
    // A menu closing without a choice asks for the idle prompt.
    Send(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(0), "Ready");
    EXPECT_EQ(status_last_text(), "Ready");
    EXPECT_EQ(Send(WM_HELP), 0);
}

TEST_F(FrameMessagesTest, ARegisteredDiagramIsToldOfItemsAndForgottenWhenItsContentsGo)
{
    // The diagram lives on the test's stack and is gone before TearDown closes the frame, so the
    // shell must have forgotten it by then. DeleteContents at the end sees to that.
    CZOVBlockDoc diagram;
    ASSERT_TRUE(diagram.OnNewDocument());
    ASSERT_EQ(Shell().RegisterDocument(&diagram), 1);
    Shell().SetBlockDiagramDoc(&diagram);
    CIdList ids;
    ids.AddTail(5);
    std::vector<std::string> steps;
    // The follower holds a reference to steps, so it is taken off again right after the call,
    // before the vector can go out of scope.
    status_follow_steps([&steps](const CString& text, int, int) { steps.push_back(text.str()); });
    EXPECT_EQ(ZovShell::TreeOps::NotifyAdded(Shell(), &ids), 1);
    status_follow_steps({});
    EXPECT_THAT(steps, ::testing::Contains("Please wait...")) << "the diagram drew the added item";
    EXPECT_EQ(status_last_text(), "Ready") << "outside a progress run of its caller's";

    // A pointer that is no registered document is only compared, never followed.
    int notADocument = 0;
    // The address of a plain int stands in for a document. Treating it as one would read foreign
    // memory, so the handler may do no more than look it up among the registered documents.
    EXPECT_EQ(Send(frame_messages::kDocumentCleared, 0, reinterpret_cast<LPARAM>(&notADocument)), 1);
    EXPECT_EQ(Send(frame_messages::kDocumentCleared, 0, 0), 1);
    EXPECT_EQ(Shell().IsDocumentRegistered(&diagram), 1);

    diagram.DeleteContents();
    // Both traces must go, the entry in the list of documents and the shell's own block diagram
    // pointer.
    EXPECT_EQ(Shell().IsDocumentRegistered(&diagram), 0);
    EXPECT_EQ(Shell().GetBlockDiagramDoc(), nullptr);
}

// ---- Requests of other programs ----

TEST_F(FrameMessagesTest, AHandedOverCommandLineOnlySetsTheSimulatorFileOfTheOpenProject)
{
    // The project must bear the very names the command line gives, Alpha and Base, so that the
    // line is taken as meant for the open project.
    FakeOpenProject("Alpha", "Base");
    const std::string simulatorFile = platform::PathJoin(m_sandbox.Root().string(), "plant.xml");
    ASSERT_TRUE(platform::WriteFileAtomically(simulatorFile, "<plant/>"));
    // The raw string keeps the quotes and the backslash as typed; the file's path is joined on
    // between the last pair of quotes.
    const std::string line = R"(/IA"Plexo" /IP"Alpha\Base" /IX")" + simulatorFile + "\"";
    // The file is loaded at once; the fake project has no project files read, which the load says.
    m_dialogs->AnswerNextBox(IDOK);
    // A true result means the request was handed to the socket, not that it was carried out, so
    // the effect is waited for in the event loop.
    ASSERT_TRUE(platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, line}));
    EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return Shell().GetInputFile() == simulatorFile.c_str(); }, 3000));
    EXPECT_EQ(Shell().GetSimulatorType(), "Tarvo Plus");
    EXPECT_EQ(Shell().GetProjectName(), "Alpha");
    // The one box is the load's own message. Opening the project again would first have asked
    // about saving the open one.
    ASSERT_EQ(AskedCount(), 1u) << "the open project is not opened again";
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Project files have not been properly specified");
}

TEST_F(FrameMessagesTest, AHandedOverCommandLineOpensAnotherStoredProjectOrAsksForANewOne)
{
    // The scenario's name has a space in it, which the command line must keep together inside its
    // quotes.
    StoreProject("Stored", "Case 1");
    // The opening asks whether the open project is closed; cancelling keeps it.
    FakeOpenProject("Alpha", "Base");
    m_dialogs->AnswerNextBox(IDCANCEL);
    platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, R"(/IA"Plexo" /IP"Stored\Case 1")"});
    // The box appears while the event loop runs; Settle then gives the opening time to go on
    // wrongly, so that the check for Alpha means something.
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return !m_dialogs->Boxes().empty(); }, 3000));
    EXPECT_EQ(m_dialogs->Boxes().back().text, "Do you wish to save any changes to this project?");
    Settle();
    EXPECT_EQ(Shell().GetProjectName(), "Alpha") << "kept after the cancel";

    // Clearing the flag is enough to end the fake project, so the next request meets no open one
    // and asks nothing.
    Shell().SetProjectOpen(0);
    // Template mode, which the user left on, does not make the stored project a template.
    CvlOpenMode::SetTemplateMode(1);
    platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, R"(/IA"Plexo" /IP"Stored\Case 1")"});
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return Shell().IsProjectOpen() != 0; }, 3000));
    EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0);
    EXPECT_EQ(Shell().GetProjectName(), "Stored");
    EXPECT_EQ(Shell().GetScenarioName(), "Case 1");
    // Leaves no project open, so the dialog counted next can only be the new-project one.
    Shell().CloseProject(0);

    // An unknown project is made anew: the new-project dialog asks for it.
    const std::size_t dialogs = m_dialogs->Dialogs().size();
    m_dialogs->AnswerNextDialog(IDCANCEL);
    platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, R"(/IA"Plexo" /IP"Unknown\Base")"});
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return m_dialogs->Dialogs().size() > dialogs; }, 3000));
    Settle();
    EXPECT_FALSE(Shell().IsProjectOpen());
    // The cancelled dialog must leave nothing behind, not even an empty folder.
    EXPECT_FALSE(platform::FolderExists(Stored("Unknown", "Base")));
}

TEST_F(FrameMessagesTest, AWrongEditionOrNoProductOnlyRaisesTheWindow)
{
    StoreProject("Stored", "Case 1");
    // An unknown edition, a project without a product, an empty line, and a product without a
    // project: none of them may open anything, although the stored project exists.
    const char* lines[] = {R"(/IA"NoSuchEdition" /IP"Stored\Case 1")", R"(/IP"Stored\Case 1")", "", R"(/IA"Plexo")"};
    std::size_t taken = platform::LocalConnectionsTakenForTests();
    for (const char* line : lines) {
        // The window is hidden before each line, so its being visible afterwards is that request's
        // doing.
        m_frame->ShowWindow(SW_HIDE);
        ASSERT_TRUE(platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, line}));
        SettleUntilTaken(++taken);
        EXPECT_TRUE(m_frame->IsWindowVisible()) << line;
        EXPECT_FALSE(Shell().IsProjectOpen()) << line;
    }
    EXPECT_EQ(AskedCount(), 0u);
}

TEST_F(FrameMessagesTest, SocketsTakeOnlyTheirRequestsFromThisUser)
{
    const std::string framePath = platform::LocalSocketPath(kMainWindowClass);
    struct stat info{};
    ASSERT_EQ(stat(framePath.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing
    // to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Messages that carry addresses or act for the frame itself are never taken from outside:
    // the project stays open, the window stays and no address is followed.
    FakeOpenProject("Alpha", "Base");
    // A known status text to start from: a request that was wrongly carried out could replace it.
    status_write_simple("Ready");
    const std::size_t takenBefore = platform::LocalConnectionsTakenForTests();
    // The parameter 17 would do harm if taken: as a view request it closes the project, and as a
    // cleared document or an open record it would be used as an address.
    for (std::uint32_t kind : {frame_messages::kOpenRequest, frame_messages::kViewRequest,
                               frame_messages::kDocumentCleared, frame_messages::kTimedBackupTick,
                               m_frame->GetRegisteredMessageId(Registered::OpenStm), frame_messages::kVisualiserRequest})
        EXPECT_TRUE(platform::SendLocalRequest(kMainWindowClass, {kind, 0, 17, ""}));
    // The hidden window's socket must refuse view requests as well; 21 taken here would close the
    // main window.
    EXPECT_TRUE(platform::SendLocalRequest(frame_messages::kHelperEndpoint, {frame_messages::kViewRequest, 0, 21, ""}));
    // Six kinds to the frame and one to the helper make 7 connections. Checking before they were
    // taken would prove nothing, as the project would still be open simply because no request had
    // come.
    SettleUntilTaken(takenBefore + 7);
    EXPECT_TRUE(Shell().IsProjectOpen());
    EXPECT_TRUE(IsWindow(m_frame->m_hWnd));
    EXPECT_EQ(status_last_text(), "Ready");
    EXPECT_EQ(AskedCount(), 0u);

    // A user id one above this process's own is sure to differ from it. The override has to stay
    // until the eighth connection is taken, hence the wait before it is lifted.
    platform::SetLocalPeerUidForTests(getuid() + 1);
    platform::SendLocalRequest(kMainWindowClass, {frame_messages::kSpreadsheetRequest, 3, 0, ""});
    SettleUntilTaken(takenBefore + 8);
    EXPECT_EQ(status_last_text(), "Ready") << "another user's request is refused";
    platform::SetLocalPeerUidForTests(std::nullopt);

    // This user's requests reach the frame and the hidden window.
    for (const char* endpoint : {kMainWindowClass, frame_messages::kHelperEndpoint}) {
        // Set back for each endpoint, since the first round's text would otherwise end the second
        // wait at once.
        status_write_simple("Ready");
        platform::SendLocalRequest(endpoint, {frame_messages::kSpreadsheetRequest, 3, 0, ""});
        EXPECT_TRUE(velmar_test::RunEventsUntil([] { return status_last_text() == kSpreadsheetStatus; }, 3000))
            << endpoint;
    }
}

} // namespace

namespace {

class VisualiserRequestTest : public FrameMessagesTest
{
};

TEST_F(VisualiserRequestTest, ARequestOverTheHelperSocketOpensTheNamedComponentsSheet)
{
    OpenStoredProject("Alpha");
    std::string pump;
    {
        CvlProject project(Shell().GetUserInstance(), "Alpha", "BaseCase");
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project, 1);
        // The area is committed before the component is made under it, so that the component has a
        // stored parent.
        ASSERT_TRUE(area.IsValid());
        ASSERT_TRUE(area.Commit());
        CvlProjectObject component("DCP CENTRIF   P-101", VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(component.IsValid());
        component.SetModel("DCP CENTRIF");
        component.SetValue("Display Name", "DCP CENTRIF   P-101");
        ASSERT_TRUE(component.Commit());
        // The name is taken from the object as stored, because the request file and the lookups
        // must match it exactly.
        pump = component.ObjectName().str();
    }
    // The new area and component exist so far in the files alone; the reload brings them into the
    // shell's trees and gives the component an id.
    ASSERT_EQ(Shell().ReloadProject(), 1);
    const DWORD_PTR id = Shell().FindComponentId(pump.c_str());
    ASSERT_NE(id, 0u);
    if (!Shell().GetActiveProjectView()) {
        ASSERT_TRUE(Shell().CreateWorkspaceViews());
    }
    CIdList shown;
    // The areas go into the list ahead of the component, so that its parent is there when it is
    // drawn.
    ZovShell::TreeOps::GetAreaIds(Shell(), shown);
    shown.AddTail(id);
    ZovShell::TreeOps::QueueAddedList(Shell(), &shown);
    // Queueing alone does not show the items; the flush puts them into the view, and FindItem can
    // be trusted right after it.
    Shell().FlushTreeChanges();
    CZOVProjView* tree = Shell().GetActiveProjectView();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->FindItem(id), nullptr);
    // Starts with nothing selected, so the last check can tell whether the request touched the
    // tree.
    tree->SelectItem(nullptr);

    char workingDir[512] = {};
    ASSERT_TRUE(VlRegGetInstallDir("WorkingDir", workingDir, sizeof workingDir));
    ASSERT_TRUE(platform::MakeFolders(workingDir));
    // The socket request carries no name. It is read from this file in the working folder, with
    // the kind of request on the first line and the component on the second, so the file must be
    // there before the request is sent.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(workingDir, "PROCV001.TMP"), "1\n" + pump + "\n"));
    const std::size_t takenBefore = platform::LocalConnectionsTakenForTests();
    ASSERT_TRUE(platform::SendLocalRequest(frame_messages::kHelperEndpoint, {frame_messages::kVisualiserRequest, 0, 0, ""}));
    SettleUntilTaken(takenBefore + 1);
    EXPECT_NE(CvlSpecSheetWindow::Find(pump.c_str()), nullptr) << "the component's spec sheet opened";
    EXPECT_EQ(Shell().GetPendingSpecComponent(), pump.c_str());
    EXPECT_EQ(tree->GetSelectedItem(), nullptr) << "the trees are left as they were";

    // A third line names the component's area; an area that does not hold it finds nothing, and
    // kind 4 names no component. A line longer than 254 characters is no request: read to 254,
    // its tail would be taken for the next line.
    const auto request = [&](const std::string& text) {
        EXPECT_TRUE(platform::WriteFileAtomically(platform::PathJoin(workingDir, "PROCV001.TMP"), text));
        for (CvlSpecSheetWindow* sheet : CvlSpecSheetWindow::OpenSheets())
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        ZovShell::BasisOps::ClearPendingSpecEdit(Shell());
        return ZovShell::ViewOps::ReadVisualiserRequest(Shell());
    };
    EXPECT_EQ(request("1\n" + pump + "\nMain Area\n"), 1);
    EXPECT_EQ(Shell().GetPendingSpecComponent(), pump.c_str());
    EXPECT_EQ(request("1\n" + pump + "\nOther Area\n"), 0);
    EXPECT_TRUE(Shell().GetPendingSpecComponent().IsEmpty());
    // 253 zeros and a 1 make 254 characters. A reader that cut the line there would see the number
    // 1 and then find the component's name as its second line, a valid request out of an invalid
    // one.
    EXPECT_EQ(request(std::string(253, '0') + "1" + pump + "\n"), 0) << "its tail would be the name";
    EXPECT_TRUE(Shell().GetPendingSpecComponent().IsEmpty());
    // The reader hands the kind back as its result, though no component goes with it.
    EXPECT_EQ(request("4\n"), 4);
}

} // namespace

namespace {

// A component's spec sheet opened from the trees of the sample project, worked as the user works
// it: typing, Save, Evaluate and Close, and what a second sheet or the project's close do to it.
class SpecSheetTest : public FrameMessagesTest
{
protected:
    // The base class must have loaded the frame before a project can be opened in it. Two
    // components are needed because some tests open a second sheet beside the first.
    void SetUp() override
    {
        FrameMessagesTest::SetUp();
        OpenStoredProject("Plant");
        CIdList ids;
        ASSERT_TRUE(Shell().GetObjTree()->GetTreeVlCompIds(ids));
        ASSERT_GE(ids.GetCount(), 2);
        m_first = ids.GetAt(0);
        m_second = ids.GetAt(1);
    }
    // The object name, which the files, the sheets and the pending edit go by. Shown gives the
    // display name in the trees, which a save can change while this one stays.
    std::string NameOf(DWORD_PTR id)
    {
        CString source, area, name;
        Shell().GetObjTree()->GetInfoVlComp(id, source, area, name);
        return name.str();
    }
    std::string Shown(DWORD_PTR id) { return Shell().GetObjTree()->GetNode(id)->DisplayName(); }
    CvlSpecSheetWindow* SheetOf(DWORD_PTR id) { return CvlSpecSheetWindow::Find(NameOf(id).c_str()); }
    std::string Stored(DWORD_PTR id, const char* slot)
    {
        CvlProject project(0, "Plant", "BaseCase");
        const CvlProjectObject component(NameOf(id).c_str(), VL_CLASS_COMPONENT, &project);
        CString value;
        return component.GetValue(slot, value) ? value.str() : "<none>";
    }
    // Chooses the value in the sheet's list and types the text, as the user would.
    static void Type(CvlSpecSheetWindow& sheet, const char* slot, const char* text)
    {
        auto* list = static_cast<CListBox*>(sheet.GetDlgItem(CvlSpecsEditorDialog::IDC_VALUES));
        ASSERT_NE(list, nullptr);
        // The list names each value by what it means; the row of the slot is found by its entry.
        int index = -1;
        // The index stays -1 when no entry has the slot, or when the list lacks its row, and the
        // assertion below then names the slot.
        for (std::size_t i = 0; i < sheet.Entries().size(); ++i)
            if (sheet.Entries()[i].name == slot)
                index = list->FindStringExact(-1, sheet.Entries()[i].Shown().c_str());
        ASSERT_GE(index, 0) << slot;
        list->SetCurSel(index);
        // SetCurSel does not notify the parent, so the message a user's click would cause is sent
        // by hand; the text is set after it, for the value now chosen.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(CvlSpecsEditorDialog::IDC_VALUES, LBN_SELCHANGE), 0);
        sheet.SetDlgItemText(CvlSpecsEditorDialog::IDC_VALUE, text);
    }
    static void Press(CvlSpecSheetWindow& sheet, int button)
    {
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }

    // A slot whose saved value also becomes the name the trees show, so one edit can be followed
    // through the file and the trees.
    static constexpr const char* kDescription = "CpItemDescription";
    DWORD_PTR m_first = 0, m_second = 0;
};

TEST_F(SpecSheetTest, TheSheetStaysOpenBesideTheTreesAndItsSaveReachesTheComponentsFileAndTheTrees)
{
    const std::size_t asked = AskedCount();
    ASSERT_EQ(Shell().ShowComponentParameters(m_first), 1);
    CvlSpecSheetWindow* sheet = SheetOf(m_first);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(AskedCount(), asked) << "modeless: the call came back with the sheet open";
    EXPECT_EQ(Shell().GetPendingSpecComponent().str(), NameOf(m_first));
    EXPECT_EQ(ZovShell::ViewOps::IsComponentSpreadsheetOpen(Shell(), m_first), 1);

    Type(*sheet, kDescription, "Feed pump");
    // Read from the files, which must still hold the old value while the new one stands in the
    // sheet.
    EXPECT_NE(Stored(m_first, kDescription), "Feed pump") << "nothing is written before Save";
    Press(*sheet, IDOK);
    EXPECT_EQ(SheetOf(m_first), nullptr);
    EXPECT_EQ(Stored(m_first, kDescription), "Feed pump");
    EXPECT_EQ(Shown(m_first), "Feed pump") << "the save was taken back: the trees show the new name";
    EXPECT_TRUE(Shell().GetPendingSpecComponent().IsEmpty());
    EXPECT_EQ(ZovShell::ViewOps::IsComponentSpreadsheetOpen(Shell(), m_first), 0);
    EXPECT_EQ(AskedCount(), asked);
}

TEST_F(SpecSheetTest, EvaluateSavesWhatWasTypedAndEvaluatesThatItemWithTheSheetLeftOpen)
{
    const std::string folder = CvlZOVLib::GetProjectDir("Plant", "BaseCase").str();
    // The old report is deleted next, so what is read later was written by this evaluation.
    const std::string report = platform::PathJoin(folder, "TEMP.CCI");
    ::DeleteFile(report.c_str());
    ASSERT_EQ(Shell().ShowComponentParameters(m_first), 1);
    CvlSpecSheetWindow* sheet = SheetOf(m_first);
    ASSERT_NE(sheet, nullptr);
    Type(*sheet, kDescription, "Evaluated pump");
    // The item's report then opens in the report viewer, which this install does not have.
    m_dialogs->AnswerNextBox(IDOK);
    Press(*sheet, CvlSpecSheetWindow::IDC_EVALUATE);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_NE(m_dialogs->Boxes().back().text.str().find("VLEDIT32.EXE"), std::string::npos) << "the report is shown";

    ASSERT_EQ(SheetOf(m_first), sheet) << "Evaluate leaves the sheet open";
    EXPECT_FALSE(sheet->IsModified()) << "what was typed was saved first";
    EXPECT_EQ(Stored(m_first, kDescription), "Evaluated pump");
    const std::string evaluated = platform::ReadWholeFile(report).value_or("<missing>");
    // As in "DCP CENTRIF   P-777", the first 14 characters are the model with its padding and the
    // tag starts at offset 14. The report is searched for the tag alone; a name shorter than 14
    // would make substr throw.
    const std::string tag = NameOf(m_first).substr(14);
    EXPECT_NE(evaluated.find(tag), std::string::npos) << tag << " in " << evaluated;
    EXPECT_EQ(evaluated.find(NameOf(m_second).substr(14)), std::string::npos) << "that item alone";
    Press(*sheet, IDCANCEL);
    EXPECT_EQ(SheetOf(m_first), nullptr) << "nothing unsaved: Close asks nothing";
}

TEST_F(SpecSheetTest, ASecondSheetAsksAboutTheFirstSheetsTypingAndCancelKeepsTheFirst)
{
    ASSERT_EQ(Shell().ShowComponentParameters(m_first), 1);
    ASSERT_NE(SheetOf(m_first), nullptr);
    Type(*SheetOf(m_first), kDescription, "Kept typing");

    // The answer is queued ahead of the call, because the question is put and answered inside it.
    m_dialogs->AnswerNextBox(IDCANCEL);
    // 0 tells that the second sheet was not opened; the first keeps its window, its typing and the
    // pending edit.
    EXPECT_EQ(ZovShell::BasisOps::EditComponentParameters(Shell(), m_second), 0);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Save changes to " + NameOf(m_first) + "?");
    EXPECT_NE(SheetOf(m_first), nullptr);
    EXPECT_EQ(SheetOf(m_second), nullptr);
    EXPECT_EQ(Shell().GetPendingSpecComponent().str(), NameOf(m_first));

    // Yes saves the first sheet (taken back as its own component), then the second opens.
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(Shell().ShowComponentParameters(m_second), 1);
    EXPECT_EQ(SheetOf(m_first), nullptr);
    EXPECT_EQ(Stored(m_first, kDescription), "Kept typing");
    EXPECT_EQ(Shown(m_first), "Kept typing");
    CvlSpecSheetWindow* second = SheetOf(m_second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shell().GetPendingSpecComponent().str(), NameOf(m_second));

    // The same component again: its open sheet, nothing asked.
    const std::size_t asked = AskedCount();
    EXPECT_EQ(Shell().ShowComponentParameters(m_second), 1);
    // The same window pointer as before, so the sheet was reused and not closed and opened anew.
    EXPECT_EQ(SheetOf(m_second), second);
    EXPECT_EQ(CvlSpecSheetWindow::OpenSheets().size(), 1u);
    EXPECT_EQ(AskedCount(), asked);
}

TEST_F(SpecSheetTest, ClosingTheProjectAsksAboutAnUnsavedSheetAndCancelKeepsBoth)
{
    ASSERT_EQ(Shell().ShowComponentParameters(m_first), 1);
    ASSERT_NE(SheetOf(m_first), nullptr);
    const std::string before = Stored(m_first, kDescription);
    Type(*SheetOf(m_first), kDescription, "Typed, not saved");

    m_dialogs->AnswerNextBox(IDCANCEL);
    // The command is sent, so the question has been answered and the close given up by the time it
    // returns.
    Send(WM_COMMAND, ID_PROJECT_CLOSE);
    EXPECT_TRUE(Shell().IsProjectOpen());
    ASSERT_NE(SheetOf(m_first), nullptr);
    EXPECT_TRUE(SheetOf(m_first)->IsModified()) << "the typing is still there";
    EXPECT_EQ(Stored(m_first, kDescription), before);

    // No lets the typing go; the project, left unchanged, then closes without asking.
    const std::size_t asked = AskedCount();
    m_dialogs->AnswerNextBox(IDNO);
    Send(WM_COMMAND, ID_PROJECT_CLOSE);
    EXPECT_FALSE(Shell().IsProjectOpen());
    EXPECT_TRUE(CvlSpecSheetWindow::OpenSheets().empty());
    // The single box is the sheet's question. A second would mean that the typing let go had still
    // marked the project as changed.
    EXPECT_EQ(AskedCount(), asked + 1);
}

} // namespace
