/*
 * Turns basis entries into display text by switching on their class id. One table drives both the
 * tree label and the description slot, so a class missing from it yields an empty label and a null
 * slot. The candidate text takes a separate path: PartsOf picks tag, slot and identifier, and
 * FormatBasisItemText joins them. GetGroupSetClasses stands apart and expands a group class into
 * the sets behind it.
 */
#include "basis/basisitemtext.h"

#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "imports/base_object/valueobject.h"
#include "imports/list/strlist.h"

#include <cmath>
#include <vector>

namespace {

constexpr const char* kControlDescription = "PcControlCenterDescription";

struct EntryLabel
{
    int classId;
    const char* format;
    const char* description;
};

// Each format must take a string and then an int, in that order, because BasisEntryLabel passes
// exactly those two.
constexpr EntryLabel kEntryLabels[] = {
    {basisclass::kLine, "%s  (Line %d )", "PdTransmissionLineDescription"},
    {basisclass::kMain, "%s  (Main %d )", "PdMainSubstationDescription"},
    {basisclass::kUnit, "%s  (Unit %d )", "PdUnitSubstationDescription"},
    {basisclass::kOperatorCenter, "%s  (OPS %d )", "PcOperatorCenterDescription"},
    {basisclass::kControlCenter, "%s  (CTL %d )", kControlDescription},
    {basisclass::kPlcCenter, "%s  (PLC %d )", kControlDescription},
    {basisclass::kSpcCenter, "%s  (SPC %d )", kControlDescription},
};

// The number an entry of the class is shown with.
int ShownNumber(int classId, const CvlValueObject& entry)
{
    switch (classId) {
    case basisclass::kLine: return BasisNumber(&entry, "PdParentId") / 10;
    case basisclass::kMain: return BasisNumber(&entry, "PdParentId") % 10;
    case basisclass::kUnit: return 10 * BasisNumber(&entry, "PdId") + BasisNumber(&entry, "PdSubordinateId");
    default: return BasisNumber(&entry, "PcId");
    }
}

double Real(const CvlValueObject& item, const char* slot)
{
    // Starts at 0, which stands when GetValue writes nothing.
    double value = 0;
    item.GetValue(slot, value);
    return value;
}

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Tag, description slot and identifier of a candidate, by class.
struct CandidateParts
{
    const char* tag = "";
    const char* description = nullptr;
    CString identifier;
};

// The four center classes break out of the switch to share the PcId identifier at the end; the
// power-distribution classes return with their own.
CandidateParts PartsOf(const CvlValueObject& item)
{
    CandidateParts parts;
    switch (item.ClassId()) {
    case basisclass::kControlCenter: parts = {"CTL", kControlDescription, {}}; break;
    case basisclass::kPlcCenter: parts = {"PLC", kControlDescription, {}}; break;
    case basisclass::kSpcCenter: parts = {"SPC", kControlDescription, {}}; break;
    case basisclass::kOperatorCenter: parts = {"OPS", "PcOperatorCenterDescription", {}}; break;
    case basisclass::kLine:
        return {"LINE", "PdTransmissionLineDescription", Formatted("%2.0f", Real(item, "PdParentId") / 10)};
    case basisclass::kMain:
        // The last digit is the main's own number: 23 gives " 3".
        return {"MAIN", "PdMainSubstationDescription", Formatted("%2.0f", std::fmod(Real(item, "PdParentId"), 10.0))};
    case basisclass::kUnit:
        // The two numbers are joined as text, so 12 and 3 give "123", and 1 and 0 give " 10".
        return {"UNIT", "PdUnitSubstationDescription",
                Formatted("%2.0f", Real(item, "PdId")) + Formatted("%1.0f", Real(item, "PdSubordinateId"))};
    default: return parts;
    }
    parts.identifier = Formatted("%2.0f", Real(item, "PcId"));
    return parts;
}

} // namespace

const char* BasisDescriptionSlot(int classId)
{
    for (const EntryLabel& label : kEntryLabels)
        if (label.classId == classId)
            return label.description;
    return nullptr;
}

CString BasisEntryLabel(int classId, const CvlValueObject& entry)
{
    for (const EntryLabel& label : kEntryLabels)
        if (label.classId == classId) {
            // A main with PdParentId 23 and description "Feed" becomes "Feed  (Main 3 )".
            CString text;
            text.Format(label.format, BasisText(&entry, label.description).c_str(), ShownNumber(classId, entry));
            return text;
        }
    return CString();
}

CString AreaLabel(const CvlValueObject& area)
{
    CString label;
    label.Format("%s (%s %s.%s)", BasisText(&area, "ArAreaSubAreaTitle").c_str(), BasisText(&area, "ArAreaType").c_str(),
                 BasisText(&area, "ArReportGroupNumber").c_str(), BasisText(&area, "ArAreaReferenceNumber").c_str());
    return label;
}

void FormatBasisItemText(const CvlValueObject* item, CString& text)
{
    // Returns before text is touched, so a caller that reuses a string keeps its former content.
    if (!item || !item->IsValid())
        return;
    const CandidateParts parts = PartsOf(*item);
    const CString description = parts.description ? BasisText(item, parts.description) : CString();
    // The identifier is padded to two places, so a control center with PcId 4 ends in "(CTL  4)"
    // with two blanks.
    text.Format("%s(%s %s)", description.c_str(), parts.tag, parts.identifier.c_str());
}

void GetGroupSetClasses(int groupClass, CStrList& list)
{
    list.RemoveAll();
    // Stays as it is for a class that is not one of the two groups, so the list gets at least one
    // element.
    std::vector<int> sets = {groupClass};
    if (groupClass == basisclass::kPowerDistributionGroup)
        sets = {basisset::kUnits, basisset::kMains, basisset::kLines};
    else if (groupClass == basisclass::kProcessControlGroup)
        sets = {basisset::kOperatorCenters, basisset::kControlCenters, basisset::kPlcCenters, basisset::kSpcCenters};
    for (int set : sets) {
        CString text;
        text.Format("%d", set);
        list.AddTail(text);
    }
}
