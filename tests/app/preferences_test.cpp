// The Preferences command with a fake preferences program (this test program started again as
// a helper), and the preferences program's own dialog.
#include "app/mainfrm.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/project_model/openmode.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/localsocket.h"
#include "platform/process.h"
#include "platform/processwait.h"
#include "platform/registry.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "tools/preferences/prefsdialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace resources;

namespace {

// The frame tests link this test binary into a companion folder, steer the child process through
// environment variables, and send the command to a live main frame. The child answers over the
// local socket and, when told to, through the registry; the tests then compare the shell's refresh
// list and the application's backup interval. The dialog tests need no child: they queue scripted
// actions, run the modal dialog and look at the settings it gives back. Both fixtures end the
// product registry and clear its caches in TearDown, because that state belongs to the whole
// process and would reach the next test.
constexpr const char* kFakeReply = "VELMAR_FAKE_PREFS_REPLY";
constexpr const char* kFakeInterval = "VELMAR_FAKE_PREFS_BACKUP_INTERVAL";

// What the fake preferences program does: writes the interval it is given, replies with the
// text it is given, and ends.
TEST(DISABLED_FakePreferencesProgram, Replies)
{
    // The variable is unset in an ordinary run that includes disabled tests, and the test then
    // skips itself instead of sending to a socket that no command has opened.
    const char* reply = std::getenv(kFakeReply);
    if (!reply)
        GTEST_SKIP() << "only run by the preferences tests";
    if (const char* interval = std::getenv(kFakeInterval)) {
        // The child is a separate process and has to open the product's registry itself. If that
        // fails, the assertion leaves the body before any reply is sent.
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        VlRegSetUserInfoDW("Settings\\Backup", "TimedBackupInterval", std::strtoul(interval, nullptr, 10));
        // The interval has to be stored before the reply goes out, because the waiting process may
        // read it as soon as the reply arrives.
        platform::FlushRegistry();
    }
    const std::string text(reply);
    // The length comes from the string and leaves out the terminating null, so an empty reply is
    // sent as zero bytes.
    platform::SendLocalBytes("YqwPrefs", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
        m_frame = LoadMainFrame(m_app);
        // These values give every test a known start: an interval of 7 afterwards means the stored
        // value was used, while 42 can only come from the child.
        VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 1);
        VlRegSetUserInfoDW("Settings\\Backup", "TimedBackupInterval", 7);
        platform::FlushRegistry();
    }
    // Environment variables outlive the fixture, so each one a test may have set is removed here;
    // unsetenv accepts names that were never set.
    void TearDown() override
    {
        for (const char* name : {kFakeReply, kFakeInterval, "GTEST_FILTER", "GTEST_ALSO_RUN_DISABLED_TESTS",
                                 "VELMAR_COMPANION_DIR"})
            unsetenv(name);
        // The frame pointer is still null if loading failed, and the window may already be gone,
        // so both are checked before it is destroyed.
        if (m_frame && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        // The application object is a member and outlives the window, so it must not keep a
        // pointer to the destroyed frame.
        m_app.m_pMainWnd = nullptr;
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // Installs this test program as the preferences program, replying with reply.
    void InstallFakeProgram(const std::string& reply)
    {
        const std::string folder = m_sandbox.Path("companions");
        std::filesystem::create_directories(folder);
        // A link is enough because the child is this same binary, found under the name the command
        // looks for. create_symlink throws if the link exists, so a test can call this only once.
        std::filesystem::create_symlink(platform::CurrentProgramFile(), folder + "/YQWPrefs");
        setenv("VELMAR_COMPANION_DIR", folder.c_str(), 1);
        // The filter keeps the child to the one helper test; without it the child would run the
        // whole suite, these tests included. The next variable is needed too, because googletest
        // passes over names that begin with DISABLED_. The running parent read its own flags at
        // start and is not affected.
        setenv("GTEST_FILTER", "DISABLED_FakePreferencesProgram.Replies", 1);
        setenv("GTEST_ALSO_RUN_DISABLED_TESTS", "1", 1);
        setenv(kFakeReply, reply.c_str(), 1);
    }
    std::vector<std::string> RefreshList()
    {
        std::vector<std::string> names;
        CStrList& list = m_frame->GetShell()->GetTemplateRefreshList();
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i).str());
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the sandbox is in place before
    // the application object exists and is removed after it.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CZovtestApp m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(PreferencesTest, TwoNamesBecomeTheRefreshListAndAChangedIntervalTakesEffectAtOnce)
{
    InstallFakeProgram("Vessels\nPumps\n");
    setenv(kFakeInterval, "42", 1);
    // The old entry shows that a reply replaces the list: had the names been appended, the
    // comparison would find three entries.
    m_frame->GetShell()->GetTemplateRefreshList().AddTail("Old");
    // SendMessage returns only when the command has been handled, so the results can be checked at
    // once. This relies on the command itself waiting for the child.
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_PREFERENCES);
    EXPECT_EQ(RefreshList(), (std::vector<std::string>{"Vessels", "Pumps"}));
    EXPECT_EQ(m_app.GetBackupInterval(), 42u);
}

// No interval variable is set, so the child leaves the registry alone and the 7 from SetUp is what
// the application must pick up.
TEST_F(PreferencesTest, AnEmptyReplyKeepsTheListAndStillArmsTheTimers)
{
    InstallFakeProgram("");
    m_frame->GetShell()->GetTemplateRefreshList().AddTail("Old");
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_PREFERENCES);
    EXPECT_EQ(RefreshList(), std::vector<std::string>{"Old"});
    EXPECT_EQ(m_app.GetBackupInterval(), 7u);
}

