/*
 * Finds a project folder's data files by name, reports them through the caller's slot setter, and
 * moves numbered insulation schedules into a library folder. Both public functions look each
 * expected name up through PresentName, so what they record or copy carries the spelling found on
 * disk. Recording leaves the files in place, while moving copies a schedule first and removes the
 * source last. No state is kept between calls; the library object supplies the target folder and
 * the table name.
 */
#include "project/datafiles.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <cstdio>
#include <vector>

namespace {

// Ties a configuration kind to its file prefix and the highest number looked for; numbering starts
// at 1.
struct ScheduleKind
{
    int kind;
    const char* prefix;
    int lastNumber;
};

constexpr ScheduleKind kScheduleKinds[] = {
    {projectfiles::kHotInsulationKind, projectfiles::kHotInsulationPrefix, projectfiles::kHotInsulationLastNumber},
    {projectfiles::kColdInsulationKind, projectfiles::kColdInsulationPrefix, projectfiles::kColdInsulationLastNumber},
};

// The name under which the folder holds the file (letters compared without case); empty when
// it holds none.
std::string PresentName(const std::string& folder, const std::string& name)
{
    const std::vector<std::string> found = platform::ListFolder(folder, name, platform::ListKind::Files);
    return found.empty() ? std::string() : found.front();
}

std::string NumberedDataFileName(const char* prefix, int number)
{
    CString name;
    // The precision pads the number to two digits: "INSHOT" and 3 give "INSHOT03.DAT".
    name.Format("%s%.2d%s", prefix, number, ".DAT");
    return name.str();
}

// The table name is read from a schedule file and becomes part of a path, so a separator or ".."
// could carry the target out of the library folder.
bool IsPlainTableName(const CString& table)
{
    return !table.IsEmpty() && table.FindOneOf("/\\") < 0 && table.Find("..") < 0;
}

// The library's first free name for the table: "<table>.DAT", else "<table>_1.DAT" and on.
std::string FreeTarget(const std::string& libraryFolder, const CString& table)
{
    std::string target = platform::PathJoin(libraryFolder, table.str() + ".DAT");
    // A folder of that name blocks it just as a file does. With "A.DAT" and "A_1.DAT" taken, the
    // loop ends at "A_2.DAT".
    for (int n = 1; platform::FileExists(target) || platform::FolderExists(target); ++n)
        target = platform::PathJoin(libraryFolder, table.str() + "_" + std::to_string(n) + ".DAT");
    return target;
}

// Copies the file whole under the target's name, never over an existing file.
bool CopyWhole(const std::string& source, const std::string& target)
{
    const auto bytes = platform::ReadWholeFile(source);
    return bytes && !platform::FileExists(target) && platform::WriteFileAtomically(target, *bytes);
}

} // namespace

int RecordDataFileSlots(const std::string& folder, const DataFileSlotSetter& setSlot)
{
    int recorded = 0;
    for (const projectfiles::DataFileSlot& file : projectfiles::kPlainDataFiles) {
        const std::string present = PresentName(folder, file.file);
        if (!present.empty()) {
            setSlot(file.slot, present.c_str());
            recorded = 1;
        }
    }
    // Without the single steel file both slots are set even when no numbered table is found, so
    // empty texts replace older lists and the answer is 1.
    if (PresentName(folder, projectfiles::kSteelFile).empty()) {
        CString material;
        CString tables;
        for (int number = 1; number <= projectfiles::kSteelLastNumber; ++number) {
            const std::string present = PresentName(folder, NumberedDataFileName(projectfiles::kSteelPrefix, number));
            if (present.empty())
                continue;
            const std::string table = platform::BaseNameOf(present);
            material += ("[" + table + "].DAT\n").c_str();
            tables += (table + "\n").c_str();
        }
        setSlot(projectfiles::kSteelMaterialFileSlot, material);
        setSlot(projectfiles::kSteelTablesSlot, tables);
        recorded = 1;
    }
    return recorded;
}

CString MoveInsulationSchedules(const std::string& folder, int kind, InsulationLibrary& library)
{
    const ScheduleKind* schedules = nullptr;
    for (const ScheduleKind& known : kScheduleKinds) {
        if (known.kind == kind)
            schedules = &known;
    }
    if (!schedules)
        return CString();
    const std::string libraryFolder = library.Folder(kind);
    CString moved;
    for (int number = 1; number <= schedules->lastNumber; ++number) {
        const std::string present = PresentName(folder, NumberedDataFileName(schedules->prefix, number));
        if (present.empty())
            continue;
        const std::string source = platform::PathJoin(folder, present);
        CString table = library.TableName(kind, source);
        table.Trim();
        if (!IsPlainTableName(table) || libraryFolder.empty())
            continue;
        if (!CopyWhole(source, FreeTarget(libraryFolder, table)))
            continue;
        // The list gives the table's own name even when the copy had to take a numbered one such
        // as "A_1.DAT".
        moved += table + ".DAT\n";
        std::remove(source.c_str());
    }
    return moved;
}
