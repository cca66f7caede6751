// The project lifecycle of the controller record: a stored scenario opened, changed, saved,
// saved under other names and closed, with the working copy kept whenever storing fails, and
// the timers, backups and confirmations around them.
#include "controller/projectops.h"
#include "imports/base_object/genericobject.h"
#include "imports/error_message/errmsg.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_security/pwdsec.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectsecurity.h"
#include "resources/strings.h"
#include "imports/project_dialog/projectdlg.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The tests below share one cycle: Store puts a scenario into the archive, Open unpacks it into a
// working copy, the shell changes that copy, and a save or close writes it back to the stored
// folder. What a test checks is mostly which of the two folders holds what afterwards.
TEST_F(LifecycleTest, SaveCloseAndReopenKeepsWhatTheSaveWrote)
{
    Store("P1");
    ASSERT_EQ(Open("P1"), 1);
    EXPECT_TRUE(m_shell->IsProjectOpen());
    // The open itself writes this file into the working copy. It is not among the stored files
    // after the close, as checked below.
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("P1"), "projlast.err")));
    m_shell->SetProjectInfoValue("Brief Project Description", "a plant");
    ASSERT_EQ(m_shell->SaveProject(), 1);
    // Taken before the close, because the close removes the working copy.
    const auto saved = StoredFiles(Working("P1"));

    // With 1 the close stores the working copy; with 0, as used further down, the stored project
    // stays as it was.
    ASSERT_EQ(m_shell->CloseProject(1), 1);
    EXPECT_FALSE(fs::exists(Working("P1")));
    const auto stored = StoredFiles(StoredFolder("P1"));
    EXPECT_TRUE(stored.count("BaseCase.vzp"));
    EXPECT_TRUE(stored.count("BaseCase.szp"));
    EXPECT_FALSE(stored.count("projlast.err"));

    ASSERT_EQ(Open("P1"), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Brief Project Description"), "a plant");
    const auto reopened = StoredFiles(Working("P1"));
    // The walk goes over the files of the save, so files that appear only after the reopening do
    // not matter. The length test comes first because a name shorter than four characters would
    // make the unsigned subtraction wrap and substr throw.
    for (const auto& [name, bytes] : saved) {
        // The open records who opened the archive in "projinfo"; every other object file comes
        // back as the save wrote it.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tjq" && name != "projinfo.tjq") {
            // A file that did not come back is reported as "<missing>" instead of at() throwing.
            EXPECT_EQ(reopened.count(name) ? reopened.at(name) : "<missing>", bytes) << name;
        }
    }
}

// A scenario whose project file went missing gets a new one at the open, secured as the rest.
TEST_F(LifecycleTest, AProjectFileMadeAtTheOpenCarriesTheProjectsSecurityRecord)
{
    const std::string stored = Store("P1");
    ASSERT_TRUE(fs::remove(platform::PathJoin(stored, "proj.tjq")));
    security::Record record;
    record[security::kOwner] = "OWNER-OF-P1";
    record[security::kLevel] = security::kLevelPublic;
    record[security::kCompany] = "Some Company";
    // The record is written to "projinfo" alone, so the same fields in "proj" later can only have
    // come from the open.
    ASSERT_EQ(admin_write_security_record(stored.c_str(), "projinfo", record), 1);

    // The units are loaded before the missing file is made, and say so.
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("P1"), 1);
    EXPECT_EQ(LastBoxText(), "Cannot initialize project 'P1' U23");
    security::Record made;
    ASSERT_EQ(admin_read_security_record(Working("P1").c_str(), "proj", made), 1);
    // The whole field map is compared, so a field that was dropped or added fails as well as a
    // changed one.
    EXPECT_EQ(made.fields, record.fields);
    // The new file is a whole project file still.
    const std::string proj = platform::PathJoin(Working("P1"), "proj");
    // Security fields alone would not make the file usable, so one of its ordinary records is
    // looked up as well.
    ASSERT_EQ(_vl_af3_3(proj.c_str()), OBJF_OK);
    EXPECT_TRUE(_vl_af3_32(proj.c_str(), "Project File Information"));
    _vl_af3_5(proj.c_str());
}

