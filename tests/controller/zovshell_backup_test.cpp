// Backup copies of a scenario's project archive, the reporter test of the open scenario, and
// the recording of a working folder's data files in the project information.
#include "controller/projectops.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/msgbox.h"
#include "project/reporterlock.h"
#include "tests/controller/shell_fixture.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The clock the shell sees during these tests. SetUp sets it to 2024-05-06 09:07 before each test,
// and a test moves wMinute on to make a later backup. It sits at namespace scope because FixedTime
// is a plain function that gets only the output pointer.
SYSTEMTIME g_now;
void FixedTime(SYSTEMTIME* time)
{
    *time = g_now;
}

// EXPECT_TRUE is used because ASSERT_TRUE does not compile in a function that returns a value. A
// failed lookup therefore marks the test as failed but still returns, with the zeroed buffer as an
// empty path if nothing was written.
std::string InstallFolder(const char* name)
{
    char buffer[4096] = {};
    EXPECT_TRUE(VlRegGetInstallDir(name, buffer, sizeof buffer)) << name;
    return buffer;
}

class BackupTest : public ShellTest
{
protected:
    // Only the scenario folder is created here, not m_backup, so a successful backup also shows
    // that BackupProjectArchive makes its own target folder.
    void SetUp() override
    {
        ShellTest::SetUp();
        m_shell->SetLocalTimeSource(&FixedTime);
        g_now = SYSTEMTIME{};
        g_now.wYear = 2024;
        g_now.wMonth = 5;
        g_now.wDay = 6;
        g_now.wHour = 9;
        g_now.wMinute = 7;
        m_scenario = InstallFolder("ProjectsDir") + "/Plant/BaseCase";
        m_backup = InstallFolder("ProjectBackupDir") + "/Plant/BaseCase";
        std::filesystem::create_directories(m_scenario);
        SaveProject("first");
    }

    // ASSERT_TRUE leaves only this helper when the write fails; the calling test runs on with the
    // failure recorded.
    void SaveProject(const std::string& content)
    {
        ASSERT_TRUE(platform::WriteFileAtomically(m_scenario + "/proj.tjq", content));
    }
    // The content of proj.tjq in a backed-up archive, unpacked into a fresh folder.
    std::string BackedUpProject(const std::string& archive)
    {
        const std::string folder = m_sandbox.Path("check");
        // Starting from an empty folder keeps a proj.tjq unpacked by an earlier call from passing
        // as the content of this archive.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Unpacking works on a copy, so the backup under test stays where it is. The copy is named
        // BaseCase.vzp to match the scenario name given to UnpackProjectArchives.
        fs::copy_file(archive, folder + "/BaseCase.vzp");
        EXPECT_EQ(m_shell->UnpackProjectArchives(folder.c_str(), "BaseCase", ""), 1);
        return platform::ReadWholeFile(folder + "/proj.tjq").value_or("<missing>");
    }

    std::string m_scenario;
    std::string m_backup;
};

TEST_F(BackupTest, EachBackupReplacesThePreviousOne)
{
    ASSERT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 1);
    EXPECT_FALSE(fs::exists(m_scenario + "/BaseCase.vzp")) << "moved, not copied";
    SaveProject("second");
    // The minute changes, yet the second backup must land on the same file name, because
    // UniqueNames is not set in this test.
    g_now.wMinute = 8;
    ASSERT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 1);
    EXPECT_EQ(BackedUpProject(m_backup + "/BaseCase.vzp"), "second");
    // Counts the direct entries of the backup folder; a leftover of the first backup under another
    // name would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_backup), fs::directory_iterator()), 1);
    EXPECT_EQ(m_shell->BackupProjectArchive("", "BaseCase"), 0);
}

TEST_F(BackupTest, UniqueNamesGiveAFolderPerMinute)
{
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Backup", "UniqueNames", 1));
    ASSERT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 1);
    SaveProject("second, same minute");
    ASSERT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 1);
    SaveProject("third, next minute");
    g_now.wMinute = 8;
    ASSERT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 1);

    // The folder name is the scenario followed by year, month, day, hour and minute, padded with
    // zeros: 2024, 05, 06, 09, 07 gives BaseCase202405060907. Two backups within one minute share
    // a folder, so the later one replaces the earlier.
    EXPECT_EQ(BackedUpProject(m_backup + "/BaseCase202405060907/BaseCase.vzp"), "second, same minute");
    EXPECT_EQ(BackedUpProject(m_backup + "/BaseCase202405060908/BaseCase.vzp"), "third, next minute");
}

TEST_F(BackupTest, AFailedPackKeepsTheEarlierBackup)
{
    ASSERT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 1);
    const std::string earlier = *platform::ReadWholeFile(m_backup + "/BaseCase.vzp");
    SaveProject("second");
    // A directory with something in it can be neither overwritten by a file nor removed by a plain
    // delete, so packing fails before the backup is touched.
    fs::create_directories(m_scenario + "/BaseCase.vzp/blocker");   // nothing can take its name
    EXPECT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 0);
    EXPECT_EQ(*platform::ReadWholeFile(m_backup + "/BaseCase.vzp"), earlier);
}

TEST_F(BackupTest, AFailedCopyKeepsThePackedArchive)
{
    // The same obstacle on the target side: packing in the scenario folder succeeds and only the
    // step into the backup folder fails.
    fs::create_directories(m_backup + "/BaseCase.vzp/blocker");
    EXPECT_EQ(m_shell->BackupProjectArchive("Plant", "BaseCase"), 0);
    EXPECT_TRUE(fs::is_regular_file(m_scenario + "/BaseCase.vzp")) << "the source goes only after a good copy";
}

