// Installing specification files and values into a scenario (vlSetProjectConfig).
#include "imports/project_model/config.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/configcodes.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <optional>
#include <utility>

using namespace projmodel;

namespace {

constexpr const char* kConfigurationRecord = "#vl#Project Configuration";
constexpr int kCustomPipeLimit = 999;

bool IsObjectFileKind(ConfigKind kind) { return kind == ConfigKind::Plain || kind == ConfigKind::Streams; }

bool IsObjectFileExtension(const std::string& extension)
{
    return baseobj::EqualNoCase(extension, ".tjq") || baseobj::EqualNoCase(extension, ".d01");
}

std::string LibraryFolder(const ConfigCode& row)
{
    char folder[MAX_PATH] = {};
    return *row.libraryDir && ZOVRegGetInstallDir(row.libraryDir, folder, MAX_PATH) ? std::string(folder) : std::string();
}

// The object file a path names (with or without its extension); empty when there is none.
std::string ObjectFileAt(const std::string& path)
{
    std::string base = path;
    const std::string extension = platform::ExtensionOf(base);
    if (IsObjectFileExtension(extension))
        base.resize(base.size() - extension.size());
    return ffile_exists((base + ".tjq").c_str()) || ffile_exists((base + ".d01").c_str()) ? base : std::string();
}

// Where the file a value names lies: as given, else in the code's library: for a library kept
// per units the folder of the project's units (where the choosers list it), then the library's
// own folder.
std::string SourceOf(const ConfigCode& row, const std::string& value, int metric)
{
    const std::string native = platform::NativePath(value);
    std::vector<std::string> candidates = {native};
    CString unitsLibrary;
    if (row.unitsFlag && CvlZOVLib::GetConfigLibDir(row.code, metric, "", unitsLibrary))
        candidates.push_back(platform::PathJoin(unitsLibrary.str(), platform::FileNameOf(native)));
    const std::string library = LibraryFolder(row);
    if (!library.empty())
        candidates.push_back(platform::PathJoin(library, platform::FileNameOf(native)));
    for (const std::string& candidate : candidates) {
        if (IsObjectFileKind(row.kind)) {
            if (std::string found = ObjectFileAt(candidate); !found.empty())
                return found;
        } else if (platform::FileExists(candidate)) {
            return candidate;
        }
    }
    return std::string();
}

bool Install(const ConfigCode& row, const std::string& source, const std::string& folder)
{
    const std::string target = platform::PathJoin(folder, row.file);
    if (IsObjectFileKind(row.kind))
        return baseobj::ObjectFilePath(source.c_str()) == baseobj::ObjectFilePath(target.c_str()) ||
               ffile_obj_file_copy(source.c_str(), target.c_str());
    if (source == target)
        return true;
    const std::optional<std::string> bytes = platform::ReadWholeFile(source);
    return bytes && platform::WriteFileAtomically(target, *bytes);
}

// A standard basis comes with its cards (".std") and, when it has one, its accounts sheet
// (".vls"): the project's copies must be of the same basis as its "STD".
constexpr int kStandardBasisCode = 2205;
constexpr std::pair<const char*, const char*> kStandardBasisCompanions[] = {{".std", "STD.STD"}, {".vls", "COA.VLS"}};

bool InstallStandardBasisCompanions(const std::string& source, const std::string& folder)
{
    bool installed = true;
    for (const auto& [extension, copy] : kStandardBasisCompanions) {
        const std::string companion = source + extension;
        if (!platform::FileExists(companion))
            continue;
        const std::optional<std::string> bytes = platform::ReadWholeFile(companion);
        installed = bytes && platform::WriteFileAtomically(platform::PathJoin(folder, copy), *bytes) && installed;
    }
    return installed;
}

// A project given a simulator gets the simulator's default units mapping and component map
// where it has none of its own: the "Default" of the simulator's folder of each library, else
// the library's own "Default".
constexpr int kSimulatorTypeCode = 2705;
constexpr int kSimulatorFileCodes[] = {2505, 2605};
constexpr const char* kDefaultLibraryFile = "Default";

bool InstallSimulatorDefaults(const std::string& simulator, const std::string& folder, int metric)
{
    CString subfolder;
    if (!CvlZOVLib::GetSimSubDir(simulator.c_str(), subfolder))
        return true;   // "No Simulator", or a simulator without libraries of its own
    for (const int code : kSimulatorFileCodes) {
        const ConfigCode* row = FindConfigCode(code);
        const std::string library = row ? LibraryFolder(*row) : std::string();
        if (library.empty() || !ObjectFileAt(platform::PathJoin(folder, row->file)).empty())
            continue;
        const std::string units = row->unitsFlag ? (metric ? "met" : "ip") : "";
        std::string source;
        for (const std::string& candidate :
             {platform::PathJoin(library, subfolder.str(), units, kDefaultLibraryFile),
              platform::PathJoin(library, units, kDefaultLibraryFile)})
            if (source.empty())
                source = ObjectFileAt(candidate);
        if (source.empty() || !Install(*row, source, folder))
            return false;
    }
    return true;
}

bool Record(const std::string& folder, int code, const char* value)
{
    baseobj::FileHold info(platform::PathJoin(folder, kProjectInfoFile));
    if (!info.LoadOrCreate())
        return false;
    return _vl_ld_20(info.c_str(), kConfigurationRecord) &&
           _vl_ld_13(info.c_str(), kConfigurationRecord, std::to_string(code).c_str(), value) && info.Commit();
}

} // namespace

int vlSetProjectConfig(const char* project, const char* scenario, const char* value, int code, int* count)
{
    const ConfigCode* row = FindConfigCode(code);
    const std::string folder = WorkingFolder(project, scenario);
    if (!row || folder.empty() || !platform::FolderExists(folder))
        return 0;
    const std::string text = value ? value : "";
    if (row->kind != ConfigKind::Value && !text.empty()) {
        const std::string source = SourceOf(*row, text, CvlZOVLib::GetProjectUnits(project, scenario));
        if (!source.empty() && !Install(*row, source, folder))
            return 0;
        if (!source.empty() && code == kStandardBasisCode && !InstallStandardBasisCompanions(source, folder))
            return 0;
    }
    if (code == kSimulatorTypeCode &&
        !InstallSimulatorDefaults(text, folder, CvlZOVLib::GetProjectUnits(project, scenario)))
        return 0;
    if (count && (code == 22011 || code == 2213)) {
        const CvlFlatFile pipeSpecs(platform::PathJoin(folder, row->file));
        *count = pipeSpecs.GetEntries() > kCustomPipeLimit ? -1 : pipeSpecs.GetEntries();
    }
    return Record(folder, code, text.c_str()) ? 1 : 0;
}
