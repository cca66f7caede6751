// The basis view's operations on a key's chosen specification file: taking it out of the
// project and exporting the project's copy into a user library.
#include "controller/paletteviews.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/openprojectstate.h"

#include "controller/basiskeyactions.h"
#include "controller/basistables.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/base_object/genericobject.h"
#include "imports/dialogs/listmerge.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <optional>
#include <set>
#include <strings.h>

namespace {

// The key picks a row of kBasisFileOperations, and that row's code picks the path taken.
// RemoveBasisFile and ExportBasisFileToLibrary both stop with 0 on this value before any file or
// dialog is touched, so no real operation may use it as its code.
constexpr int kNoCode = 0;
constexpr int kCodeOfAccountsExportCode = 2220;
constexpr int kIndexingExportCode = 24026;
constexpr int kMappingWorkbookCode = 22026;
// Second project file of the mapping workbook. GetConfigAttribs returns a single file name for a
// code, so RemoveBasisFile deletes this one by its own name.
constexpr const char* kMappingConfiguration = "SP3DIConfig.xml";
constexpr const char* kCodeOfAccountsCopy = "COA.DAT";
constexpr const char* kIndexingCopy = "INDEXING.DAT";
// Stands in for the project's own accounts when ExportIndexing finds no COA.DAT in the project
// folder. It is taken from the system cache folder.
constexpr const char* kFallbackAccounts = "VELMAR.COA";
constexpr const char* kAccountsExtension = ".COA";
constexpr const char* kTableExtension = ".DAT";
constexpr const char* kSimulatorTypeKey = "vl_SIMULATOR_TYPE_NAME";
constexpr const char* kAccountsFirstNote =
    "Before the current indexing specifications can be exported to a library, the current "
    "Code of Account specifications must also be exported to a library for use by the Index Specifications "
    "library being exported.  Please choose a name for the COA library in the following dialog.";

// A key's removal code and its export code with the project copy exported; kNoCode where the
// command does nothing for the key.
struct BasisFileOperations
{
    // Matched without case by FindBasisFileOperations. The same key text also selects the label in
    // BasisFileLabelOf, so a key missing there has its slot removed from the stored record but not
    // from the lists in memory.
    const char* key;
    // May differ from exportCode for the same key: custom piping specs are removed under 22011 but
    // exported under 2213, and the sizing selection under 2902 and 2901. Each command must
    // therefore look up its table kind with its own code.
    int removalCode;
    int exportCode;
    // File name inside the project folder that ExportProjectCopy hands to the library export.
    // Removal does not use it, but takes the name from GetConfigAttribs.
    const char* projectCopy;
};

constexpr BasisFileOperations kBasisFileOperations[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS", kNoCode, 2205, "STD"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS", 2220, 2220, "COA.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", 24026, 24026, "INDEXING.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", 22011, 2213, "PIPESPEC.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INDIRECTS", 22004, 22004, "INDIRECT.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CIVIL", 22005, 22005, "CIVMATMH.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_BLDG", 22006, 22006, "BLTABL.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INPARTS", 22007, 22007, "INPARTS.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INASMBLY", 22008, 22008, "INASMBLY.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INCONTROL", 22024, 22024, "CTLSYSTEM.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INSUL", 22009, 22009, "INSEQLEN.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_HOTINSUL", 22021, 22021, nullptr},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_COLDINSUL", 22023, 22023, nullptr},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", 22010, 22010, "CURRENCY.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_FITTINGS", 22014, 22014, "FITSPC.DAT"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_SP3DIMPORT", 22026, 22026, "SP3DIConfig.xlsx"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_STEEL", 22018, 22018, nullptr},
    {"vl_INVESTMENT_ANALYSIS_PARAMETERS", 2405, 2405, "INV"},
    {"vl_OPERATING_COSTS_PARAMETERS", 2305, 2305, "OP"},
    {"vl_RAW_MATERIAL_SPECS", 1805, 1805, "RAW"},
    {"vl_PRODUCT_SPECS", 1905, 1905, "PROD"},
    {"vl_GENERAL_DESIGN_CRITERIA", 2105, 2105, "DESIGN"},
    {"vl_UTILITY_RESOURCES", 2005, 2005, "UTILITY"},
    {"vl_SIZESELECT_DEFAULT", 2902, 2901, "default_size_selection"},
    {"vl_SIMULATOR_UNITS_OF_MEASURE_SPECS", 2505, 2505, "TQNUNTUN"},
    {"vl_SIMULATOR_MAP_SPECS", 2605, 2605, "map"},
    {"vl_SIMULATOR_FILE_NAME", 2806, kNoCode, nullptr},
    {"vl_SCHEDULE_DETAIL_SETTINGS", kNoCode, 10000, "SCHD"},
};

