// CvlZOVLib: specification codes, simulators and link kinds.
#include "imports/project_model/zovlib.h"

#include "imports/base_object/valuetext.h"
#include "imports/project_model/configcodes.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <array>
#include <tuple>
#include <utility>
#include <vector>

using namespace projmodel;

namespace {

// Simulator types by name and their report sub-folders.
// "Tarvo Quenta" is the name projects and the cross reference give the Quenta simulator.
constexpr std::array<std::tuple<const char*, int, const char*>, 6> kSimulators = {{
    {"No Simulator", 0, ""},
    {"Tarvo Plus", 1, "tarvo_plus"},
    {"Quenta", 4, "quenta"},
    {"Tarvo Quenta", 4, "quenta"},
    {"ProSim", 5, "prosim"},
    {"Chemcalc", 6, "chemcalc"},
}};

bool InRange(int code, int first, int last) { return code >= first && code <= last; }

// Libraries that are no specification of a project, only files of the library manager: their
// install folder and whether they are kept per units.
// The equipment-model and unit-cost libraries keep their units in the sub-folders their editors
// choose from ("Ip", "Metric").
struct LibraryOnlyFolder
{
    int code;
    const char* libraryDir;
    int unitsFlag;
    const char* inchPoundFolder;
    const char* metricFolder;
};
constexpr std::array<LibraryOnlyFolder, 3> kLibraryOnlyFolders = {{
    {9500, "EMLDir", 1, "Ip", "Metric"},
    {9000, "UCLDir", 1, "Ip", "Metric"},
    {2901, "SizingSelectionDir", 0, "", ""},
}};
constexpr const char* kInchPoundUnitsFolder = "ip";
constexpr const char* kMetricUnitsFolder = "met";

// The sub-folder of that name, spelled as it is on disk when only its case differs.
std::string UnitsFolderIn(const std::string& parent, const char* name)
{
    const std::string path = platform::PathJoin(parent, name);
    if (platform::FolderExists(path))
        return path;
    const std::vector<std::string> found = platform::ListFolder(parent, name, platform::ListKind::Folders);
    return found.empty() ? path : platform::PathJoin(parent, found.front());
}

} // namespace

int CvlZOVLib::GetConfigLibDir(int code, int metric, const char* subFolder, CString& folder)
{
    const ConfigCode* row = FindConfigCode(code);
    const char* libraryDir = row ? row->libraryDir : "";
    int unitsFlag = row ? row->unitsFlag : 0;
    const char* inchPoundFolder = kInchPoundUnitsFolder;
    const char* metricFolder = kMetricUnitsFolder;
    for (const LibraryOnlyFolder& library : kLibraryOnlyFolders)
        if (!row && library.code == code) {
            libraryDir = library.libraryDir;
            unitsFlag = library.unitsFlag;
            inchPoundFolder = library.inchPoundFolder;
            metricFolder = library.metricFolder;
        }
    char base[MAX_PATH] = {};
    if (!*libraryDir || !ZOVRegGetInstallDir(libraryDir, base, MAX_PATH))
        return 0;
    std::string path = base;
    if (subFolder && *subFolder)
        path = platform::PathJoin(path, subFolder);
    // A library kept per units has the units code's sub-folders, where the choosers list its
    // files and the project properties take their defaults ("met" metric, "ip" inch-pound); the
    // library manager only shows them as "Metric" and "Inch-Pound". Installed folders are found
    // whatever the case of their names.
    if (unitsFlag)
        path = UnitsFolderIn(path, metric ? metricFolder : inchPoundFolder);
    folder = path;
    return 1;
}

int CvlZOVLib::GetConfigAttribs(int code, CString& file, CString& slot)
{
    const ConfigCode* row = FindConfigCode(code);
    if (!row || !*row->label)
        return 0;
    file = row->file;
    slot = row->label;
    return 1;
}

int CvlZOVLib::GetSimSubDir(const char* simulator, CString& folder)
{
    for (const auto& [name, type, sub] : kSimulators)
        if (simulator && baseobj::EqualNoCase(name, simulator) && *sub) {
            folder = sub;
            return 1;
        }
    return 0;
}

int CvlZOVLib::GetSimSubDirOfType(int type, CString& folder)
{
    for (const auto& [simulator, number, sub] : kSimulators)
        if (number == type && *sub) {
            folder = sub;
            return 1;
        }
    return 0;
}

int CvlZOVLib::GetSimulatorType(const char* name)
{
    for (const auto& [simulator, type, sub] : kSimulators)
        if (name && baseobj::EqualNoCase(simulator, name))
            return type;
    return 0;
}

CString CvlZOVLib::GetSimSourceType(int code)
{
    for (const auto& [name, type, sub] : kSimulators)
        if (type == code)
            return CString(name);
    return CString();
}

int CvlZOVLib::IsValidLinkType(int kind)
{
    return kind >= 2000100 && kind <= 2000700 && kind % 100 == 0 ? 1 : 0;
}

int CvlZOVLib::GetProjConfSetClassFromEntryClass(int entryClass, int& setClass)
{
    const int set = SetClassOfEntry(entryClass);
    if (!set)
        return 0;
    setClass = set;
    return 1;
}

int CvlZOVLib::IsProjectConfigSetEntryClass(int code) { return SetClassOfEntry(code) ? 1 : 0; }
int CvlZOVLib::IsProjectConfigItemSetClass(int code) { return EntryClassOfSet(code) ? 1 : 0; }
int CvlZOVLib::IsDesignCriteriaClass(int code) { return InRange(code, 2100, 2199) ? 1 : 0; }
int CvlZOVLib::IsUnitsType(int code) { return code == 2229 || code == 2232 || code == 2505 ? 1 : 0; }

int CvlZOVLib::IsTextFileClass(int code)
{
    const ConfigCode* row = FindConfigCode(code);
    return row && row->kind == ConfigKind::FlatFile ? 1 : 0;
}

int CvlZOVLib::GetDefaultObjectNameByClass(int code, CString& name)
{
    const ConfigCode* row = FindConfigCode(code);
    if (!row || !*row->object)
        return 0;
    name = row->object;
    return 1;
}

int CvlZOVLib::UpdatedDesCritToCurVer(unsigned, const char*, const char*, const char*) { return 0; }
int CvlZOVLib::UpdateSTDToCurVer(unsigned, const char*, const char*, const char*) { return 0; }
int CvlZOVLib::UpdateSCHDToCurVer(unsigned, const char*, const char*, const char*) { return 0; }
int CvlZOVLib::DoUpdateInsulationFiles(const char* specification, int code)
{
    return specification && *specification && (code == 22021 || code == 22023) ? 1 : 0;
}
