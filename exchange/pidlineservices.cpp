// The piping-line services of the P&ID update passes.
#include "exchange/pidlineservices.h"

#include "exchange/pidlineentries.h"
#include "exchange/pidproject.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCustomPipeSpecCode = 22011;
constexpr const char* kCustomPipeSymbolSlot = "GpCustomPipeSymbol";
constexpr const char* kNewSpecDescription = "Description";
constexpr double kFeetPerLevel = 15.0;
// The same height as the 15 feet above: 15 * 0.3048 = 4.572.
constexpr double kMetresPerLevel = 4.572;
// Negative, so that PlanPositionMissing recognises a coordinate that was not given.
constexpr double kNoPosition = -1.0;
// A pipe length whose location facet has one of these numbers is kept by MayReplacePipeLength.
constexpr int kProtectedFacets[] = {2002, 2004};

// These are emptied before the connection pass writes. It leaves out CpPipeLineConnectionToEqID
// when the other item is not found, and the old text would otherwise stay beside the new tag.
const char* const kConnectionSlots[] = {"CpPipeLineTag", "CpPipeLineConnectionToEqID", "CpPipeLineConnEqpLineNumber",
                                        "CpPipeLineConnectionFromTo"};
const char* const kStreamSlots[] = {"CpStreamName"};
const char* const kLocatedSlots[] = {"CpStreamName", "CpPipingLineNumber", "CpPipingVolumetricModel",
                                     "CpPipingItemDescription"};

// Empties the slots of every line entry of one component's set; false when the set does not open.
template <std::size_t N>
bool ClearLineSlots(const CvlProjectObject& component, const char* const (&slots)[N])
{
    // False comes only from here. An entry that cannot be opened is passed over, and the others
    // are still emptied.
    CvlInstallationBulkSet set(kPidPipingLineSet, component, 1);
    if (!set.IsValid())
        return false;
    CStrList names;
    set.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        if (IsBlankText(names.GetAt(i)))
            continue;
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(names.GetAt(i)));
        if (!entry || !entry->IsValid())
            continue;
        for (const char* slot : slots)
            entry->SetValue(slot, "", 0);
        // Each entry is committed before the set that holds it.
        entry->Commit();
    }
    set.Commit();
    return true;
}

// The text before a value's unit, trimmed.
CString NumberText(const CvlValueObject& object, const char* slot)
{
    CString text;
    object.GetValue(slot, text);
    // The value's text has the number on its first line and the unit below: "12.5\nFEET" gives
    // "12.5". Text without a line break is taken whole.
    const int lineEnd = text.Find('\n');
    CString number = lineEnd >= 0 ? text.Left(lineEnd) : text;
    return number.Trim();
}

void ReadReal(const CvlValueObject& object, const char* slot, double& value)
{
    // An empty slot leaves "value" alone, so the caller's default survives and a missing
    // coordinate is not mistaken for 0.
    const CString text = NumberText(object, slot);
    if (!text.IsEmpty())
        value = std::atof(text);
}

void ReadLevel(const CvlValueObject& object, int& level)
{
    // As in ReadReal, an empty slot keeps the level the caller set.
    const CString text = NumberText(object, "CpEqpLocationLevelZ");
    if (!text.IsEmpty())
        level = std::atoi(text);
}

// The unit of a value, else the one its class template gives the slot.
CString UnitsOf(const CvlValueObject& object, const char* slot)
{
    double number = 0;
    CString units;
    // A number stored without a unit falls through to the inherited slot as well.
    if (object.GetValue(slot, number, units) && !units.IsEmpty())
        return units;
    CvlSlot inherited;
    object.GetValueWithInheritance(slot, inherited);
    return inherited.Units();
}

// The coordinates start as missing, but the level starts at 0: an item without a level counts as
// standing on the ground level.
struct Position
{
    double x = kNoPosition;
    double y = kNoPosition;
    double z = kNoPosition;
    int level = 0;
};

