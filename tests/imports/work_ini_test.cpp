/*
 * Checks that INI text is parsed and edited in memory as expected, then that the zov_ini functions
 * keep their files readable on disk. The IniFile tests use text alone. The WorkIni tests first
 * point two environment variables into a sandbox folder, which has to happen before the first
 * zov_ini call because the file paths follow from them. Two tests need more than one plain caller:
 * one forks a second writer, the other installs a scripted responder to answer the message box.
 */
#include "imports/work_ini/inifile.h"
#include "imports/work_ini/work_ini.h"
#include "platform/atomicfile.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(IniFile, ReadsEntriesWithoutRegardToCase)
{
    IniFile ini;
    // The blanks around the key and around the value are dropped on reading, and so is the CR at
    // each line end.
    ASSERT_TRUE(ini.Parse("; settings\r\n[Zov Install]\r\n Release Version = 39.0 \r\nFreshInstall=NO\r\n[Other]\r\nx=1\r\n"));
    EXPECT_EQ(ini.Get("zov install", "RELEASE VERSION"), "39.0");
    EXPECT_EQ(ini.Get("Zov Install", "FreshInstall"), "NO");
    // The key x does exist, but in [Other]: a lookup stays within its section, and a missing
    // section gives the same empty result as a missing key.
    EXPECT_EQ(ini.Get("Zov Install", "x"), std::nullopt);
    EXPECT_EQ(ini.Get("Missing", "x"), std::nullopt);
}

TEST(IniFile, WritingChangesOnlyTheEntry)
{
    IniFile ini;
    ASSERT_TRUE(ini.Parse("; keep me\n[A]\nk=1\n\n[B]\nm=2\n"));
    ini.Set("a", "K", "3");      // an existing entry keeps its place
    ini.Set("A", "new", "4");    // a new one goes after the section's last entry
    ini.Set("C", "n", "5");      // a new section at the end
    // The changed entry takes the new spelling "K" while the header stays "[A]". The blank line
    // after the section ends up behind the added entry, and the new section gets one in front.
    EXPECT_EQ(ini.Text(), "; keep me\n[A]\nK=3\nnew=4\n\n[B]\nm=2\n\n[C]\nn=5\n");
}

TEST(IniFile, DamagedTextIsRefused)
{
    IniFile ini;
    std::string error;
    // The length 14 is given because a plain literal would end at the zero byte, leaving just
    // "[A]\nk=".
    EXPECT_FALSE(ini.Parse(std::string("[A]\nk=\0binary\n", 14), &error));
    EXPECT_FALSE(error.empty());
    // With "k=" in front, the line is two characters over the limit.
    EXPECT_FALSE(ini.Parse("[A]\nk=" + std::string(IniFile::kMaxLineLength, 'x') + "\n"));
    EXPECT_EQ(ini.Get("A", "k"), std::nullopt);
}

class WorkIni : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_CONFIG_HOME", "VELMAR_DATA_DIR"}) {
            m_sandbox.Point(name, name);
            std::filesystem::create_directories(folder / name);
        }
    }

    XdgSandbox m_sandbox;
    // A reference into m_sandbox, so m_sandbox must stay declared first: members are initialised
    // in the order of their declaration.
    const std::filesystem::path& folder = m_sandbox.Root();
};

TEST_F(WorkIni, EntriesAreWrittenAndReadBack)
{
    // The old content shows that a missing entry empties the buffer instead of leaving it as it
    // was.
    char value[8] = "stale";
    EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 0);
    EXPECT_STREQ(value, "");
    ASSERT_EQ(zov_ini_work_write_string("Zov Install", "Release Version", "40.0.12345"), 1);
    // The stored text has ten characters and the buffer room for seven and the end; the return
    // value is the length after the cut.
    EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 7);
    EXPECT_STREQ(value, "40.0.12");  // cut to the buffer
    EXPECT_TRUE(std::filesystem::exists(folder / "XDG_CONFIG_HOME/velmar/zovwork.ini"));
}

TEST_F(WorkIni, TwoProcessesWritingAtOnceKeepEveryEntry)
{
    // Each process adds 60 keys of its own to one section. A writer that saved the file from a
    // copy read before the other's last write would drop that entry, and the loop at the end would
    // miss it.
    constexpr int kWrites = 60;
    auto writeMany = [](const char* prefix) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = prefix + std::to_string(i);
            if (zov_ini_work_write_string("Shared", key.c_str(), "1") != 1)
                return false;
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit so that it does not run the rest of the test program or flush
    // output buffers inherited from the parent. Its exit status carries the result, as its memory
    // is not the parent's.
    if (child == 0)
        _exit(writeMany("child") ? 0 : 1);
    // The result is kept and asserted after waitpid, so a failure here cannot leave the test while
    // the child is still running.
    const bool parentOk = writeMany("parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(parentOk);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    char value[4];
    for (const char* prefix : {"child", "parent"}) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(zov_ini_work_get_entry("Shared", key.c_str(), value, sizeof value), 1) << key;
        }
    }
}

