/*
 * Supplies the build label for the run log and the display title of a result file, the latter
 * looked up in a fixed table by bare file name.
 */
#include "app/globals.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

CString g_sourceLabel;

namespace {

struct ReportName
{
    const char* fileName;
    const char* title;
};

constexpr ReportName kReportNames[] = {
    {"Cashflow", "Cashflow"},
    {"Projsum", "Project Summary"},
    {"Execsum", "Executive Summary"},
    {"Equip", "Equipment"},
};

// The build's date and time as the C library prints a time ("Sat Aug  1 22:20:53 2020").
CString BuildStamp()
{
    static constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char month[4] = {};
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::sscanf(__DATE__, "%3s %d %d", month, &day, &year);
    std::sscanf(__TIME__, "%d:%d:%d", &hour, &minute, &second);
    std::tm when{};
    // The offset in the month string divided by three gives the zero-based month: "Aug" is at 21,
    // so 7.
    when.tm_mon = static_cast<int>((std::strstr(kMonths, month) - kMonths) / 3);
    when.tm_mday = day;
    when.tm_year = year - 1900;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    // Called for its side effect: it fills in the weekday that %a prints, which would otherwise
    // stay Sunday.
    std::mktime(&when);
    char text[64] = {};
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &when);
    return CString(text);
}

} // namespace

CString BuildSourceLabel()
{
    return CString("zovtest  ") + BuildStamp();
}

const char* ReportTitleOf(const char* resultFile)
{
    std::string name = resultFile ? resultFile : "";
    // The folder goes first, since a dot in a folder name would otherwise cut the name short.
    // "out.1\Equip.a.b" becomes "Equip" and gives "Equipment"; a null argument becomes empty and
    // matches nothing.
    if (const auto separator = name.find_last_of("\\/"); separator != std::string::npos)
        name.erase(0, separator + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    for (const ReportName& report : kReportNames)
        if (CString(name).CompareNoCase(report.fileName) == 0)
            return report.title;
    return nullptr;
}
