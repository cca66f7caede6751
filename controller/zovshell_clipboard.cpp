// The clipboard folder: copied items wait there as an object file between commands, and
// between instances of the program. Its object file and companion files are cleared when the
// last instance closes, leaving a fresh, empty clipboard object file.
#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "controller/installsettings.h"

#include "controller/clipboardfile.h"
#include "imports/app_utility/app_utils.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string NamedInstallFolder(const char* name)
{
    char folder[260] = {};
    VlRegGetInstallDir(name, folder, sizeof folder);
    return folder;
}

// The P&ID and heat-exchanger design files copied beside the clipboard's components.
bool IsCompanionFile(const std::string& name)
{
    for (const char* pattern : clipboardfile::kCompanionPatterns)
        if (name.find(pattern) != std::string::npos)
            return true;
    return false;
}

} // namespace

// A folder that must never be emptied wholesale, whatever the settings say: the root, the
// home folder, or a folder that holds the user's data or projects.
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

void ZovShell::ViewOps::ClearClipboard(ZovShell& shell)
{
    ViewOps::ResetClipboardFolder(shell);
}

void ZovShell::ViewOps::ResetClipboardFolder(ZovShell& shell)
{
    const std::string folder = NamedInstallFolder("ClipboardDir");
    if (folder.empty() || IsTooWideToEmpty(folder))
        return;
    // Another running instance may still paste what it copied; the last one to close clears.
    const int instances = shell.m_install->instanceCounter
        ? shell.m_install->instanceCounter()
        : CvlAppUtils::GetNumberOfInstanceRunning(platform::CurrentProgramFile().c_str());
    if (instances > 1)
        return;
    const std::vector<std::string> names = platform::ListFolder(folder);
    // A clipboard nothing was copied into since it was last cleared is left as it is: clearing
    // it would write the same empty file again at every close.
    if (std::none_of(names.begin(), names.end(), IsCompanionFile) && clipboardfile::IsFresh(names))
        return;
    // Only the clipboard's own files go: whatever else the user keeps there stays.
    _vl_ld_26(platform::PathJoin(folder, clipboardfile::kFileName).c_str());
    for (const std::string& name : names)
        if (IsCompanionFile(name))
            DeleteFile(platform::PathJoin(folder, name).c_str());
    clipboardfile::Prepare();
}
