// The units-of-measure check of the import palettes: before another project's scenario is
// listed or imported, the custom units of its standard basis must agree with the open project's.
#include "palettes/ImportPalette.h"

#include "imports/base_object/odb.h"
#include "imports/base_object/templates.h"
#include "imports/list/strlist.h"
#include "imports/project_model/config.h"
#include "imports/units/adjust.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kStandardBasisDatabase = "std";
constexpr const char* kStandardBasisObject = "Standard Basis Input File";
constexpr const char* kUnitsOfMeasureSlot = "Units of Measure";
constexpr int kSpecificationClasses[] = {2234, 2235, 2236, 2237, 2238, 2239, 2240, 2241};
constexpr unsigned kCheckUser = 1;
constexpr int kUnitNameLength = 128;

// The project of a database archive/project/scenario/std: the items are read under its name.
std::string ProjectOfDatabase(const char* database)
{
    // Drops the last two parts of the path and takes the name that remains: "arch/P1/S1/std" gives
    // "arch/P1/S1", then "arch/P1", then "P1".
    const std::string scenarioFolder = platform::FolderOf(database ? database : "");
    return platform::FileNameOf(platform::FolderOf(scenarioFolder));
}

// The key of a units slot, "value[code]"; empty when the slot has no units or cannot be read.
struct UnitsSlot
{
    CString key;
    CString type;
    // Names another slot of the same item, the one that holds the conversion factor as text.
    CString factorSlot;
    int code = 0;
};

// Fills type, factorSlot and code first and the key last. On false, out may be partly filled and
// must not be used.
bool ReadUnitsSlot(const CvlProjectConfigItem& item, const char* slot, UnitsSlot& out)
{
    int hasUnits = 0;
    if (!item.GetUOMSlotInfo(slot, hasUnits, out.type, out.factorSlot, out.code) || !hasUnits)
        return false;
    CString value;
    if (!item.GetValue(slot, value))
        return false;
    // The code is part of the key, so equal names with different codes stay apart: "Cost" with
    // code 12 becomes "Cost[12]".
    out.key.Format("%s[%d]", value.c_str(), out.code);
    return true;
}

} // namespace

bool UnitsFactorsAgree(double current, double source)
{
    // Compares three decimals, cut off and not rounded: 1.2345 and 1.2349 both give 1234 and
    // agree, while 1.9996 gives 1999 and differs from 2.0 with 2000.
    const double a = std::trunc(current * 1000.0), b = std::trunc(source * 1000.0);
    return a == b;
}

bool IsInchPoundSystem(const CString& unitsOfMeasure)
{
    // Case does not matter; any other text, an empty one included, counts as not inch-pound.
    return unitsOfMeasure.CompareNoCase("I-P") == 0;
}

// FALSE stands for a real mismatch as well as for a missing folder or a database that does not
// open, so a caller cannot tell them apart.
BOOL CImportPalette::CheckUnitsConsistency(const char* currentFolder, const char* sourceFolder)
{
    if (!currentFolder || !*currentFolder || !sourceFolder || !*sourceFolder ||
        !platform::FolderExists(currentFolder) || !platform::FolderExists(sourceFolder))
        return FALSE;
    CvlODB current(kCheckUser, platform::PathJoin(currentFolder, kStandardBasisDatabase).c_str());
    CvlODB source(kCheckUser, platform::PathJoin(sourceFolder, kStandardBasisDatabase).c_str());
    if (!current.IsValid() || !source.IsValid() || !current.Open())
        return FALSE;
    if (!source.Open()) {
        // The current database is already open at this point and has to be closed on this early
        // way out.
        current.Close();
        return FALSE;
    }
    CString currentUnits, sourceUnits;
    current.GetValue(kStandardBasisObject, kUnitsOfMeasureSlot, currentUnits);
    source.GetValue(kStandardBasisObject, kUnitsOfMeasureSlot, sourceUnits);
    // The result is kept in a variable so that both databases stay open during the comparison and
    // are closed whatever it says.
    const BOOL consistent = CompareSpecUnits(current.DB().c_str(), IsInchPoundSystem(currentUnits), source.DB().c_str(),
                                             IsInchPoundSystem(sourceUnits));
    source.Close();
    current.Close();
    return consistent;
}

BOOL CImportPalette::CompareSpecUnits(const char* currentDb, BOOL currentIsIP, const char* sourceDb, BOOL sourceIsIP)
{
    // With no database to compare there is nothing to contradict, so the answer is TRUE, unlike
    // the folder check in CheckUnitsConsistency.
    if (!currentDb || !*currentDb || !sourceDb || !*sourceDb)
        return TRUE;
    const std::string project = ProjectOfDatabase(sourceDb);
    for (const int classId : kSpecificationClasses) {
        const CvlProjectConfigItem current(kCheckUser, classId, currentDb, nullptr, project.c_str());
        const CvlProjectConfigItem source(kCheckUser, classId, sourceDb, nullptr, project.c_str());
        // A class that is invalid on either side is passed over; only a mismatch between two valid
        // items ends the loop with FALSE.
        if (current.IsValid() && source.IsValid() &&
            !CompareConfigItemUnits(&current, currentIsIP, &source, sourceIsIP))
            return FALSE;
    }
    return TRUE;
}