TEST_F(LifecycleTest, AFailedStoreAtCloseKeepsTheWorkingCopyForTheNextOpen)
{
    Store("P1");
    ASSERT_EQ(Open("P1"), 1);
    m_shell->SetProjectInfoValue("Brief Project Description", "unsaved change");
    // Another computer took the archive folder's lock meanwhile: the store is refused.
    const std::string lock = platform::PathJoin(StoredFolder("P1"), projmodel::kArchiveLockFile);
    // The line names another user and another computer, so the lock does not count as one of this
    // session's own.
    ASSERT_TRUE(platform::WriteFileAtomically(lock, "x|IVY|far-away|\n"));
    m_dialogs->AnswerNextBox(IDOK);
    // The 0 reports the failed store, yet the project is closed all the same. The message has to
    // name the working folder, since the unsaved change now exists there alone.
    EXPECT_EQ(m_shell->CloseProject(1), 0);
    EXPECT_FALSE(m_shell->IsProjectOpen());
    EXPECT_NE(LastBoxText().find(Working("P1")), std::string::npos) << LastBoxText();
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("P1"), "projinfo.tjq")));
    // The foreign lock goes before the next open, which would otherwise meet it too.
    ASSERT_TRUE(platform::DeleteTree(lock));

    // This box belongs to the open: it finds the working copy that was kept, says that it was not
    // stored, and reads it in place of the older archive.
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("P1"), 1);
    EXPECT_NE(LastBoxText().find("not stored"), std::string::npos) << LastBoxText();
    EXPECT_EQ(m_shell->GetProjectInfoValue("Brief Project Description"), "unsaved change");
}

TEST_F(LifecycleTest, ASaveThatCannotWriteAnObjectFileFailsAndLeavesTheStoredCopy)
{
    Store("P1");
    ASSERT_EQ(Open("P1"), 1);
    // A first good save settles the stored folder, so that the comparison after the failed save
    // has a known state to match.
    ASSERT_EQ(m_shell->SaveProject(), 1);
    const auto before = StoredFiles(StoredFolder("P1"));
    const std::string projinfo = platform::PathJoin(Working("P1"), "projinfo.tjq");
    const std::string projinfoBytes = platform::ReadWholeFile(projinfo).value_or("");
    ASSERT_TRUE(fs::remove(projinfo));
    // A folder that is not empty cannot be replaced by a file of the same name, so writing
    // "projinfo" has to fail. Unlike a read-only file, this also stops a user with full rights.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(projinfo, "blocker")));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->SaveProject(), 0);
    EXPECT_NE(LastBoxText().find("IS10"), std::string::npos) << LastBoxText();
    EXPECT_EQ(StoredFiles(StoredFolder("P1")), before);
    // The project is still open, so its object file is put back before the fixture tears down.
    fs::remove_all(projinfo);
    ASSERT_TRUE(platform::WriteFileAtomically(projinfo, projinfoBytes));
}

TEST_F(LifecycleTest, SaveAsToAnotherProjectCopiesTheWholeTree)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    // Three levels of folders, so that a copy of the top level or of its direct subfolders alone
    // would be noticed.
    const std::string deep = platform::PathJoin(Working("A"), "one", "two", "three");
    ASSERT_TRUE(platform::MakeFolders(deep));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(deep, "data.txt"), "deep"));

    ASSERT_EQ(m_shell->AutomationSaveAs(Archive().c_str(), "B", "BaseCase", 0), 1);
    EXPECT_EQ(m_shell->GetProjectName(), "B");
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(Working("B"), "one/two/three/data.txt")).value_or(""), "deep");
    // The session moves on to B, so the working copy of A must not stay behind as if it held
    // unsaved work.
    EXPECT_FALSE(fs::exists(Working("A")));
    EXPECT_TRUE(fs::exists(StoredFolder("B")));
    EXPECT_EQ(m_shell->GetProjectInfoValue("Project File Name"), "B");
    // The current folder has to follow as well, since relative file names are resolved against it.
    EXPECT_EQ(platform::CurrentFolder(), Working("B"));
}

TEST_F(LifecycleTest, SaveAsUnderTheSameNamesElsewhereKeepsTheCacheEntry)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    const std::string elsewhere = m_sandbox.Path("elsewhere");
    ASSERT_TRUE(platform::MakeFolders(elsewhere));
    // The working folder depends on the project and scenario names and not on the location, so the
    // old and the new project share one cache folder here. Removing the old working copy, as the
    // save to another name does, would delete the project just saved.
    ASSERT_EQ(m_shell->AutomationSaveAs(elsewhere.c_str(), "A", "BaseCase", 0), 1);
    EXPECT_TRUE(vlCacheIsSessionLive(platform::PathJoin(Working("A"), projmodel::kProjectLockFile).c_str()));
    EXPECT_TRUE(fs::exists(platform::PathJoin(elsewhere, "A/BaseCase")));
}