// Linear search without case; the first matching row wins. A null key matches no row and gives
// nullptr, which both callers treat as a key they do not serve.
const BasisFileOperations* FindBasisFileOperations(const char* key)
{
    for (const BasisFileOperations& operations : kBasisFileOperations)
        if (key && strcasecmp(operations.key, key) == 0)
            return &operations;
    return nullptr;
}

// Deletes a project copy: an object file (a name without extension) with all its parts.
void DeleteProjectCopy(const std::string& path)
{
    // A name such as INV has no extension and takes the object-file call, while COA.DAT is deleted
    // as one plain file.
    if (platform::ExtensionOf(path).empty())
        _vl_ld_26(path.c_str());
    else
        DeleteFile(path.c_str());
}

std::string WithoutTableExtension(const std::string& table)
{
    const std::size_t length = std::char_traits<char>::length(kTableExtension);
    // The length must be greater than four, so a name that is just ".DAT" is returned unchanged
    // rather than as an empty string. The ending is compared without case: "PIPES.dat" gives
    // "PIPES".
    return table.size() > length && strcasecmp(table.c_str() + table.size() - length, kTableExtension) == 0
               ? table.substr(0, table.size() - length)
               : table;
}

// The list-merge dialog over the tables of a map (names without ".DAT"); the names it answers,
// or nothing when it was cancelled.
std::optional<std::vector<std::string>> ChooseTablesOf(const BasisTableMaps& maps, int dialogKind, bool checked)
{
    std::string offered;
    // One line per table: the name, a tab, the tick state and a line break, so "PIPES.DAT" is
    // offered ticked as "PIPES", tab, "1".
    for (const auto& [table, local] : maps.files)
        offered += WithoutTableExtension(table) + (checked ? "\t1\n" : "\t0\n");
    CString chosen;
    // A cancel gives nullopt, which callers must keep apart from an answer with no names: for
    // removal, an empty answer means that no table is kept.
    if (!zov_dlgs_show_list_merge(nullptr, "", "", offered.c_str(), chosen, dialogKind))
        return std::nullopt;
    return BasisTableLines(chosen.str());
}

} // namespace

// Takes the key's file out of the project (zovshell_basisops.cpp): its project copy, its
// "projinfo" slot, its label and the controller's copy of the name; for the table kinds the
// tables the user unticks. 1 when something was removed or asked, 0 for a key without one.
int ZovShell::RemoveBasisFile(const char* key)
{
    const BasisFileOperations* operations = FindBasisFileOperations(key);
    if (!operations || operations->removalCode == kNoCode)
        return 0;
    CString file, slot;
    // Gives the project copy's name and the slot in the project information for this code. A code
    // it does not know ends the removal before anything is changed.
    if (!CvlZOVLib::GetConfigAttribs(operations->removalCode, file, slot))
        return 0;
    // Table kinds hold several files under one key, so they leave here and skip the single-file
    // steps below, including the slot and label removal.
    if (const BasisTableKind* tables = FindBasisTableKind(operations->removalCode))
        return BasisOps::RemoveBasisTables(*this, *tables);
    // Without a project folder the work on disk is skipped, but the lists in memory and the
    // controller's copy are still cleared and the result is still 1.
    const CString folder = ProjectFolder(0);
    if (!folder.IsEmpty()) {
        // A recorded value (the simulator's input file) has no project copy to delete.
        if (!file.IsEmpty())
            DeleteProjectCopy(platform::PathJoin(folder.str(), file.str()));
        if (operations->removalCode == kMappingWorkbookCode)
            DeleteFile(platform::PathJoin(folder.str(), kMappingConfiguration).c_str());
        CvlGenericObject info(m_userInstance, platform::PathJoin(folder.str(), projectfiles::kProjectInfoFile).c_str(),
                              projectfiles::kProjectInfoRecord);
        // The record is committed only when DeleteSlots reports success, so a project without this
        // slot does not get its information file rewritten.
        if (info.IsValid() && info.DeleteSlots(slot.c_str()))
            info.Commit();
    }
    // The stored record was changed through its own object, so the open project's lists are edited
    // separately. Names and values are passed together because they are parallel lists, and the
    // label is the slot name GetBasisFileName asks for.
    if (const char* label = BasisFileLabelOf(key); label && ProjectInfo() && ProjectInfo()->slotNames)
        list2_delete_slot(ProjectInfo()->slotNames.get(), ProjectInfo()->slotValues.get(), label);
    BasisOps::ForgetControllerCopy(*this, operations->removalCode);
    return 1;
}