TEST_F(PreferencesTest, AMissingProgramIsNamedAndTheTimersAreArmedAllTheSame)
{
    setenv("VELMAR_COMPANION_DIR", m_sandbox.Path("nothing here").c_str(), 1);
    // The answer is queued first because the message box opens inside SendMessage, where the test
    // can no longer step in.
    m_dialogs->AnswerNextBox(IDOK);
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_PREFERENCES);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text, "The program \"YQWPrefs\" is not installed.");
    EXPECT_EQ(m_app.GetBackupInterval(), 7u);
    EXPECT_FALSE(std::filesystem::exists(platform::LocalSocketPath("YqwPrefs"))) << "the socket lives for one command";
}

TEST_F(PreferencesTest, ALongReplyDoesNotHangAndKeepsItsFirst2047Bytes)
{
    std::string reply;
    // The size is tested before each addition, so the text ends at or just past 10240 bytes, about
    // five times what is kept.
    for (int i = 0; reply.size() < 10 * 1024; ++i)
        reply += "Class" + std::to_string(i) + "\n";
    InstallFakeProgram(reply);
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_PREFERENCES);
    CStrList expected;
    // The cut falls inside a name. Class0 to Class238 with their line ends take 70 + 720 + 1251 =
    // 2041 bytes, which leaves 6 bytes, "Class2", of Class239. Splitting the same 2047 bytes with
    // the list's own method gives the expectation the same shortened tail.
    expected.AddTextList(reply.substr(0, 2047).c_str(), '\n');
    const std::vector<std::string> list = RefreshList();
    ASSERT_EQ(list.size(), static_cast<std::size_t>(expected.GetCount()));
    EXPECT_EQ(list.back(), expected.GetAt(expected.GetCount() - 1).str());
}

// ---- The preferences program's dialog ----

class PreferencesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Clearing first keeps values cached by an earlier test, which had another sandbox, from
        // being read here.
        VlRegClearAllCaches();
        VlInitializeHKCU();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        CPreferencesDialog::RegisterTemplate();
    }
    void TearDown() override
    {
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
};

TEST_F(PreferencesDialogTest, ShowsTheSettingsAndWritesWhatTheUserChanged)
{
    preferences::Settings settings;
    settings.timedBackup = 1;
    settings.backupInterval = 15;
    settings.recoveryInterval = 10;
    preferences::WriteSettings(settings);

    CPreferencesDialog dialog(preferences::ReadSettings());
    // DoModal blocks, so the whole script is queued beforehand. The first OK with 0 is refused and
    // the dialog stays open; the steps after it correct the interval to 30, change two other
    // settings and press OK again.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([](CObject* shown, platform::DialogDriver&) {
                                       auto* d = static_cast<CPreferencesDialog*>(shown);
                                       EXPECT_EQ(d->IsDlgButtonChecked(CPreferencesDialog::kTimedBackup), 1u);
                                       EXPECT_EQ(d->GetDlgItemInt(CPreferencesDialog::kBackupInterval), 15u);
                                   })
                                   .Type(CPreferencesDialog::kBackupInterval, "0")
                                   .Click(IDOK)
                                   .Type(CPreferencesDialog::kBackupInterval, "30")
                                   .Check(CPreferencesDialog::kConfirmCloseProject, 0)
                                   .Type(CPreferencesDialog::kEstimatePlanDocument, "plan.pdf")
                                   .Click(IDOK),
                               CPreferencesDialog::IDD);
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u) << "an interval of 0 minutes is refused";
    preferences::WriteSettings(dialog.GetSettings());
    // With the caches dropped, the next read has to come from the stored registry and not from
    // values still in memory.
    VlRegClearAllCaches();
    const preferences::Settings written = preferences::ReadSettings();
    EXPECT_EQ(written.backupInterval, 30u);
    EXPECT_EQ(written.timedBackup, 1u);
    EXPECT_EQ(written.confirmCloseProject, 0u);
    EXPECT_EQ(written.estimatePlanDocument, "plan.pdf");
}