TEST_F(BackupTest, AReporterHoldingTheScenarioKeepsItOpen)
{
    m_shell->SetProjectName("Plant");
    m_shell->SetScenarioName("BaseCase");
    EXPECT_EQ(m_shell->IsReporterClosed(), 1);
    {
        // The lock is taken with other letter case than the shell's names, so the match must
        // ignore case. It lasts as long as this variable, and the closing brace releases it before
        // the last check.
        const auto reporter = HoldReporterLock("plant", "BASECASE");
        ASSERT_NE(reporter, nullptr);
        EXPECT_EQ(m_shell->IsReporterClosed(), 0);
    }
    EXPECT_EQ(m_shell->IsReporterClosed(), 1);
}

TEST_F(BackupTest, DataFilesRecordedInTheOpenProjectsLists)
{
    const std::string folder = m_sandbox.Path("work");
    fs::create_directories(folder);
    for (const char* name : {"COA.DAT", "STLMAT.DAT", "run.qsc"})
        ASSERT_TRUE(platform::WriteFileAtomically(folder + "/" + name, name));
    // Setting the simulator input is one way the open project's information lists come to be.
    m_dialogs->AnswerNextBox(IDOK);   // no project files read: the load of the file is refused
    m_shell->SetSimulatorInputFile((folder + "/run.qsc").c_str(), 1, "Tarvo Plus");
    ASSERT_NE(m_shell->GetProjectInfoNames(), nullptr);

    EXPECT_EQ(ZovShell::ProjectOps::RecordProjectDataFiles(*m_shell, folder.c_str(), "Plant", "BaseCase"), 1);
    CString value;
    EXPECT_EQ(list2_get_slot_value(m_shell->GetProjectInfoNames(), m_shell->GetProjectInfoValues(), "COA File", value), 1);
    EXPECT_EQ(value, "COA.DAT");
    EXPECT_EQ(list2_get_slot_value(m_shell->GetProjectInfoNames(), m_shell->GetProjectInfoValues(), "Steel Tables",
                                   value),
              0);
}

TEST_F(BackupTest, InsulationSchedulesMoveIntoTheLibraryUnderTheirTableNames)
{
    const std::string folder = m_sandbox.Path("work");
    const std::string library = m_sandbox.Path("reference");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "CustomExternalInsulHotSchedDir", library.c_str()));
    ASSERT_EQ(InstallFolder("CustomExternalInsulHotSchedDir"), library);
    fs::create_directories(folder);
    fs::create_directories(library);
    ASSERT_TRUE(platform::WriteFileAtomically(library + "/HOTSPEC.DAT", "TABLE HOTSPEC\n"));
    // The table name carries a trailing blank and differs from the file name, so the test can tell
    // which of the two names the library file and whether it is trimmed.
    ASSERT_TRUE(platform::WriteFileAtomically(folder + "/INSHOT02.DAT", "TABLE HOTSPEC \nVERSION 2\nA1\tpipe\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(folder + "/run.qsc", "input"));
    m_dialogs->AnswerNextBox(IDOK);   // no project files read: the load of the file is refused
    m_shell->SetSimulatorInputFile((folder + "/run.qsc").c_str(), 1, "Tarvo Plus");
    ASSERT_NE(m_shell->GetProjectInfoNames(), nullptr);

    ZovShell::ProjectOps::RecordInsulationFiles(*m_shell, folder.c_str(), "Plant", "BaseCase", 22021);
    EXPECT_FALSE(fs::exists(folder + "/INSHOT02.DAT"));
    EXPECT_EQ(platform::ReadWholeFile(library + "/HOTSPEC_1.DAT").value_or("<missing>"),
              "TABLE HOTSPEC \nVERSION 2\nA1\tpipe\n")
        << "a table name taken in the library gets the first free number";
    CString value;
    EXPECT_EQ(list2_get_slot_value(m_shell->GetProjectInfoNames(), m_shell->GetProjectInfoValues(),
                                   "Hot Insulation File", value),
              1);
    EXPECT_EQ(value, "HOTSPEC.DAT\n") << "recorded under the table name, trimmed";
}

TEST_F(BackupTest, DataFilesRecordedInProjinfoWithoutAnOpenProject)
{
    // Declared first, so that the relative file names below resolve inside a scratch folder.
    ScratchCurrentFolder current;
    ASSERT_TRUE(platform::WriteFileAtomically("INDEXING.DAT", "index"));
    EXPECT_EQ(ZovShell::ProjectOps::RecordProjectDataFiles(*m_shell, ".", "Plant", "BaseCase"), 1) << "no projinfo: nothing written";
    EXPECT_FALSE(fs::exists("projinfo.tjq"));

    ASSERT_EQ(_vl_af3_11("projinfo"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("projinfo", "Project Information"), 0);
    ASSERT_NE(_vl_ld_34("projinfo"), 0);
    EXPECT_EQ(ZovShell::ProjectOps::RecordProjectDataFiles(*m_shell, ".", "Plant", "BaseCase"), 1);
    EXPECT_EQ(_vl_ld_57("projinfo"), 0) << "released";
    // The call has left projinfo unloaded, so it is loaded again to read back what was written,
    // and released at the end.
    ASSERT_NE(_vl_ld_31("projinfo"), 0);
    CString value;
    EXPECT_NE(_vl_ld_10("projinfo", "Project Information", "Indexing File", value), 0);
    EXPECT_EQ(value, "INDEXING.DAT");
    EXPECT_NE(_vl_ld_10("projinfo", "Project Information", "Steel Material File", value, "<none>"), 0);
    EXPECT_EQ(value, "");
    _vl_ld_33("projinfo");
}

} // namespace
