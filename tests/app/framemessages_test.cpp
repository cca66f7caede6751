// The main frame's messages: the registered names and their payload records, the view requests,
// the timed backup, documents cleared, the regional settings, the prompts, and what other
// programs of this user may ask over the frame's and the hidden window's sockets.
#include "app/framemessages.h"
#include "app/mainfrm.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "diagrams/blockdoc.h"
#include "imports/list/idlist.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/localsocket.h"
#include "platform/winapp.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

using frame_messages::MessageCall;
using frame_messages::Registered;

class FrameMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
        frame_messages::SetMessageObserver([this](const MessageCall& call) { m_calls.push_back(call); });
        m_frame = LoadMainFrame(m_app);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
    }
    void TearDown() override
    {
        frame_messages::SetMessageObserver({});
        platform::SetLocalPeerUidForTests(std::nullopt);
        if (m_frame && IsWindow(m_frame->m_hWnd)) {
            Shell().SetProjectOpen(0);
            m_frame->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        CvlOpenMode::SetTemplateMode(0);
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    ZovShell& Shell() { return *m_frame->GetShell(); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return m_frame->SendMessage(message, wParam, lParam);
    }
    LRESULT SendRegistered(Registered which, const void* payload)
    {
        return Send(m_frame->GetRegisteredMessageId(which), 0, reinterpret_cast<LPARAM>(payload));
    }
    std::vector<std::string> Operations() const
    {
        std::vector<std::string> names;
        for (const MessageCall& call : m_calls)
            names.push_back(call.operation);
        return names;
    }
    // Lets the sockets hand their requests over and the posted messages arrive.
    void Settle() { velmar_test::RunEventsFor(80); }
    // Runs the event loop until the listeners took count connections in all: a peer's user is
    // judged when its connection is taken, so a test changing the user waits for that first.
    void SettleUntilTaken(std::size_t count)
    {
        EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return platform::LocalConnectionsTakenForTests() >= count; }, 3000));
        Settle();
    }
    // Runs the event loop until count operations were reached.
    void SettleUntilCalls(std::size_t count)
    {
        velmar_test::RunEventsUntil([&] { return m_calls.size() >= count; }, 3000);
        Settle();
    }
    // A scenario stored under the project archive folder.
    void StoreScenario(const char* project, const char* scenario)
    {
        char root[512] = {};
        VlRegGetInstallDir("ProjectArchiveDir", root, sizeof root);
        ASSERT_TRUE(platform::MakeFolders(std::string(root) + "/" + project + "/" + scenario));
    }
    void FakeOpenProject(const char* project, const char* scenario)
    {
        Shell().SetProjectName(project);
        Shell().SetScenarioName(scenario);
        Shell().SetProjectOpen(1);
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
    std::vector<MessageCall> m_calls;
};

void CountCall(void* context, int argument)
{
    *static_cast<int*>(context) += argument;
}

template <std::size_t N>
void Put(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N);
}

TEST_F(FrameMessagesTest, RegisteredMessagesDecodeTheirRecordsAndANullContextCallsNothing)
{
    std::set<UINT> ids;
    for (std::size_t i = 0; i < frame_messages::kRegisteredCount; ++i)
        ids.insert(m_frame->GetRegisteredMessageId(static_cast<Registered>(i)));
    EXPECT_EQ(ids.size(), frame_messages::kRegisteredCount);
    EXPECT_GE(*ids.begin(), 0xC000u);

    int called = 0;
    const frame_messages::CallbackRecord callback{&CountCall, &called, 5};
    const frame_messages::CallbackRecord noContext{&CountCall, nullptr, 7};
    for (Registered open : {Registered::OpenStm, Registered::OpenSsm, Registered::OpenSmm})
        EXPECT_EQ(SendRegistered(open, &callback), 0);
    SendRegistered(Registered::OpenSmm, &noContext);
    EXPECT_EQ(called, 15);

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
    m_calls.clear();
    SendRegistered(Registered::EvaluateSsm, &three);
    SendRegistered(Registered::CloseStm, "Pumps.stm");
    SendRegistered(Registered::AddItemSmm, &add);
    SendRegistered(Registered::CopyItemsSmm, &items);
    SendRegistered(Registered::PasteItemsSmm, &paste);
    SendRegistered(Registered::PostprocessSmm, &pointer);
    Send(m_frame->GetRegisteredMessageId(Registered::PostprocessStm), 0, 0x1'0000'002A);
    SendRegistered(Registered::SizingSsm, nullptr);
    ASSERT_EQ(m_calls.size(), 7u) << "a null record reaches nothing";
    EXPECT_EQ(m_calls[0].operation, "ZovShell::OnEvaluateSsmDocument");
    EXPECT_EQ(m_calls[0].texts, (std::vector<std::string>{"Vessels", "", "third"}));
    EXPECT_EQ(m_calls[1].texts, std::vector<std::string>{"Pumps.stm"});
    ASSERT_EQ(m_calls[2].texts.size(), 6u);
    EXPECT_EQ(m_calls[2].texts[4], "e");
    EXPECT_EQ(m_calls[2].texts[5], std::string(512, 'f'));
    EXPECT_EQ(m_calls[3].operation, "ZovShell::OnCopyItemsSmmDocument");
    EXPECT_EQ(m_calls[3].texts[1], "P-101\nP-102");
    EXPECT_EQ(m_calls[3].number, 2);
    EXPECT_EQ(m_calls[4].number, -3);
    EXPECT_EQ(m_calls[5].pointer, &anything);
    EXPECT_EQ(m_calls[5].number, 9);
    EXPECT_EQ(m_calls[6].operation, "ZovShell::OnPostprocessStmDocument");
    EXPECT_EQ(m_calls[6].number, 42) << "only the low 32 bits count";
}

