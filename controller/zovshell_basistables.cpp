// The insulation and steel tables of the project basis: the library tables the user keeps
// chosen live in numbered local files of the project folder, and the controller maps each
// table to its local file and its name for later selections, removal and export.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/basisstate.h"

#include "controller/basistables.h"
#include "imports/base_object/genericobject.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "imports/shared_value/zovlib_v.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kTableFileExtension = ".DAT";
constexpr const char* kTableNameSlot = "CpTableName";
constexpr const char* kSteelTableNameSlot = "CpStlTableName";
constexpr int kTwoDigitsFrom = 10;

constexpr BasisTableKind kBasisTableKinds[] = {
    {projectfiles::kHotInsulationKind, projectfiles::kHotInsulationPrefix, false,
     projectfiles::kHotInsulationFileSlot, projectfiles::kHotScheduleTablesSlot, "CustomExternalInsulHotSchedDir", 34,
     32, kTableNameSlot},
    {projectfiles::kColdInsulationKind, projectfiles::kColdInsulationPrefix, false,
     projectfiles::kColdInsulationFileSlot, projectfiles::kColdScheduleTablesSlot, "CustomExternalInsulColdSchedDir",
     35, 33, kTableNameSlot},
    {kSteelTableCode, projectfiles::kSteelPrefix, true, projectfiles::kSteelMaterialFileSlot, projectfiles::kSteelTablesSlot,
     "CustomExternalSteelDir", 36, 27, kSteelTableNameSlot},
};

int TableKindIndex(const BasisTableKind& kind) { return static_cast<int>(&kind - kBasisTableKinds); }

std::string LocalFileOf(const BasisTableKind& kind, const std::string& local)
{
    return kind.bareLocalNames ? local + kTableFileExtension : local;
}

// The table name a local file declares; empty when it cannot be read or declares none.
std::string DeclaredTableName(const std::string& path)
{
    const CvlFlatFile table(path);
    CString name;
    if (!table.IsValid() || !table.GetValue(kTableNameSlot, name))
        return std::string();
    return name.Trim().str();
}

// What one selection works on: copies of the kind's maps, the folders and the names in use.
struct TableSelection
{
    const BasisTableKind& kind;
    BasisTableMaps maps;
    std::string library;
    std::string projectFolder;
    std::set<std::string> used;
    std::vector<std::string> failed;
};

// Step one: every table no longer chosen loses its local file and its entries.
void DropUnchosenTables(TableSelection& selection, const std::vector<std::string>& chosen)
{
    for (auto entry = selection.maps.files.begin(); entry != selection.maps.files.end();) {
        if (std::find(chosen.begin(), chosen.end(), entry->first) != chosen.end()) {
            selection.used.insert(entry->second);
            ++entry;
            continue;
        }
        DeleteFile(platform::PathJoin(selection.projectFolder, LocalFileOf(selection.kind, entry->second)).c_str());
        selection.maps.names.erase(entry->first);
        entry = selection.maps.files.erase(entry);
    }
}

std::string NextFreeLocalName(TableSelection& selection, int& counter)
{
    std::string local;
    do
        local = BasisTableLocalName(selection.kind.prefix, ++counter, !selection.kind.bareLocalNames);
    while (selection.used.count(local));
    selection.used.insert(local);
    return local;
}

// Step two: a new table is copied in under the next free local name and handed to the project
// model. A table that cannot be copied or read is left out, its partial file removed.
void AddChosenTable(TableSelection& selection, const std::string& table, int& counter)
{
    if (IsUnsafeTableName(table)) {
        selection.failed.push_back(table);
        return;
    }
    const std::string local = NextFreeLocalName(selection, counter);
    const std::string target = platform::PathJoin(selection.projectFolder, LocalFileOf(selection.kind, local));
    const std::string source = platform::PathJoin(selection.library, table);
    // Steel keeps its local base name and reads no name from the table, so any readable table
    // will do; an insulation table must declare its schedule name.
    const bool copied = CopyFile(source.c_str(), target.c_str(), FALSE);
    const std::string name = !copied ? std::string()
                             : selection.kind.bareLocalNames ? (CvlFlatFile(target).IsValid() ? local : std::string())
                                                             : DeclaredTableName(target);
    if (name.empty()) {
        DeleteFile(target.c_str());
        selection.used.erase(local);
        --counter;
        selection.failed.push_back(table);
        return;
    }
    selection.maps.files[table] = local;
    selection.maps.names[table] = name;
    CvlZOVLib::DoUpdateInsulationFiles(target.c_str(), selection.kind.code);
}

