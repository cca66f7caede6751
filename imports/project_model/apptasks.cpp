/*
 * Answers questions about scenarios, install files and stored projects from what lies in their
 * folders, and keeps a cache of loaded objects for the whole process. The comparisons read slots
 * of the "STD" files through BasisValue, and the install paths all come from InstallFile. The
 * cache methods share the one map in ObjectCache and find entries by CacheKey: an object must be
 * added before it can be found or locked, and its locks must be undone before it can be removed.
 */
#include "imports/project_model/apptasks.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/valuetext.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <map>
#include <memory>

using namespace baseobj;
using namespace projmodel;

namespace {

std::string BasisValue(const std::string& file, const char* slot)
{
    return ReadSlotOfFile(file, "Standard Basis Input File", slot);
}

// A null name asks for the folder itself. When the folder is not known, out keeps what it held.
int InstallFile(const char* folderName, const char* name, CString& out)
{
    char folder[MAX_PATH] = {};
    if (!ZOVRegGetInstallDir(folderName, folder, MAX_PATH))
        return 0;
    out = name ? platform::PathJoin(folder, name) : std::string(folder);
    return 1;
}

struct CacheEntry
{
    std::unique_ptr<CvlGenericObject> object;
    // Counts Lock calls not yet matched by Unlock; Remove refuses the entry while this is above 0.
    int locks = 0;
};

// The map is made at the first call and lasts until the program ends, so entries stay until Remove
// takes them.
std::map<std::pair<std::string, std::string>, CacheEntry>& ObjectCache()
{
    static std::map<std::pair<std::string, std::string>, CacheEntry> cache;
    return cache;
}

std::pair<std::string, std::string> CacheKey(const char* file, const char* name)
{
    // The folder is dropped and the file name folded, so "A/Proj" and "B/PROJ" with the same
    // object name share one entry. The object name is kept as given, and null counts as empty in
    // both parts.
    return {FoldCase(platform::FileNameOf(platform::NativePath(file ? file : ""))), name ? name : ""};
}

// The standard basis a choice names: a bare name is a file of the basis library, in the folder
// of the project's units where the chooser listed it.
constexpr int kStandardBasisLibraryCode = 2205;

std::string ChosenStandardBasis(const char* file, const char* project, const char* scenario)
{
    const std::string native = platform::NativePath(file);
    CString library;
    // A choice with a folder part skips the library lookup. It goes to ObjectFilePath, as does a
    // bare name when the library folder cannot be found.
    if (native.find('/') != std::string::npos ||
        !CvlZOVLib::GetConfigLibDir(kStandardBasisLibraryCode, CvlZOVLib::GetProjectUnits(project, scenario), "", library))
        return ObjectFilePath(file);
    return platform::PathJoin(library.str(), native);
}

} // namespace

int CvlAppTasks::CompareUnits(const char* folder1, const char* folder2)
{
    const std::string a = platform::NativePath(folder1 ? folder1 : "");
    const std::string b = platform::NativePath(folder2 ? folder2 : "");
    // An empty folder cannot be compared and gives 0, the same answer as folders that differ.
    if (a.empty() || b.empty())
        return 0;
    const bool sameUnits = FolderIsMetric(a) == FolderIsMetric(b);
    // Only the first character of the first entry counts, so "Y" and "Yes" agree, and so do two
    // empty entries.
    const bool samePipeline = FirstEntry(BasisValue(platform::PathJoin(a, "STD"), "Pipeline Area Flag")).substr(0, 1) ==
                              FirstEntry(BasisValue(platform::PathJoin(b, "STD"), "Pipeline Area Flag")).substr(0, 1);
    return sameUnits && samePipeline ? 1 : 0;
}

int CvlAppTasks::CompareBasisSpecs(unsigned, const char* project, const char* scenario, const char* file, int flags[7])
{
    const std::string folder = WorkingFolder(project, scenario);
    if (folder.empty() || !file || !flags)
        return 0;
    const std::string mine = platform::PathJoin(folder, "STD");
    const std::string theirs = ChosenStandardBasis(file, project, scenario);
    // Cleared only after the checks above, so an answer of 0 leaves the caller's flags as they
    // were. Of the seven, only 2 and 3 can be raised below.
    for (int i = 0; i < 7; ++i)
        flags[i] = 0;
    // Units are compared without regard to case, the currency symbol exactly: "usd" against "USD"
    // raises flag 3.
    flags[2] = !EqualNoCase(BasisValue(mine, "Units of Measure"), BasisValue(theirs, "Units of Measure"));
    flags[3] = BasisValue(mine, "Currency Symbol") != BasisValue(theirs, "Currency Symbol");
    return 1;
}

