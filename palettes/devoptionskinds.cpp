/*
 * Answers questions about library kinds from constant tables: a kind's row, the products that show
 * it, the extension its files carry, and what may be imported or edited while a project is open.
 * Lookups go by kind code, and the visibility test first confirms that the code is in the table,
 * then hands it to the rule of the one product named. Each product rule is a set of codes, written
 * either as the kinds it shows or as the kinds it hides. The tables are never changed, so the
 * pointers and spans handed out stay valid for the whole run.
 */
#include "palettes/devoptionskinds.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using DevKindGroup = LibraryGroup;
using DevKindLayout = LibraryLayout;

// Row order is the tree order, so moving a row moves its item. The array size is fixed at
// kLibraryKindCount: a row too many does not compile, while a row too few leaves a zeroed row with
// null texts at the end, so change the count with the rows. Codes are unique here, but categories
// are not: 9500, 9000 and 2605 all have category 1.
constexpr std::array<LibraryKind, kLibraryKindCount> kLibraryKindRows = {{
    {2205, "Basis for Capital Costs", "StandardBasisRefDir", "STDBASIS.OBI", "Standard Basis Files", true, 3, DevKindGroup::Root, DevKindLayout::Folder},
    {2220, "Code of Accounts", "COADir", "COA.OBI", "Code of Account", false, 12, DevKindGroup::Root, DevKindLayout::Folder},
    {24026, "Indexing Library", "IndexDir", "INDEX.OBI", "Indexing", false, 13, DevKindGroup::Root, DevKindLayout::Folder},
    {9500, "Equipment Model Library", "EMLDir", "EML.OBI", "Equipment Model Library", true, 1, DevKindGroup::CostLibraries, DevKindLayout::Folder},
    {9000, "Unit Cost Library", "UCLDir", "UCL.OBI", "Unit Cost Library", true, 1, DevKindGroup::CostLibraries, DevKindLayout::Folder},
    {22011, "Custom Piping Specs", "PIDDir", "PID.OBI", "Pipe Specification Files", true, 14, DevKindGroup::Root, DevKindLayout::Folder},
    {22004, "Indirects", "CustomExternalIndirectsDir", "CUSTOMEXTINDIRECTS.OBI", "Custom External Indirects Library", false, 17, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22005, "Civil Material", "CustomExternalCivilDir", "CUSTOMEXTCIVIL.OBI", "Custom External Civil Library", false, 18, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22018, "Steel Material", "CustomExternalSteelDir", "CUSTOMEXTSTEEL.OBI", "Custom External Steel Library", false, 27, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22006, "Building Unit Costs", "CustomExternalBldgDir", "CUSTOMEXTBLDG.OBI", "Custom External Building Unit Library", false, 19, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22007, "Instrumentation Components", "CustomExternalInPartsDir", "CUSTOMEXTINPARTS.OBI", "Custom External Instrumentation Components Library", false, 20, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22008, "Instrumentation Assemblies", "CustomExternalInAsmblyDir", "CUSTOMEXTINASMBLY.OBI", "Custom External Instrumentation Assemblies Library", false, 21, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22024, "Instrumentation Control Systems", "CustomExternalInControlDir", "CUSTOMEXTINCONTROL.OBI", "Custom External Instrumentation Control Systems Library", false, 22, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22009, "Insulation Thicknesses and Rules", "CustomExternalInsulDir", "CUSTOMEXTINSUL.OBI", "Custom External Insulation Library", false, 23, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22010, "Procurement Currencies", "CustomExternalCurrencyDir", "CUSTOMEXTCURRENCY.OBI", "Custom External Currency Library", false, 24, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22021, "Hot Insulation Schedules", "CustomExternalInsulHotSchedDir", "CUSTOMEXTHOTSCHED.OBI", "Custom External Hot Insulation Library", false, 32, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22023, "Cold Insulation Schedules", "CustomExternalInsulColdSchedDir", "CUSTOMEXTCOLDSCHED.OBI", "Custom External Cold Insulation Library", false, 33, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22014, "Fittings", "CustomExternalFittingsDir", "CUSTOMEXTFITTINGS.OBI", "Custom External Fittings Library", true, 25, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {22026, "SP3DImport", "CustomExternalSP3DImportDir", "CUSTOMEXTSP3DI.OBI", "Custom External SP3D Import Mapping Library", false, 26, DevKindGroup::CustomerExternalFiles, DevKindLayout::Folder},
    {2105, "Design Criteria", "DesignRefDir", "DESIGN.OBI", "Design Criteria", true, 5, DevKindGroup::Root, DevKindLayout::Folder},
    {2405, "Investment Parameters", "InvestmentAnalysisRefDir", "INV.OBI", "Investment Analysis Parameters", false, 7, DevKindGroup::Root, DevKindLayout::Folder},
    {2305, "Operating Unit Costs", "OperatingCostsRefDir", "OP.OBI", "Operating Unit Costs", true, 6, DevKindGroup::Root, DevKindLayout::Folder},
    {1905, "Product Specifications", "ProductsRefDir", "PROD.OBI", "Product Specifications", true, 9, DevKindGroup::Root, DevKindLayout::Folder},
    {2605, "Project Component Map Specifications", "MapRefDir", "MAP.OBI", "Map Files", false, 1, DevKindGroup::Root, DevKindLayout::PerSimulator},
    {1805, "Raw Material Specifications", "RawMaterialsRefDir", "RAW.OBI", "Raw Material Specifications", true, 8, DevKindGroup::Root, DevKindLayout::Folder},
    {2505, "Simulator Units of Measure Mapping Specs", "UnitsRefDir", "UNITS.OBI", "Unit Files", true, 2, DevKindGroup::Root, DevKindLayout::PerSimulator},
    {2005, "Utility Specifications", "UtilityRefDir", "UTILITY.OBI", "Utility Specifications", true, 10, DevKindGroup::Root, DevKindLayout::Folder},
    {2901, "Sizing Selection", "SizingSelectionDir", "SizingSelection.OBI", "Sizing Selection Library", false, 31, DevKindGroup::Root, DevKindLayout::Folder},
    {10000, "Project Scheduler", "ScheduleDir", "Schedule.OBI", "Schedule Specifications", false, 30, DevKindGroup::Root, DevKindLayout::Folder},
    {9600, "P&ID", "", "", "", false, 28, DevKindGroup::Root, DevKindLayout::SingleItem},
    {9700, "Volumetric Models", "", "", "", false, 28, DevKindGroup::Root, DevKindLayout::SingleItem},
    {10001, "Line Sizing Equation", "", "", "", false, 29, DevKindGroup::Root, DevKindLayout::SingleItem},
}};

// The type is a value of its own and not the position in the list: the second row has type 4 and
// the last has type 3.
constexpr std::array<LibrarySimulator, 4> kLibrarySimulatorRows = {{
    {1, "Tarvo Plus"},
    {4, "Quenta"},
    {5, "PRO/II"},
    {3, "ChemCAD"},
}};

// A list of kind codes, with runs written as ranges.
struct LibraryCodeSet
{
    std::vector<int> codes;
    std::vector<std::pair<int, int>> ranges;

    // Both ends of a range belong to it: {22004, 22009} holds 22004 and 22009 but not 22010. A set
    // with no codes and no ranges holds nothing.
    bool Holds(int code) const
    {
        return std::find(codes.begin(), codes.end(), code) != codes.end() ||
               std::any_of(ranges.begin(), ranges.end(),
                           [code](const std::pair<int, int>& r) { return code >= r.first && code <= r.second; });
    }
};

// This rule lists what is hidden, so a kind newly added to the table shows for this product until
// its code is put here. For example, 22010 lies just past the range and is not listed singly, so
// Procurement Currencies is shown.
bool ZovShowsKind(int code)
{
    // The set is built on the first call and reused by later ones.
    static const LibraryCodeSet hidden{{2220, 9600, 9700, 10000, 10001, 22011, 22018, 22021, 22023, 22024, 22026},
                                       {{22004, 22009}}};
    return !hidden.Holds(code);
}

// Differs from the Zov rule in one code: 22026 is not hidden here, so the SP3DImport kind shows.
bool TessaryShowsKind(int code)
{
    static const LibraryCodeSet hidden{{2220, 9600, 9700, 10000, 10001, 22011, 22018, 22021, 22023, 22024},
                                       {{22004, 22009}}};
    return !hidden.Holds(code);
}

// This rule lists what is shown, so a kind newly added to the table stays hidden until its code is
// put here. The range starts at 22005, which leaves out Indirects (22004) but takes in Civil
// Material (22005).
bool RxtShowsKind(int code)
{
    static const LibraryCodeSet shown{{2005, 2105, 2205, 2220, 9000, 9500, 22014, 22018, 22021, 22023, 24026},
                                      {{22005, 22011}}};
    return shown.Holds(code);
}

bool BrindleShowsKind(int code)
{
    static const LibraryCodeSet shown{{2205, 2220, 9000, 9500, 22010, 22011}, {}};
    return shown.Holds(code);
}

// The zov flag opens every kind, while the tqn flag opens only the scheduler. Raw materials
// (1805), for instance, are not in the own set and so need zov; tqn alone does not show them.
bool PlexoShowsKind(int code, LibraryKindFlags flags)
{
    static const LibraryCodeSet own{{2205, 2220, 9000, 9500, 9600, 9700, 10001, 22014, 22018, 22021, 22023, 24026, 22026},
                                    {{22004, 22011}}};
    constexpr int kScheduler = 10000;
    // The scheduler is decided before the set is looked at, because 10000 is not in it and the
    // last line would ignore the tqn flag.
    if (code == kScheduler)
        return flags.tqn || flags.zov;
    return own.Holds(code) || flags.zov;
}

} // namespace