void TellFailedTables(const std::vector<std::string>& failed)
{
    if (failed.empty())
        return;
    CString text = "These tables could not be taken into the project:\n";
    text += JoinBasisTableLines(failed, false).c_str();
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

std::vector<std::string> ValuesOf(const std::map<std::string, std::string>& map)
{
    std::vector<std::string> values;
    for (const auto& [key, value] : map)
        values.push_back(value);
    return values;
}

} // namespace

const BasisTableKind* FindBasisTableKind(int code)
{
    for (const BasisTableKind& kind : kBasisTableKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

std::string BasisTableLocalName(const char* prefix, int number, bool withExtension)
{
    CString name;
    name.Format(number < kTwoDigitsFrom ? "%s0%d" : "%s%d", prefix, number);
    return name.str() + (withExtension ? kTableFileExtension : "");
}

std::vector<std::string> BasisTableLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string JoinBasisTableLines(const std::vector<std::string>& lines, bool ended)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (ended || i + 1 < lines.size())
            text += '\n';
    }
    return text;
}

std::vector<std::string> BasisTableKeys(const std::map<std::string, std::string>& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

bool IsUnsafeTableName(const std::string& name)
{
    return name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos;
}

BasisTableMaps ZovShell::BasisOps::GetBasisTableMaps(const ZovShell& shell, int code)
{
    const BasisTableKind* kind = FindBasisTableKind(code);
    return kind ? shell.m_basis->basisTables[TableKindIndex(*kind)] : BasisTableMaps{};
}

void ZovShell::BasisOps::SetBasisTableMaps(ZovShell& shell, int code, const BasisTableMaps& maps)
{
    const BasisTableKind* kind = FindBasisTableKind(code);
    if (!kind)
        return;
    shell.m_basis->basisTables[TableKindIndex(*kind)] = maps;
    // The chooser starts from the tables the project keeps.
    zovlib_v_set_selected_insulfiles(code, JoinBasisTableLines(BasisTableKeys(maps.files), true).c_str());
}

void ZovShell::BasisOps::ClearBasisTableMaps(ZovShell& shell)
{
    for (const BasisTableKind& kind : kBasisTableKinds)
        BasisOps::SetBasisTableMaps(shell, kind.code, BasisTableMaps{});
}

void ZovShell::BasisOps::GetHotInsulationTables(const ZovShell& shell, std::map<std::string, std::string>& files)
{
    files = BasisOps::GetBasisTableMaps(shell, projectfiles::kHotInsulationKind).files;
}

void ZovShell::BasisOps::GetColdInsulationTables(const ZovShell& shell, std::map<std::string, std::string>& files)
{
    files = BasisOps::GetBasisTableMaps(shell, projectfiles::kColdInsulationKind).files;
}

void ZovShell::BasisOps::GetSteelTables(const ZovShell& shell, std::map<std::string, std::string>& files)
{
    files = BasisOps::GetBasisTableMaps(shell, kSteelTableCode).files;
}

// Keeps exactly the library tables of the selection (one ".DAT" name a line) in the
// project: a table no longer chosen loses its local file, a new one is copied in under the
// first free numbered name ("INSHOT01.DAT" ...) and handed to the project model; the maps,
// "projinfo" and the project information lists follow. A table that cannot be copied or
// read, or whose name could leave the library folder, is left out and named in one message.
// Insulation: 22021 hot, any other code cold. Steel acts for 22018 only.
void ZovShell::SelectInsulationTables(const char* selection, int code)
{
    BasisOps::SelectBasisTables(*this, *FindBasisTableKind(code == projectfiles::kHotInsulationKind ? projectfiles::kHotInsulationKind
                                                                                    : projectfiles::kColdInsulationKind),
                      selection);
}

void ZovShell::BasisOps::SelectSteelTables(ZovShell& shell, const char* selection, int code)
{
    const BasisTableKind* steel = FindBasisTableKind(code);
    if (steel && steel->bareLocalNames)
        BasisOps::SelectBasisTables(shell, *steel, selection);
}

void ZovShell::BasisOps::SelectBasisTables(ZovShell& shell, const BasisTableKind& kind, const char* selectionText)
{
    const CString projectFolder = shell.ProjectFolder(0);
    if (!shell.IsProjectOpen() || projectFolder.IsEmpty())
        return;
    TableSelection selection{kind, BasisOps::GetBasisTableMaps(shell, kind.code), {}, projectFolder.str(), {}, {}};
    CString library;
    const int metric = CvlZOVLib::GetProjectUnits(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (CvlZOVLib::GetConfigLibDir(kind.code, metric, nullptr, library))
        selection.library = library.str();
    const std::vector<std::string> chosen = BasisTableLines(selectionText ? selectionText : "");
    DropUnchosenTables(selection, chosen);
    int counter = 0;
    for (const std::string& table : chosen)
        if (!selection.maps.files.count(table))
            AddChosenTable(selection, table, counter);
    BasisOps::StoreBasisTableLists(shell, kind, selection.maps);
    BasisOps::SetBasisTableMaps(shell, kind.code, selection.maps);
    TellFailedTables(selection.failed);
}

void ZovShell::BasisOps::StoreBasisTableLists(ZovShell& shell, const BasisTableKind& kind, const BasisTableMaps& maps)
{
    const std::string names = JoinBasisTableLines(ValuesOf(maps.names), false);
    // The chosen tables' list as the chooser answers it: a line each.
    const std::string tables = JoinBasisTableLines(BasisTableKeys(maps.files), true);
    const std::string infoFile = platform::PathJoin(shell.ProjectFolder(0).str(), projectfiles::kProjectInfoFile);
    CvlGenericObject info(shell.m_userInstance, infoFile.c_str(), projectfiles::kProjectInfoRecord);
    if (!info.IsValid())
        return;
    info.SetValue(kind.tablesSlot, names.c_str());
    info.SetValue(kind.filesSlot, tables.c_str());
    info.Commit();
    shell.SetProjectInfoValue(kind.tablesSlot, names.c_str());
    shell.SetProjectInfoValue(kind.filesSlot, tables.c_str());
}

void ZovShell::BasisOps::RebuildBasisTableMaps(ZovShell& shell)
{
    const std::string folder = shell.ProjectFolder(0).str();
    for (const BasisTableKind& kind : kBasisTableKinds) {
        BasisTableMaps maps;
        const std::vector<std::string> tables = BasisTableLines(shell.GetProjectInfoValue(kind.filesSlot).str());
        const std::vector<std::string> names = BasisTableLines(shell.GetProjectInfoValue(kind.tablesSlot).str());
        // The local file of an insulation table is the one that declares its schedule name;
        // steel lists its local names itself.
        std::map<std::string, std::string> localByName;
        if (!kind.bareLocalNames)
            for (const std::string& file : platform::ListFolder(folder, std::string(kind.prefix) + "*"))
                localByName.emplace(DeclaredTableName(platform::PathJoin(folder, file)), file);
        for (std::size_t i = 0; i < tables.size() && i < names.size(); ++i) {
            const auto local = localByName.find(names[i]);
            if (kind.bareLocalNames)
                maps.files[tables[i]] = names[i];
            else if (local != localByName.end())
                maps.files[tables[i]] = local->second;
            else
                continue;
            maps.names[tables[i]] = names[i];
        }
        BasisOps::SetBasisTableMaps(shell, kind.code, maps);
    }
}