Position EquipmentPosition(const CvlValueObject& equipment)
{
    Position position;
    ReadReal(equipment, "CpEqpCoordinateX", position.x);
    ReadReal(equipment, "CpEqpCoordinateY", position.y);
    ReadReal(equipment, "CpEqpCoordinateZ", position.z);
    ReadLevel(equipment, position.level);
    // A missing or negative height or level counts as 0, so neither stops a distance from being
    // computed. x and y keep their -1 for the check in EquipmentDistance.
    position.z = std::max(position.z, 0.0);
    position.level = std::max(position.level, 0);
    return position;
}

Position AreaPosition(const CvlValueObject& area)
{
    // Only the plan origin is read; z and level keep their defaults, and EquipmentDistance does
    // not use them for areas.
    Position position;
    ReadReal(area, "ArAreaLocationX", position.x);
    ReadReal(area, "ArAreaLocationY", position.y);
    return position;
}

bool PlanPositionMissing(const Position& position)
{
    return position.x < 0 || position.y < 0;
}

bool IsValidObject(const CvlValueObject* object)
{
    return object && object->IsValid();
}

int FirstFreeItemNumber(const CvlFlatFile& file)
{
    const int count = file.GetEntries();
    CString symbol, description;
    // With items 1, 2 and 4 the count is 3, so the search starts at 4, finds it taken and gives 5.
    // The gap at 3 is not filled.
    int number = count + 1;
    // Among count + 1 numbers from count + 1 on, one is free: the search ends within them.
    for (int tried = 0; tried <= count && file.GetEntry(number, symbol, description); ++tried)
        ++number;
    return number;
}

bool HasSpecification(const CvlProjectConfigItemSetInMemory& items, const CString& name)
{
    CStrList names;
    items.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        if (IsBlankText(names.GetAt(i)))
            continue;
        const CvlObject* item = items.Entry(names.GetAt(i));
        CString symbol;
        // Only the symbol is compared; the description plays no part in whether a specification is
        // already there.
        if (item && item->IsValid() && item->GetValue(kCustomPipeSymbolSlot, symbol) && symbol == name)
            return true;
    }
    return false;
}

} // namespace

// A project that does not open, or one without an equipment list, has nothing to empty and also
// gives 1. A mode other than 2 is treated as the stream mode.
int PidClearLineConnectionSlots(int mode)
{
    std::unique_ptr<CvlProject> project = OpenCurrentPidProject();
    if (!project->IsValid())
        return 1;
    CStrList names;
    if (!project->GetEquipment(names, nullptr, 1))
        return 1;
    PidComponents components(*project);
    int result = 1;
    for (int i = 0; i < names.GetCount(); ++i) {
        const CvlProjectObject* component = components.Find(names.GetAt(i));
        if (!component)
            continue;
        const bool cleared = mode == kPidConnectionMode ? ClearLineSlots(*component, kConnectionSlots)
                                                        : ClearLineSlots(*component, kStreamSlots);
        if (!cleared) {
            std::fprintf(stderr, "P&ID update: the piping lines of %s do not open; they are left as they were.\n",
                         names.GetAt(i).c_str());
            // The loop goes on after a failure, so one component that does not open does not keep
            // the others from being emptied.
            result = 0;
        }
    }
    return result;
}

int PidSetLineStreamFacets(int mode, int lineNumber, const CvlProjectObject& component, const CvlFacet& facet,
                           PidLineEntries* entries)
{
    if (lineNumber <= 0 || mode != kPidStreamMode)
        return 0;
    PidLineEntries ownEntries;
    // With the pass's own entries the lookup uses what the index has already read. Without them a
    // temporary index serves this one call. The line is added when it is not there yet.
    std::unique_ptr<CvlBulkEntry> entry((entries ? *entries : ownEntries).FindOrAdd(mode, lineNumber, component));
    if (!entry)
        return 0;
    // FindOrAdd checks an entry it adds but hands over a found one unchecked, so validity is
    // tested here before the facets are set.
    if (entry->IsValid()) {
        for (const char* slot : kLocatedSlots)
            entry->SetFacet(slot, kPidLocationFacet, facet, 0);
        entry->Commit();
    }
    return CommitComponentBulkSet(kPidPipingBulkSet, component, 1);
}

