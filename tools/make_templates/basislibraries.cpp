// The libraries the project basis's keys choose from on a fresh install, beyond the codes of
// accounts: a standard basis per unit system with its card file, the default sizing selection,
// and the seeds of the user's own libraries (custom pipe specifications, insulation schedules,
// steel materials, procurement currencies), which the first start copies into the user's folders.
#include "tools/make_templates/generator.h"

#include "imports/component_selection/projectselection.h"
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace templategen {
namespace {

// A standard basis per unit system: the template project's basis ("STD" and its cards
// "STD.STD"), in the units code's folder of the library, where the choosers list it.
struct StandardBasisSource
{
    const char* unitsFolder;
    const char* templateProject;
    const char* name;
};

constexpr StandardBasisSource kStandardBases[] = {
    {"ip", "US_IP", "US_IP"},
    {"met", "US_Metric", "US_METRIC"},
};

bool CopyBytes(const std::string& source, const std::string& target)
{
    const std::optional<std::string> bytes = platform::ReadWholeFile(source);
    return bytes && platform::WriteFileAtomically(target, *bytes);
}

bool WriteStandardBases(const std::string& dataFolder)
{
    for (const StandardBasisSource& basis : kStandardBases) {
        const std::string project = platform::PathJoin(dataFolder, "template_projects", basis.templateProject, "BaseCase");
        const std::string library = platform::PathJoin(dataFolder, "reference", "standard_basis", basis.unitsFolder);
        const std::string target = platform::PathJoin(library, basis.name);
        if (!platform::MakeFolders(library) ||
            !ffile_obj_file_copy(platform::PathJoin(project, "STD").c_str(), target.c_str()) ||
            !CopyBytes(platform::PathJoin(project, "STD.STD"), target + ".std"))
            return false;
    }
    return true;
}

// The "Default" file of each specification library that the library manager's New copies: the
// template project's specification of that kind, per unit system where the library keeps one.
struct DefaultSpecificationSource
{
    const char* referenceFolder;
    const char* projectFile;
    bool perUnits;
};

constexpr DefaultSpecificationSource kDefaultSpecifications[] = {
    {"standard_basis", "STD", true}, {"design", "DESIGN", true}, {"operating_costs", "OP", true},
    {"raw_materials", "RAW", true},  {"products", "PROD", true}, {"utility", "UTILITY", true},
    {"investment_analysis", "INV", false},
};
constexpr const char* kDefaultLibraryName = "Default";

bool CopySpecification(const std::string& project, const char* file, const std::string& library)
{
    return platform::MakeFolders(library) &&
           ffile_obj_file_copy(platform::PathJoin(project, file).c_str(),
                               platform::PathJoin(library, kDefaultLibraryName).c_str());
}

// The simulator units mapping library keeps a folder per simulator; a simulator without a
// folder of its own uses the library's folder.
constexpr const char* kUnitsMappingSimulatorFolders[] = {"", "tarvo_plus", "quenta", "prosim"};

bool WriteDefaultUnitsMappings(const std::string& dataFolder)
{
    for (const char* simulator : kUnitsMappingSimulatorFolders) {
        const std::string library = platform::PathJoin(dataFolder, "reference", "units", simulator);
        for (const StandardBasisSource& units : kStandardBases) {
            const std::string project =
                platform::PathJoin(dataFolder, "template_projects", units.templateProject, "BaseCase");
            if (!CopySpecification(project, "TQNUNTUN", platform::PathJoin(library, units.unitsFolder)))
                return false;
        }
    }
    return true;
}

bool WriteDefaultSpecifications(const std::string& dataFolder)
{
    for (const DefaultSpecificationSource& source : kDefaultSpecifications) {
        const std::string library = platform::PathJoin(dataFolder, "reference", source.referenceFolder);
        for (const StandardBasisSource& units : kStandardBases) {
            const std::string project =
                platform::PathJoin(dataFolder, "template_projects", units.templateProject, "BaseCase");
            const std::string folder = source.perUnits ? platform::PathJoin(library, units.unitsFolder) : library;
            if (!CopySpecification(project, source.projectFile, folder))
                return false;
            if (!source.perUnits)
                break;   // one library for both unit systems: the first system's
        }
    }
    return WriteDefaultUnitsMappings(dataFolder);
}

// The component map a new map library starts from: the generic simulator models onto the
// components of the class templates, with the block fields their sizing values come from: the
// values each component model's cost correlation and factors read (see data/costing). A column
// maps through its configuration's roles (MAP_CFG), whose components read the column's fields
// of their role.
const std::vector<std::pair<const char*, Slots>>& DefaultComponentMap()
{
    static const std::vector<std::pair<const char*, Slots>> records = {
        {"Mapped Models (Source-VELMAR)",
         {{"PUMP", "DCP CENTRIF"}, {"HEATX", "EHE FLOAT HEAD"}, {"FLASH", "DVT CYLINDER"}, {"FSPLIT", "DVT CYLINDER"}}},
        {"FIELDS#DCP CENTRIF",
         {{"CpFluidFlowRate", "FLUID RATE"},
          {"CpFluidHead", "HEAD"},
          {"CpDriverPower", "SHAFT POWER"},
          {"CpDesignPressure", "DESIGN PRESSURE"}}},
        {"FIELDS#EHE FLOAT HEAD",
         {{"CpHeatTransferArea", "AREA"}, {"CpDuty", "DUTY"}, {"CpDesignPressure", "DESIGN PRESSURE"}}},
        {"FIELDS#DVT CYLINDER",
         {{"CpDiameter", "DIAMETER"},
          {"CpHeight", "HEIGHT"},
          {"CpDesignPressure", "DESIGN PRESSURE"},
          {"CpDesignTemperature", "DESIGN TEMPERATURE"}}},
        {"FIELDS#DTW TRAYED",
         {{"CpDiameter", "DIAMETER"},
          {"CpHeight", "HEIGHT"},
          {"CpNumberOfTrays", "NUMBER OF STAGES"},
          {"CpDesignPressure", "DESIGN PRESSURE"}}},
        {"FIELDS#EHE FLOAT HEAD#reb", {{"CpHeatTransferArea", "REBOILER AREA"}, {"CpDuty", "REBOILER DUTY"}}},
        {"FIELDS#EHE FIXED T S#cond", {{"CpHeatTransferArea", "CONDENSER AREA"}, {"CpDuty", "CONDENSER DUTY"}}},
        {"FIELDS#DHT HORIZ DRUM#drum", {{"CpDiameter", "REFLUX DRUM DIAMETER"}, {"CpLength", "REFLUX DRUM LENGTH"}}},
        {"FIELDS#DCP CENTRIF#pump",
         {{"CpFluidFlowRate", "REFLUX RATE"}, {"CpFluidHead", "REFLUX PUMP HEAD"}, {"CpDriverPower", "REFLUX PUMP POWER"}}},
    };
    return records;
}

// The map library keeps a folder per simulator, as the units mapping does.
bool WriteDefaultComponentMaps(const std::string& dataFolder)
{
    for (const char* simulator : kUnitsMappingSimulatorFolders) {
        const std::string library = platform::PathJoin(dataFolder, "reference", "map", simulator);
        if (!platform::MakeFolders(library) ||
            !WriteObjectFile(platform::PathJoin(library, kDefaultLibraryName), DefaultComponentMap()))
            return false;
    }
    return true;
}

// The schedule a new schedule library starts from. A schedule is edited in the standard-basis
// document (its schedule settings, adjustments and equipment classes): the template project's
// inch-pound basis.
bool WriteDefaultSchedule(const std::string& dataFolder)
{
    const std::string project = platform::PathJoin(dataFolder, "template_projects", kStandardBases[0].templateProject,
                                                   "BaseCase");
    return CopySpecification(project, "STD", platform::PathJoin(dataFolder, "schedule"));
}

// The sizing selection every kind of equipment chosen, as the selection editor writes it.
bool WriteDefaultSizingSelection(const std::string& dataFolder)
{
    const std::string folder = platform::PathJoin(dataFolder, "sizing_selection");
    const KindSelection selection(platform::PathJoin(folder, "DEFAULT"));
    return platform::MakeFolders(folder) && selection.Write(selection.Read());
}

struct SpecEntry
{
    const char* symbol;
    const char* description;
};

template <std::size_t N>
std::string FlatFileText(const char* table, const SpecEntry (&entries)[N])
{
    std::string text = std::string("TABLE ") + table + "\nVERSION 1\n";
    for (const SpecEntry& entry : entries)
        text += std::string(entry.symbol) + '\t' + entry.description + '\n';
    return text;
}

bool WriteText(const std::string& folder, const char* file, const std::string& text)
{
    return platform::MakeFolders(folder) && platform::WriteFileAtomically(platform::PathJoin(folder, file), text);
}

constexpr SpecEntry kCommonPipeSpecs[] = {
    {"CS150", "CARBON STEEL, CLASS 150 FLANGES, STANDARD WALL"},
    {"SS150", "STAINLESS STEEL 304L, CLASS 150 FLANGES, SCHEDULE 10S"},
    {"CS300", "CARBON STEEL, CLASS 300 FLANGES, EXTRA STRONG WALL"},
};

// One entry more than a project may hold: choosing it asks to trim the specifications.
constexpr int kOverLimitPipeSpecs = 1000;

std::string OverLimitPipeSpecText()
{
    std::string text = "TABLE PIPE1000\nVERSION 1\n";
    char line[64];
    for (int i = 1; i <= kOverLimitPipeSpecs; ++i) {
        std::snprintf(line, sizeof line, "P%04d\tCUSTOM PIPE SPECIFICATION %d\n", i, i);
        text += line;
    }
    return text;
}

constexpr SpecEntry kHotSchedules[] = {
    {"H1", "UP TO 400 F: MINERAL WOOL 1.5 IN, ALUMINUM JACKET"},
    {"H2", "401 TO 750 F: CALCIUM SILICATE 3 IN, ALUMINUM JACKET"},
    {"H3", "OVER 750 F: CALCIUM SILICATE 4.5 IN, STAINLESS JACKET"},
};
constexpr SpecEntry kColdSchedules[] = {
    {"C1", "DOWN TO 32 F: CELLULAR GLASS 1.5 IN, VAPOR BARRIER"},
    {"C2", "31 TO -50 F: CELLULAR GLASS 3 IN, VAPOR BARRIER"},
    {"C3", "BELOW -50 F: POLYISOCYANURATE 4 IN, VAPOR BARRIER"},
};
constexpr SpecEntry kSteelMaterials[] = {
    {"A36", "CARBON STEEL PLATES AND BARS"},
    {"A992", "WIDE FLANGE SHAPES"},
    {"A500", "HOLLOW STRUCTURAL SECTIONS"},
};
constexpr SpecEntry kCurrencies[] = {
    {"USD", "UNITED STATES DOLLAR"}, {"EUR", "EURO"},          {"GBP", "POUND STERLING"},
    {"JPY", "JAPANESE YEN"},         {"CAD", "CANADIAN DOLLAR"},
};

// A seed library and the "Default" file of its folder, which the library manager's New copies.
template <std::size_t N>
bool WriteSeedWithDefault(const std::string& folder, const char* table, const SpecEntry (&entries)[N])
{
    return WriteText(folder, (std::string(table) + ".DAT").c_str(), FlatFileText(table, entries)) &&
           WriteText(folder, "Default.DAT", FlatFileText(kDefaultLibraryName, entries));
}

// The custom libraries shipped without a seed of their own get only their "Default".
constexpr SpecEntry kIndirects[] = {
    {"FIELD", "FIELD INDIRECTS: TEMPORARY FACILITIES AND CONSTRUCTION SERVICES"},
    {"HOME", "HOME OFFICE: ENGINEERING, PROCUREMENT AND PROJECT CONTROL"},
    {"FREIGHT", "FREIGHT AND INSURANCE OF EQUIPMENT AND BULKS"},
};
constexpr SpecEntry kCivilMaterials[] = {
    {"CONC", "REINFORCED CONCRETE, PLACED"},
    {"GROUT", "NON-SHRINK GROUT"},
    {"REBAR", "REINFORCING STEEL"},
};
constexpr SpecEntry kBuildingUnitCosts[] = {
    {"CTRL", "CONTROL BUILDING"},
    {"SHOP", "MAINTENANCE SHOP"},
    {"WHSE", "WAREHOUSE"},
};
constexpr SpecEntry kInstrumentComponents[] = {
    {"PT", "PRESSURE TRANSMITTER"},
    {"TT", "TEMPERATURE TRANSMITTER"},
    {"FE", "FLOW ELEMENT, ORIFICE PLATE"},
};
constexpr SpecEntry kInstrumentAssemblies[] = {
    {"PI-LOOP", "PRESSURE INDICATING LOOP"},
    {"TI-LOOP", "TEMPERATURE INDICATING LOOP"},
    {"FC-LOOP", "FLOW CONTROL LOOP"},
};
constexpr SpecEntry kInsulationRules[] = {
    {"HC", "HEAT CONSERVATION"},
    {"PP", "PERSONNEL PROTECTION"},
    {"CC", "COLD CONSERVATION"},
};
constexpr SpecEntry kFittings[] = {
    {"ELL90", "ELBOW 90 DEG, LONG RADIUS"},
    {"TEE", "TEE, STRAIGHT"},
    {"RED", "REDUCER, CONCENTRIC"},
};
constexpr SpecEntry kControlSystems[] = {
    {"DCS", "DISTRIBUTED CONTROL SYSTEM"},
    {"PLC", "PROGRAMMABLE LOGIC CONTROLLER"},
    {"SIS", "SAFETY INSTRUMENTED SYSTEM"},
};

template <std::size_t N>
bool WriteDefaultOnly(const std::string& folder, const SpecEntry (&entries)[N])
{
    return WriteText(folder, "Default.DAT", FlatFileText(kDefaultLibraryName, entries));
}

bool WriteUnseededDefaults(const std::string& custom)
{
    const std::string fittings = platform::PathJoin(custom, "fittings");
    return WriteDefaultOnly(platform::PathJoin(custom, "indirects"), kIndirects) &&
           WriteDefaultOnly(platform::PathJoin(custom, "civil"), kCivilMaterials) &&
           WriteDefaultOnly(platform::PathJoin(custom, "bldg"), kBuildingUnitCosts) &&
           WriteDefaultOnly(platform::PathJoin(custom, "inparts"), kInstrumentComponents) &&
           WriteDefaultOnly(platform::PathJoin(custom, "inasmbly"), kInstrumentAssemblies) &&
           WriteDefaultOnly(platform::PathJoin(custom, "insul"), kInsulationRules) &&
           WriteDefaultOnly(platform::PathJoin(custom, "incontrol"), kControlSystems) &&
           // The fittings are kept per units.
           WriteDefaultOnly(platform::PathJoin(fittings, "ip"), kFittings) &&
           WriteDefaultOnly(platform::PathJoin(fittings, "met"), kFittings) &&
           WriteDefaultMappingWorkbook(platform::PathJoin(custom, "sp3dimport"));
}

// The user's libraries, laid out as in the user's data folder.
bool WriteUserLibrarySeeds(const std::string& dataFolder)
{
    const std::string seeds = platform::PathJoin(dataFolder, "user_libraries");
    for (const char* units : {"ip", "met"}) {
        const std::string pipeSpecs = platform::PathJoin(seeds, "pid", units);
        if (!WriteText(pipeSpecs, "PIPE3.DAT", FlatFileText("PIPE3", kCommonPipeSpecs)) ||
            !WriteText(pipeSpecs, "PIPE1000.DAT", OverLimitPipeSpecText()) ||
            !WriteText(pipeSpecs, "Default.DAT", FlatFileText(kDefaultLibraryName, kCommonPipeSpecs)))
            return false;
    }
    const std::string custom = platform::PathJoin(seeds, "custom");
    return WriteSeedWithDefault(platform::PathJoin(custom, "insulhotsched"), "HOTSCHED", kHotSchedules) &&
           WriteSeedWithDefault(platform::PathJoin(custom, "insulcoldsched"), "COLDSCHED", kColdSchedules) &&
           WriteSeedWithDefault(platform::PathJoin(custom, "steel"), "STEEL", kSteelMaterials) &&
           WriteSeedWithDefault(platform::PathJoin(custom, "currency"), "CURRENCIES", kCurrencies) &&
           WriteUnseededDefaults(custom);
}

} // namespace

bool WriteBasisLibraries(const std::string& dataFolder, std::string* error)
{
    if (WriteStandardBases(dataFolder) && WriteDefaultSpecifications(dataFolder) &&
        WriteDefaultComponentMaps(dataFolder) && WriteDefaultSchedule(dataFolder) &&
        WriteDefaultSizingSelection(dataFolder) && WriteUserLibrarySeeds(dataFolder))
        return true;
    if (error)
        *error = "cannot write the standard bases, the default libraries, the sizing selection or the user "
                 "library seeds";
    return false;
}

} // namespace templategen
