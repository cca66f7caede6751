#include "imports/project_model/projectpaths.h"
#include "imports/project_model/storedcopy.h"

#include "imports/registry/installpath.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

namespace projmodel {
namespace {

std::string g_location;
std::string g_project;
std::string g_scenario;

// The path with every link and "." or ".." resolved as far as it exists, so that two spellings
// of one folder compare equal.
std::filesystem::path Resolved(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? std::filesystem::path() : resolved;
}

bool IsSameOrInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    if (path.empty() || folder.empty())
        return false;
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

bool IsSafeName(const char* name)
{
    if (!name || !*name)
        return false;
    const std::size_t length = std::strlen(name);
    if (length > 255 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
        std::strncmp(name, kCacheWorkPrefix, std::strlen(kCacheWorkPrefix)) == 0)
        return false;
    for (const char* c = name; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch < 0x20 || ch == 0x7F || ch == '/' || ch == '\\')
            return false;
    }
    return true;
}

// The first time a user's default archive location is used, the stored sample projects of the
// installation are put into it (once: a marker file remembers it, so a deleted sample stays gone).
static void SeedSampleProjects(const std::string& location)
{
    static std::set<std::string> seeded;
    const std::string marker = platform::PathJoin(location, ".velmar-samples");
    if (!seeded.insert(location).second || platform::FileExists(marker))
        return;
    std::string data = vlreg::InstallFolder("SourceDir");
    if (data.empty())
        data = platform::InstalledDataDir();
    const std::string samples = platform::PathJoin(data, "sample_projects");
    for (const std::string& project : platform::ListFolder(samples, "*", platform::ListKind::Folders)) {
        const std::string target = platform::PathJoin(location, project);
        if (!platform::FolderExists(target))
            platform::CopyTree(platform::PathJoin(samples, project), target, false);
    }
    platform::WriteFileAtomically(marker, "");
}

bool IsInstalledData(const std::string& path)
{
    const std::filesystem::path resolved = Resolved(path);
    for (const std::string& root : {platform::InstalledDataDir(), vlreg::InstallFolder("SourceDir"), vlreg::InstallFolder("TemplateProjectsDir")})
        if (!root.empty() && IsSameOrInside(resolved, Resolved(root)))
            return true;
    return false;
}

bool IsStoredFolderWritable(const std::string& archiveFolder)
{
    if (archiveFolder.empty() || IsInstalledData(archiveFolder))
        return false;
    const std::string missing = platform::FirstMissingFolder(archiveFolder);
    if (!missing.empty())   // nothing stored yet: the folder it will be made in must be writable
        return platform::IsWritable(std::filesystem::path(missing).parent_path().string());
    if (!platform::IsWritable(archiveFolder))
        return false;
    const std::vector<std::string> files = platform::ListFolder(archiveFolder);
    return std::all_of(files.begin(), files.end(), [&](const std::string& name) {
        return platform::IsWritable(platform::PathJoin(archiveFolder, name));
    });
}

std::string UserArchiveDir(bool templates) { return templates ? vlreg::InstallFolder("UserTemplatesDir") : ArchiveDir(); }

std::string ProjectsDir() { return vlreg::InstallFolder("ProjectsDir"); }

std::string ArchiveDir()
{
    const std::string location = vlreg::InstallFolder("ProjectArchiveDir");
    if (!location.empty())
        SeedSampleProjects(location);
    return location;
}

std::string WorkingFolder(const char* project, const char* scenario)
{
    const std::string root = ProjectsDir();
    if (root.empty() || !IsSafeName(project) || !IsSafeName(scenario))
        return std::string();
    return platform::PathJoin(root, project, scenario);
}

std::string ArchiveFolder(const char* project, const char* scenario, const char* location)
{
    std::string root = location && *location ? platform::NativePath(location) : g_location;
    if (root.empty())
        root = ArchiveDir();
    if (root.empty() || !IsSafeName(project) || !IsSafeName(scenario))
        return std::string();
    return platform::PathJoin(root, project, scenario);
}

const std::string& CurrentLocation() { return g_location; }
void SetCurrentLocation(const char* location) { g_location = location ? platform::NativePath(location) : std::string(); }
const std::string& CurrentProject() { return g_project; }
const std::string& CurrentScenario() { return g_scenario; }

void SetCurrentProjectScenario(const char* project, const char* scenario)
{
    g_project = project ? project : "";
    g_scenario = scenario ? scenario : "";
}

} // namespace projmodel

int vlGetProjectDir(const char* project, const char* scenario, CString& folder)
{
    folder.Empty();
    if (!projmodel::IsSafeName(project))
        return 0;
    const std::string path = scenario && *scenario ? projmodel::WorkingFolder(project, scenario) : projmodel::ProjectsDir();
    if (path.empty())
        return 0;
    folder = path;
    return 1;
}
