// The nodes of each section: which entry a node stands for, its label and its record.
#include "basis/basisnodes.h"

#include "basis/basisedit.h"
#include "basis/basisitemtext.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/zovtreedoc.h"

#include <cstdlib>

namespace {

// The entry "Item N" of a set; null when it is missing or not valid.
const CvlProjectConfigItem* Entry(BasisTreeBuild& build, int setClass, int number)
{
    return BasisSetItems(build.cache, setClass).Item(BasisEntryName(number).c_str());
}

// Takes the concrete record type so that the entry number can be set before the record is handed
// over as a CGenTree. ForEachBasisLink later uses that number to find the entry again, so it has
// to match the entry the node was made from.
template <typename Record>
BasisNode Node(CString label, int image, std::unique_ptr<Record> record, int entryNumber)
{
    record->SetEntryNumber(entryNumber);
    return BasisNode{std::move(label), image, std::move(record)};
}

std::optional<BasisNode> Contractor(BasisTreeBuild& build, int position)
{
    // Contractors are addressed by position from 1 while the cache counts from 0, so position 1,
    // the prime contractor, reads Item(0).
    CvlItemCache& contractors = BasisSetItems(build.cache, basisset::kContractors);
    const CvlProjectConfigItem* entry = contractors.Item(position - 1);
    if (!entry)
        return std::nullopt;
    const int number = BasisNumber(entry, "CsContractorNumber");
    const CString name = BasisText(entry, "CsContractorName");
    CString label;
    label.Format("%s  (Contractor %d )", name.c_str(), number);
    // The contractor number, the position and the entry number may all differ. The record shows
    // the first, while the last is read from the entry's name.
    return Node(label, CZOVTreeDoc::kContractorImage,
                std::make_unique<CContractor>(number, BasisNumber(entry, "CsParentNumber"), name),
                EntryNumberAt(contractors, position - 1));
}

// Lines, mains, units and the four kinds of centers: one entry of their set each.
struct EntryKind
{
    const char* tag;
    int setClass;
    int entryClass;
};

// The tags must equal those that LoadBasisNodes puts into the node lists, since EntryNodeOfTag
// finds the kind by comparing them.
constexpr EntryKind kEntryKinds[] = {
    {"LINE", basisset::kLines, basisclass::kLine},
    {"MAIN", basisset::kMains, basisclass::kMain},
    {"UNIT", basisset::kUnits, basisclass::kUnit},
    {"OPS", basisset::kOperatorCenters, basisclass::kOperatorCenter},
    {"CTL", basisset::kControlCenters, basisclass::kControlCenter},
    {"PLC", basisset::kPlcCenters, basisclass::kPlcCenter},
    {"SPC", basisset::kSpcCenters, basisclass::kSpcCenter},
};

std::unique_ptr<CGenTree> EntryRecord(int entryClass, const CvlProjectConfigItem& entry, const CString& description)
{
    // The slots are read before the class is known to need them; a slot the entry lacks reads as
    // 0.
    const int parent = BasisNumber(&entry, "PdParentId");
    const int id = BasisNumber(&entry, "PcId");
    const int centerParent = BasisNumber(&entry, "PcParentId");
    switch (entryClass) {
    case basisclass::kLine: return std::make_unique<CPDTransmissionLine>(parent / 10, 0, description);
    case basisclass::kMain: return std::make_unique<CPDMainSubstation>(parent, parent / 10, description);
    case basisclass::kUnit:
        // PdId 12 with PdSubordinateId 3 gives unit 123. The parent is PdParentId unchanged, in
        // the same form as a main's number.
        return std::make_unique<CPDUnitSubstation>(10 * BasisNumber(&entry, "PdId") + BasisNumber(&entry, "PdSubordinateId"),
                                                   parent, description);
    case basisclass::kOperatorCenter: return std::make_unique<CPCOpsCenter>(id, 0, description);
    case basisclass::kControlCenter: return std::make_unique<CPCCtlCenter>(id, centerParent, description);
    case basisclass::kPlcCenter: return std::make_unique<CPCPLCCenter>(id, centerParent, description);
    // SPC centers end here, being the one class of kEntryKinds without a case of its own.
    default: return std::make_unique<CPCSPCCenter>(id, centerParent, description);
    }
}

std::optional<BasisNode> EntryNode(BasisTreeBuild& build, const EntryKind& kind, int number)
{
    // A missing entry gives no node; otherwise label, image and record are all derived from this
    // one entry and the class of its kind.
    const CvlProjectConfigItem* entry = Entry(build, kind.setClass, number);
    if (!entry)
        return std::nullopt;
    return Node(BasisEntryLabel(kind.entryClass, *entry), ImageOfEntryClass(kind.entryClass),
                EntryRecord(kind.entryClass, *entry, BasisText(entry, BasisDescriptionSlot(kind.entryClass))), number);
}

std::optional<BasisNode> PanelBoard(BasisTreeBuild& build, int number)
{
    const CvlProjectConfigItem* entry = Entry(build, basisset::kPanelBoards, number);
    if (!entry)
        return std::nullopt;
    // The board is shown by its reference number, while the entry number passed to Node finds it
    // in the set again.
    const int reference = BasisNumber(entry, "PbPanelboardReferenceNumber");
    const CString description = BasisText(entry, "PbPanelDistrBoardDescription");
    CString label;
    label.Format("%s  (PanelBoard %d )", description.c_str(), reference);
    // The unit substation's identifier serves as the board's parent number.
    return Node(label, CZOVTreeDoc::kPanelBoardImage,
                std::make_unique<CPBLightingPanelBoard>(reference, BasisNumber(entry, "PbUnitSubstationIdentifier"),
                                                        description),
                number);
}

// The position of the scope entry that describes a conset: the entry at the conset's own
// position among the groups when it is that conset's, else the one that names the conset, so
// that a lost entry leaves its conset without a description instead of shifting every later
// description onto the conset before it; -1 when none describes it.
int ScopeEntryPosition(CvlItemCache& scope, int position, int conset)
{
    // The null check matters because BasisNumber gives 0 for a missing entry, which would
    // otherwise pass for conset 0.
    const auto describes = [&](int at) { return scope.Item(at) && BasisNumber(scope.Item(at), kConsetSlot) == conset; };
    if (describes(position))
        return position;
    // With the entry at the expected position naming another conset, the whole set is searched and
    // the first match wins.
    for (int at = 0; at < scope.Length(); ++at)
        if (describes(at))
            return at;
    return -1;
}

// A conset: its number is its group's name, its position among the groups names the scope
// entry that describes it.
std::optional<BasisNode> Conset(BasisTreeBuild& build, int number, const CString& tag)
{
    CString name;
    name.Format("%d", number);
    // Opened only to test that the conset exists; the temporary is gone after the condition.
    if (!CvlProjectConfigItem(0, basisclass::kConset, build.path.c_str(), nullptr, name.c_str()).IsValid())
        return std::nullopt;
    // For a conset the tag is no kind but its position among the groups in decimal, as
    // LoadContractsScope wrote it: tag "2" means the third group. Only the first four characters
    // are read.
    const int position = static_cast<int>(std::strtol(tag.Left(4).c_str(), nullptr, 10));
    CvlItemCache& scope = BasisSetItems(build.cache, basisset::kScope);
    const int scopePosition = ScopeEntryPosition(scope, position, number);
    const CString entryName = scope.GetTextAt(scopePosition);
    const CString description = BasisText(scope.Item(scopePosition), "CsScopeDescription");
    CString label;
    label.Format("%s  (Conset Number %d )", description.c_str(), number);
    auto record = std::make_unique<CConset>(number, 0, description);
    // The record needs both names: this one is that of the scope entry with the description, while
    // the entry number set by Node is the conset number under which ConsetLinks opens the links.
    record->SetEntryName(entryName.c_str());
    return Node(label, CZOVTreeDoc::kConsetImage, std::move(record), number);
}

std::optional<BasisNode> EntryNodeOfTag(BasisTreeBuild& build, int number, const CString& tag,
                                        std::initializer_list<const char*> tags)
{
    // The tag must first be one the section accepts, so that a "CTL" in the power-distribution
    // section gives no node although kEntryKinds knows it.
    for (const char* known : tags)
        if (tag == known)
            for (const EntryKind& kind : kEntryKinds)
                if (tag == kind.tag)
                    return EntryNode(build, kind, number);
    return std::nullopt;
}

} // namespace

std::optional<BasisNode> MakeBasisNode(BasisTreeBuild& build, BasisSection section, int number, const CString& tag)
{
    // Contractors ignore the tag and go by position; a conset reads its position from the tag; the
    // other sections need the tag to choose the set.
    switch (section) {
    case BasisSection::Contractors: return Contractor(build, number);
    case BasisSection::PowerDistribution: return EntryNodeOfTag(build, number, tag, {"LINE", "MAIN", "UNIT"});
    case BasisSection::ProcessControl: return EntryNodeOfTag(build, number, tag, {"OPS", "CTL", "PLC", "SPC"});
    case BasisSection::ContractsScope: return Conset(build, number, tag);
    case BasisSection::PanelBoards:
        // This section mixes two kinds: the units at the top and the boards below them.
        return tag == "PANELBOARD" ? PanelBoard(build, number) : EntryNodeOfTag(build, number, tag, {"UNIT"});
    case BasisSection::None: break;
    }
    return std::nullopt;
}