void EnsureCustomPipeSpec(const CvlProject* project, const CString& name)
{
    if (!project || !project->IsValid())
        return;
    CvlProjectConfig config(project, kCustomPipeSpecCode, nullptr, 1);
    // The model keeps a flat-file specification as its file alone: the file stands for the object.
    CvlFlatFile* file = config.GetFFSpecsObj();
    // Either the configuration object or its file is enough to go on; the function leaves only
    // when both are missing.
    const bool fileThere = file && file->IsValid();
    if (!config.IsValid() && !fileThere)
        return;
    std::printf("Instantiated Custom Pipe Object.\n");
    if (fileThere) {
        std::printf("Flat file object retrieved.\n");
        const CvlProjectConfigItemSetInMemory items(*file);
        std::printf("Got set from Flat File Obj.\n");
        // The order matters: AddEntry runs only when no item has the symbol, and the file is
        // written only after an entry was added. A specification already there leaves the file
        // untouched.
        if (!HasSpecification(items, name) && file->AddEntry(FirstFreeItemNumber(*file), name, kNewSpecDescription)) {
            std::printf("Created item.\n");
            if (!file->Write())
                std::fprintf(stderr, "P&ID update: the custom pipe specification %s could not be written.\n",
                             name.c_str());
        }
    }
    // Committed even when no item was added or the file could not be written; a failed write is
    // only reported.
    if (config.IsValid())
        config.Commit();
}

// Each item's place is its area's origin plus its own coordinates. With areas at (0,0) and
// (100,0), items at (10,20) and (30,50), heights 0 and 5 and one level between them, in feet: 120
// + 30 + 5 + 15 = 170.
double EquipmentDistance(const CvlValueObject* equipment1, const CvlValueObject* equipment2,
                         const CvlValueObject* area1, const CvlValueObject* area2)
{
    if (!IsValidObject(equipment1) || !IsValidObject(equipment2) || !IsValidObject(area1) || !IsValidObject(area2))
        return 0;
    // The unit of the first item's x coordinate decides the level height for both items; every
    // unit other than "FEET" takes the metric one.
    const double levelHeight = UnitsOf(*equipment1, "CpEqpCoordinateX") == "FEET" ? kFeetPerLevel : kMetresPerLevel;
    const Position one = EquipmentPosition(*equipment1);
    const Position two = EquipmentPosition(*equipment2);
    const Position areaOne = AreaPosition(*area1);
    const Position areaTwo = AreaPosition(*area2);
    // Without this check the -1 of a missing coordinate would enter the sum as a real position.
    if (PlanPositionMissing(one) || PlanPositionMissing(two) || PlanPositionMissing(areaOne) ||
        PlanPositionMissing(areaTwo))
        return 0;
    return std::fabs((areaTwo.x + two.x) - (areaOne.x + one.x)) + std::fabs((areaTwo.y + two.y) - (areaOne.y + one.y)) +
           std::fabs(two.z - one.z) + std::abs(two.level - one.level) * levelHeight;
}

// Looks for reasons to keep the stored length: a protected location facet, the save mark "S" or a
// sizing equation number. Any one is enough. A missing or invalid entry has no length to protect,
// so it gives 1.
int MayReplacePipeLength(std::unique_ptr<CvlBulkEntry> entry)
{
    if (!entry || !entry->IsValid())
        return 1;
    CvlFacet facet;
    if (entry->GetFacet("CpPipeLength", kPidLocationFacet, facet))
        for (int protectedFacet : kProtectedFacets)
            if (facet.Number() == protectedFacet)
                return 0;
    CString text;
    if (entry->GetValue("CpSavePipeLength", text) && text == "S")
        return 0;
    if (entry->GetValue("CpLengthSizingEquationNumber", text) && !text.IsEmpty())
        return 0;
    return 1;
}