TEST_F(LifecycleTest, AFailedSaveAsLeavesTheProjectOpenUnderItsOldNames)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    // Puts a store that fails in place of the real one, so that the save as breaks off after its
    // new names were chosen.
    ZovShell::ProjectOps::SetCacheArchiveFunction(*m_shell, &FailingStore);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->AutomationSaveAs(Archive().c_str(), "B", "BaseCase", 0), 0);
    // Null brings the ordinary store back before anything else has to be stored.
    ZovShell::ProjectOps::SetCacheArchiveFunction(*m_shell, nullptr);
    EXPECT_EQ(m_shell->GetProjectName(), "A");
    EXPECT_TRUE(m_shell->IsProjectOpen());
    // Taking back the save as means three things: the copy made for B is gone, the slot names A,
    // and A's session lock is still live.
    EXPECT_FALSE(fs::exists(Working("B")));
    EXPECT_EQ(m_shell->GetProjectInfoValue("Project File Name"), "A");
    EXPECT_TRUE(vlCacheIsSessionLive(platform::PathJoin(Working("A"), projmodel::kProjectLockFile).c_str()));
}

TEST_F(LifecycleTest, AutomationSaveAsToItsOwnPathSavesAndRefusesAnExistingTarget)
{
    Store("A");
    Store("Taken");
    ASSERT_EQ(Open("A"), 1);
    // The target exists here too, but it is the open project itself, so this is an ordinary save
    // and not a refusal.
    EXPECT_EQ(m_shell->AutomationSaveAs(Archive().c_str(), "A", "BaseCase", 0), 1);
    EXPECT_TRUE(fs::exists(platform::PathJoin(StoredFolder("A"), "BaseCase.vzp")));
    EXPECT_EQ(m_shell->AutomationSaveAs(Archive().c_str(), "Taken", "BaseCase", 0), 0);
    CString text;
    // No box answer is queued for the refusal; an automation caller learns the reason from the
    // last error instead.
    EXPECT_EQ(ErrMsgDll_GetLastError(text), 20484);
    EXPECT_EQ(m_shell->GetProjectName(), "A");
}

TEST_F(LifecycleTest, SaveAsTemplateIsRefusedForASecondAreaOrAUnitRateFile)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the arranging lambdas capture nothing; they
        // get the shell and the working folder as arguments.
        void (*arrange)(ZovShell&, const std::string& working);
        const char* message;
    };
    const Case cases[] = {
        {"two areas",
         [](ZovShell& shell, const std::string&) {
             // The areas are added to the open project under its own name. Both must be committed,
             // since one area alone is not what the template refuses.
             CvlProject project(0, shell.GetProjectName().c_str(), "BaseCase");
             CvlProjectObject first("Area 1", 155, &project, 1);
             CvlProjectObject second("Area 2", 155, &project, 1);
             first.Commit();
             second.Commit();
         },
         "contains components and/or areas"},
        {"unit rates",
         [](ZovShell&, const std::string& working) {
             platform::WriteFileAtomically(platform::PathJoin(working, "UCE.DAT"), "rates");
         },
         "Unit Rate Input File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name serves as the project name too, so the second case starts from a project
        // the first has not touched.
        Store(c.name);
        ASSERT_EQ(Open(c.name), 1);
        c.arrange(*m_shell, Working(c.name));
        // Set again in each round, because a refused save turns template mode off, as checked
        // below.
        CvlOpenMode::SetTemplateMode(1);
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(m_shell->SaveProjectAs(), 0);
        EXPECT_NE(LastBoxText().find(c.message), std::string::npos) << LastBoxText();
        EXPECT_FALSE(CvlOpenMode::IsTemplateMode());
        // Closes without storing, so that the arranged areas or rates do not reach the archive.
        m_shell->CloseProject(0);
    }
}

