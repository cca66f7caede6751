// Time: the local calendar time as the SYSTEMTIME record and as CTime, a monotonic millisecond
// tick count and Sleep.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <ctime>

struct SYSTEMTIME
{
    WORD wYear = 0;
    WORD wMonth = 0;     // 1..12
    WORD wDayOfWeek = 0; // 0 = Sunday
    WORD wDay = 0;       // 1..31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time); // the same in UTC

// Milliseconds since an arbitrary fixed point (boot); never goes backwards, wraps after 49 days
// in the 32-bit form.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// Blocks the calling thread for at least ms milliseconds.
void Sleep(DWORD ms);

namespace platform {
// The local-time record of a moment given in seconds since 1970 UTC plus milliseconds.
SYSTEMTIME ToLocalSystemTime(std::time_t seconds, int milliseconds = 0);
SYSTEMTIME ToUtcSystemTime(std::time_t seconds, int milliseconds = 0);
} // namespace platform

// A moment to the second. Its parts are read in local time (the Gmt forms in UTC).
class CTime
{
public:
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    // A local date and time; isDst -1 lets the time zone rules decide.
    CTime(int year, int month, int day, int hour, int minute, int second, int isDst = -1);
    explicit CTime(const SYSTEMTIME& time, int isDst = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;     // 1..12
    int GetDay() const;       // 1..31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday

    // strftime formatting of the local (or UTC) time.
    CString Format(const char* format) const;
    CString FormatGmt(const char* format) const;
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    friend bool operator==(const CTime&, const CTime&) = default;
    friend auto operator<=>(const CTime&, const CTime&) = default;
    // Seconds between two moments.
    friend std::time_t operator-(const CTime& a, const CTime& b) { return a.m_time - b.m_time; }

private:
    std::tm local() const;

    std::time_t m_time = 0;
};
