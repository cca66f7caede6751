// The run log: line format, enabling, file name and size limit.
#include "controller/logfile.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kLogging = "Settings\\Logging";

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time;
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

TEST(LogLine, Format)
{
    const SYSTEMTIME time = At(2024, 3, 7, 9, 5, 1);
    EXPECT_EQ(CLogFile::FormatLine(time, "Session locking file found", 105, "zovtest  Sat Aug  1 22:20:53 2020",
                                   "InitInstance()"),
              "20240307090501 >105< Session locking file found  [zovtest  Sat Aug  1 22:20:53 2020]  InitInstance()\n");
    EXPECT_EQ(CLogFile::FormatLine(time, "Ready", 0, nullptr, nullptr), "20240307090501 Ready  \n");
    EXPECT_EQ(CLogFile::FormatLine(time, "two\nlines", -7, "src", nullptr), "20240307090501 >-7< two\nlines  [src]  \n");
    const CString longLine = CLogFile::FormatLine(time, std::string(20000, 'x').c_str(), 0, nullptr, nullptr);
    EXPECT_EQ(longLine.GetLength(), CLogFile::kLongestLine);
    EXPECT_EQ(longLine[longLine.GetLength() - 1], '\n');
}

class LogFileTest : public ::testing::Test
{
protected:
    void SetUp() override { VlRegClearAllCaches(); }
    void TearDown() override { VlRegClearAllCaches(); }

    static std::string Contents(const CString& path)
    {
        std::ifstream in(path.c_str());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    XdgSandbox m_sandbox;
};

TEST_F(LogFileTest, DisabledWithoutTheSettingTouchesNoFile)
{
    const std::string path = m_sandbox.Path("run.log");
    VlRegSetUserInfo(kLogging, "LogFileName", path.c_str());
    CLogFile log;
    EXPECT_FALSE(log.IsEnabled());
    EXPECT_EQ(log.Write("text", 1), 0);
    EXPECT_FALSE(platform::FileExists(path));
}

TEST_F(LogFileTest, DefaultFileIsInTheSourceFolder)
{
    VlRegSetUserInfoDW(kLogging, "LoggingEnabled", 1);
    VlRegSetUserInfo(kLogging, "LogFileName", "");
    char source[260] = {};
    ASSERT_TRUE(VlRegGetInstallDir("SourceDir", source, sizeof source));
    const CLogFile log;
    EXPECT_TRUE(log.IsEnabled());
    EXPECT_EQ(log.GetPath(), platform::PathJoin(source, "VELMAR.log"));
}

TEST_F(LogFileTest, LinesAreAppended)
{
    const std::string path = m_sandbox.Path("run.log");
    VlRegSetUserInfoDW(kLogging, "LoggingEnabled", 1);
    VlRegSetUserInfo(kLogging, "LogFileName", path.c_str());
    CLogFile log;
    EXPECT_EQ(log.Write("first", 0), 1);
    EXPECT_EQ(log.Write("second", 3, "src", "Fn()"), 1);
    const std::string text = Contents(log.GetPath());
    EXPECT_NE(text.find(" first  \n"), std::string::npos) << text;
    EXPECT_NE(text.find(" >3< second  [src]  Fn()\n"), std::string::npos) << text;
    EXPECT_EQ(text.size(), 2 * 14 + std::string(" first  \n >3< second  [src]  Fn()\n").size());
}

TEST_F(LogFileTest, SizeLimit)
{
    struct Case
    {
        long long limitKB;  // -1: no setting
        unsigned long long fileBytes;
        bool written;
    };
    const Case cases[] = {
        {-1, 20480ull * 1024, true},
        {-1, 20481ull * 1024, false},
        {0, 20480ull * 1024, true},
        {30000, 20481ull * 1024, false},
        {10, 10 * 1024 + 1000, true},
        {10, 11 * 1024, false},
    };
    for (const Case& c : cases) {
        // Fresh settings for every case, so that "no setting" really finds none.
        const XdgSandbox settings;
        VlRegClearAllCaches();
        const std::string path = settings.Path("big.log");
        {
            std::ofstream(path, std::ios::trunc);
        }
        std::filesystem::resize_file(path, c.fileBytes);
        VlRegSetUserInfoDW(kLogging, "LoggingEnabled", 1);
        VlRegSetUserInfo(kLogging, "LogFileName", path.c_str());
        if (c.limitKB >= 0)
            VlRegSetUserInfoDW(kLogging, "LogFileMaxSizeKB", static_cast<DWORD>(c.limitKB));
        DWORD stored = 0;
        ASSERT_EQ(VlRegGetUserInfoDW(kLogging, "LogFileMaxSizeKB", &stored) != 0, c.limitKB >= 0);
        CLogFile log;
        EXPECT_EQ(log.Write("line", 0) == 1, c.written) << c.limitKB << " KB limit, " << c.fileBytes << " bytes";
        EXPECT_EQ(*platform::FileSize(path) > c.fileBytes, c.written);
    }
}

TEST(LogSize, KilobytesAsTheLimitTestCountsThem)
{
    EXPECT_EQ(CLogFile::SizeInKB(0), 0u);
    EXPECT_EQ(CLogFile::SizeInKB(1000), 0u);
    EXPECT_EQ(CLogFile::SizeInKB(20480ull * 1024 + 1000), 20480u);
    EXPECT_EQ(CLogFile::SizeInKB(20480ull * 1024 + 1023), 20481u) << "two decimals round up the last bytes";
}

} // namespace