void ZovShell::BasisOps::ForgetControllerCopy(ZovShell& shell, int code)
{
    // Later steps read these names from the controller: a removed file must not linger there.
    switch (code) {
    // These cases are removal codes. Custom piping specs must be matched by 22011, not by their
    // export code 2213.
    case 22011: shell.m_openProject->projectFiles.customPipeSpecsFile.Empty(); break;
    case 2220: shell.m_openProject->projectFiles.codeOfAccountsFile.Empty(); break;
    case 24026: shell.m_openProject->projectFiles.indexingFile.Empty(); break;
    default: break;
    }
}

int ZovShell::BasisOps::RemoveBasisTables(ZovShell& shell, const BasisTableKind& kind)
{
    const CString folder = shell.ProjectFolder(0);
    // Both early exits, no folder and a cancelled dialog, come before the first deletion, so they
    // leave files and maps as they were.
    if (folder.IsEmpty())
        return 0;
    BasisTableMaps maps = BasisOps::GetBasisTableMaps(shell, kind.code);
    // Every table starts ticked and the answer names the tables to keep, so whatever the user
    // unticks is deleted.
    const std::optional<std::vector<std::string>> kept = ChooseTablesOf(maps, kind.removalDialog, true);
    if (!kept)
        return 0;
    const std::set<std::string> keep(kept->begin(), kept->end());
    for (auto entry = maps.files.begin(); entry != maps.files.end();) {
        // The set compares exact text, so a table is kept only if the dialog returns its name just
        // as it was offered, without the extension.
        if (keep.count(WithoutTableExtension(entry->first))) {
            ++entry;
            continue;
        }
        // Some kinds record the local file without its extension, so "PIPE1" must become
        // "PIPE1.DAT" before it names a file on disk. ExportBasisTables applies the same rule.
        const std::string local = kind.bareLocalNames ? entry->second + kTableExtension : entry->second;
        DeleteFile(platform::PathJoin(folder.str(), local).c_str());
        // Must come before the erase from files, because the key belongs to the entry that erase
        // destroys. The iterator erase returns is the only valid way to go on with the loop.
        maps.names.erase(entry->first);
        entry = maps.files.erase(entry);
    }
    // The lists and the maps are both stored from the reduced maps once the loop is done, so
    // neither goes on naming a deleted table. This also runs when the user unticked nothing.
    BasisOps::StoreBasisTableLists(shell, kind, maps);
    BasisOps::SetBasisTableMaps(shell, kind.code, maps);
    return 1;
}

// Exports the project's copy of the key's file into a user library; exportedName, when given,
// receives the library copy's name (not for the table kinds). 1 when exported.
int ZovShell::ExportBasisFileToLibrary(const char* key, CString* exportedName)
{
    const BasisFileOperations* operations = FindBasisFileOperations(key);
    if (!operations || operations->exportCode == kNoCode)
        return 0;
    // Looked up by the export code and tested before the indexing case. On this path exportedName
    // is left untouched.
    if (const BasisTableKind* tables = FindBasisTableKind(operations->exportCode))
        return BasisOps::ExportBasisTables(*this, *tables);
    if (operations->exportCode == kIndexingExportCode)
        return BasisOps::ExportIndexing(*this, exportedName);
    return BasisOps::ExportProjectCopy(*this, operations->exportCode, operations->projectCopy, exportedName);
}

