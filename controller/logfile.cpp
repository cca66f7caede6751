/*
 * Formats events as text lines and appends them to a file. The constructor settles the enabled
 * flag and the path, so a change to either setting reaches only a log made later. Write opens and
 * closes the file within each call, so no handle stays open between lines.
 */
#include "controller/logfile.h"

#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kLoggingKey = "Settings\\Logging";
constexpr int kPathSize = 260;

struct FileCloser
{
    // unique_ptr calls this only for a non-null pointer, so a failed open never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

CLogFile::CLogFile()
{
    ReadSettings();
}

void CLogFile::ReadSettings()
{
    m_enabled = 0;
    DWORD enabled = 0;
    if (!VlRegGetUserInfoDW(kLoggingKey, "LoggingEnabled", &enabled) || enabled == 0)
        return;
    m_enabled = 1;
    char path[kPathSize] = {};
    if (VlRegGetUserInfo(kLoggingKey, "LogFileName", path, kPathSize) && path[0]) {
        m_path = path;
        return;
    }
    char sourceDir[kPathSize] = {};
    if (!VlRegGetInstallDir("SourceDir", sourceDir, kPathSize)) {
        // Without a folder for the default file there is no path, so the flag set above is taken
        // back.
        m_enabled = 0;
        return;
    }
    m_path = CString(platform::PathJoin(sourceDir, "VELMAR.log"));
}

CString CLogFile::FormatLine(const SYSTEMTIME& time, const char* text, LONG code, const char* source,
                             const char* function)
{
    CString stamp;
    stamp.Format("%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                 time.wSecond);
    CString line;
    if (code != 0)
        line.Format("%s >%ld< %s  ", stamp.c_str(), static_cast<long>(code), text ? text : "");
    else
        line.Format("%s %s  ", stamp.c_str(), text ? text : "");
    if (source)
        line += CString("[") + source + "]  ";
    if (function)
        line += function;
    // Cutting to 9998 characters leaves room for the line feed within kLongestLine.
    if (line.GetLength() > kLongestLine - 1)
        line = line.Left(kLongestLine - 1);
    line += "\n";
    return line;
}

DWORD CLogFile::MaxSizeKB()
{
    DWORD limit = 0;
    if (!VlRegGetUserInfoDW(kLoggingKey, "LogFileMaxSizeKB", &limit) || limit == 0 || limit > kMaxSizeKB)
        return kMaxSizeKB;
    return limit;
}

unsigned long long CLogFile::SizeInKB(unsigned long long bytes)
{
    char printed[64];
    // Rounding to two decimals can reach the next kilobyte: 2047 bytes print as "2.00" and count
    // as 2, where integer division gives 1.
    std::snprintf(printed, sizeof printed, "%.2f", static_cast<double>(bytes) / 1024.0);
    return std::strtoull(printed, nullptr, 10);
}

int CLogFile::Write(const char* text, LONG code, const char* source, const char* function)
{
    if (!m_enabled)
        return 0;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const CString line = FormatLine(now, text, code, source, function);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_path.c_str(), "a"));
    if (!file)
        return 0;
    // Append mode has already created a missing file, so its size is 0 here.
    const auto size = platform::FileSize(m_path);
    // The size is tested before the new line is added, and a file exactly at the limit still takes
    // one.
    if (SizeInKB(size.value_or(0)) > MaxSizeKB())
        return 0;
    return std::fputs(line.c_str(), file.get()) >= 0 ? 1 : 0;
}

BOOL CLogFile::Delete()
{
    return DeleteFile(m_path.c_str());
}

BOOL CLogFile::ShowInNotepad()
{
    return platform::OpenWithDesktop(m_path) ? TRUE : FALSE;
}