// A damaged work INI is told in one box for all the calls of a start, copied aside whole and
// then started anew; a work INI that is a folder cannot be copied and is left as it is.
TEST_F(WorkIni, DamagedWorkIniIsToldOnceKeptAndStartedAnew)
{
    struct Case
    {
        const char* name;
        std::string content;   // empty: the work INI is a folder
        std::string reason;
    };
    // The length 38 is 35 characters of text and three zero bytes, which a plain literal would
    // lose. The second case makes a line of 16 + 5000 characters.
    const Case cases[] = {
        {"binary data", std::string("[Zov Install]\nRelease Version=39.0\n\0\0\0", 38), "it holds binary data"},
        {"overlong line", "[Zov Install]\nRelease Version=" + std::string(5000, '9') + "\n",
         "a line is longer than 4096 characters"},
        {"folder", "", "it cannot be read (Is a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A config folder for each case gives each a work INI path of its own, so the damage told
        // in one case is not taken as already told in the next. The variable must be set before
        // the path is asked for.
        const std::filesystem::path config = folder / "XDG_CONFIG_HOME" / c.name;
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const std::string path = zov_ini_work_path();
        const bool kept = !c.content.empty();
        std::filesystem::create_directories(config / "velmar");
        if (kept)
            ASSERT_TRUE(platform::WriteFileAtomically(path, c.content));
        else
            std::filesystem::create_directories(path);

        // One answer is scripted although three calls follow, since only the first may show a box.
        // The responder is declared before the object that installs it and so outlives it.
        platform::ScriptedDialogResponder dialogs;
        dialogs.AnswerNextBox(IDOK);
        const platform::ScopedDialogResponder installed(dialogs);
        char value[16];
        EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 0);
        EXPECT_EQ(zov_ini_work_write_string("Zov Install", "FreshInstall", "YES"), kept ? 1 : 0);
        EXPECT_EQ(zov_ini_work_write_string("Zov Install", "Release Version", "40.0"), kept ? 1 : 0);

        ASSERT_EQ(dialogs.Boxes().size(), 1u);
        const std::string text = dialogs.Boxes()[0].text.c_str();
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        if (kept) {
            EXPECT_NE(text.find(path + ".damaged"), std::string::npos) << text;
            EXPECT_EQ(platform::ReadWholeFile(path + ".damaged"), c.content);
            // The length of "40.0": the entry written after the damage is read, not the 39.0 of
            // the old file.
            EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 4);
        } else {
            EXPECT_NE(text.find("left as it is"), std::string::npos) << text;
            EXPECT_TRUE(std::filesystem::is_directory(path));
        }
    }
}

TEST_F(WorkIni, AnEntryTheReaderWouldRefuseIsNotWrittenAndTheFileStaysReadable)
{
    ASSERT_EQ(zov_ini_work_write_string("Zov Install", "Release Version", "40.0"), 1);
    const std::string tooLong(IniFile::kMaxLineLength, 'x');
    // Written as they stand, these would read back as something else. A newline starts a line of
    // its own, outer blanks are dropped on reading, and "[Other" with "x]" makes "[Other=x]",
    // which has the shape of a section header.
    const struct
    {
        const char* section;
        const char* key;
        std::string value;
    } refused[] = {
        {"Zov Install", "Long", tooLong},
        {"Zov Install", "Lines", "a\n[Other]\nInjected=1"},
        {"Zov Install", "Key\nInjected", "1"},
        {"Zov]\n[Other", "k", "1"},
        {"Zov Install", " Padded", "1"},
        {"Zov Install", "Padded\t", "1"},
        {"Zov Install", "Value", " padded"},
        {"Zov Install", "Value", "padded "},
        {" Zov Install", "k", "1"},
        {"Zov Install", "a=b", "1"},
        {"Zov Install", ";Comment", "1"},
        {"Zov Install", "#Comment", "1"},
        {"Zov Install", "[Other", "x]"},
    };
    const auto before = platform::ReadWholeFile(zov_ini_work_path());
    for (const auto& entry : refused)
        EXPECT_EQ(zov_ini_work_write_string(entry.section, entry.key, entry.value.c_str()), 0) << entry.key;
    // Comparing the whole file also catches a refused call that only rewrote or reordered it.
    EXPECT_EQ(platform::ReadWholeFile(zov_ini_work_path()), before);

    char value[16];
    EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 4);
    EXPECT_EQ(zov_ini_work_get_entry("Other", "Injected", value, sizeof value), 0);
    EXPECT_EQ(zov_ini_work_write_string("Zov Install", "FreshInstall", "NO"), 1);
}

TEST_F(WorkIni, APathTextStaysValidAcrossLaterCalls)
{
    // The pointer is kept across the later calls while the text is copied at once; a buffer reused
    // or freed by those calls would make the two differ.
    const char* workPath = zov_ini_work_path();
    const std::string expected = workPath;
    zov_ini_work_path();
    zov_ini_work_get_entry("Zov Install", "FreshInstall", nullptr, 0);
    EXPECT_EQ(std::string(workPath), expected);
}

TEST_F(WorkIni, ProductValuesLoseTheirDrive)
{
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the first read.
    std::ofstream(folder / "VELMAR_DATA_DIR/zov.ini") << "[Zov]\nRelease Version=40.0\nHelp=C:\\velmar\\help\n";
    char value[128];
    EXPECT_EQ(zov_ini_get_string_no_drive("Zov", "Release Version", value, sizeof value), 4);
    EXPECT_STREQ(value, "40.0");
    // Only "C:" is removed and the backslash after it stays; the version above has no drive and
    // comes back whole.
    zov_ini_get_string_no_drive("zov", "help", value, sizeof value);
    EXPECT_STREQ(value, "\\velmar\\help");
}

} // namespace
