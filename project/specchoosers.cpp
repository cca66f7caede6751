/*
 * Lets the user pick specification files and reads facts out of stored scenarios. The file
 * choosers are table driven: a ChooserKind says where the files lie and how the result looks,
 * ListingFolder turns it into a folder, and ChooseFile or ChooseSeveralFiles runs the dialog.
 * Stored scenarios are read from loose files first and otherwise from an archive, which
 * ReadInsideArchive unpacks only for the length of a callback. The folder listing and the
 * completion of the project properties depend on state shared through the zovlib_v functions.
 */
#include "project/specchoosers.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/dialogs/listmerge.h"
#include "imports/list/list2.h"
#include "imports/project_model/zovlib.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/utility/utility.h"
#include "imports/zip/zipengine.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"
#include "project/projfile_names.h"
#include "project/projfile_options.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kInstallFolderSize = 512;
constexpr const char* kTjqMask = "*.tjq";
constexpr const char* kDatMask = "*.DAT";
constexpr const char* kDatExtension = ".DAT";
constexpr const char* kBareName = "";

// One kind of specification file: where its files lie, what the value-edit dialog is told and
// the form of the chosen value.
struct ChooserKind
{
    // Name of the install setting that vlreg::InstallFolder resolves at each call, not a path.
    const char* folderSetting;
    bool perUnits;              // the library keeps an inch-pound and a metric folder
    const char* mask;
    int field;
    const char* ownPrompt;      // null: the caller's prompt
    // ChooseFile appends this, so it must not be null for a kind used there. The kinds that choose
    // several files leave it null, because ChooseSeveralFiles adds ".DAT" itself.
    const char* resultSuffix;   // after the chosen name: "" for the bare name
    // Read only when perUnits is set; the other kinds leave it 0.
    int libraryCode = 0;        // the specification code whose library folders are listed
};

constexpr ChooserKind kStandardBasis{"StandardBasisRefDir", true, kTjqMask, 3, nullptr, kBareName, 2205};
constexpr ChooserKind kDesign{"DesignRefDir", true, kTjqMask, 5, nullptr, kBareName, 2105};
constexpr ChooserKind kInvestment{"InvestmentAnalysisRefDir", false, kTjqMask, 7, nullptr, kBareName};
constexpr ChooserKind kRawMaterials{"RawMaterialsRefDir", true, kTjqMask, 8, nullptr, kBareName, 1805};
constexpr ChooserKind kProducts{"ProductsRefDir", true, kTjqMask, 9, nullptr, kBareName, 1905};
constexpr ChooserKind kUtilities{"UtilityRefDir", true, kTjqMask, 10, nullptr, kBareName, 2005};
constexpr ChooserKind kOperatingCosts{"OperatingCostsRefDir", true, kTjqMask, 6, nullptr, kBareName, 2305};
constexpr ChooserKind kPipeSpecs{"PIDDir", true, kDatMask, 14, "Select a Custom Pipe Specs File", ".DAT", 22011};
constexpr ChooserKind kCoa{"COADir", false, "*.COA", 12, "Select a Code of Account File", ".COA"};
constexpr ChooserKind kIndex{"IndexDir", false, kDatMask, 13, nullptr, ".DAT"};
constexpr ChooserKind kSchedule{"ScheduleDir", false, kTjqMask, 30, nullptr, kBareName};
constexpr ChooserKind kFittings{"CustomExternalFittingsDir", true, kDatMask, 25, "Select a Fittings File", ".DAT", 22014};
constexpr ChooserKind kSizingSelection{"SizingSelectionDir", false, kTjqMask, 31, nullptr, kBareName};

// Ties a command number to its kind. The single-file entries need an ownPrompt and perUnits false,
// because projfile_select_custom_external passes neither a prompt nor units.
struct CustomKind
{
    int command;
    ChooserKind kind;
    // Selects ChooseSeveralFiles instead of ChooseFile. That path lists with kDatMask rather than
    // the kind's own mask.
    bool severalFiles;
};

