// Application utilities of the product libraries: what the start-up needs of them.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <utility>
#include <vector>

// Folder tree copies of the product libraries.
class CvlFileLib
{
public:
    // Copies everything below source into target (made when missing), replacing files of the
    // same name; nonzero when all was copied.
    static int CopyTree(const char* source, const char* target);
    // The same for the files whose names match one of the include patterns (all when null or
    // empty) and none of the exclude patterns (lists separated by ',' or ';'). overwrite 0 keeps
    // files that exist in the target; subfolders 0 copies the top folder's files only.
    static int CopyTreeEx(const char* source, const char* target, const char* include, const char* exclude,
                          int overwrite, int reserved, int subfolders);
};

class CvlAppUtils
{
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts the program with its arguments, never through a shell, and does not wait. The
    // variables given are set for the program only (on top of this process's environment, which
    // stays as it is). Answers the program's process id, 0 when it could not start (the reason,
    // e.g. "program not found", in *error when given).
    static int LaunchProcess(const char* program, const std::vector<std::string>& arguments,
                             const Environment& environment = {}, std::string* error = nullptr);
    // Starts the program and waits for its end in a modal "Waiting for <program>" window with
    // Cancel, while the program's windows and ours keep painting. Answers 1 when it ended (its
    // exit code in *exitCode when given); 0 when it could not start, the user cancelled or
    // timeoutMs (0: none; by default the user's setting) passed first. A program still running
    // is left running. *started tells a program that never ran from one that was given up on.
    static int LaunchProcessWait(const char* program, const std::vector<std::string>& arguments,
                                 unsigned timeoutMs = WaitTimeoutSetting(), int* exitCode = nullptr,
                                 std::string* error = nullptr, bool* started = nullptr);
    // The time-out of waits for companion programs: the per-user DWORD "ProgramWaitSeconds" under
    // "Settings" in milliseconds; 0 (no time-out) when it is missing or 0.
    static unsigned WaitTimeoutSetting();
    // The text that tells the user a program is missing: its file name and its folder.
    static CString MissingProgramText(const char* program);

    // How many running processes of this user run the program file at programPath (0 for null).
    static int GetNumberOfInstanceRunning(const char* programPath);
};