int ZovShell::BasisOps::ExportProjectCopy(ZovShell& shell, int code, const char* projectCopy, CString* exportedName)
{
    CString simulator;
    shell.GetBasisFileName(shell.GetProjectName().c_str(), kSimulatorTypeKey, simulator);
    const int metric = CvlZOVLib::GetProjectUnits(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const std::string path = platform::PathJoin(shell.ProjectFolder(0).str(), projectCopy);
    WorkspaceViews* views = shell.Views();
    // Without workspace views there is no palette to export through, and the result is 0. The
    // units and simulator type of the project are passed along with the file.
    return views ? views->Palettes()->ExportToLibrary(code, path.c_str(), metric,
                                                      CvlZOVLib::GetSimulatorType(simulator.c_str()), exportedName)
                 : 0;
}

int ZovShell::BasisOps::ExportIndexing(ZovShell& shell, CString* exportedName)
{
    // The indexing refers to its code of accounts by name: that goes into the library first,
    // and the exported indexing refers to the library's copy.
    AfxMessageBox(kAccountsFirstNote, MB_OK);
    const std::string folder = shell.ProjectFolder(0).str();
    const std::string accounts = platform::PathJoin(folder, kCodeOfAccountsCopy);
    CString accountsName;
    if (platform::FileExists(accounts)) {
        BasisOps::ExportProjectCopy(shell, kCodeOfAccountsExportCode, kCodeOfAccountsCopy, &accountsName);
    } else {
        const std::string system = platform::PathJoin(vlreg::InstallFolder("SystemCacheDir"), kFallbackAccounts);
        // TRUE makes the copy fail if the target exists, so a project file is never overwritten.
        // The copy is there only for the export and is deleted right after it, so the project does
        // not gain accounts of its own.
        if (CopyFile(system.c_str(), accounts.c_str(), TRUE)) {
            BasisOps::ExportProjectCopy(shell, kCodeOfAccountsExportCode, kCodeOfAccountsCopy, &accountsName);
            DeleteFile(accounts.c_str());
        }
    }
    const std::string indexing = platform::PathJoin(folder, kIndexingCopy);
    CString ownAccounts;
    // Set only when the new reference was both accepted and written, and it decides whether the
    // old one is put back. With no accounts name received, the indexing is exported with the
    // reference it already has.
    bool referred = false;
    {
        // The inner block ends this object's life before the export reads the same file. The old
        // name is saved first for restoring later; an accounts copy named "SITE" is referred to as
        // "SITE.COA".
        CvlFlatFile specification(indexing);
        if (specification.IsValid()) {
            ownAccounts = specification.COAName();
            if (!accountsName.Trim().IsEmpty())
                referred = specification.SetCOAName((accountsName + kAccountsExtension).c_str()) &&
                           specification.Write();
        }
    }
    // The result is held rather than returned at once, so the project's own reference is restored
    // whether or not the export succeeded.
    const int exported = BasisOps::ExportProjectCopy(shell, kIndexingExportCode, kIndexingCopy, exportedName);
    if (referred) {
        CvlFlatFile specification(indexing);
        if (specification.IsValid() && specification.HasCOAFile() && specification.SetCOAName(ownAccounts.c_str()))
            specification.Write();
    }
    return exported;
}

int ZovShell::BasisOps::ExportBasisTables(ZovShell& shell, const BasisTableKind& kind)
{
    const BasisTableMaps maps = BasisOps::GetBasisTableMaps(shell, kind.code);
    // With no tables there is nothing to offer, so the dialog is not shown.
    if (maps.files.empty())
        return 0;
    const std::optional<std::vector<std::string>> chosen = ChooseTablesOf(maps, kind.exportDialog, false);
    if (!chosen)
        return 0;
    const std::string library = vlreg::InstallFolder(kind.libraryFolder);
    int exported = 0;
    for (const std::string& name : *chosen) {
        // The dialog answers without the extension while the map is keyed with it, so it is added
        // back for the lookup. A name with no entry is skipped.
        const auto entry = maps.files.find(name + kTableExtension);
        if (entry == maps.files.end())
            continue;
        const std::string local = kind.bareLocalNames ? entry->second + kTableExtension : entry->second;
        CString received;
        // The received name is needed to find the library copy below, so an export that fails or
        // returns no name is skipped and not counted.
        if (!BasisOps::ExportProjectCopy(shell, kind.code, local.c_str(), &received) || received.IsEmpty())
            continue;
        ++exported;
        // The library copy names itself as the table it now is.
        CvlFlatFile copy(platform::PathJoin(library, received.str() + kTableExtension));
        // Runs after the count, so a copy whose table name cannot be set still counts as exported.
        if (copy.IsValid() && copy.SetTableName(received.c_str()))
            copy.Write();
    }
    // One success is enough: with three tables chosen and two failing, the result is still 1.
    return exported > 0 ? 1 : 0;
}
