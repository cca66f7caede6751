// The basis tree records and the children each kind of node lists. Every scan runs over all
// entries of a set in set order, so entries numbered beyond the set's length after a delete
// are found too; of a unit substation only its first entry is looked at.
#include "basis/gentree.h"

#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "controller/basissection.h"
#include "imports/list/strlist.h"
#include "imports/project_model/config.h"

#include <memory>

// Finds the children of a tree node by comparing numbers, since records hold no pointers to one
// another. A LoadChildren override checks the current basis section, scans the item sets that can
// hold its children and appends a number and a tag for each match. A match means that a value
// computed from the entry equals the record's number, so the factor-of-ten numbering must be the
// same in records and entries. RecordOf and ReleaseItemRecords look after the raw record pointer
// kept in a tree item's data.
IMPLEMENT_DYNAMIC(CGenTree, CObject)
IMPLEMENT_DYNAMIC(CContractor, CGenTree)
IMPLEMENT_DYNAMIC(CPDTransmissionLine, CGenTree)
IMPLEMENT_DYNAMIC(CPDMainSubstation, CGenTree)
IMPLEMENT_DYNAMIC(CPDUnitSubstation, CGenTree)
IMPLEMENT_DYNAMIC(CPCOpsCenter, CGenTree)
IMPLEMENT_DYNAMIC(CPCCtlCenter, CGenTree)
IMPLEMENT_DYNAMIC(CPCPLCCenter, CGenTree)
IMPLEMENT_DYNAMIC(CPCSPCCenter, CGenTree)
IMPLEMENT_DYNAMIC(CPBLightingPanelBoard, CGenTree)
IMPLEMENT_DYNAMIC(CConset, CGenTree)
IMPLEMENT_DYNAMIC(CGenLink, CGenTree)

namespace {

// Appends every entry of the set that the test accepts, by its entry number.
template <typename Accept>
void AppendEntries(CvlCache& cache, int setClass, const char* tag, CStrList& numbers, CStrList& tags, Accept accept)
{
    CvlItemCache& items = BasisSetItems(cache, setClass);
    // Null items are skipped before accept runs, so the tests may use their argument without
    // checking it. What is appended is the entry number, which can differ from the position.
    for (int position = 0; position < items.Length(); ++position)
        if (const CvlProjectConfigItem* entry = items.Item(position); entry && accept(*entry))
            AppendBasisNode(numbers, tags, EntryNumberAt(items, position), tag);
}

// The section is read at each call and not kept in the record, so the same record can list other
// children, or none, once the section changes.
bool InSection(BasisSection section) { return CurrentBasisSection() == section; }

} // namespace

// A null name is stored as an empty string.
CGenTree::CGenTree(int numberValue, int parentNumberValue, const char* nameText)
    : name(nameText ? nameText : ""), number(numberValue), parentNumber(parentNumberValue)
{
}

void CGenTree::LoadChildren(CvlCache&, CStrList&, CStrList&) const {}

// The label becomes the record's name, while the linked object's own name stays apart in linkName;
// null gives an empty string.
CGenLink::CGenLink(int numberValue, int parentNumberValue, const char* label, int linkClassValue,
                   const char* linkNameText)
    : CGenTree(numberValue, parentNumberValue, label), linkClass(linkClassValue), linkName(linkNameText ? linkNameText : "")
{
}

void CContractor::LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const
{
    if (!InSection(BasisSection::Contractors))
        return;
    // Contractors are found by position (1 = the first entry).
    CvlItemCache& contractors = BasisSetItems(cache, basisset::kContractors);
    for (int position = 0; position < contractors.Length(); ++position) {
        const int parent = BasisNumber(contractors.Item(position), "CsParentNumber");
        // Without the test for a positive parent, a record numbered 0 would collect the
        // contractors that have no parent.
        if (parent > 0 && parent == number)
            AppendBasisNode(numbers, tags, position + 1, "CON ");
    }
}