// A template is open to everyone: Save As Template clears a password and a private level from
// every project file before it asks where to save, so even a cancelled save leaves them public.
TEST_F(LifecycleTest, SaveAsTemplateMakesTheScenarioPublicWithoutPassword)
{
    Store("T");
    ASSERT_EQ(Open("T"), 1);
    ASSERT_EQ(pwd_set_security(Working("T").c_str(), "T", security::kLevelUser, "secret"), 1);
    // Carries the password and level over to the other project files. Without this step the check
    // on "proj" could hold although nothing had been cleared there.
    admin_propagate_project_security(Working("T").c_str());
    CvlOpenMode::SetTemplateMode(1);
    // The dialog is cancelled, so the cleared records cannot be the result of a completed save.
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDCANCEL), CYqwProjectDialog::IDD);
    EXPECT_EQ(m_shell->SaveProjectAs(), 0);
    for (const char* file : {"projinfo", "proj"}) {
        security::Record record;
        ASSERT_EQ(admin_read_security_record(Working("T").c_str(), file, record), 1) << file;
        EXPECT_EQ(record[security::kLevel], security::kLevelPublic) << file;
        EXPECT_TRUE(record[security::kPassword].IsEmpty()) << file;
    }
}

TEST_F(LifecycleTest, TheCloseQuestionFollowsItsSetting)
{
    Store("A");
    Store("B");
    ASSERT_EQ(Open("A"), 1);
    // Without a change there would be nothing to ask about.
    m_shell->SetProjectInfoValue("Brief Project Description", "changed");
    // Asked while the setting is missing: Cancel keeps the open project.
    m_dialogs->AnswerNextBox(IDCANCEL);
    // OpenProject is given the project name alone; the scenario to open is set beforehand.
    m_shell->SetScenarioName("BaseCase");
    EXPECT_EQ(m_shell->OpenProject("B"), 0);
    EXPECT_EQ(m_shell->GetProjectName(), "A");
    EXPECT_EQ(m_dialogs->Boxes().back().text, "Do you wish to save any changes to this project?");
    // At 0 the project is saved without a question.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Confirmation", "Close Project", 0));
    // Counted before the call, so that the comparison shows that no further box appeared.
    const std::size_t boxes = m_dialogs->Boxes().size();
    EXPECT_EQ(m_shell->OpenProject("B"), 1);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    EXPECT_EQ(m_shell->GetProjectName(), "B");
    EXPECT_TRUE(fs::exists(platform::PathJoin(StoredFolder("A"), "BaseCase.vzp")));
}

TEST_F(LifecycleTest, NewAndOpenWaitForOpenDocumentsToClose)
{
    // The document object's existence is enough to count as an open document; no window is needed.
    auto document = std::make_unique<CvlGXGridSpecHtmlDoc>();
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->NewProject(), 0);
    EXPECT_EQ(LastBoxText(), "Please close the open documents before creating a new project.");
    m_dialogs->AnswerNextBox(IDOK);
    // No project dialog is driven, because the refusal has to come before a project is asked for.
    EXPECT_EQ(m_shell->OpenProject(nullptr), 0);
    EXPECT_EQ(LastBoxText(), "Please close the open documents before opening the project or template.");
    // Destroying the document lifts the refusal; nothing has to be reset in the shell.
    document.reset();
    EXPECT_EQ(m_shell->CanStartProject(), 1);
}

TEST_F(LifecycleTest, ADamagedArchiveIsRefusedAndTheStoredOneKept)
{
    const std::string stored = platform::PathJoin(Archive(), "Bad", "BaseCase");
    ASSERT_TRUE(platform::MakeFolders(stored));
    // Plain text under the archive's name, so unpacking fails from the first byte.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(stored, "BaseCase.vzp"), "not an archive"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(Open("Bad"), 0);
    EXPECT_FALSE(m_shell->IsProjectOpen());
    // The refusal must not replace or delete the stored file, which may be the user's sole copy.
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(stored, "BaseCase.vzp")).value_or(""), "not an archive");
}

