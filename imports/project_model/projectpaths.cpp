#include "imports/project_model/projectpaths.h"

#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstring>
#include <set>

namespace projmodel {
namespace {

std::string g_location;
std::string g_project;
std::string g_scenario;

std::string InstallDir(const char* name)
{
    char folder[MAX_PATH * 2] = {};
    return VlRegGetInstallDir(name, folder, sizeof folder) ? std::string(folder) : std::string();
}

} // namespace

bool IsSafeName(const char* name)
{
    if (!name || !*name)
        return false;
    const std::size_t length = std::strlen(name);
    if (length > 255 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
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
    char source[MAX_PATH * 2] = {};
    const std::string data = VlRegGetInstallDir("SourceDir", source, sizeof source) ? std::string(source)
                                                                                    : platform::InstalledDataDir();
    const std::string samples = platform::PathJoin(data, "sample_projects");
    for (const std::string& project : platform::ListFolder(samples, "*", platform::ListKind::Folders)) {
        const std::string target = platform::PathJoin(location, project);
        if (!platform::FolderExists(target))
            platform::CopyTree(platform::PathJoin(samples, project), target, false);
    }
    platform::WriteFileAtomically(marker, "");
}

std::string ProjectsDir() { return InstallDir("ProjectsDir"); }

std::string ArchiveDir()
{
    const std::string location = InstallDir("ProjectArchiveDir");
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