void CPDTransmissionLine::LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const
{
    if (!InSection(BasisSection::PowerDistribution))
        return;
    AppendEntries(cache, basisset::kMains, "MAIN", numbers, tags, [&](const CvlProjectConfigItem& main) {
        const int line = BasisNumber(&main, "PdParentId") / 10;
        return line > 0 && line == number;
    });
    AppendEntries(cache, basisset::kUnits, "UNIT", numbers, tags, [&](const CvlProjectConfigItem& unit) {
        const int parent = BasisNumber(&unit, "PdParentId");
        return IsFirstUnitEntry(&unit) && parent / 10 > 0 && parent / 10 == number && parent % 10 == 0 &&
               BasisNumber(&unit, "PdSubordinateId") == 0;
    });
}

void CPDMainSubstation::LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const
{
    if (!InSection(BasisSection::PowerDistribution))
        return;
    AppendEntries(cache, basisset::kUnits, "UNIT", numbers, tags, [&](const CvlProjectConfigItem& unit) {
        const int parent = BasisNumber(&unit, "PdParentId");
        // The whole value is compared here, line digit included, so main 21 does not pick up the
        // units of main 31.
        return IsFirstUnitEntry(&unit) && parent > 0 && parent == number && BasisNumber(&unit, "PdSubordinateId") == 0;
    });
}

void CPDUnitSubstation::LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const
{
    if (InSection(BasisSection::PowerDistribution)) {
        AppendEntries(cache, basisset::kUnits, "UNIT", numbers, tags, [&](const CvlProjectConfigItem& unit) {
            // Unit 4 has number 40 and its subordinate 2 has number 42. Only record 40 equals 10 x
            // 4, so a subordinate unit lists no children here. Comparing the parent as well keeps
            // units with the same "PdId" under different parents apart.
            return IsFirstUnitEntry(&unit) && BasisNumber(&unit, "PdSubordinateId") > 0 &&
                   10 * BasisNumber(&unit, "PdId") == number && BasisNumber(&unit, "PdParentId") == parentNumber;
        });
    } else if (InSection(BasisSection::PanelBoards)) {
        AppendEntries(cache, basisset::kPanelBoards, "PANELBOARD", numbers, tags, [&](const CvlProjectConfigItem& board) {
            // A board fed by subordinate 2 of unit 4 gives 42 and hangs under exactly that unit,
            // not under unit 40.
            const int fedBy = 10 * BasisNumber(&board, "PbUnitSubstationIdentifier") +
                              BasisNumber(&board, "PbUnitSubstationSubordinateNumber");
            return BasisNumber(&board, "PbPanelboardReferenceNumber") > 0 && fedBy == number;
        });
    }
}

void CPCOpsCenter::LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const
{
    if (!InSection(BasisSection::ProcessControl))
        return;
    // One test serves the three sets; the order of the calls below sets the order of the groups in
    // the tree.
    const auto belongs = [&](const CvlProjectConfigItem& center) {
        const int parent = BasisNumber(&center, "PcParentId");
        return parent > 0 && parent == number;
    };
    AppendEntries(cache, basisset::kControlCenters, "CTL", numbers, tags, belongs);
    AppendEntries(cache, basisset::kPlcCenters, "PLC", numbers, tags, belongs);
    AppendEntries(cache, basisset::kSpcCenters, "SPC", numbers, tags, belongs);
}

CGenTree* RecordOf(const CTreeCtrl& tree, HTREEITEM item)
{
    return item ? reinterpret_cast<CGenTree*>(tree.GetItemData(item)) : nullptr;
}

void ReleaseItemRecords(CTreeCtrl& tree, HTREEITEM item)
{
    if (!item)
        return;
    // Only records are freed and the items stay in the tree, so the walk to the next sibling still
    // works after the recursive call. Siblings of the starting item are not touched.
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        ReleaseItemRecords(tree, child);
    // The item's data owns its record: taken back here and freed.
    std::unique_ptr<CGenTree> record(RecordOf(tree, item));
    // With the data cleared, RecordOf gives null for this item and a second release finds nothing
    // to free.
    tree.SetItemData(item, 0);
}