int CvlAppFiles::GetObvlsAddressFile(CString& file) { return InstallFile("VLSRefDir", "OBVLSADR.TXT", file); }
int CvlAppFiles::GetVLSRefFile(CString& file) { return InstallFile("VLSRefDir", "VLSREF.TXT", file); }
int CvlAppFiles::GetZOVDir(CString& folder) { return InstallFile("SourceDir", nullptr, folder); }
int CvlAppFiles::GetDrawingRefFile(int type, CString& file)
{
    // Type 3 gives "DWGREF3.TXT". The joined string is a temporary that lives until the call
    // returns, so its c_str() may be passed on.
    return InstallFile("ComponentsDir", ("DWGREF" + std::to_string(type) + ".TXT").c_str(), file);
}

CvlArchivedProject::CvlArchivedProject(const char* project) : m_project(project ? project : "")
{
    const std::string location = CurrentLocation().empty() ? ArchiveDir() : CurrentLocation();
    // IsSafeName comes first, so a refused name is never joined into a path. GetScenarios relies
    // on this result and does not test the folder again.
    m_valid = IsSafeName(project) && platform::FolderExists(platform::PathJoin(location, project));
}

int CvlArchivedProject::GetScenarios(CStrList& scenarios) const
{
    if (!m_valid)
        return 0;
    // The location is looked up anew, by the same rule as in the constructor, because the object
    // keeps only the project's name.
    const std::string location = CurrentLocation().empty() ? ArchiveDir() : CurrentLocation();
    const std::vector<std::string> names =
        platform::ListFolder(platform::PathJoin(location, m_project.str()), "*", platform::ListKind::Folders);
    int listed = 0;
    for (const std::string& scenario : names)
        if (IsSafeName(scenario.c_str())) {   // not a store's work folder
            scenarios.AddTail(scenario);
            ++listed;
        }
    // Names are added to what the list already holds. The answer is 0 when no scenario was listed,
    // even for a valid project.
    return listed == 0 ? 0 : 1;
}

CvlArchivedScenario::CvlArchivedScenario(const char* project, const char* scenario)
    : m_valid(IsSafeName(project) && IsSafeName(scenario))
{
}

int CvlArchivedScenario::ConnectToTarvoDataShare()
{
    m_fault = m_valid ? "The shared data store is not available: this installation has none to join."
                      : "The project or scenario name is not valid.";
    return 0;
}

int cvlObjectCache::Add(const char* file, const char* name)
{
    // The object is built and tested before the map is touched, since operator[] below would
    // otherwise leave an entry without an object.
    auto object = std::make_unique<CvlGenericObject>(0, file, name);
    if (!object->IsValid())
        return 0;
    CacheEntry& entry = ObjectCache()[CacheKey(file, name)];
    // Adding the same key again still answers 1 but keeps the first object and its locks, so
    // pointers handed out by Find stay good.
    if (!entry.object)
        entry.object = std::move(object);
    return 1;
}

// The cache keeps ownership: the caller must not delete the object, nor use it after Remove has
// erased the entry.
CvlObject* cvlObjectCache::Find(const char* source, const char* name)
{
    auto found = ObjectCache().find(CacheKey(source, name));
    return found == ObjectCache().end() ? nullptr : found->second.object.get();
}

int cvlObjectCache::Lock(const char* file, const char* name)
{
    auto found = ObjectCache().find(CacheKey(file, name));
    // Answers the new number of locks, so the first lock gives 1; 0 means there is no such entry.
    return found == ObjectCache().end() ? 0 : ++found->second.locks;
}

int cvlObjectCache::Unlock(const char* file, const char* name)
{
    auto found = ObjectCache().find(CacheKey(file, name));
    // An Unlock without a matching Lock is refused, which keeps the count from going below 0.
    if (found == ObjectCache().end() || found->second.locks == 0)
        return 0;
    --found->second.locks;
    return 1;
}

int cvlObjectCache::Remove(const char* file, const char* name)
{
    auto found = ObjectCache().find(CacheKey(file, name));
    // Two calls of Lock need two of Unlock before the entry can go; until then the answer is 0 and
    // the object stays.
    if (found == ObjectCache().end() || found->second.locks > 0)
        return 0;
    ObjectCache().erase(found);
    return 1;
}

int cvlObjectCache::Count() { return static_cast<int>(ObjectCache().size()); }

void CvlProjectPath::Clear() { SetCurrentProjectScenario("", ""); }

int pxl_update_ProjDesCriteria(unsigned userInstance, const char* file)
{
    return file && *file ? CvlZOVLib::UpdatedDesCritToCurVer(userInstance, file, nullptr, nullptr) : 0;
}
