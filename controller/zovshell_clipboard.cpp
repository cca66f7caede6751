// The clipboard folder: copied items wait there as an object file between commands, and
// between instances of the program. It is cleared when the main window closes.
#include "controller/zovshell.h"

#include "imports/app_utility/app_utils.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

std::string NamedInstallFolder(const char* name)
{
    char folder[260] = {};
    VlRegGetInstallDir(name, folder, sizeof folder);
    return folder;
}

} // namespace

bool ZovShell::IsTooWideToEmpty(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(folder, error);
    if (error || target.empty() || target == target.root_path())
        return true;
    const char* home = std::getenv("HOME");
    for (const std::string& precious : {std::string(home ? home : ""), platform::UserDataDir(),
                                        NamedInstallFolder("ProjectsDir")}) {
        if (precious.empty())
            continue;
        const fs::path kept = fs::weakly_canonical(precious, error);
        if (error)
            continue;
        // The target is the kept folder or one of its ancestors.
        const auto mismatch = std::mismatch(target.begin(), target.end(), kept.begin(), kept.end());
        if (mismatch.first == target.end())
            return true;
    }
    return false;
}

void ZovShell::ClearClipboard()
{
    ResetClipboardFolder();
}

void ZovShell::ResetClipboardFolder()
{
    const std::string folder = NamedInstallFolder("ClipboardDir");
    if (folder.empty() || IsTooWideToEmpty(folder))
        return;
    // Another running instance may still paste what it copied; the last one to close clears.
    const int instances = m_instanceCounter
        ? m_instanceCounter()
        : CvlAppUtils::GetNumberOfInstanceRunning(platform::CurrentProgramFile().c_str());
    if (instances > 1)
        return;
    for (const std::string& name : platform::ListFolder(folder))
        platform::DeleteTree(platform::PathJoin(folder, name));
    platform::MakeFolders(folder);
}
