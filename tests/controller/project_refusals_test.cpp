// What the program refuses to do with a project, and how: each refusal names what failed and
// what is kept in a message box, and leaves every file as it was.
#include "imports/project_dialog/projectdlg.h"
#include "platform/process.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/platform/fault_injection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names the environment variable that hands the marker's path from the refusal test to the second
// instance.
constexpr const char* kHeldMarker = "VELMAR_HELD_PROJECT_MARKER";

// A second instance of the program for the refusal tests: opens the project "Held" and keeps it
// open until the file named by kHeldMarker, which it writes once the project is open, is gone.
TEST(DISABLED_SecondInstance, HoldsAProjectOpen)
{
    // Without the variable nobody would ever delete the marker, so a plain run with disabled tests
    // switched on skips here instead of waiting for ever.
    const char* marker = std::getenv(kHeldMarker);
    if (!marker)
        GTEST_SKIP() << "only run by the refusal tests";
    velmar_test::EnsureGui();
    velmar_test::ScriptedDialogs dialogs;
    ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
    ZovShell shell(nullptr, nullptr);
    shell.SetScenarioName("BaseCase");
    ASSERT_EQ(shell.OpenProject("Held"), 1);
    // Written only once the open has succeeded, because the other process takes the file's
    // existence as the sign that the project is held.
    ASSERT_TRUE(platform::WriteFileAtomically(marker, "held"));
    // The other process ends the wait by deleting the marker; until then the project stays open.
    while (platform::FileExists(marker))
        Sleep(20);
    shell.CloseProject(0);
    VlRegTerminateProduct();
}

// Marks a folder and its files read-only, as a user does with "chmod a-w", while it lives.
class ReadOnlyMark
{
public:
    explicit ReadOnlyMark(std::string folder) : m_folder(std::move(folder)) { Mark(fs::perm_options::remove); }
    // Gives back the owner's write bit alone, which is enough for the owner to change or delete
    // the files again.
    ~ReadOnlyMark() { Mark(fs::perm_options::add); }
    // A copy would restore the write bits when it died, while the first mark was still meant to
    // hold.
    ReadOnlyMark(const ReadOnlyMark&) = delete;
    ReadOnlyMark& operator=(const ReadOnlyMark&) = delete;

private:
    void Mark(fs::perm_options how) const
    {
        // Removing takes the write bit from owner, group and others, so a file of mode 664 becomes
        // 444; adding then gives 644, not 664. The root user is not bound by these bits, so the
        // read-only cases need an ordinary user.
        const fs::perms bits = how == fs::perm_options::remove
                                   ? fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write
                                   : fs::perms::owner_write;
        // Covers the folder's direct entries and then the folder itself; what lies inside
        // subfolders keeps its permissions.
        for (const auto& entry : fs::directory_iterator(m_folder))
            fs::permissions(entry.path(), bits, how);
        fs::permissions(m_folder, bits, how);
    }
    std::string m_folder;
};

class ProjectRefusalTest : public LifecycleTest
{
protected:
    // Starts the second instance and waits until it holds the project open.
    void StartSecondInstance()
    {
        m_heldMarker = m_sandbox.Path("held");
        // The second instance is this same test program, narrowed to the one holding test. That
        // test is disabled by its name, so it needs the extra switch to run at all.
        m_secondInstance = platform::ChildProcess::Start(
            {platform::CurrentProgramFile(),
             {"--gtest_filter=DISABLED_SecondInstance.HoldsAProjectOpen", "--gtest_also_run_disabled_tests"},
             {},
             {{kHeldMarker, m_heldMarker}}});
        ASSERT_TRUE(m_secondInstance);
        // Also watches for the end of the process: if the open fails there, no marker is ever
        // written and waiting for the file alone would not end.
        while (!platform::FileExists(m_heldMarker) && !m_secondInstance->HasEnded())
            Sleep(20);
        ASSERT_TRUE(platform::FileExists(m_heldMarker)) << "the second instance could not open the project";
    }
    // Deleting the marker lets the other process close its project and finish; exit code 0 says
    // that its own checks passed. The reset makes a further call do nothing, since both the case
    // loop and TearDown call this.
    void EndSecondInstance()
    {
        if (!m_secondInstance)
            return;
        fs::remove(m_heldMarker);
        EXPECT_EQ(m_secondInstance->Wait(), 0);
        m_secondInstance.reset();
    }
    void TearDown() override
    {
        // Catches a process still running after a test that stopped early, and ends it before the
        // base fixture is taken down.
        EndSecondInstance();
        LifecycleTest::TearDown();
    }