constexpr CustomKind kCustomKinds[] = {
    {22004, {"CustomExternalIndirectsDir", false, kDatMask, 17, "Select an Indirects File", ".DAT"}, false},
    {22005, {"CustomExternalCivilDir", false, kDatMask, 18, "Select a Civil Material File", ".DAT"}, false},
    {22006, {"CustomExternalBldgDir", false, kDatMask, 19, "Select a Building Unit Cost File", ".DAT"}, false},
    {22007, {"CustomExternalInPartsDir", false, kDatMask, 20, "Select an Instrumentation Components File", ".DAT"}, false},
    {22008, {"CustomExternalInAsmblyDir", false, kDatMask, 21, "Select an Instrumentation Assemblies File", ".DAT"}, false},
    {22024, {"CustomExternalInControlDir", false, kDatMask, 22, "Select an Instrumentation Control Systems File", ".DAT"},
     false},
    {22009, {"CustomExternalInsulDir", false, kDatMask, 23, "Select an Insulation Thicknesses and Rules File", ".DAT"},
     false},
    {22010, {"CustomExternalCurrencyDir", false, kDatMask, 24, "Select a Procurement Currency File", ".DAT"}, false},
    {22026, {"CustomExternalSP3DImportDir", false, "*.xlsx", 26, "Select an SP3D Import Mapping File", ".xlsx"}, false},
    {22018, {"CustomExternalSteelDir", false, kDatMask, 27, nullptr, nullptr}, true},
    {22021, {"CustomExternalInsulHotSchedDir", false, kDatMask, 32, nullptr, nullptr}, true},
    {22023, {"CustomExternalInsulColdSchedDir", false, kDatMask, 33, nullptr, nullptr}, true},
};

// Goes by the units code rather than the text, so every name that maps to "met" counts as metric.
// A name without a code counts as not metric.
bool IsMetricUnitsName(const CString& units)
{
    CString code;
    return projfile_units_code(units.c_str(), code) && code == "met";
}

