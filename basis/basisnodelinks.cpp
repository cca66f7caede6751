// The links each section shows under its nodes: workforces under contractors, control systems
// and areas under unit substations, areas under centers and panel boards, and areas,
// power-distribution and process-control items under consets.
#include "basis/basisitemtext.h"
#include "basis/basisnodes.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/zovtreedoc.h"
#include "imports/project_model/project.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using AddLink = std::function<void(BasisNode)>;

// The label is used twice, for the node and for its link record. The record also carries the class
// id and object name of the linked object, which identify the target.
BasisNode LinkNode(const CString& label, int image, const CvlBaseObject& linked, int parentNumber = 0)
{
    return BasisNode{label, image,
                     std::make_unique<CGenLink>(0, parentNumber, label, linked.ClassId(), linked.ObjectName().c_str())};
}

// The objects an owner links to under a kind, opened in context, in link order (or by link
// number, each number once), leaving out those that do not open.
std::vector<std::unique_ptr<CvlObject>> Linked(const CvlObject& owner, int kind, const CvlObject* context,
                                               bool byLinkNumber = false)
{
    // The result owns the opened objects; callers read them while the returned vector lives.
    std::vector<std::unique_ptr<CvlObject>> objects;
    // The nodes collected below are plain pointers obtained from this list, so it has to stay
    // alive until the last Instantiate call.
    std::unique_ptr<CvlObjectInfoList> links(owner.GetLinks(kind));
    if (!links || !context)
        return objects;
    std::vector<const CvlObjectInfoNode*> nodes;
    for (int i = 0; i < links->GetCount(); ++i)
        nodes.push_back(links->At(i));
    if (byLinkNumber) {
        // The sort brings equal numbers together, since unique drops only adjacent repeats. Being
        // stable, it lets the earliest link of a number win: links numbered 3, 1, 3 leave 1 and
        // the first 3.
        std::stable_sort(nodes.begin(), nodes.end(), [](auto* a, auto* b) { return a->Number() < b->Number(); });
        nodes.erase(std::unique(nodes.begin(), nodes.end(), [](auto* a, auto* b) { return a->Number() == b->Number(); }),
                    nodes.end());
    }
    for (const CvlObjectInfoNode* node : nodes)
        if (std::unique_ptr<CvlObject> object(node->Instantiate(context)); object && object->IsValid())
            objects.push_back(std::move(object));
    return objects;
}

// Areas are opened in the open project, not in the owner as the other links are. Without an open
// project Linked returns nothing, and the node shows no areas.
void AreaLinks(BasisTreeBuild& build, const CvlObject& owner, const AddLink& add)
{
    for (const auto& area : Linked(owner, basislink::kArea, build.openProject.get()))
        add(LinkNode(AreaLabel(*area), CZOVTreeDoc::kAreaImage, *area));
}

// Links to power-distribution or process-control entries, each shown under the label of its
// class; entries of other classes show nothing.
void EntryLinks(const CvlObject& owner, int kind, int fixedImage, const AddLink& add, bool byLinkNumber = false)
{
    // The owner itself serves as the context in which its entries are opened.
    for (const auto& entry : Linked(owner, kind, &owner, byLinkNumber)) {
        // BasisEntryLabel is empty for a class outside its table, and that filters out foreign
        // links.
        const CString label = BasisEntryLabel(entry->ClassId(), *entry);
        if (label.IsEmpty())
            continue;
        // A fixedImage of 0 means the image follows the entry's class.
        add(LinkNode(label, fixedImage ? fixedImage : ImageOfEntryClass(entry->ClassId()), *entry));
    }
}

void WorkforceLinks(BasisTreeBuild& build, const CGenTree& contractor, const AddLink& add)
{
    CString name;
    name.Format("%d", contractor.number);
    // The links hang on a separate item named by the contractor number, not on the contractor's
    // entry in its set.
    CvlProjectConfigItem owner(0, basisclass::kContractorLinks, build.path.c_str(), nullptr, name.c_str());
    if (!owner.IsValid())
        return;
    for (const auto& workforce : Linked(owner, basislink::kConstructionWorkforce, &owner)) {
        // The number is parsed from the object's name; a name that does not start with digits
        // gives 0.
        const int number = static_cast<int>(std::strtol(workforce->ObjectName().c_str(), nullptr, 10));
        const auto known = build.workforceNames.find(number);
        CString label;
        // The name is added only when it is known and not empty, so workforce 12 shows either "CWF
        // 12 (name)" or plain "CWF 12", never empty parentheses.
        if (known != build.workforceNames.end() && !known->second.IsEmpty())
            label.Format("CWF %d (%s)", number, known->second.c_str());
        else
            label.Format("CWF %d", number);
        add(LinkNode(label, CZOVTreeDoc::kConstructionWorkforceImage, *workforce, number));
    }
    // Engineering workforces follow the construction ones and are labelled by number alone,
    // without a name lookup.
    for (const auto& workforce : Linked(owner, basislink::kEngineeringWorkforce, &owner)) {
        const int number = static_cast<int>(std::strtol(workforce->ObjectName().c_str(), nullptr, 10));
        CString label;
        label.Format("EWF %d ", number);
        add(LinkNode(label, CZOVTreeDoc::kEngineeringWorkforceImage, *workforce, number));
    }
}