// The installed defaults have both timed options off with an interval of 0.
TEST_F(PreferencesDialogTest, TheInstalledDefaultsPassOKUnchanged)
{
    // Nothing has been written in this sandbox, so the read yields the defaults. The assertions
    // confirm that the intervals really are 0, a value that would be refused if its option were
    // on.
    const preferences::Settings installed = preferences::ReadSettings();
    ASSERT_EQ(installed.timedBackup, 0u);
    ASSERT_EQ(installed.backupInterval, 0u);
    ASSERT_EQ(installed.timedRecovery, 0u);
    ASSERT_EQ(installed.recoveryInterval, 0u);
    CPreferencesDialog dialog(installed);
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDOK), CPreferencesDialog::IDD);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_TRUE(dialog.GetSettings() == installed);
}

TEST_F(PreferencesDialogTest, AnIntervalCountsOnlyWhileItsOptionIsOn)
{
    // An option of 0 means that no box is ticked; otherwise the named option is switched on before
    // the text is typed into the interval box.
    struct Case
    {
        const char* what;
        int option, box;
        const char* typed;
        bool refused;
    };
    constexpr int kBackup = CPreferencesDialog::kTimedBackup;
    constexpr int kRecovery = CPreferencesDialog::kTimedRecovery;
    constexpr int kBackupBox = CPreferencesDialog::kBackupInterval;
    constexpr int kRecoveryBox = CPreferencesDialog::kRecoveryInterval;
    // The accepted range is 1 to 1440 minutes, so 0 and 1441 lie just outside it. The last two
    // rows enter unusable values with the option off, and OK must still close the dialog.
    const Case cases[] = {
        {"backup on at 0", kBackup, kBackupBox, "0", true},
        {"recovery on at 0", kRecovery, kRecoveryBox, "0", true},
        {"recovery on past a day", kRecovery, kRecoveryBox, "1441", true},
        {"backup on and empty", kBackup, kBackupBox, "", true},
        {"backup off and empty", 0, kBackupBox, "", false},
        {"recovery off past a day", 0, kRecoveryBox, "5000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preferences::Settings settings;
        settings.backupInterval = 25;
        settings.recoveryInterval = 35;
        CPreferencesDialog dialog(settings);
        // The responder is shared by all cases and keeps its boxes, so each case counts from where
        // the previous one stopped.
        const std::size_t boxesBefore = m_dialogs->Boxes().size();
        platform::DialogActions actions;
        if (c.option)
            actions.Check(c.option);
        actions.Type(c.box, c.typed).Click(IDOK);
        // After a refusal the dialog must still be open. Escape then closes it, which is why a
        // refused case ends in IDCANCEL.
        if (c.refused)
            actions.Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); }).Escape();
        m_dialogs->DriveNextDialog(actions, CPreferencesDialog::IDD);
        if (c.refused)
            m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(dialog.DoModal(), c.refused ? IDCANCEL : IDOK);
        if (c.refused) {
            ASSERT_EQ(m_dialogs->Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(m_dialogs->Boxes().back().text, "Enter the intervals as whole minutes from 1 to 1440.");
        } else {
            EXPECT_EQ(m_dialogs->Boxes().size(), boxesBefore);
            EXPECT_EQ(dialog.GetSettings().backupInterval, 25u) << "a box without a number keeps the interval";
            // Only two cases get here. The empty text went into the backup box, so recovery keeps
            // its 35; the other typed 5000 into the recovery box, and that number is stored
            // although it is past the limit.
            EXPECT_EQ(dialog.GetSettings().recoveryInterval, *c.typed ? 5000u : 35u);
        }
    }
}

TEST_F(PreferencesDialogTest, TheProductComesFromItsSwitch)
{
    // The product is the argument that follows -PROD. In the second call the switch comes last
    // with nothing after it, and the result is empty.
    EXPECT_EQ(preferences::ProductCode({"-PROD", "Zov", "-EDITIONS", "0101"}), "Zov");
    EXPECT_EQ(preferences::ProductCode({"-EDITIONS", "0101", "-PROD"}), "");
}

} // namespace