// A failed open leaves no working copy behind: once the damaged archive is replaced by the good
// one, the next open reads the good one.
TEST_F(LifecycleTest, AnArchiveRestoredAfterAFailedOpenOpensWithItsData)
{
    Store("P");
    ASSERT_EQ(Open("P"), 1);
    m_shell->SetProjectInfoValue("Brief Project Description", "good data");
    ASSERT_EQ(m_shell->CloseProject(1), 1);
    const std::string archive = platform::PathJoin(StoredFolder("P"), "BaseCase.vzp");
    const std::string good = platform::ReadWholeFile(archive).value_or("");
    ASSERT_FALSE(good.empty());
    // Half of a real archive starts out correctly and breaks off later, unlike the plain text in
    // the test before, so part of it may be unpacked before the failure.
    ASSERT_TRUE(platform::WriteFileAtomically(archive, good.substr(0, good.size() / 2)));

    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(Open("P"), 0);
    EXPECT_NE(LastBoxText().find("could not be unpacked"), std::string::npos) << LastBoxText();
    // A folder left here would be taken for unstored work at the next open, as after a failed
    // store at close, and the restored archive would be passed over.
    EXPECT_FALSE(fs::exists(Working("P")));

    ASSERT_TRUE(platform::WriteFileAtomically(archive, good));
    ASSERT_EQ(Open("P"), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Brief Project Description"), "good data");
}

// After a save nothing is left to store: the close asks nothing, and the saved project is what
// opens next.
TEST_F(LifecycleTest, AfterASaveTheCloseAsksNothingAndKeepsTheSavedProject)
{
    Store("A");
    Store("B");
    ASSERT_EQ(Open("A"), 1);
    m_shell->SetProjectInfoValue("Brief Project Description", "saved");
    ASSERT_EQ(m_shell->SaveProject(), 1);
    EXPECT_FALSE(m_shell->HasUnsavedChanges());
    m_shell->SetScenarioName("BaseCase");
    // Opening B closes A on the way. No answer is queued, so a question would show up in the box
    // count.
    ASSERT_EQ(m_shell->OpenProject("B"), 1);
    EXPECT_EQ(m_dialogs->Boxes().size(), 0u);
    m_shell->CloseProject(0);
    // The working copy of A is gone by now, so the description has to come from the archive.
    ASSERT_EQ(Open("A"), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Brief Project Description"), "saved");
}

TEST_F(LifecycleTest, OnlyThisUsersStaleLocksAreDeleted)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    // The fields between the bars name the user and the computer; both lines have the same shape
    // and differ in these two.
    const std::string own = "x|" + platform::UserName() + "|" + platform::ComputerName() + "|\n";
    const std::string other = "x|someone|elsewhere|\n";
    // Locks are planted in the working folder as well as in the stored one, since the clean-up has
    // to cover both.
    for (const std::string& folder : {Working("A"), StoredFolder("A")}) {
        platform::WriteFileAtomically(platform::PathJoin(folder, "Mine.lck"), own);
        platform::WriteFileAtomically(platform::PathJoin(folder, "Theirs.lck"), other);
    }
    ZovShell::ProjectOps::DeleteStaleLockFiles(*m_shell);
    for (const std::string& folder : {Working("A"), StoredFolder("A")}) {
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(folder, "Mine.lck"))) << folder;
        EXPECT_TRUE(platform::FileExists(platform::PathJoin(folder, "Theirs.lck"))) << folder;
    }
    // The locks of the running session must outlast the clean-up, or the open project would lose
    // its hold on both folders.
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("A"), projmodel::kProjectLockFile)));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(StoredFolder("A"), projmodel::kArchiveLockFile)));
}

TEST_F(LifecycleTest, TimedRecoveryPeriodAndTick)
{
    // The period comes from minutes and is given in milliseconds. Zero minutes falls back to ten,
    // 10 * 60000 = 600000.
    EXPECT_EQ(ZovShell::ProjectOps::TimedRecoveryPeriod(1, 0), 600000u);
    // 2000 minutes is cut to one day: 1440 * 60000 = 86400000.
    EXPECT_EQ(ZovShell::ProjectOps::TimedRecoveryPeriod(1, 2000), 86400000u);
    EXPECT_EQ(ZovShell::ProjectOps::TimedRecoveryPeriod(1, 5), 300000u);
    // Switched off, the period is 0 whatever the minutes say.
    EXPECT_EQ(ZovShell::ProjectOps::TimedRecoveryPeriod(0, 5), 0u);

    Store("A");
    // Set before the open, which is where the timer would be started.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Backup", "TimedRecovery", 0));
    ASSERT_EQ(Open("A"), 1);
    EXPECT_EQ(m_shell->IsTimedRecoveryOn(), 0);
    // The setting governs the timer and not the tick: called directly, the tick writes its copy
    // although timed recovery is off.
    m_shell->OnTimedRecovery();
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("A"), "specs.vl2")));
}

