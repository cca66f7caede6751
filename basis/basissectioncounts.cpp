// The top-level nodes and counts of each basis section.
#include "basis/basissectioncounts.h"

#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "controller/basissection.h"
#include "imports/list/strlist.h"
#include "imports/project_model/config.h"

#include <memory>

namespace {

// The length of an object's link list of one kind.
int LinkCount(const CvlObject& owner, int kind)
{
    // The list is owned here and freed on return; an owner without a list counts as 0.
    std::unique_ptr<CvlObjectInfoList> links(owner.GetLinks(kind));
    return links ? links->GetCount() : 0;
}

// Counts the set: its entries and its last entry number.
CvlItemCache& CountSet(CvlCache& cache, int setClass, int& count, int& last)
{
    CvlItemCache& items = BasisSetItems(cache, setClass);
    // The two differ once numbers are skipped: entries 1, 2 and 5 give a count of 3 and a last
    // number of 5.
    count = items.Length();
    last = LastEntryNumber(items);
    return items;
}

// Only the prime contractor becomes a top-level node; the rest are merely counted here. The node
// is added even when the set is empty, in which case MakeBasisNode finds no entry for it.
void LoadContractors(BasisSectionCounts& counts, CvlCache& cache, const char* path, CStrList& numbers, CStrList& tags)
{
    CvlItemCache& contractors = CountSet(cache, basisset::kContractors, counts.count1, counts.last1);
    // The prime contractor is the first entry, found by position.
    AppendBasisNode(numbers, tags, 1, "PRIM");
    // Reset first because the loop adds to it: it sums the workforce links of both kinds.
    counts.count2 = 0;
    // Starts at 1 to leave out the prime contractor at position 0, whose links are not counted.
    for (int position = 1; position < contractors.Length(); ++position) {
        CString owner;
        // The item with the links is named by the contractor's number, the same name under which
        // the tree opens it to show them, and not by the entry's position.
        owner.Format("%d", BasisNumber(contractors.Item(position), "CsContractorNumber"));
        CvlProjectConfigItem links(0, basisclass::kContractorLinks, path, nullptr, owner.c_str());
        counts.count2 += LinkCount(links, basislink::kConstructionWorkforce) + LinkCount(links, basislink::kEngineeringWorkforce);
    }
    counts.count3 = 0;
}

void LoadPowerDistribution(BasisSectionCounts& counts, CvlCache& cache, CStrList& numbers, CStrList& tags)
{
    CvlItemCache& lines = CountSet(cache, basisset::kLines, counts.count1, counts.last1);
    // Each line is a top-level node. The list takes the number from the entry's name, because
    // MakeBasisNode looks the entry up by "Item N" and not by position.
    for (int position = 0; position < lines.Length(); ++position)
        AppendBasisNode(numbers, tags, EntryNumberAt(lines, position), "LINE");
    CvlItemCache& mains = CountSet(cache, basisset::kMains, counts.count2, counts.last2);
    for (int position = 0; position < mains.Length(); ++position) {
        const int parent = BasisNumber(mains.Item(position), "PdParentId");
        if (mains.Item(position) && parent > 0 && parent < 10)
            AppendBasisNode(numbers, tags, EntryNumberAt(mains, position), "MAIN");
    }
    CvlItemCache& units = CountSet(cache, basisset::kUnits, counts.count3, counts.last3);
    for (int position = 0; position < units.Length(); ++position) {
        const CvlProjectConfigItem* entry = units.Item(position);
        if (BasisNumber(entry, "PdSubordinateId") > 0)
            ++counts.count4;
        // Lists a unit once, by its first-column entry, and only if it has neither a parent nor a
        // subordinate number.
        if (IsFirstUnitEntry(entry) && BasisNumber(entry, "PdParentId") < 1 && BasisNumber(entry, "PdSubordinateId") < 1)
            AppendBasisNode(numbers, tags, EntryNumberAt(units, position), "UNIT");
    }
}

void LoadProcessControl(BasisSectionCounts& counts, CvlCache& cache, CStrList& numbers, CStrList& tags)
{
    CvlItemCache& operators = CountSet(cache, basisset::kOperatorCenters, counts.count1, counts.last1);
    // Operator centers have no parent here, so each is listed.
    for (int position = 0; position < operators.Length(); ++position)
        AppendBasisNode(numbers, tags, EntryNumberAt(operators, position), "OPS");
    // The pointers lead into counts, so counting through this table fills the caller's structure
    // directly.
    const struct
    {
        int setClass;
        const char* tag;
        int* count;
        int* last;
    } centers[] = {
        {basisset::kControlCenters, "CTL", &counts.count2, &counts.last2},
        {basisset::kPlcCenters, "PLC", &counts.count3, &counts.last3},
        {basisset::kSpcCenters, "SPC", &counts.count4, &counts.last4},
    };
    for (const auto& center : centers)
        CountSet(cache, center.setClass, *center.count, *center.last);
    // Centers directly under the project: those that belong to no operator center.
    for (const auto& center : centers) {
        CvlItemCache& items = BasisSetItems(cache, center.setClass);
        // The entry must be checked first: a missing one also reads as parent 0 and would be
        // listed as a center directly under the project.
        for (int position = 0; position < items.Length(); ++position)
            if (items.Item(position) && BasisNumber(items.Item(position), "PcParentId") == 0)
                AppendBasisNode(numbers, tags, EntryNumberAt(items, position), center.tag);
    }
}

void LoadContractsScope(BasisSectionCounts& counts, const char* path, CStrList& numbers, CStrList& tags)
{
    // The groups are read from the file at path and not through the cache, as the node list needs
    // their names and order.
    CvlProjectConfig scope(0u, basisset::kContractsScope, path);
    CStrList groups;
    if (!scope.IsValid() || !scope.GetGroupList(groups))
        return;
    counts.count1 = groups.GetCount();
    for (int position = 0; position < groups.GetCount(); ++position) {
        CString tag;
        // The tag carries the group's position from 0, which Conset later uses to find the scope
        // entry that describes it. The number list gets the group name, which is the conset
        // number.
        tag.Format("%d", position);
        numbers.AddTail(groups.GetAt(position));
        tags.AddTail(tag);
        // Each conset's item by its group name, so that consets numbered apart after a delete
        // are counted too.
        CvlProjectConfigItem conset(0, basisclass::kConset, path, nullptr, groups.GetAt(position).c_str());
        // A conset that does not open adds no links, but its node stays in the lists and in
        // count1.
        if (!conset.IsValid())
            continue;
        // The three counts are sums of links over the consets, so an area linked to two consets
        // counts twice.
        counts.count2 += LinkCount(conset, basislink::kArea);
        counts.count3 += LinkCount(conset, basislink::kPowerDistribution);
        counts.count4 += LinkCount(conset, basislink::kProcessControl);
    }
    // Links have no entry numbers of their own, so there is no last number to report.
    counts.last2 = counts.last3 = counts.last4 = 0;
}

void LoadPanelBoards(BasisSectionCounts& counts, CvlCache& cache, CStrList& numbers, CStrList& tags)
{
    // Every unit substation and subordinate unit is a top-level node with its boards below it.
    CvlItemCache& units = CountSet(cache, basisset::kUnits, counts.count2, counts.last2);
    for (int position = 0; position < units.Length(); ++position) {
        const CvlProjectConfigItem* entry = units.Item(position);
        // A unit has an entry for each column; skipping all but the first keeps it from appearing
        // several times.
        if (!IsFirstUnitEntry(entry))
            continue;
        AppendBasisNode(numbers, tags, EntryNumberAt(units, position), "UNIT");
        // Subordinate units are counted apart, yet they are listed on the same level as the
        // others.
        if (BasisNumber(entry, "PdSubordinateId") > 0)
            ++counts.count3;
    }
    // The boards are only counted here; count1 and last1 belong to them, while the units above use
    // the second pair.
    CountSet(cache, basisset::kPanelBoards, counts.count1, counts.last1);
}

} // namespace

void LoadBasisNodes(BasisSectionCounts& counts, CvlCache& cache, const char* standardBasisPath, CStrList& numbers,
                    CStrList& tags)
{
    // The section comes from CurrentBasisSection and not from a parameter, so it has to be set
    // before the call. The loaders only append, in step, to both lists: the number and tag at one
    // position together describe one node for MakeBasisNode. Contractors and contracts scope also
    // need the path, since they open items by name outside the cache.
    switch (CurrentBasisSection()) {
    case BasisSection::Contractors: LoadContractors(counts, cache, standardBasisPath, numbers, tags); break;
    case BasisSection::PowerDistribution: LoadPowerDistribution(counts, cache, numbers, tags); break;
    case BasisSection::ProcessControl: LoadProcessControl(counts, cache, numbers, tags); break;
    case BasisSection::ContractsScope: LoadContractsScope(counts, standardBasisPath, numbers, tags); break;
    case BasisSection::PanelBoards: LoadPanelBoards(counts, cache, numbers, tags); break;
    case BasisSection::None: break;
    }
}