TEST_F(FrameMessagesTest, ViewRequestsActOnlyWithAProjectAndTwentyOneClosesTheWindowAnyway)
{
    struct Case
    {
        LPARAM value;
        LRESULT answer;
        const char* operation; // with a project open
    };
    const Case cases[] = {{16, 0, nullptr},
                          {18, 1, "ZovShell::ShowBlockDiagram"},
                          {19, 1, "ZovShell::ShowProcessFlowDiagram"},
                          {20, 1, "ZovShell::OpenProcessStreamsList"},
                          {22, 0, nullptr}};
    for (const Case& c : cases) {
        m_calls.clear();
        EXPECT_EQ(Send(frame_messages::kViewRequest, 0, c.value), c.answer) << c.value;
        EXPECT_TRUE(m_calls.empty()) << "nothing without a project: " << c.value;
        Shell().SetProjectOpen(1);
        Send(frame_messages::kViewRequest, 0, c.value);
        Shell().SetProjectOpen(0);
        EXPECT_EQ(Operations(), c.operation ? std::vector<std::string>{c.operation} : std::vector<std::string>{})
            << c.value;
    }
    m_calls.clear();
    EXPECT_EQ(Send(frame_messages::kViewRequest, 0, 17), 1);
    EXPECT_TRUE(m_calls.empty());
    const HWND window = m_frame->m_hWnd;
    EXPECT_TRUE(IsWindow(window));
    Send(frame_messages::kViewRequest, 0, 21);
    EXPECT_FALSE(IsWindow(window)) << "21 closes the main window even without a project";
    m_frame = nullptr;
}

TEST_F(FrameMessagesTest, TimedBackupTickBacksUpOnlyAnOpenProject)
{
    Send(frame_messages::kTimedBackupTick);
    EXPECT_TRUE(m_calls.empty());
    Shell().SetProjectOpen(1);
    EXPECT_EQ(Send(frame_messages::kTimedBackupTick), 1);
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::AutoBackup"});
}

TEST_F(FrameMessagesTest, SettingsPromptsHelpAndDocumentsCleared)
{
    Send(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("Intl"));
    Send(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
    Send(WM_SETTINGCHANGE, 1, reinterpret_cast<LPARAM>("intl"));
    Send(WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::RefreshGridDocuments"});

    Send(WM_SETMESSAGESTRING, 57665);
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(0), "Close the program");
    EXPECT_EQ(status_last_text(), "Close the program");
    Send(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Saving..."));
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(0), "Saving...");
    EXPECT_EQ(Send(WM_HELP), 0);

    m_calls.clear();
    int notADocument = 0;
    EXPECT_EQ(Send(frame_messages::kDocumentCleared, 0, reinterpret_cast<LPARAM>(&notADocument)), 1);
    EXPECT_EQ(Send(frame_messages::kDocumentCleared, 0, 0), 1);
    EXPECT_TRUE(m_calls.empty()) << "only a registered document is unregistered";
}

TEST_F(FrameMessagesTest, ARegisteredDiagramIsToldOfItemsAndForgottenWhenItsContentsGo)
{
    CZOVBlockDoc diagram;
    ASSERT_TRUE(diagram.OnNewDocument());
    ASSERT_EQ(Shell().RegisterDocument(&diagram), 1);
    Shell().SetBlockDiagramDoc(&diagram);
    CIdList ids;
    ids.AddTail(5);
    EXPECT_EQ(Shell().NotifyAdded(&ids), 1);
    EXPECT_EQ(status_last_text(), "Please wait...");

    m_calls.clear();
    diagram.DeleteContents();
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::UnregisterDocument"});
    EXPECT_EQ(Shell().IsDocumentRegistered(&diagram), 0);
    EXPECT_EQ(Shell().GetBlockDiagramDoc(), nullptr);
}

// ---- Requests of other programs ----

TEST_F(FrameMessagesTest, AHandedOverCommandLineOnlySetsTheSimulatorFileOfTheOpenProject)
{
    FakeOpenProject("Alpha", "Base");
    ASSERT_TRUE(platform::SendLocalRequest(kMainWindowClass,
                                           {WM_COPYDATA, 0, 0, R"(/IA"Plexo" /IP"Alpha\Base" /IX"/tmp/in.sim")"}));
    SettleUntilCalls(1);
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::SetSimulatorInputFile"});
}

TEST_F(FrameMessagesTest, AHandedOverCommandLineOpensAnotherStoredProjectOrCreatesAnUnknownOne)
{
    StoreScenario("Stored", "Case 1");
    // The opening asks whether the open project is closed; cancelling stops it there.
    FakeOpenProject("Alpha", "Base");
    m_dialogs->AnswerNextBox(IDCANCEL);
    platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, R"(/IA"Plexo" /IP"Stored\Case 1" /IX"in.sim")"});
    SettleUntilCalls(1);
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::OpenProjectByName"});
    EXPECT_EQ(Shell().GetProjectName(), "Alpha") << "kept after the cancel";

    m_calls.clear();
    Shell().SetProjectOpen(0);
    m_dialogs->AnswerNextDialog(IDCANCEL);
    platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, R"(/IA"Plexo" /IP"Unknown\Base")"});
    SettleUntilCalls(1);
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::NewProject"});
}

