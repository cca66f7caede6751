/*
 * Copies folder trees through name filters, counts and starts other programs, and words the
 * message for a program that cannot be run. The launch that returns at once and the one that waits
 * both start their child through one helper, which refuses a null or empty program and passes on
 * the error text. Results are C-style integers, with 0 for failure.
 */
#include "imports/app_utility/app_utils.h"

#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/processwait.h"

#include <memory>

int CvlAppUtils::GetNumberOfInstanceRunning(const char* programPath)
{
    return programPath && *programPath ? platform::CountRunningInstances(programPath) : 0;
}

int CvlFileLib::CopyTree(const char* source, const char* target)
{
    return CopyTreeEx(source, target, nullptr, nullptr, 1, 0, 1);
}

// Returns 0 before anything is copied when either path is null or empty or the source folder does
// not exist. The unnamed parameter has no effect.
int CvlFileLib::CopyTreeEx(const char* source, const char* target, const char* include, const char* exclude,
                           int overwrite, int, int subfolders)
{
    if (!source || !*source || !target || !*target || !platform::FolderExists(source))
        return 0;
    const std::string includes = include ? include : "";
    const std::string excludes = exclude ? exclude : "";
    const auto accept = [&](const std::string& relative) {
        if (!subfolders && relative.find('/') != std::string::npos)
            return false;
        // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
        // the name; "a/b.txt" gives "b.txt".
        const std::string name = relative.substr(relative.find_last_of('/') + 1);
        // Patterns see only the last path part, an empty include list admits every name, and a
        // name matching both lists is left out.
        return (includes.empty() || platform::MatchesAnyPattern(name, includes)) &&
               (excludes.empty() || !platform::MatchesAnyPattern(name, excludes));
    };
    return platform::CopyTree(source, target, overwrite != 0, accept) ? 1 : 0;
}

namespace {

std::string FileNamePart(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

std::unique_ptr<platform::ChildProcess> StartChild(const char* program, const std::vector<std::string>& arguments,
                                                   const CvlAppUtils::Environment& environment, std::string* error)
{
    if (!program || !*program) {
        if (error)
            *error = "no program";
        return nullptr;
    }
    platform::ProcessOptions options;
    options.program = program;
    options.arguments = arguments;
    options.environment = environment;
    return platform::ChildProcess::Start(options, error);
}

} // namespace

int CvlAppUtils::LaunchProcess(const char* program, const std::vector<std::string>& arguments,
                               const Environment& environment, std::string* error)
{
    // The child is released at once: a running program is left running and reaped later.
    const std::unique_ptr<platform::ChildProcess> child = StartChild(program, arguments, environment, error);
    return child ? child->Pid() : 0;
}

// Returns 1 only when the child ended. After a 0, started tells a failed start from a wait that
// timed out or was cancelled, and exitCode is left untouched.
int CvlAppUtils::LaunchProcessWait(const char* program, const std::vector<std::string>& arguments, unsigned timeoutMs,
                                   int* exitCode, std::string* error, bool* started)
{
    const std::unique_ptr<platform::ChildProcess> child = StartChild(program, arguments, {}, error);
    if (started)
        *started = child != nullptr;
    if (!child)
        return 0;
    const auto result = platform::WaitForProcessInWindow(*child, FileNamePart(program), timeoutMs);
    if (result != platform::ProcessWaitResult::Ended) {
        if (error)
            *error = result == platform::ProcessWaitResult::TimedOut ? "the wait timed out" : "the wait was cancelled";
        return 0;
    }
    if (exitCode)
        *exitCode = child->Wait();
    return 1;
}

unsigned CvlAppUtils::WaitTimeoutSetting()
{
    DWORD seconds = 0;
    if (!VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", "ProgramWaitSeconds", &seconds))
        return 0;
    // Capped before multiplying, since 5000000 seconds times 1000 would overflow 32 bits; 4000000
    // gives 4000000000, which still fits.
    return seconds > 4000000u ? 4000000000u : static_cast<unsigned>(seconds) * 1000u;
}

CString CvlAppUtils::MissingProgramText(const char* program)
{
    const std::string path = program ? program : "";
    const std::size_t slash = path.find_last_of('/');
    // A bare name such as "tool" reports the folder as ".", while "bin/tool" reports "bin".
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    return CString("The program \"") + FileNamePart(path).c_str() + "\" was not found or cannot be run in the folder \"" +
           folder.c_str() + "\".";
}