    std::string m_heldMarker;
    std::unique_ptr<platform::ChildProcess> m_secondInstance;
};

TEST_F(ProjectRefusalTest, ARefusalSaysWhatFailedAndWhatIsKeptAndChangesNoFile)
{
    using D = CYqwProjectDialog;
    // One refusal: arrange runs first, then the files are recorded, then act must answer 0 and
    // show a single box containing the parts in told.
    struct Case
    {
        const char* name;
        // Sets the case up; answers the folders whose files must not change.
        std::function<std::vector<std::string>()> arrange;
        std::function<int()> act;
        std::vector<const char*> told;
    };
    const std::string readOnlyLocation = m_sandbox.Path("read-only location");
    // Lives outside the cases so that an arrange step can set it and the loop can lift it after
    // the checks.
    std::unique_ptr<ReadOnlyMark> mark;
    std::vector<Case> cases;
    cases.push_back({"New Project into a folder that cannot be written",
                     [&] {
                         EXPECT_TRUE(platform::MakeFolders(readOnlyLocation));
                         mark = std::make_unique<ReadOnlyMark>(readOnlyLocation);
                         // The dialog's answers are queued here because NewProject opens it only
                         // later, when the case acts.
                         m_dialogs->DriveNextDialog(platform::DialogActions()
                                                        .Type(D::IDC_LOCATION, readOnlyLocation.c_str())
                                                        .Type(D::IDC_PROJECT, "Fresh")
                                                        .Click(IDOK),
                                                    D::IDD);
                         return std::vector<std::string>{readOnlyLocation, Archive(), projmodel::ProjectsDir()};
                     },
                     [&] { return m_shell->NewProject(); },
                     {"'Fresh - BaseCase' cannot be made in", "Nothing was created"}});
    cases.push_back({"opening a read-only archive",
                     [&] {
                         Store("ReadOnly");
                         // Marked after Store, which has to write into that same folder first.
                         mark = std::make_unique<ReadOnlyMark>(StoredFolder("ReadOnly"));
                         return std::vector<std::string>{Archive(), projmodel::ProjectsDir()};
                     },
                     [&] { return Open("ReadOnly"); },
                     {"'ReadOnly - BaseCase' cannot be opened", "read-only", "The stored project is unchanged"}});
    cases.push_back({"Save to a read-only archive",
                     [&] {
                         Store("Saved");
                         // The project is opened and changed while its archive can still be
                         // written; only then is the folder marked, so that the save is what fails
                         // and not the open.
                         EXPECT_EQ(Open("Saved"), 1);
                         m_shell->SetProjectInfoValue("Brief Project Description", "not stored");
                         mark = std::make_unique<ReadOnlyMark>(StoredFolder("Saved"));
                         return std::vector<std::string>{Archive()};
                     },
                     [&] { return m_shell->SaveProject(); },
                     {"could not be saved in its archive folder", "The stored project is unchanged",
                      "your changes are kept in the working copy"}});
    cases.push_back({"Save after another computer took the archive lock",
                     [&] {
                         Store("Taken");
                         EXPECT_EQ(Open("Taken"), 1);
                         m_shell->SetProjectInfoValue("Brief Project Description", "not stored");
                         // Replaces the lock under the open project. The second and third fields
                         // come back in the message: "x|IVY|far-away|" is told as "in use by IVY
                         // on far-away".
                         EXPECT_TRUE(platform::WriteFileAtomically(
                             platform::PathJoin(StoredFolder("Taken"), projmodel::kArchiveLockFile), "x|IVY|far-away|\n"));
                         return std::vector<std::string>{Archive()};
                     },
                     [&] { return m_shell->SaveProject(); },
                     {"could not be saved in its archive folder", "in use by IVY on far-away",
                      "The stored project is unchanged", "your changes are kept in the working copy"}});
    cases.push_back({"opening a project another instance holds",
                     [&] {
                         Store("Held");
                         // The other process must hold the project before the folders are
                         // recorded, or the files written by its open would count as changes.
                         StartSecondInstance();
                         return std::vector<std::string>{Archive(), projmodel::ProjectsDir()};
                     },
                     [&] { return Open("Held"); },
                     {"'Held - BaseCase' is open in another session", "that session keeps it"}});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arranging comes before the recording, so the files it writes belong to the starting
        // state.
        const std::vector<std::string> folders = c.arrange();
        std::vector<std::map<std::string, std::string>> before;
        for (const std::string& folder : folders)
            before.push_back(StoredFiles(folder));
        const std::size_t boxes = m_dialogs->Boxes().size();
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(c.act(), 0);
        // Exactly one more box: a silent refusal fails here, and so does one that tells the user
        // twice.
        EXPECT_EQ(m_dialogs->Boxes().size(), boxes + 1);
        for (const char* part : c.told)
            EXPECT_NE(LastBoxText().find(part), std::string::npos) << part << "\n" << LastBoxText();
        for (std::size_t i = 0; i < folders.size(); ++i)
            EXPECT_EQ(ChangedFiles(before[i], StoredFiles(folders[i])), std::vector<std::string>{}) << folders[i];
        // The order matters: write permission returns and the other process ends before a project
        // left open by a save case is closed, and all of it before the next case arranges its own.
        mark.reset();
        EndSecondInstance();
        if (m_shell->IsProjectOpen())
            m_shell->CloseProject(0);
    }
}

