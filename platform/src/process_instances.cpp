// Counting the running processes of a program file, by the program links under /proc.
#include "platform/process.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool isProcessFolder(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

namespace platform {

std::string CurrentProgramFile()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

int CountRunningInstances(PathText programFile)
{
    std::error_code error;
    const fs::path wanted = fs::canonical(programFile.str(), error);
    if (error)
        return 0;
    int count = 0;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        if (!isProcessFolder(it->path().filename().string()))
            continue;
        // Other users' processes cannot be read; a process may also end while we look.
        std::error_code linkError;
        const fs::path program = fs::read_symlink(it->path() / "exe", linkError);
        if (!linkError && program == wanted)
            ++count;
    }
    return count;
}

} // namespace platform
