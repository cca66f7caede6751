#include "imports/file_lock/filesafe.h"

#include "platform/files.h"
#include "platform/heldlock.h"
#include "platform/paths.h"

#include <string>

namespace {

constexpr std::size_t kLongestHolderLine = 1024;

std::string LockPathOf(const std::string& file, const std::string& extension)
{
    const std::string name = platform::FileNameOf(file);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, file.size() - (name.size() - dot));
    return stem + "." + extension;
}

bool AnyContentIsStale(std::string_view, const void*) { return true; }

} // namespace

CvlFileSafe::CvlFileSafe(const char* file, int, const char* lockExtension)
    : m_lockPath(LockPathOf(file ? file : "", lockExtension && *lockExtension ? lockExtension : "lck"))
{
}

CvlFileSafe::~CvlFileSafe() { Unlock(); }

bool CvlFileSafe::IsLocked() const
{
    const platform::LockState state = platform::ProbeLockFile(m_lockPath.str());
    return state == platform::LockState::Held || state == platform::LockState::Unreadable;
}

int CvlFileSafe::Lock()
{
    if (m_hold)
        return 1;
    if (IsLocked())
        return 0;
    // A lock file nobody holds was left by a holder that ended.
    platform::DeleteUnheldLockFile(m_lockPath.str(), kLongestHolderLine, &AnyContentIsStale, nullptr);
    m_hold = platform::HeldLockFile::Create(m_lockPath.str(), platform::UserName() + "|" + platform::ComputerName());
    return m_hold ? 1 : 0;
}

int CvlFileSafe::Unlock()
{
    if (!m_hold)
        return 0;
    m_hold->DeleteAndRelease();
    m_hold.reset();
    return 1;
}
