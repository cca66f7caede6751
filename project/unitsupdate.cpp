/*
 * Brings a project's units file up to date from the update file in the install's source folder.
 * Both files are loaded, their versions compared, and the simulator and units system then select
 * the update's records, whose slots are merged into the units file one by one. Definitions that
 * differ from the update's previous values are kept. The units file has to be loaded before
 * anything else is done, and the later exits release what was loaded.
 */
#include "project/unitsupdate.h"

#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUpdateFileName = "unt_upd";
constexpr const char* kInformationRecord = "ZOV Information";
constexpr const char* kVersionSlot = "version";
constexpr const char* kSimulatorsRecord = "simulators";
constexpr const char* kUnitsRecord = "units of measure";
constexpr const char* kDefinitionsSlot = "definitions";
constexpr const char* kUnitsObjectRecord = "_units_object_";
constexpr const char* kCategoryRecord = "__category___map__";
constexpr int kUpdateFolderSize = 512;

std::string UpdateFilePath()
{
    char folder[kUpdateFolderSize] = {};
    ZOVRegGetInstallDir("SourceDir", folder, sizeof folder);
    return platform::PathJoin(folder, kUpdateFileName);
}

std::string Slot(const char* file, const std::string& record, const std::string& slot)
{
    CString value;
    _vl_ld_10(file, record.c_str(), slot.c_str(), value);
    return value.str();
}

// The version text of a file: a real slot as "%g" gives it.
std::string VersionOf(const char* file)
{
    CString text, kind;
    double real = 0;
    if (!_vl_ld_8(file, kInformationRecord, kVersionSlot, text, kind, real))
        return {};
    if (kind == "f") {
        char formatted[64] = {};
        std::snprintf(formatted, sizeof formatted, "%g", real);
        return formatted;
    }
    return text.str();
}

// Versions compare as numbers and not part by part: "1.10" reads as 1.1 and is lower than "1.9". A
// file without a version counts as 0.
double VersionNumber(const std::string& text)
{
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

std::vector<std::string> SlotNames(const char* file, const std::string& record)
{
    std::vector<std::string> names;
    // The loaded list is owned here and deleted on return; a null list gives no names.
    const std::unique_ptr<CStrList> list(lo_load_list2(file, record.c_str()));
    for (int i = 0; list && i < list->GetCount(); ++i)
        names.push_back(list->GetAt(i).str());
    return names;
}

// Answers the update file's own spelling, because the caller uses it as a record name there. Empty
// when no simulator matches.
std::string MatchingSimulator(const char* updateFile, const std::string& code)
{
    const CString wanted(code);
    for (const std::string& name : SlotNames(updateFile, kSimulatorsRecord))
        if (wanted.CompareNoCase(name.c_str()) == 0)
            return name;
    return {};
}

// Line 1 names the previous values, line 2 the new values, the rest the categories.
struct UpdateRecords
{
    std::string previous;
    std::string next;
    std::string categories;
};

// "old", "new" and "cat" on three lines give previous "old", next "new" and categories "cat". With
// one line only previous is filled, and the caller then stops because next is empty.
UpdateRecords SplitRecordNames(const std::string& value)
{
    UpdateRecords records;
    const std::size_t first = value.find('\n');
    records.previous = value.substr(0, first);
    if (first == std::string::npos)
        return records;
    const std::size_t second = value.find('\n', first + 1);
    records.next = value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos)
        records.categories = value.substr(second + 1);
    return records;
}

// Writes the update's definitions into the units file; answers how many writes went in.
int ApplyDefinitions(const char* unitsFile, const char* updateFile, const UpdateRecords& records,
                     const std::string& definitions)
{
    if (!_vl_ld_27(unitsFile, kUnitsObjectRecord))
        _vl_ld_20(unitsFile, kUnitsObjectRecord, "");
    int changes = 0;
    for (const std::string& name : SlotNames(updateFile, records.next)) {
        const CString previous(Slot(updateFile, records.previous, name));
        const std::string current = Slot(unitsFile, definitions, name);
        // With a previous value of "0.3048", a current "0.3048" is replaced and a current "0.305"
        // is kept. An empty previous value lets the new definition in whatever the file holds.
        if (!previous.IsEmpty() && previous.CompareNoCase(current.c_str()) != 0)
            continue;   // the user's own definition stays
        if (_vl_ld_13(unitsFile, definitions.c_str(), name.c_str(), Slot(updateFile, records.next, name).c_str()))
            ++changes;
        // Runs for each definition not skipped above, whether or not its write was counted.
        _vl_ld_21(unitsFile, kUnitsObjectRecord, name.c_str());
        if (records.categories.empty())
            continue;
        const std::string category = Slot(updateFile, records.categories, name);
        if (category.empty())
            continue;
        if (!_vl_ld_27(unitsFile, kCategoryRecord))
            _vl_ld_20(unitsFile, kCategoryRecord, "");
        if (_vl_ld_13(unitsFile, kCategoryRecord, name.c_str(), category.c_str()))
            ++changes;
    }
    return changes;
}

int UpdateLoadedFile(const char* unitsFile, const char* updateFile, const std::string& simulatorCode,
                     const std::string& unitsSystem)
{
    const std::string updateVersion = VersionOf(updateFile);
    // An equal version stops here too, so a file that has taken an update is not merged again.
    if (VersionNumber(updateVersion) <= VersionNumber(VersionOf(unitsFile)))
        return 0;
    // The version is recorded before the simulator is looked up. A file whose simulator has no
    // match therefore carries the new version as well, and the next call ends at the comparison
    // above.
    _vl_ld_20(unitsFile, kInformationRecord, "");
    _vl_ld_13(unitsFile, kInformationRecord, kVersionSlot, updateVersion.c_str());
    // The units file itself names the record that holds its definitions.
    const std::string definitions = Slot(unitsFile, kUnitsRecord, kDefinitionsSlot);
    const std::string simulator = MatchingSimulator(updateFile, simulatorCode);
    if (simulator.empty())
        return 0;
    const UpdateRecords records = SplitRecordNames(Slot(updateFile, simulator, unitsSystem));
    if (records.next.empty())
        return 0;
    return ApplyDefinitions(unitsFile, updateFile, records, definitions);
}

} // namespace

int projfile_update_units_definitions(const char* unitsFile, const char* simulatorCode, const char* unitsSystem)
{
    if (!unitsFile || !*unitsFile || !_vl_ld_32(unitsFile))
        return 0;
    const std::string updateFile = UpdateFilePath();
    // The units file is already loaded at this point, so this exit has to release it.
    if (!_vl_ld_31(updateFile.c_str())) {
        _vl_ld_34(unitsFile);
        return 0;
    }
    const int changes = UpdateLoadedFile(unitsFile, updateFile.c_str(), simulatorCode ? simulatorCode : "",
                                         unitsSystem ? unitsSystem : "");
    _vl_ld_33(updateFile.c_str());
    _vl_ld_34(unitsFile);
    // The version write is not part of the count, so an update that changed only the version gives
    // 0.
    return changes > 0 ? 1 : 0;
}