TEST_F(FrameMessagesTest, AWrongEditionOrNoProductOnlyRaisesTheWindow)
{
    StoreScenario("Stored", "Case 1");
    for (const char* line : {R"(/IA"NoSuchEdition" /IP"Stored\Case 1")", R"(/IP"Stored\Case 1")", "", R"(/IA"Plexo")"}) {
        platform::SendLocalRequest(kMainWindowClass, {WM_COPYDATA, 0, 0, line});
        Settle();
        EXPECT_TRUE(m_calls.empty()) << line;
        EXPECT_TRUE(m_frame->IsWindowVisible());
    }
    // A request sent after them arrives after them, so none of them acted late.
    Shell().SetProjectOpen(1);
    platform::SendLocalRequest(kMainWindowClass, {frame_messages::kNoOpRequest, 0, 0, ""});
    SettleUntilCalls(1);
    EXPECT_EQ(Operations(), std::vector<std::string>{"ZovShell::OnRegisteredMessageNoOp"});
}

TEST_F(FrameMessagesTest, SocketsTakeOnlyTheirRequestsFromThisUser)
{
    const std::string framePath = platform::LocalSocketPath(kMainWindowClass);
    struct stat info{};
    ASSERT_EQ(stat(framePath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Messages that carry addresses or act for the frame itself are never taken from outside.
    Shell().SetProjectOpen(1);
    const std::size_t takenBefore = platform::LocalConnectionsTakenForTests();
    for (std::uint32_t kind : {frame_messages::kOpenRequest, frame_messages::kViewRequest,
                               frame_messages::kDocumentCleared, frame_messages::kTimedBackupTick,
                               m_frame->GetRegisteredMessageId(Registered::OpenStm), frame_messages::kVisualiserRequest})
        EXPECT_TRUE(platform::SendLocalRequest(kMainWindowClass, {kind, 0, 17, ""}));
    EXPECT_TRUE(platform::SendLocalRequest(frame_messages::kHelperEndpoint, {frame_messages::kViewRequest, 0, 21, ""}));
    SettleUntilTaken(takenBefore + 7);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(IsWindow(m_frame->m_hWnd));

    platform::SetLocalPeerUidForTests(getuid() + 1);
    platform::SendLocalRequest(kMainWindowClass, {frame_messages::kNoOpRequest, 0, 0, ""});
    SettleUntilTaken(takenBefore + 8);
    EXPECT_TRUE(m_calls.empty()) << "another user's request is refused";
    platform::SetLocalPeerUidForTests(std::nullopt);

    platform::SendLocalRequest(kMainWindowClass, {frame_messages::kNoOpRequest, 0, 0, ""});
    platform::SendLocalRequest(kMainWindowClass, {frame_messages::kSpreadsheetRequest, 3, 0, ""});
    platform::SendLocalRequest(kMainWindowClass, {frame_messages::kEditComponentRequest, 1, 4711, ""});
    SettleUntilCalls(3);
    platform::SendLocalRequest(frame_messages::kHelperEndpoint, {frame_messages::kVisualiserRequest, 0, 0, ""});
    SettleUntilCalls(4);
    EXPECT_EQ(Operations(), (std::vector<std::string>{"ZovShell::OnRegisteredMessageNoOp",
                                                      "ZovShell::OnSpreadsheetRequest",
                                                      "ZovShell::EditComponentByReference",
                                                      "ZovShell::OnVisualiserRequest"}));
    EXPECT_EQ(m_calls[2].number, 4711);
    EXPECT_EQ(status_last_text(), "Processing spreadsheet request ...");
}

} // namespace
