// The controller's timed recovery after the preferences changed, the security commands, and
// companion programs run through the launcher.
#include "controller/zovshell.h"
#include "controller/clipboardfile.h"
#include "controller/projectops.h"
#include "controller/viewops.h"
#include "imports/object_file/object_file.h"
#include "imports/pid_document/piddoc.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/msgbox.h"
#include "platform/processwait.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both timed recovery settings are read and written under this one section.
constexpr const char* kBackup = "Settings\\Backup";

// Gives each test a shell on a bare frame without an object tree, since the settings, message
// boxes and programs looked at here need none. Dialogs are answered by script.
class ShellSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
    }
    void TearDown() override
    {
        // Destroyed before the frame and before the product is terminated, because the shell was
        // built on both.
        m_shell.reset();
        m_frame->DestroyWindow();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CFrameWnd* m_frame = nullptr;
    std::unique_ptr<ZovShell> m_shell;
};

TEST_F(ShellSettingsTest, TimedRecoveryFollowsTheChangedSettings)
{
    // One row is a start state, the settings written after it, and the timer expected once they
    // are applied.
    struct Case
    {
        const char* what;
        bool armedBefore;
        std::optional<DWORD> recovery;   // nothing: the setting is missing
        // Optional in type, but every row must give a value: the loop dereferences it without a
        // check.
        std::optional<DWORD> minutes;
        bool armedAfter;
        UINT periodAfter;
    };
    // 10 minutes times 60 seconds times 1000 milliseconds, the period that the starting interval
    // of 10 gives. Rows that expect no change must end on it.
    constexpr UINT kTenMinutes = 600000;
    // 5 minutes make 300000 milliseconds. 2000 minutes would make 120000000 and are cut to the
    // 86400000 of one day. In the first row the setting asks for recovery, yet a timer that was
    // not running is not started.
    const Case cases[] = {
        {"flag off: waits for the next project", false, 1, 30, false, 0},
        {"2000 minutes are capped at a day", true, 1, 2000, true, 86400000},
        {"interval 0 changes nothing", true, 1, 0, true, kTenMinutes},
        {"recovery turned off kills the timer", true, 0, 30, false, 0},
        {"unreadable setting changes nothing", true, std::nullopt, 30, true, kTenMinutes},
        {"a new interval re-arms", true, 1, 5, true, 300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are put back to known values because the row before may have left a text
        // or another interval behind.
        VlRegSetUserInfoDW(kBackup, "TimedRecovery", 1);
        VlRegSetUserInfoDW(kBackup, "TimedRecoveryInterval", 10);
        // A timer armed by the row before would otherwise still run and hide a missing start
        // state.
        ZovShell::ProjectOps::KillTimedRecovery(*m_shell);
        if (c.armedBefore) {
            ASSERT_TRUE(ZovShell::ProjectOps::ArmTimedRecovery(*m_shell));
        }
        // A row without a recovery value gets a text that is no number, so the setting exists but
        // cannot be read as one.
        if (c.recovery)
            VlRegSetUserInfoDW(kBackup, "TimedRecovery", *c.recovery);
        else
            VlRegSetUserInfo(kBackup, "TimedRecovery", "not a number");
        VlRegSetUserInfoDW(kBackup, "TimedRecoveryInterval", *c.minutes);
        // Makes the shell read the stored values and not those cached when the timer was armed.
        VlRegClearAllCaches();
        m_shell->ApplyTimedRecoverySettings();
        EXPECT_EQ(m_shell->IsTimedRecoveryOn() != 0, c.armedAfter);
        // The period goes back to 0 whenever the timer is off, so it can be compared in the rows
        // without a timer too.
        EXPECT_EQ(m_shell->GetTimedRecoveryPeriod(), c.periodAfter);
    }
}

TEST_F(ShellSettingsTest, SecurityCommandsSayLoginIsDisabledAndNeedAProject)
{
    // An answer has to be queued before the call, because the box is shown and answered inside it.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->DoChangeUserSecurity(), 0);
    EXPECT_EQ(m_dialogs->Boxes().back().text, "There is no open project");

    // Sets only the shell's flag; the command asks for an open project and needs no loaded one.
    m_shell->SetProjectOpen(1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->DoChangeUserSecurity(), 1);
    EXPECT_EQ(m_dialogs->Boxes().back().text, "Login has been disabled. No security options available.");
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->DoLogin();
    EXPECT_EQ(m_dialogs->Boxes().back().text, "Login has been disabled. No security options available.");
    // Takes the pretended project back before the shell is destroyed.
    m_shell->SetProjectOpen(0);
}

TEST_F(ShellSettingsTest, ProductAndEditionSettings)
{
    EXPECT_EQ(ZovShell::ProjectOps::ReadProductName(), 0);
    // The setting has not been written yet, and a missing one counts as off.
    EXPECT_EQ(m_shell->UseAlternateProjectBasis(), 0);
    VlRegSetUserInfoDW("Settings\\PlexoOptions", "UseAlternateProjectBasis", 1);
    VlRegClearAllCaches();
    // The setting counts in one edition only. The expected value follows the edition, so the check
    // holds whichever one is running.
    EXPECT_EQ(m_shell->UseAlternateProjectBasis(), m_shell->IsEdition(Edition::Plexo) ? 1 : 0);
}

TEST_F(ShellSettingsTest, HelperProgramAnswersOneOnlyWhenItWaitedForTheEnd)
{
    // The program ends with 3 and the answer is still 1: it reports that the end was waited for,
    // not how the program ended.
    EXPECT_EQ(m_shell->RunHelperProgram("/bin/sh", {"-c", "exit 3"}, 1), 1);
    // Without waiting the answer is 0 even though the program could be started, so 0 alone does
    // not mean failure.
    EXPECT_EQ(m_shell->RunHelperProgram("/bin/sh", {"-c", "exit 0"}, 0), 0);
    // Only the low byte of the wait flag counts.
    EXPECT_EQ(m_shell->RunHelperProgram("/bin/sh", {"-c", "exit 0"}, 0x100), 0);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->RunHelperProgram("/no/such/program", {}, 1), 0);
    // Counts the boxes of the whole test, which also shows that the three runs before it raised
    // none.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u) << "a program that cannot start is named";
}