TEST_F(LifecycleTest, AutomaticBackupSavesOnlyWhenItsSettingIsOn)
{
    // No project is open, so a save would complain: no box means nothing was saved.
    EXPECT_EQ(m_shell->AutoBackup(1), 1);
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Backup", "AutoTaskBackup", 1));
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 1));
    // Even with both settings on, the argument 2 attempts no save; the same call with 1 below
    // does.
    EXPECT_EQ(m_shell->AutoBackup(2), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);   // the units cannot be reloaded either
    EXPECT_EQ(m_shell->AutoBackup(1), 0);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    // The first box is the save's own complaint; the second answer was for the units.
    EXPECT_EQ(m_dialogs->Boxes().front().text, "There is no project to save.");
}

TEST_F(LifecycleTest, RecoveryNeedsASpecificationExport)
{
    // A cache folder with nothing in it: neither "specs" nor "specs.vl2" is there to recover from.
    ASSERT_TRUE(platform::MakeFolders(Working("Lost")));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ProjectOps::SaveAsForAutomation(*m_shell, Archive().c_str(), "Lost", "BaseCase"), 0);
    EXPECT_EQ(m_dialogs->Boxes().back().caption, "ERROR");
}

TEST_F(LifecycleTest, ARecoveryWhoseExportCannotBeReadFailsAndKeepsTheExport)
{
    ASSERT_TRUE(platform::MakeFolders(Working("Lost")));
    const std::string exported = platform::PathJoin(Working("Lost"), "specs");
    // The text opens like an export but ends after the units, so the file is found and the failure
    // comes from reading it.
    ASSERT_TRUE(platform::WriteFileAtomically(exported, "VELMAR-TRANSFER 1\nUNITS\tMETRIC\n"));
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDOK), CYqwProjectDialog::IDD);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ProjectOps::SaveAsForAutomation(*m_shell, Archive().c_str(), "Lost", "BaseCase"), 0);
    EXPECT_EQ(m_dialogs->Boxes().back().caption, "ERROR");
    EXPECT_NE(LastBoxText().find("could not be recovered"), std::string::npos) << LastBoxText();
    // The export may be all that is left of the project, so a failed recovery must leave it byte
    // for byte.
    EXPECT_EQ(platform::ReadWholeFile(exported).value_or(""), "VELMAR-TRANSFER 1\nUNITS\tMETRIC\n");
    // Nothing may be stored either, or a later open would find an empty project under this name.
    EXPECT_FALSE(fs::exists(StoredFolder("Lost")));
}

TEST_F(LifecycleTest, ACrashedProjectIsRecoveredFromItsSpecificationExportAlone)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    {
        CvlProject project(0, "A", "BaseCase");
        CvlProjectObject area("Main Area", 155, &project, 1);
        ASSERT_TRUE(area.IsValid());
        // The value 21 is what the test follows: from this area into the export, through the
        // recovery, and into the project opened at the end.
        area.SetValue("ArAreaLength", "21");
        area.Commit();
    }
    m_shell->OnTimedRecovery();
    // What a crash leaves in the cache: the export under its older name and the project's
    // information, with no live session.
    const std::string exported = *platform::ReadWholeFile(platform::PathJoin(Working("A"), "specs.vl2"));
    const std::string projinfo = *platform::ReadWholeFile(platform::PathJoin(Working("A"), "projinfo.tjq"));
    // Checked before the crash is staged, so that a value missing at the end can be blamed on the
    // recovery and not on the export.
    ASSERT_NE(exported.find("ArAreaLength\t21"), std::string::npos) << exported.substr(0, 2000);
    // Closes without storing; the area now lives on in the two strings read above.
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    ASSERT_TRUE(platform::MakeFolders(Working("Lost")));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working("Lost"), "specs"), exported));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working("Lost"), "projinfo.tjq"), projinfo));

    // The dialog is accepted as it comes up, so the recovered project keeps the name "Lost".
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDOK), CYqwProjectDialog::IDD);
    ASSERT_EQ(ZovShell::ProjectOps::SaveAsForAutomation(*m_shell, Archive().c_str(), "Lost", "BaseCase"), 1);
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(StoredFolder("Lost"), "BaseCase.vzp")));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(StoredFolder("Lost"), "BaseCase.szp")));
    ASSERT_EQ(Open("Lost"), 1);
    CvlProject project(0, "Lost", "BaseCase");
    // Built without the last argument that the creating block passes, so that the area is looked
    // up and not made anew.
    CvlProjectObject area("Main Area", 155, &project);
    CString length;
    area.GetValue("ArAreaLength", length);
    // Two characters are compared, so a value that comes back with decimals, such as 21.0, passes
    // too.
    EXPECT_EQ(length.Left(2), "21") << length.c_str();
}