const CvlProjectConfigItem* OwnEntry(BasisTreeBuild& build, int setClass, const CGenTree& record)
{
    // The record's entry number, set when its node was built, leads back to the entry. The entry
    // belongs to the cache, so the pointer must not be deleted.
    return BasisSetItems(build.cache, setClass).Item(BasisEntryName(record.entryNumber).c_str());
}

void ConsetLinks(BasisTreeBuild& build, const CGenTree& conset, const AddLink& add)
{
    CString name;
    // For a conset the entry number holds the conset number, which is also the name of its item.
    name.Format("%d", conset.entryNumber);
    CvlProjectConfigItem owner(0, basisclass::kConset, build.path.c_str(), nullptr, name.c_str());
    if (!owner.IsValid())
        return;
    AreaLinks(build, owner, add);
    // Only these links are ordered by link number with repeats dropped; areas and process-control
    // items keep their link order.
    EntryLinks(owner, basislink::kPowerDistribution, 0, add, true);
    EntryLinks(owner, basislink::kProcessControl, 0, add);
}

} // namespace

// Control, PLC and SPC centers share one image, which also serves a class not listed here.
int ImageOfEntryClass(int entryClass)
{
    switch (entryClass) {
    case basisclass::kLine: return CZOVTreeDoc::kLineImage;
    case basisclass::kMain: return CZOVTreeDoc::kMainImage;
    case basisclass::kUnit: return CZOVTreeDoc::kUnitImage;
    case basisclass::kOperatorCenter: return CZOVTreeDoc::kOperatorCenterImage;
    default: return CZOVTreeDoc::kCenterImage;
    }
}

// The record's runtime class decides which links are shown. The section matters only for unit
// substations, whose links appear under power distribution but not among the panel boards. Records
// outside the listed classes, such as lines, mains and operator centers, get no links.
void ForEachBasisLink(BasisTreeBuild& build, BasisSection section, const CGenTree& record, const AddLink& add)
{
    const auto own = [&](int setClass) { return OwnEntry(build, setClass, record); };
    if (record.IsKindOf(RUNTIME_CLASS(CContractor))) {
        WorkforceLinks(build, record, add);
    } else if (record.IsKindOf(RUNTIME_CLASS(CPDUnitSubstation)) && section == BasisSection::PowerDistribution) {
        if (const CvlProjectConfigItem* unit = own(basisset::kUnits)) {
            // The process-control links come before the areas, and they take one fixed image
            // instead of that of their class.
            EntryLinks(*unit, basislink::kProcessControl, CZOVTreeDoc::kUnitControlLinkImage, add);
            AreaLinks(build, *unit, add);
        }
    } else if (record.IsKindOf(RUNTIME_CLASS(CPCCtlCenter)) || record.IsKindOf(RUNTIME_CLASS(CPCPLCCenter)) ||
               record.IsKindOf(RUNTIME_CLASS(CPCSPCCenter))) {
        // The three center classes differ only in the set that holds their entry, so the set is
        // picked here and the area links are then shown alike.
        const int setClass = record.IsKindOf(RUNTIME_CLASS(CPCCtlCenter))   ? basisset::kControlCenters
                             : record.IsKindOf(RUNTIME_CLASS(CPCPLCCenter)) ? basisset::kPlcCenters
                                                                            : basisset::kSpcCenters;
        if (const CvlProjectConfigItem* center = own(setClass))
            AreaLinks(build, *center, add);
    } else if (record.IsKindOf(RUNTIME_CLASS(CPBLightingPanelBoard))) {
        if (const CvlProjectConfigItem* board = own(basisset::kPanelBoards))
            AreaLinks(build, *board, add);
    } else if (record.IsKindOf(RUNTIME_CLASS(CConset))) {
        ConsetLinks(build, record, add);
    }
}