TEST_F(ShellSettingsTest, CancellingTheWaitLeavesTheProgramRunning)
{
    // The wait is cancelled after 100 milliseconds, well before the program's 2 seconds are over,
    // so the answer is 0 as for a program not waited for.
    platform::SetProcessWaitAutoCancel(100);
    EXPECT_EQ(m_shell->RunHelperProgram("/bin/sh", {"-c", "sleep 2"}, 1), 0);
    // The setting belongs to the platform layer and outlives the fixture, so it must be switched
    // off or later waits would be cancelled as well.
    platform::SetProcessWaitAutoCancel(0);
}

TEST_F(ShellSettingsTest, ClearingTheClipboardRemovesOnlyItsOwnFilesAndNeverInAWideFolder)
{
    char folder[260] = {};
    ASSERT_TRUE(VlRegGetInstallDir("ClipboardDir", folder, sizeof folder));
    ASSERT_TRUE(platform::MakeFolders(folder));
    const std::string copied = platform::PathJoin(folder, "CLIPBRD.tjq");
    platform::WriteFileAtomically(copied, "copied items");
    // The counter replaces the real count of running instances. With 2 the clipboard may still be
    // in use and nothing is touched; with 1 the clearing goes ahead.
    m_shell->SetInstanceCounter([] { return 2; });
    ZovShell::ViewOps::ClearClipboard(*m_shell);
    EXPECT_TRUE(platform::FileExists(copied)) << "another instance may still paste";
    m_shell->SetInstanceCounter([] { return 1; });
    // The flag says whether the file must survive. "plan.XML" stays although "12.xml" goes, so the
    // ending alone, compared without regard to case, does not decide.
    const std::vector<std::pair<std::string, bool>> files = {
        {"12.xml", false}, {"VlT3.XDQ", false}, {"3.tmp", false}, {"notes.txt", true}, {"plan.XML", true}};
    for (const auto& [name, kept] : files)
        platform::WriteFileAtomically(platform::PathJoin(folder, name), "x");
    ZovShell::ViewOps::ClearClipboard(*m_shell);
    for (const auto& [name, kept] : files)
        EXPECT_EQ(platform::FileExists(platform::PathJoin(folder, name)), kept) << name;
    // The old content is replaced and not just removed, so a valid file without items is there for
    // the next paste.
    EXPECT_EQ(platform::ReadWholeFile(copied).value_or(""), "tjq-object-file 1\nend\t0\t0\n")
        << "a fresh, empty clipboard";

    // A clipboard folder set to the user's data folder is left alone.
    const std::string kept = platform::PathJoin(platform::UserDataDir(), "keep.txt");
    platform::WriteFileAtomically(kept, "data");
    VlRegSetUserInfo("InstallDir", "ClipboardDir", platform::UserDataDir().c_str());
    VlRegClearAllCaches();
    ASSERT_TRUE(VlRegGetInstallDir("ClipboardDir", folder, sizeof folder));
    // Confirms that the setting really points at the data folder; otherwise the surviving file
    // below would prove nothing.
    ASSERT_EQ(std::string(folder), platform::UserDataDir());
    ZovShell::ViewOps::ClearClipboard(*m_shell);
    EXPECT_TRUE(platform::FileExists(kept));
}