// A recovery under new names whose archive location cannot be written says so and asks again;
// the next location gets the project as the export holds it.
TEST_F(LifecycleTest, ARecoveryThatCannotStoreItsArchivesAsksForAnotherLocation)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    {
        CvlProject project(0, "A", "BaseCase");
        CvlProjectObject area("Main Area", 155, &project, 1);
        area.SetValue("ArAreaLength", "21");
        ASSERT_TRUE(area.Commit());
    }
    m_shell->OnTimedRecovery();
    const std::string exported = *platform::ReadWholeFile(platform::PathJoin(Working("A"), "specs.vl2"));
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    ASSERT_TRUE(platform::MakeFolders(Working("Lost")));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working("Lost"), "specs.vl2"), exported));
    const std::string blocked = m_sandbox.Path("blocked");
    // A file stands where a folder is needed, so nothing can be created below this location,
    // whatever rights the user has.
    ASSERT_TRUE(platform::WriteFileAtomically(blocked, "a file where the location should be"));

    using D = CYqwProjectDialog;
    // The call names "Lost", but the dialog has the last word: the project is to be stored as
    // "Recovered".
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(D::IDC_LOCATION, blocked.c_str()).Type(D::IDC_PROJECT, "Recovered").Click(IDOK), D::IDD);
    m_dialogs->AnswerNextBox(IDOK);
    // The second dialog gets a location alone; the project name typed in the first has to be still
    // there.
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(D::IDC_LOCATION, Archive().c_str()).Click(IDOK), D::IDD);
    ASSERT_EQ(ZovShell::ProjectOps::SaveAsForAutomation(*m_shell, Archive().c_str(), "Lost", "BaseCase"), 1);
    // One box for the one failed location; the second attempt has nothing to report.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(LastBoxText().find("read-only"), std::string::npos) << LastBoxText();
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(StoredFolder("Recovered"), "BaseCase.vzp")));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("Lost"), "specs.vl2"))) << "the crashed cache is not the one stored";
    ASSERT_EQ(Open("Recovered"), 1);
    CvlProject project(0, "Recovered", "BaseCase");
    CStrList areas;
    project.GetAreas(areas);
    // Exactly one area shows that the failed first attempt did not leave a second one behind.
    ASSERT_EQ(areas.GetCount(), 1);
    CString length;
    CvlProjectObject(areas.GetAt(0), 155, &project).GetValue("ArAreaLength", length);
    EXPECT_EQ(length.Left(2), "21") << length.c_str();
}

// The estimate plan document of the preferences is recorded with the project: once its copy is
// in the project, again without a question under the same name, and under another name only
// when the user agrees (the document is then copied in).
TEST_F(LifecycleTest, TheEstimatePlanOfThePreferencesIsRecordedWithTheProject)
{
    Store("A");
    ASSERT_EQ(Open("A"), 1);
    // Writes a plan whose content is its own file name and makes it the document of the
    // preferences. The content later shows which file was copied into the project.
    const auto choose = [this](const char* name) {
        const std::string plan = m_sandbox.Path(std::string("plans/") + name);
        EXPECT_TRUE(platform::MakeFolders(m_sandbox.Path("plans")));
        EXPECT_TRUE(platform::WriteFileAtomically(plan, name));
        EXPECT_TRUE(VlRegSetUserInfo("Settings\\Miscellaneous\\Tabs", "EstimatePlanDocument", plan.c_str()));
    };
    // Reads the record straight from "projinfo" in the working copy, so the check rests on what
    // was written and not on what the shell remembers. The text is empty while nothing is
    // recorded.
    const auto recorded = [this] {
        CvlGenericObject plan(0, platform::PathJoin(Working("A"), "projinfo").c_str(), "EstimatePlanDocument");
        CString name;
        plan.GetValue("DEFAULT", name);
        return name;
    };
    choose("Plan.xlsx");
    EXPECT_EQ(ZovShell::ProjectOps::SaveEstimatePlan(*m_shell), 0) << "no copy in the project yet";
    EXPECT_EQ(recorded(), "");
    // A file of that name in the project is what counts; its content differs from the plan's on
    // purpose.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working("A"), "Plan.xlsx"), "copy"));
    EXPECT_EQ(ZovShell::ProjectOps::SaveEstimatePlan(*m_shell), 1);
    EXPECT_EQ(recorded(), "Plan.xlsx");
    EXPECT_EQ(ZovShell::ProjectOps::SaveEstimatePlan(*m_shell), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << "the same name is stored again without a question";

    choose("Other.xlsx");
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(ZovShell::ProjectOps::SaveEstimatePlan(*m_shell), 0);
    EXPECT_EQ(recorded(), "Plan.xlsx");
    // After No the old record stands and the new document is not copied in.
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(Working("A"), "Other.xlsx")));
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::ProjectOps::SaveEstimatePlan(*m_shell), 1);
    EXPECT_EQ(recorded(), "Other.xlsx");
    // The content is the one choose() wrote, so the file came from the preferences' folder.
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(Working("A"), "Other.xlsx")).value_or(""), "Other.xlsx");
    // Two boxes for the whole test, the No and the Yes, so the calls before them asked nothing.
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes()[0].caption, "Tarvo Velmar Products");
}

} // namespace

