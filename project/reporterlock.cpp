#include "project/reporterlock.h"

#include "platform/appdirs.h"
#include "platform/cstring.h"
#include "platform/files.h"
#include "platform/fnv1a.h"
#include "platform/paths.h"

#include <cstdint>
#include <cstdio>

namespace {

// Longest name kept whole; a longer one keeps its start and a hash of the whole, so that it
// stays a valid file name and different names stay apart.
constexpr int kLongestName = 200;
// The start value long lock names have always been hashed from (not FNV's own offset): copies of
// the program of different builds must name the same project's lock alike.
constexpr std::uint64_t kLockHashStart = 1469598103934665603ull;

std::string LockName(const char* project, const char* scenario)
{
    CString name = CString("v12.0") + platform::ComputerName().c_str() + platform::UserName().c_str() +
                   (project ? project : "") + (scenario ? scenario : "");
    name.MakeLower();
    name.Replace('/', '_');
    if (name.GetLength() > kLongestName) {
        const std::uint64_t hash = platform::Fnv1a64(name.str(), kLockHashStart);
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(hash));
        name = name.Left(kLongestName) + suffix;
    }
    return name.str() + ".lock";
}

} // namespace

std::string ReporterLockPath(const char* project, const char* scenario)
{
    const std::string folder = platform::RuntimeDir();
    return folder.empty() ? std::string() : platform::PathJoin(folder, LockName(project, scenario));
}

std::unique_ptr<platform::HeldLockFile> HoldReporterLock(const char* project, const char* scenario)
{
    const std::string path = ReporterLockPath(project, scenario);
    return path.empty() ? nullptr : platform::HeldLockFile::Hold(path);
}

int IsReporterHoldingScenario(const char* project, const char* scenario)
{
    const std::string path = ReporterLockPath(project, scenario);
    return !path.empty() && platform::ProbeLockFile(path) == platform::LockState::Held ? 1 : 0;
}