// The close of the last instance clears the clipboard: a clipboard already fresh is left
// unwritten, anything more than the fresh one is cleared.
TEST_F(ShellSettingsTest, ClosingLeavesAFreshClipboardUnwrittenAndClearsAnyOther)
{
    m_shell->SetInstanceCounter([] { return 1; });
    ASSERT_TRUE(clipboardfile::Prepare());
    // The name comes without an ending: the first part on disk adds ".tjq" and a second part
    // ".d01".
    const std::string file = clipboardfile::File();
    const std::string onDisk = file + ".tjq";
    // The text of a fresh clipboard is the yardstick for every case below.
    const std::string fresh = platform::ReadWholeFile(onDisk).value_or("");
    // A missing file reads as an empty text here, and comparing against that would let the cases
    // pass for the wrong reason.
    ASSERT_FALSE(fresh.empty());
    // A second name for the file on disk: a file written anew no longer has it.
    const std::string secondName = platform::PathJoin(clipboardfile::Folder(), "second-name");
    ASSERT_EQ(::link(onDisk.c_str(), secondName.c_str()), 0);
    // Answers how many names the file on disk has, or 0 if it cannot be looked up. A newly written
    // file put in its place would have 1, as the second name would stay with the old one.
    const auto names = [&onDisk] {
        struct stat status = {};
        return ::stat(onDisk.c_str(), &status) == 0 ? status.st_nlink : 0;
    };
    ZovShell::ViewOps::ClearClipboard(*m_shell);
    EXPECT_EQ(names(), 2u) << "a fresh clipboard is not written again";
    ::unlink(secondName.c_str());

    struct Case
    {
        const char* what;
        std::function<void()> make;
    };
    // A case starts from the clipboard that the case before it left cleared, so it differs from a
    // fresh one in a single respect.
    const std::vector<Case> cases = {
        {"copied items", [&] { platform::WriteFileAtomically(onDisk, "copied items"); }},
        {"a companion file", [&] { platform::WriteFileAtomically(platform::PathJoin(clipboardfile::Folder(), "7.xml"), "x"); }},
        {"a second part", [&] { platform::WriteFileAtomically(file + ".d01", "x"); }},
        {"a loaded copy with changes",
         [&] {
             // These calls leave the file on disk alone, so comparing that file by itself would
             // not reveal the change.
             ASSERT_TRUE(_vl_ld_32(file.c_str()));
             ASSERT_TRUE(_vl_ld_20(file.c_str(), "List of components"));
         }},
    };
    for (const Case& c : cases) {
        c.make();
        ZovShell::ViewOps::ClearClipboard(*m_shell);
        EXPECT_EQ(platform::ReadWholeFile(onDisk).value_or(""), fresh) << c.what;
        // Checked after every case, also those that never made this file, so clearing one kind of
        // leftover must not produce another.
        EXPECT_FALSE(platform::FileExists(file + ".d01")) << c.what;
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(clipboardfile::Folder(), "7.xml"))) << c.what;
        EXPECT_EQ(_vl_ld_57(file.c_str()), 0) << c.what;
    }

    // The first instance's start empties the folder unless it holds only a fresh clipboard.
    EXPECT_TRUE(clipboardfile::HoldsOnlyAFreshClipboard());
    const std::string userFile = platform::PathJoin(clipboardfile::Folder(), "notes.txt");
    platform::WriteFileAtomically(userFile, "x");
    // A file that is not the clipboard's own is enough to say no, even though the clipboard itself
    // is still fresh.
    EXPECT_FALSE(clipboardfile::HoldsOnlyAFreshClipboard()) << "another file";
    ::unlink(userFile.c_str());
    // The extra file is gone again by now, so only the content of the clipboard can cause the next
    // answer.
    platform::WriteFileAtomically(onDisk, "copied items");
    EXPECT_FALSE(clipboardfile::HoldsOnlyAFreshClipboard()) << "copied items";
}

TEST_F(ShellSettingsTest, APidDocumentIsFoundAndItsFrameActivated)
{
    EXPECT_EQ(ZovShell::ProjectOps::IsPidDocumentOpen(), 0);
    EXPECT_EQ(ZovShell::ProjectOps::ActivatePidDocument(), 0);
    // Creating the document is enough for it to be found: it is neither registered with a shell
    // nor put into a slot.
    auto document = std::make_unique<CPIDDoc>();
    EXPECT_EQ(ZovShell::ProjectOps::IsPidDocumentOpen(), 1);
    EXPECT_EQ(ZovShell::ProjectOps::ActivatePidDocument(), 0) << "no view yet";

    auto* frame = new CPIDChildFrm;
    ASSERT_TRUE(frame->Create(nullptr, "P&ID"));
    CPIDView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, 1));
    // Activation goes from the document over its view to the frame around it, which is why it
    // failed before this link was made.
    document->AddView(&view);
    EXPECT_EQ(ZovShell::ProjectOps::ActivatePidDocument(), 1);
    EXPECT_TRUE(frame->IsWindowVisible());
    // The frame ends through its window and is not deleted here. The document is released after
    // it, and then no longer counts as open.
    frame->DestroyWindow();
    document.reset();
    EXPECT_EQ(ZovShell::ProjectOps::IsPidDocumentOpen(), 0);
}

} // namespace
