// The program's run log: an optional text file to which one time-stamped line per event is
// appended. Whether it writes, where, and how large the file may grow are per-user settings
// under "Settings\Logging", read once when the log is made (the size limit at every line).
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/systime.h"
#include "platform/wintypes.h"

class CLogFile : public CObject
{
public:
    // The default and the largest size limit of the file, in kilobytes.
    static constexpr DWORD kMaxSizeKB = 20480;

    CLogFile();

    // Appends one line when enabled; the source and function texts may be null. Answers 1 when
    // the line was written (no caller relies on it).
    int Write(const char* text, LONG code, const char* source = nullptr, const char* function = nullptr);
    // The step hook of the start-up and the controller: records nothing.
    void Trace(const char* /*step*/, LONG /*code*/, const char* /*sourceFile*/) const {}

    BOOL IsEnabled() const { return m_enabled; }
    const CString& GetPath() const { return m_path; }
    BOOL Delete();
    // Opens the log in the user's text editor (the desktop's program for the file).
    BOOL ShowInNotepad();

    // One line: the 14-digit stamp, then "stamp >code< text  " when the code is nonzero, else
    // "stamp text  ", then "[source]  " and the function when given, then a line feed. A line
    // is at most kLongestLine characters; a longer one is cut and keeps its line feed.
    static CString FormatLine(const SYSTEMTIME& time, const char* text, LONG code, const char* source,
                              const char* function);
    static constexpr int kLongestLine = 9999;
    // "LogFileMaxSizeKB" under "Settings\Logging"; missing, 0 or above kMaxSizeKB give kMaxSizeKB.
    static DWORD MaxSizeKB();
    // A file size in whole kilobytes as the limit test counts it: the size / 1024 written with
    // two decimals and read back as a whole number.
    static unsigned long long SizeInKB(unsigned long long bytes);

private:
    void ReadSettings();

    CString m_path;
    BYTE m_enabled = 0;
};
