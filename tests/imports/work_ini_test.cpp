#include "imports/work_ini/inifile.h"
#include "imports/work_ini/work_ini.h"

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
    ASSERT_TRUE(ini.Parse("; settings\r\n[Zov Install]\r\n Release Version = 39.0 \r\nFreshInstall=NO\r\n[Other]\r\nx=1\r\n"));
    EXPECT_EQ(ini.Get("zov install", "RELEASE VERSION"), "39.0");
    EXPECT_EQ(ini.Get("Zov Install", "FreshInstall"), "NO");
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
    EXPECT_EQ(ini.Text(), "; keep me\n[A]\nK=3\nnew=4\n\n[B]\nm=2\n\n[C]\nn=5\n");
}

TEST(IniFile, DamagedTextIsRefused)
{
    IniFile ini;
    std::string error;
    EXPECT_FALSE(ini.Parse(std::string("[A]\nk=\0binary\n", 14), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ini.Parse("[A]\nk=" + std::string(IniFile::kMaxLineLength, 'x') + "\n"));
    EXPECT_EQ(ini.Get("A", "k"), std::nullopt);
}

class WorkIni : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-ini-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        for (const char* name : {"XDG_CONFIG_HOME", "VELMAR_DATA_DIR"}) {
            if (const char* old = std::getenv(name))
                saved.emplace_back(name, old);
            ::setenv(name, (folder / name).c_str(), 1);
            std::filesystem::create_directories(folder / name);
        }
    }
    void TearDown() override
    {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("VELMAR_DATA_DIR");
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(WorkIni, EntriesAreWrittenAndReadBack)
{
    char value[8] = "stale";
    EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 0);
    EXPECT_STREQ(value, "");
    ASSERT_EQ(zov_ini_work_write_string("Zov Install", "Release Version", "40.0.12345"), 1);
    EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 7);
    EXPECT_STREQ(value, "40.0.12");  // cut to the buffer
    EXPECT_TRUE(std::filesystem::exists(folder / "XDG_CONFIG_HOME/velmar/zovwork.ini"));
}

TEST_F(WorkIni, TwoProcessesWritingAtOnceKeepEveryEntry)
{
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
    if (child == 0)
        _exit(writeMany("child") ? 0 : 1);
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

TEST_F(WorkIni, DamagedWorkIniIsNeverOverwritten)
{
    std::filesystem::create_directories(folder / "XDG_CONFIG_HOME/velmar");
    const std::string damaged("[Zov Install]\n\0\0\0", 17);
    std::ofstream(folder / "XDG_CONFIG_HOME/velmar/zovwork.ini", std::ios::binary) << damaged;
    EXPECT_EQ(zov_ini_work_write_string("Zov Install", "FreshInstall", "YES"), 0);
    std::ifstream in(folder / "XDG_CONFIG_HOME/velmar/zovwork.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(WorkIni, AnEntryTheReaderWouldRefuseIsNotWrittenAndTheFileStaysReadable)
{
    ASSERT_EQ(zov_ini_work_write_string("Zov Install", "Release Version", "40.0"), 1);
    const std::string tooLong(IniFile::kMaxLineLength, 'x');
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
    };
    for (const auto& entry : refused)
        EXPECT_EQ(zov_ini_work_write_string(entry.section, entry.key, entry.value.c_str()), 0) << entry.key;

    char value[16];
    EXPECT_EQ(zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value), 4);
    EXPECT_EQ(zov_ini_work_get_entry("Other", "Injected", value, sizeof value), 0);
    EXPECT_EQ(zov_ini_work_write_string("Zov Install", "FreshInstall", "NO"), 1);
}

TEST_F(WorkIni, APathTextStaysValidAcrossLaterCalls)
{
    const char* workPath = zov_ini_work_path();
    const std::string expected = workPath;
    zov_ini_work_path();
    zov_ini_work_get_entry("Zov Install", "FreshInstall", nullptr, 0);
    EXPECT_EQ(std::string(workPath), expected);
}

TEST_F(WorkIni, ProductValuesLoseTheirDrive)
{
    std::ofstream(folder / "VELMAR_DATA_DIR/zov.ini") << "[Zov]\nRelease Version=40.0\nHelp=C:\\velmar\\help\n";
    char value[128];
    EXPECT_EQ(zov_ini_get_string_no_drive("Zov", "Release Version", value, sizeof value), 4);
    EXPECT_STREQ(value, "40.0");
    zov_ini_get_string_no_drive("zov", "help", value, sizeof value);
    EXPECT_STREQ(value, "\\velmar\\help");
}

} // namespace