namespace {

// What may change in an open project; each is a change a save would keep unless it says not.
struct ProjectChange
{
    const char* name;
    // An empty function stands for no change at all.
    std::function<void(ZovShell&, const std::string& working)> make;
    // False marks a change to the working folder that must not bring up the question.
    bool asks = true;
};

} // namespace

// Closing asks to save only when the user changed something a save would keep; with nothing
// changed it closes without asking and the stored project stays as it was.
TEST_F(LifecycleTest, ClosingAsksToSaveOnlyAfterAChange)
{
    const ProjectChange changes[] = {
        {"nothing", {}},
        {"project information",
         [](ZovShell& shell, const std::string&) { shell.SetProjectInfoValue("Brief Project Description", "new"); }},
        {"area added",
         [](ZovShell& shell, const std::string&) {
             CString objectName;
             EXPECT_NE(shell.AddArea("proj", "Second", "PROJ", "GRADE", "10", "12", "", 0, objectName, 1), 0u);
         }},
        {"file added",
         [](ZovShell&, const std::string& working) {
             EXPECT_TRUE(platform::WriteFileAtomically(platform::PathJoin(working, "notes.txt"), "kept"));
         }},
        {"file rewritten",
         [](ZovShell&, const std::string& working) {
             // The open has already written this file, so it can be changed or removed without
             // preparation. One byte more changes its size as well as its content.
             const std::string path = platform::PathJoin(working, "projlast.err");
             const std::string bytes = platform::ReadWholeFile(path).value_or("");
             EXPECT_TRUE(platform::WriteFileAtomically(path, bytes + "x"));
         }},
        {"file removed",
         [](ZovShell&, const std::string& working) {
             EXPECT_TRUE(fs::remove(platform::PathJoin(working, "projlast.err")));
         }},
        {"file added in a subfolder",
         [](ZovShell&, const std::string& working) {
             // Shows that the search for changes goes into subfolders and does not stop at the top
             // level.
             EXPECT_TRUE(fs::create_directories(platform::PathJoin(working, "notes")));
             EXPECT_TRUE(platform::WriteFileAtomically(platform::PathJoin(working, "notes/kept.txt"), "kept"));
         }},
        {"timed recovery copy written",
         [](ZovShell& shell, const std::string&) { shell.OnTimedRecovery(); }, false},
    };
    for (const ProjectChange& change : changes) {
        SCOPED_TRACE(change.name);
        Store(change.name);
        // Taken before the open, so that anything the open or the close does to the stored files
        // shows up in the last comparison.
        const auto stored = StoredFiles(StoredFolder(change.name));
        ASSERT_EQ(Open(change.name), 1);
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (change.make)
            change.make(*m_shell, Working(change.name));
        const bool changed = change.make && change.asks;
        // An answer is queued just where a question is expected.
        if (changed)
            m_dialogs->AnswerNextBox(IDNO);
        // IDNO comes back both when the user declines and when there was nothing to ask, so the
        // result cannot tell the two apart; the box count below does.
        EXPECT_EQ(m_shell->ConfirmCloseProject(), IDNO);
        ASSERT_EQ(m_dialogs->Boxes().size(), boxes + (changed ? 1 : 0));
        if (changed) {
            EXPECT_EQ(LastBoxText(), "Do you wish to save any changes to this project?");
        }
        m_shell->CloseProject(0);
        // Declining must discard the change: the stored folder has to match its first state, with
        // an empty list of differences.
        EXPECT_EQ(ChangedFiles(stored, StoredFiles(StoredFolder(change.name))), std::vector<std::string>{});
    }
}