// Matches the entries of both items by key and compares their factors. Units found on one side
// only are no conflict, so two items without a common key are consistent.
BOOL CImportPalette::CompareConfigItemUnits(const CvlProjectConfigItem* current, BOOL currentIsIP,
                                            const CvlProjectConfigItem* source, BOOL sourceIsIP)
{
    if (!current || !source || !current->IsValid() || !source->IsValid())
        return FALSE;
    UnitsFactorTable currentTable, sourceTable;
    BuildUnitsFactorTable(current, currentTable);
    BuildUnitsFactorTable(source, sourceTable);
    BOOL consistent = TRUE;
    for (const UnitsFactorEntry& entry : currentTable) {
        if (entry.key.IsEmpty() || platform::IsBlank(entry.key.str()))
            continue;
        const UnitsFactorEntry* match = nullptr;
        for (const UnitsFactorEntry& other : sourceTable)
            if (other.key == entry.key) {
                // The first entry with the key wins; later duplicates in the source table are
                // ignored.
                match = &other;
                break;
            }
        if (!match)
            continue;
        // Working copies: a conversion below must not change the tables, which may be read again
        // for a later entry.
        double currentFactor = entry.factor, sourceFactor = match->factor;
        if (currentIsIP != sourceIsIP) {
            // Only the side that is not inch-pound is converted; an entry that cannot be is left out.
            const bool converted = currentIsIP ? ConvertUnitsFactor(source, match->key, sourceFactor)
                                               : ConvertUnitsFactor(current, entry.key, currentFactor);
            if (!converted)
                continue;
        }
        if (!UnitsFactorsAgree(currentFactor, sourceFactor))
            consistent = FALSE;
    }
    return consistent;
}

BOOL CImportPalette::BuildUnitsFactorTable(const CvlProjectConfigItem* item, UnitsFactorTable& table)
{
    // Cleared before the item is checked, so a failed call leaves an empty table and not the old
    // entries.
    table.clear();
    if (!item || !item->IsValid())
        return FALSE;
    CStrList slots;
    item->GetSlots(slots);
    for (int i = 0; i < slots.GetCount(); ++i) {
        UnitsSlot units;
        CString factor;
        // The order matters: factorSlot is known only after ReadUnitsSlot succeeded. A slot
        // without units, without a factor slot or without a readable factor gives no entry.
        if (!ReadUnitsSlot(*item, slots.GetAt(i).c_str(), units) || units.factorSlot.IsEmpty() ||
            !item->GetValue(units.factorSlot.c_str(), factor))
            continue;
        // atof yields 0 for text that does not start with a number, so such a factor enters the
        // table as 0.
        table.push_back({units.key, std::atof(factor.c_str())});
    }
    return TRUE;
}

// Multiplies factor by the adjustment for the key's unit. On FALSE the factor is unchanged, and
// the caller leaves that entry out of the comparison.
BOOL CImportPalette::ConvertUnitsFactor(const CvlProjectConfigItem* item, const CString& key, double& factor)
{
    if (!item || key.IsEmpty() || platform::IsBlank(key.str()))
        return FALSE;
    CStrList slots;
    item->GetSlots(slots);
    for (int i = 0; i < slots.GetCount(); ++i) {
        UnitsSlot units;
        // The table keeps only key and factor, so the slots are read again to find the unit's type
        // and code.
        if (!ReadUnitsSlot(*item, slots.GetAt(i).c_str(), units) || units.key != key)
            continue;
        CString unitName;
        if (!CvlTemplateObject::LookUpUnitInfo(units.code, unitName, 1))
            return FALSE;
        double adjustment = 0;
        char resultUnit[kUnitNameLength] = {};
        // The adjustment counts only when the resulting unit carries the name that was looked up,
        // ignoring case; otherwise it would belong to some other unit.
        if (!units_adjust(units.type.c_str(), unitName.c_str(), 1.0, &adjustment, resultUnit, sizeof resultUnit, "", "") ||
            unitName.CompareNoCase(resultUnit) != 0)
            return FALSE;
        // The adjustment was asked for the value 1.0 and so acts as a plain multiplier: a factor
        // of 2.0 with an adjustment of 0.5 becomes 1.0.
        factor *= adjustment;
        return TRUE;
    }
    return FALSE;
}
