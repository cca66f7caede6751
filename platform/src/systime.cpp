/*
 * Fills Win32-style time structures, tick counts and CTime from the POSIX clocks. Calendar time
 * goes from seconds through a std::tm, local or UTC, and from there into a SYSTEMTIME or into
 * text. Tick counts come from the monotonic clock instead, so they cannot be compared with
 * calendar time. The CTime methods convert m_time afresh on each call, so they follow the time
 * zone of the process.
 */
#include "platform/systime.h"

#include <cerrno>
#include <chrono>
#include <time.h>

namespace {

SYSTEMTIME fromTm(const std::tm& parts, int milliseconds)
{
    SYSTEMTIME time;
    // A std::tm counts years from 1900 and months from 0: 124 and 2 become 2024 and March, 3.
    time.wYear = static_cast<WORD>(parts.tm_year + 1900);
    time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    time.wDay = static_cast<WORD>(parts.tm_mday);
    time.wHour = static_cast<WORD>(parts.tm_hour);
    time.wMinute = static_cast<WORD>(parts.tm_min);
    time.wSecond = static_cast<WORD>(parts.tm_sec);
    time.wMilliseconds = static_cast<WORD>(milliseconds);
    return time;
}

std::tm localParts(std::time_t seconds)
{
    std::tm parts {};
    ::localtime_r(&seconds, &parts);
    return parts;
}

std::tm utcParts(std::time_t seconds)
{
    std::tm parts {};
    ::gmtime_r(&seconds, &parts);
    return parts;
}

// Seconds and milliseconds of the wall clock now.
std::pair<std::time_t, int> wallClockNow()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The division cuts rather than rounds, so 999999999 ns gives 999 and the milliseconds stay
    // below 1000.
    return {now.tv_sec, static_cast<int>(now.tv_nsec / 1000000)};
}

CString formatParts(const std::tm& parts, const char* format)
{
    if (!format || !*format)
        return CString();
    // strftime answers 0 both for an empty result and a too small buffer; grow up to a bound.
    for (std::size_t size = 256; size <= 65536; size *= 4) {
        // The sizes tried are 256, 1024, 4096, 16384 and 65536. A format whose result is really
        // empty goes through all five before the empty string is returned.
        std::string text(size, '\0');
        const std::size_t length = std::strftime(text.data(), size, format, &parts);
        if (length > 0) {
            text.resize(length);
            return CString(std::move(text));
        }
    }
    return CString();
}

} // namespace

namespace platform {

SYSTEMTIME ToLocalSystemTime(std::time_t seconds, int milliseconds)
{
    return fromTm(localParts(seconds), milliseconds);
}

SYSTEMTIME ToUtcSystemTime(std::time_t seconds, int milliseconds)
{
    return fromTm(utcParts(seconds), milliseconds);
}

} // namespace platform

void GetLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    // One reading gives both values, so the milliseconds belong to the same second.
    const auto [seconds, milliseconds] = wallClockNow();
    *time = platform::ToLocalSystemTime(seconds, milliseconds);
}

void GetSystemTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    const auto [seconds, milliseconds] = wallClockNow();
    *time = platform::ToUtcSystemTime(seconds, milliseconds);
}

ULONGLONG GetTickCount64()
{
    // The monotonic clock does not jump when the wall clock is set.
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec / 1000000);
}

DWORD GetTickCount()
{
    // The cut to 32 bits wraps after 2^32 ms, about 49.7 days. An unsigned difference of two
    // readings stays right across one wrap.
    return static_cast<DWORD>(GetTickCount64());
}

void Sleep(DWORD ms)
{
    // nanosleep wants less than a full second in the second part: 1500 ms becomes 1 s and
    // 500000000 ns.
    struct timespec left { static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L };
    // A signal ends the sleep early and leaves the remainder in left, so the retry sleeps for just
    // that.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int isDst)
{
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = isDst;
    // mktime reads the parts as local time and normalises them, so 32 January becomes 1 February.
    // A negative isDst lets it work out daylight saving itself.
    m_time = std::mktime(&parts);
}

CTime::CTime(const SYSTEMTIME& time, int isDst)
    : CTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, isDst)
{
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

std::tm CTime::local() const
{
    return localParts(m_time);
}

int CTime::GetYear() const { return local().tm_year + 1900; }
int CTime::GetMonth() const { return local().tm_mon + 1; }
int CTime::GetDay() const { return local().tm_mday; }
int CTime::GetHour() const { return local().tm_hour; }
int CTime::GetMinute() const { return local().tm_min; }
int CTime::GetSecond() const { return local().tm_sec; }
// tm_wday has Sunday as 0; here Sunday is 1 and Saturday 7.
int CTime::GetDayOfWeek() const { return local().tm_wday + 1; }

CString CTime::Format(const char* format) const
{
    return formatParts(local(), format);
}

CString CTime::FormatGmt(const char* format) const
{
    return formatParts(utcParts(m_time), format);
}

bool CTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    time = platform::ToLocalSystemTime(m_time);
    return true;
}
