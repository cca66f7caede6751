/*
 * Checks the calendar and tick functions against fixed moments. The local tests build and read a
 * CTime in the same zone, the UTC test starts from a known count of seconds, and the zone test
 * sets TZ itself and puts it back for whatever runs later in the process.
 */
#include "platform/systime.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(LocalTime, FixedLocalMomentReadsBackAndFormats)
{
    // Built and read in local time, so the answers hold in every time zone.
    const CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    EXPECT_EQ(t.GetDayOfWeek(), 5); // Thursday, counting Sunday as 1
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 13:05:09");
    EXPECT_EQ(t.Format("%m/%d/%y %H:%M:%S"), "02/29/24 13:05:09");
    EXPECT_EQ(t.Format(""), "");

    SYSTEMTIME parts;
    ASSERT_TRUE(t.GetAsSystemTime(parts));
    EXPECT_EQ(parts.wYear, 2024);
    EXPECT_EQ(parts.wMonth, 2);
    EXPECT_EQ(parts.wDay, 29);
    EXPECT_EQ(parts.wDayOfWeek, 4); // Thursday, counting Sunday as 0
    EXPECT_EQ(parts.wHour, 13);
    EXPECT_EQ(CTime(parts), t);
    // 2024 is a leap year, so 1 March is the day after 29 February: 24 * 3600 = 86400 seconds.
    EXPECT_EQ(CTime(2024, 3, 1, 13, 5, 9) - t, 86400);
}

TEST(LocalTime, UtcFormsOfAFixedMoment)
{
    const std::time_t moment = 951868798; // 2000-02-29 23:59:58 UTC
    EXPECT_EQ(CTime(moment).FormatGmt("%Y%m%d%H%M%S"), "20000229235958");
    const SYSTEMTIME utc = platform::ToUtcSystemTime(moment, 250);
    EXPECT_EQ(utc.wYear, 2000);
    EXPECT_EQ(utc.wMonth, 2);
    EXPECT_EQ(utc.wDay, 29);
    EXPECT_EQ(utc.wHour, 23);
    EXPECT_EQ(utc.wSecond, 58);
    EXPECT_EQ(utc.wMilliseconds, 250);
    EXPECT_EQ(utc.wDayOfWeek, 2); // Tuesday
}

TEST(LocalTime, FollowsTheTimeZone)
{
    const char* oldZone = std::getenv("TZ");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string saved = oldZone ? oldZone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(CTime(951868798).Format("%H:%M"), "23:59");
    ::setenv("TZ", "EST5", 1);
    ::tzset();
    // EST5 is five hours behind UTC, so 23:59 becomes 18:59.
    EXPECT_EQ(CTime(951868798).Format("%H:%M"), "18:59");
    EXPECT_EQ(platform::ToLocalSystemTime(951868798).wHour, 18);
    // An unset TZ and an empty one mean different things, so the variable is removed if it was not
    // there before.
    if (oldZone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(Ticks, SleepWaitsAtLeastTheTimeAndTicksNeverGoBack)
{
    const ULONGLONG before = GetTickCount64();
    Sleep(20);
    const ULONGLONG after = GetTickCount64();
    // Signed, so that a counter that went back fails instead of wrapping to a huge difference.
    EXPECT_GE(static_cast<long long>(after) - static_cast<long long>(before), 20LL);
}