// The folder, or for a kind kept per units the library's folder of the units (the units code's
// sub-folder, the one answer every user of the library agrees on: a units text such as
// "METRIC" is never a folder name itself); false (the user told) when the units are not chosen
// yet. With no units at all the folder itself is listed.
bool ListingFolder(const ChooserKind& kind, const char* units, std::string& folder)
{
    folder = vlreg::InstallFolder(kind.folderSetting);
    if (!kind.perUnits)
        return true;
    CString unitsName(units ? units : "");
    // While the project flag is set, the shared units name replaces the caller's units altogether,
    // even when the caller gave some.
    if (zovlib_v_get_pr_proj_flag()) {
        unitsName = zovlib_v_get_fss_uom();
        if (unitsName.IsEmpty()) {
            AfxMessageBox("You must first select the Units of Measure.", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (unitsName.IsEmpty())
        return true;
    CString library;
    // If the library has no folder to give, the install folder set above stays in use.
    if (CvlZOVLib::GetConfigLibDir(kind.libraryCode, IsMetricUnitsName(unitsName) ? 1 : 0, "", library))
        folder = library.str();
    return true;
}

// Lists the base names in the kind's folder, offers them with the current value preselected, and
// writes value only on answer 1. A 0 can also mean that the units are still missing and no file
// dialog was shown.
int ChooseFile(const ChooserKind& kind, const char* prompt, const char* units, CString& value)
{
    std::string folder;
    if (!ListingFolder(kind, units, folder))
        return 0;
    CString names;
    dir_get_filelist_basename(platform::PathJoin(folder, kind.mask).c_str(), names);
    // The list holds base names, so the current value is reduced to the same form before it is
    // passed as the starting choice.
    CString chosen(platform::BaseNameOf(value));
    const int answer = dlgbridge_misc_edit(names.c_str(), chosen, kind.ownPrompt ? kind.ownPrompt : (prompt ? prompt : ""),
                                           kind.field, 0);
    // With a chosen name of "STEEL", a kind with the suffix ".DAT" gives "STEEL.DAT" and a kind
    // with the bare name gives "STEEL".
    if (answer == 1)
        value = chosen + kind.resultSuffix;
    return answer;
}

// A selected file's name without its ".DAT" (any case) at the end only.
std::string WithoutDatExtension(std::string name)
{
    // Names shorter than four characters get an empty tail, which keeps substr in range and fails
    // the comparison. "pipe.dat" becomes "pipe", while "pipe.dat.old" is left alone.
    const CString tail(name.size() >= 4 ? name.substr(name.size() - 4) : std::string());
    if (tail.CompareNoCase(kDatExtension) == 0)
        name.resize(name.size() - 4);
    return name;
}

// Splits at line feeds and drops empty lines, so a trailing line feed adds no entry; null gives an
// empty list.
std::vector<std::string> Lines(const char* text)
{
    std::vector<std::string> lines;
    std::istringstream in(text ? text : "");
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Merges the folder's files with the command's stored selection, marks each name as selected or
// not, and rebuilds value from what the dialog leaves in chosen. Names are handled without
// extension throughout and get ".DAT" back at the end.
int ChooseSeveralFiles(const CustomKind& custom, CString& value)
{
    CString folderNames;
    dir_get_filelist_basename(platform::PathJoin(vlreg::InstallFolder(custom.kind.folderSetting), kDatMask).c_str(), folderNames);
    std::string offered = folderNames.str();
    std::string selected;
    std::vector<std::string> selectedNames;
    // The stored selection may carry extensions, but the folder listing holds base names; without
    // the stripping the two would not match.
    for (const std::string& file : Lines(zovlib_v_get_selected_insulfiles(custom.command))) {
        const std::string name = WithoutDatExtension(file);
        selectedNames.push_back(name);
        selected += name + '\n';
        // A selected file that left its folder is still offered, so it can be kept or dropped.
        if (!list_is_sublist(offered.c_str(), name.c_str()))
            offered += name + '\n';
    }
    // Each line is a name, a tab and "1" or "0": with A and B offered and only B selected, the
    // text is "A", tab, "0", then "B", tab, "1".
    std::string marked;
    for (const std::string& name : Lines(offered.c_str()))
        marked += name + '\t' + (list_is_sublist(selected.c_str(), name.c_str()) ? "1" : "0") + '\n';
    // Starts as the present selection and is passed to the dialog for its result.
    CString chosen(selected);
    const int answer = zov_dlgs_show_list_merge(nullptr, "", "", marked.c_str(), chosen, custom.kind.field);
    std::string result;
    // Built from chosen without looking at answer; an empty chosen makes value empty. "A" and "B"
    // become "A.DAT" and "B.DAT", each followed by a line feed.
    for (const std::string& name : Lines(chosen.c_str()))
        result += name + kDatExtension + '\n';
    value = CString(result);
    return answer;
}

struct PropertyDefault
{
    const char* slot;
    // Null and "" differ: for project "Plant1", null stores an empty value, "" stores "Plant1" and
    // ".ccp" stores "Plant1.ccp".
    const char* suffixOfProjectName;   // null: empty; otherwise the project name and this
};

constexpr PropertyDefault kPropertyDefaults[] = {
    {"Brief Project Description", nullptr}, {"Detailed Project Description", nullptr}, {"Units of Measure", nullptr},
    {"Input File Format", nullptr},         {"Component Map File", nullptr},           {"Units of Measure File", nullptr},
    {"Standard Basis Specs File", nullptr}, {"User Components Library File", nullptr}, {"Input File", nullptr},
    {"Capital Report File", ".ccp"},        {"Design Criteria", nullptr},              {"Operating Unit Costs", nullptr},
    {"Item Report File", ""},               {"Investment Analysis File", nullptr},     {"Raw Material File", nullptr},
    {"Product Specs File", nullptr},        {"Utility Specs File", nullptr},           {"Sizing Selection File", nullptr},
};

// The stored project's information file read-only: the scenario's own loose one, else the one
// inside its project archive, extracted into a private folder for the read. The status of
// opening it (0 on success) and the units it names.
struct ArchiveUnits
{
    int status = OBJF_NOT_FOUND;
    CString units;
};

// Opens the information file, copies its units text and closes it again. The close is reached only
// after a successful open; on failure the status goes back with empty units.
ArchiveUnits ReadUnitsOf(const std::string& projinfo)
{
    ArchiveUnits read;
    read.status = _vl_af3_3(projinfo.c_str());
    if (read.status != OBJF_OK)
        return read;
    _vl_ld_10(projinfo.c_str(), "Project Information", "Units of Measure", read.units);
    _vl_af3_5(projinfo.c_str());
    return read;
}

// Unpacks the archive into a private folder, lets read look at it, and removes the folder; false
// when the archive could not be unpacked.
bool ReadInsideArchive(const std::string& archive, int mode, const std::function<void(const std::string&)>& read)
{
    // The temporary file serves to reserve a unique name; the folder is that name with ".d" added,
    // and both are removed below.
    const std::string holder = platform::CreateTempFile(platform::TempFolder(), "velmar-archive-info-");
    const std::string extracted = holder + ".d";
    const bool unpacked = !holder.empty() && platform::MakeFolders(extracted) &&
                          CvlZipEngine(archive.c_str(), mode).Unzip(extracted.c_str());
    // The folder is deleted as soon as read returns, so the callback must copy out what it needs
    // and keep no path into it. The result tells only that unpacking worked, not that read found
    // anything.
    if (unpacked)
        read(extracted);
    platform::DeleteTree(extracted);
    if (!holder.empty())
        ::DeleteFile(holder.c_str());
    return unpacked;
}

// Chooses between the loose information file and the archive. When neither exists it still tries
// the loose one, so that the caller gets the status of that failed open.
ArchiveUnits StoredScenarioUnits(const std::string& scenarioFolder)
{
    const std::string loose = platform::PathJoin(scenarioFolder, projectfiles::kProjectInfoFile);
    const std::string archive = platform::PathJoin(scenarioFolder, std::string(projectfiles::kDefaultScenario) + "." +
                                                                       projectfiles::kProjectArchiveExtension);
    // The extension is added only for this existence test; ReadUnitsOf takes the path without it.
    if (platform::FileExists(loose + ".tjq") || !platform::FileExists(archive))
        return ReadUnitsOf(loose);
    ArchiveUnits read;
    // Set beforehand because the callback does not run when unpacking fails; the archive is then
    // reported as corrupt.
    read.status = OBJF_CORRUPT;
    ReadInsideArchive(archive, CvlZipEngine::kReadProjectArchive, [&](const std::string& extracted) {
        const std::string projinfo = platform::PathJoin(extracted, projectfiles::kProjectInfoFile);
        read = ReadUnitsOf(projinfo);
        // Called while the extracted copy still exists; ReadInsideArchive deletes its folder right
        // after this callback.
        ftClearFile(projinfo.c_str());
    });
    return read;
}

} // namespace

int projfile_select_standard_basis(const char* p, const char* u, CString& v) { return ChooseFile(kStandardBasis, p, u, v); }
int projfile_select_design(const char* p, const char* u, CString& v) { return ChooseFile(kDesign, p, u, v); }
int projfile_select_raw_materials(const char* p, const char* u, CString& v) { return ChooseFile(kRawMaterials, p, u, v); }
int projfile_select_products(const char* p, const char* u, CString& v) { return ChooseFile(kProducts, p, u, v); }
int projfile_select_utilities(const char* p, const char* u, CString& v) { return ChooseFile(kUtilities, p, u, v); }
int projfile_select_operating_costs(const char* p, const char* u, CString& v) { return ChooseFile(kOperatingCosts, p, u, v); }
int projfile_select_pipe_specs(const char* p, const char* u, CString& v) { return ChooseFile(kPipeSpecs, p, u, v); }
int projfile_select_fittings(const char* p, const char* u, CString& v) { return ChooseFile(kFittings, p, u, v); }
// This kind and the four below have perUnits false, so ListingFolder returns before it looks at
// the null units.
int projfile_select_reference_file(const char* p, CString& v) { return ChooseFile(kInvestment, p, nullptr, v); }
int projfile_select_coa(const char* p, CString& v) { return ChooseFile(kCoa, p, nullptr, v); }
int projfile_select_index(const char* p, CString& v) { return ChooseFile(kIndex, p, nullptr, v); }
int projfile_select_schedule(const char* p, CString& v) { return ChooseFile(kSchedule, p, nullptr, v); }
int projfile_select_sizing_selection(const char* p, CString& v) { return ChooseFile(kSizingSelection, p, nullptr, v); }

int projfile_select_custom_external(int command, CString& value)
{
    for (const CustomKind& custom : kCustomKinds)
        if (custom.command == command)
            return custom.severalFiles ? ChooseSeveralFiles(custom, value)
                                       : ChooseFile(custom.kind, nullptr, nullptr, value);
    return 0;
}

int projfile_select_units(CString& value)
{
    // Index 0 is METRIC and 1 is I-P, the reverse of the order of the labels in the call. Any
    // current value other than "METRIC" starts the dialog on I-P.
    int choice = value.CompareNoCase("METRIC") == 0 ? 0 : 1;
    if (dlgbridge_choose_one("Select Units of Measure", "I-P", "METRIC", choice) <= 0)
        return 0;
    value = choice ? "I-P" : "METRIC";
    return 1;
}

void projfile_select_simulator_type(const CStrList& simulatorNames, CString& value, int)
{
    char internal[kInstallFolderSize] = {};
    // A setting that cannot be read counts as not internal.
    const bool internalUse =
        VlRegGetInstallSetting("VELMAR Internal", internal, sizeof internal) && CString(internal).CompareNoCase("Yes") == 0;
    std::string list;
    for (int i = 0; i < simulatorNames.GetCount(); ++i) {
        const CString& name = simulatorNames.GetAt(i);
        // "No Simulator" comes last whether the list names it or not, and only once.
        if (name.IsEmpty() || name == "No Simulator" || (!internalUse && name == "Tessary"))
            continue;
        list += name.str() + '\n';
    }
    list += "No Simulator";
    dlgbridge_list_select("Select Simulator Type", list.c_str(), value);
}

void projfile_complete_project_properties(const char* projectName)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    zovlib_v_get_pr_proj_list2(&names, &values);
    const std::string project = projectName ? projectName : "";
    // Only missing slots are filled; a slot that exists keeps its value, even an empty one.
    for (const PropertyDefault& property : kPropertyDefaults)
        if (names->Find(property.slot) < 0) {
            const std::string value = property.suffixOfProjectName ? project + property.suffixOfProjectName : "";
            list2_add_slot_value(names, values, property.slot, value.c_str());
        }
    // Unlike the defaults above, these options and the ones below are overwritten on every call,
    // whatever the project had stored.
    for (const char* option : {"Map to multiple components", "Map and size", "Map and select"})
        projfile_set_yes_no_slot(names, values, option, 1);
    projfile_set_mapping_mode(names, values, "Map basis", kMapBasisDefault);
    for (const char* option : {"Automatic Item Evaluation", "Report Worksheet Output Format", "Report Additional Process Data"})
        projfile_set_yes_no_slot(names, values, option, 0);
}

int projfile_read_archive_info(const char* project, const char* units)
{
    const std::string folder =
        platform::PathJoin(vlreg::InstallFolder("ProjectArchiveDir"), project ? project : "", projectfiles::kDefaultScenario);
    const ArchiveUnits read = StoredScenarioUnits(folder);
    if (read.status != OBJF_OK) {
        CString text;
        text.Format("Unable to access information on project %s :%d", project ? project : "", read.status);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // A stored project without units gives 0 even when the caller's units are empty too.
    return !read.units.IsEmpty() && read.units.CompareNoCase(units ? units : "") == 0 ? 1 : 0;
}

std::optional<std::string> projfile_read_stored_file(const char* scenarioFolder, const char* name)
{
    if (!scenarioFolder || !*scenarioFolder || !name || !*name)
        return std::nullopt;
    // Converted first because the archive's name is taken from the last part of this path.
    const std::string folder = platform::NativePath(scenarioFolder);
    // The test is on the optional and not on its content, so a loose file read as zero bytes still
    // wins over the archive.
    if (std::optional<std::string> loose = platform::ReadWholeFile(platform::PathJoin(folder, name)))
        return loose;
    // The data archive is named after its own folder: for a folder ending in "CaseA" it is "CaseA"
    // with the data archive extension. The project archive, by contrast, is named after the
    // default scenario.
    const std::string archive = platform::PathJoin(folder, platform::FileNameOf(folder) + "." +
                                                                     projectfiles::kDataArchiveExtension);
    // Stays without a value when there is no archive, when it cannot be unpacked, or when the file
    // cannot be read from it.
    std::optional<std::string> bytes;
    if (platform::FileExists(archive))
        ReadInsideArchive(archive, CvlZipEngine::kReadDataArchive, [&](const std::string& extracted) {
            bytes = platform::ReadWholeFile(platform::PathJoin(extracted, name));
        });
    return bytes;
}