std::span<const LibraryKind, kLibraryKindCount> LibraryKinds()
{
    return kLibraryKindRows;
}

// Answers a pointer into the constant table, which the caller must not free.
const LibraryKind* FindLibraryKind(int code)
{
    for (const LibraryKind& kind : kLibraryKindRows)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

bool IsLibraryKindShownFor(int code, const char* productCode, LibraryKindFlags flags)
{
    // A null product code is turned into an empty one, which matches no product below and so shows
    // nothing.
    const std::string product = productCode ? productCode : "";
    // This must come before the product rules: those that list hidden kinds would answer true for
    // a code that belongs to no kind at all.
    if (!FindLibraryKind(code))
        return false;
    // The product codes are compared exactly, including case, so "zov" would match none of them.
    if (product == "Zov")
        return ZovShowsKind(code);
    if (product == "RXT")
        return RxtShowsKind(code);
    if (product == "Brindle")
        return BrindleShowsKind(code);
    // This product shows a single kind, the Project Scheduler.
    if (product == "TQN")
        return code == 10000;
    if (product == "Tessary")
        return TessaryShowsKind(code);
    if (product == "Plexo")
        return PlexoShowsKind(code, flags);
    return false;
}

// The argument is the category of a kind's row, not its code: Code of Accounts has code 2220 and
// category 12, which gives "COA".
const char* LibraryExtensionOfCategory(int category)
{
    switch (category) {
    case 12: return "COA";
    case 13: case 14: case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 27:
    case 29: case 32: case 33:
        return "DAT";
    case 26: return "xlsx";
    case 28: return "tbl";
    // Any category not named above ends here, so the answer is never null. The scheduler's
    // category 30 and the sizing selection's 31 both give "tjq".
    default: return "tjq";
    }
}

std::span<const LibrarySimulator, 4> LibrarySimulators()
{
    return kLibrarySimulatorRows;
}

// Only the listed codes are refused. The range ends at 22010, so Custom Piping Specs (22011) can
// be imported. The code is not looked up in the kind table, so one that is not there also answers
// true.
bool IsLibraryImportOffered(int code)
{
    static const LibraryCodeSet refused{{22014, 22018, 22021, 22023, 22024, 22026}, {{22004, 22010}}};
    return !refused.Holds(code);
}

bool IsLibraryEditableInProject(int code)
{
    return code == kLibraryKindEquipmentModels || code == kLibraryKindUnitCosts;
}

std::span<const LibrarySingleItem, 3> LibrarySingleItems()
{
    // These rows stand in for the empty install folder of the kinds laid out as SingleItem; a new
    // kind of that layout needs a row here too. Line sizing shares the folder PIDDir with Custom
    // Piping Specs. Being static, the array outlives the call and the returned span stays valid.
    static constexpr std::array<LibrarySingleItem, 3> kLibrarySingleItemRows = {{
        {kLibraryKindPid, "PIDDrawingsDir", "MASTER", true},
        {kLibraryKindVolumetricModels, "VolModsDir", "VMASTER", true},
        {kLibraryKindLineSizing, "PIDDir", "LINSZEQN", false},
    }};
    return kLibrarySingleItemRows;
}