// A save on a full disk fails, saying which file; the stored project stays as it was,
// the changes stay in the working copy, and the next save, with room again, stores them.
TEST_F(ProjectRefusalTest, ASaveOnAFullDiskKeepsTheChangesForTheNextSave)
{
    constexpr rlim_t kRoomLeft = 16;   // bytes any file may still grow to
    Store("Full");
    ASSERT_EQ(Open("Full"), 1);
    m_shell->SetProjectInfoValue("Brief Project Description", "stored once there was room");
    const auto stored = StoredFiles(StoredFolder("Full"));
    const std::size_t boxes = m_dialogs->Boxes().size();
    {
        // The limit holds for this block only, so the checks and the second save below run with
        // room again.
        const FileSizeLimit full(kRoomLeft);
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(m_shell->SaveProject(), 0);
    }
    ASSERT_EQ(m_dialogs->Boxes().size(), boxes + 1);
    // The box must name the file that failed and give the system's own text for a file grown too
    // large.
    for (const std::string& named : {std::string("projinfo"), std::string(std::strerror(EFBIG))})
        EXPECT_NE(LastBoxText().find(named), std::string::npos) << named << "\n" << LastBoxText();
    EXPECT_EQ(ChangedFiles(stored, StoredFiles(StoredFolder("Full"))), std::vector<std::string>{});

    // Nothing is set again before this save, so it can only store the change that the failed one
    // kept.
    ASSERT_EQ(m_shell->SaveProject(), 1);
    // Closing and opening again makes the value come from the stored project and not from what the
    // shell still holds in memory.
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    ASSERT_EQ(Open("Full"), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Brief Project Description"), "stored once there was room");
}

} // namespace
