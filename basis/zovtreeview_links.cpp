// Links made and removed by the view: a new entry linked to its default owner, and unlinking,
// where the link a link item stands for leaves its owner's data and the item leaves the tree only
// once the data no longer hold the link.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/linkdialogs.h"
#include "basis/zovtreeview.h"
#include "basis/zovtreedoc.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kLinkKept = "The link could not be removed.";

// One link kind, kProcessControl, gathers these classes. OwnerOf and LinkToDefaultOwner both rely
// on this test to turn a linked object's class into its link kind.
bool IsProcessControlClass(int classId)
{
    return classId == basisclass::kControlCenter || classId == basisclass::kPlcCenter ||
           classId == basisclass::kSpcCenter || classId == basisclass::kOperatorCenter ||
           classId == basisclass::kProcessControlGroup;
}

bool IsPowerDistributionClass(int classId)
{
    return classId == basisclass::kLine || classId == basisclass::kMain || classId == basisclass::kUnit ||
           classId == basisclass::kPowerDistributionGroup;
}

// The object that owns a link under the owner item, and the kind of its link to the linked
// class (0 when the pair has none).
struct LinkOwner
{
    // Null when the owner's record is of a class that owns no links here, or when its set could
    // not be opened. It may also be present but invalid, so callers test both.
    std::unique_ptr<CvlObject> object;
    int kind = 0;
};

// Addresses an object directly by class and decimal name, so number 7 is looked up as "7". The
// result is never null but may be invalid if there is no such object.
std::unique_ptr<CvlObject> NamedItem(const std::string& path, int classId, int number)
{
    CString name;
    name.Format("%d", number);
    return std::make_unique<CvlProjectConfigItem>(0, classId, path.c_str(), nullptr, name.c_str());
}

// Reaches an entry through its set instead of by name alone. An invalid set gives null, and the
// caller owns the entry it gets.
std::unique_ptr<CvlObject> SetEntry(const std::string& path, int setClass, int entryNumber)
{
    CvlProjectConfigItemSet set(0, setClass, path.c_str());
    if (!set.IsValid())
        return nullptr;
    return std::unique_ptr<CvlObject>(set.InstantiateEntry(BasisEntryName(entryNumber).c_str()));
}

// Turns a tree record into the data object behind it and picks the link kind from the pair of
// owner class and linked class. Contractors are found by their number, the other owners by their
// entry number.
LinkOwner OwnerOf(const std::string& path, const CGenTree& owner, int linkedClass)
{
    LinkOwner found;
    const bool area = linkedClass == basisclass::kArea;
    if (owner.IsKindOf(RUNTIME_CLASS(CContractor))) {
        found.object = NamedItem(path, basisclass::kContractorLinks, owner.number);
        found.kind = linkedClass == basisclass::kEngineeringWorkforce    ? basislink::kEngineeringWorkforce
                     : linkedClass == basisclass::kConstructionWorkforce ? basislink::kConstructionWorkforce
                                                                         : 0;
    } else if (owner.IsKindOf(RUNTIME_CLASS(CConset))) {
        // A conset takes three kinds of link: areas, process control and power distribution. A
        // unit substation, below, takes only the first two.
        found.object = NamedItem(path, basisclass::kConset, owner.entryNumber);
        found.kind = area                                  ? basislink::kArea
                     : IsProcessControlClass(linkedClass)    ? basislink::kProcessControl
                     : IsPowerDistributionClass(linkedClass) ? basislink::kPowerDistribution
                                                             : 0;
    } else if (owner.IsKindOf(RUNTIME_CLASS(CPDUnitSubstation))) {
        found.object = SetEntry(path, basisset::kUnits, owner.entryNumber);
        found.kind = area ? basislink::kArea : IsProcessControlClass(linkedClass) ? basislink::kProcessControl : 0;
    } else {
        // The remaining owners live in sets and take areas only. Any other record gives set class
        // 0, which leaves the object null.
        const int setClass = owner.IsKindOf(RUNTIME_CLASS(CPCCtlCenter))            ? basisset::kControlCenters
                             : owner.IsKindOf(RUNTIME_CLASS(CPCPLCCenter))          ? basisset::kPlcCenters
                             : owner.IsKindOf(RUNTIME_CLASS(CPCSPCCenter))          ? basisset::kSpcCenters
                             : owner.IsKindOf(RUNTIME_CLASS(CPBLightingPanelBoard)) ? basisset::kPanelBoards
                                                                                    : 0;
        if (setClass)
            found.object = SetEntry(path, setClass, owner.entryNumber);
        found.kind = area ? basislink::kArea : 0;
    }
    return found;
}

// Asks the owner for its links afresh and compares name and class together, since one kind holds
// links to several classes and a name alone need not tell them apart. A missing list counts as no
// link.
bool HoldsLink(const CvlObject& owner, int kind, const CGenLink& link)
{
    std::unique_ptr<CvlObjectInfoList> links(owner.GetLinks(kind));
    for (int i = 0; links && i < links->GetCount(); ++i)
        if (links->At(i)->ObjectName() == link.linkName && links->At(i)->ClassId() == link.linkClass)
            return true;
    return false;
}

// A unit substation linked to a conset leaves that conset on its second and third entries too.
void ClearUnitConset(CvlProjectConfigItemSet& units, const CString& firstEntry)
{
    ForEachLaterUnitColumn(units, firstEntry, [](CvlProjectConfigItem& entry) {
        entry.DeleteSlots(kConsetSlot);
        entry.Commit();
    });
}

// Removes the link on the owner's side and, for power distribution, clears up the linked side as
// well. It reports nothing: UnlinkSelected learns the outcome by asking HoldsLink afterwards.
void RemoveLink(const std::string& path, CvlObject& owner, int kind, const CGenLink& link)
{
    owner.DeleteLinkOfClass(kind, link.linkName.c_str(), link.linkClass);
    owner.Commit();
    if (kind != basislink::kPowerDistribution)
        return;
    int setClass = 0;
    // The linked class leads to the set its entries belong to. A class without such a set has
    // nothing further to clear.
    if (!CvlZOVLib::GetProjConfSetClassFromEntryClass(link.linkClass, setClass))
        return;
    CvlProjectConfigItemSet linkedSet(0, setClass, path.c_str());
    if (!linkedSet.IsValid())
        return;
    if (link.linkClass == basisclass::kUnit)
        ClearUnitConset(linkedSet, link.linkName);
    linkedSet.Commit();
}

} // namespace

// Links a newly made entry to conset 1 or to the first unit entry, as ownerKind says. The link
// kind comes from the new object's class, so an area, for instance, gets kind 0 and is left
// unlinked with TRUE. FALSE also means no selection, no project or an invalid object.
BOOL CZOVTreeView::LinkToDefaultOwner(int ownerKind, const CvlObject& newObject, int flag1, int flag2, int flag3)
{
    if (!GetTreeCtrl().GetSelectedItem() || !OpenProject() || !newObject.IsValid())
        return FALSE;
    const int linkedClass = newObject.ClassId();
    const int kind = IsProcessControlClass(linkedClass)      ? basislink::kProcessControl
                     : IsPowerDistributionClass(linkedClass) ? basislink::kPowerDistribution
                                                             : 0;
    const std::string path = StandardBasis();
    std::unique_ptr<CvlObject> owner;
    if (ownerKind == basislink::kConsetOwner)
        owner = NamedItem(path, basisclass::kConset, 1);
    else if (ownerKind == basislink::kPowerDistribution)
        owner = SetEntry(path, basisset::kUnits, 1);
    // A basis without conset 1 or unit substation 10 has no default owner: nothing is linked and
    // the new entry stands on its own. Only a link a present owner refused is a failure.
    if (!kind || !owner || !owner->IsValid())
        return TRUE;
    // The commit runs only if the owner accepted the link.
    return owner->SetLink(kind, newObject, flag1, flag2, flag3) && owner->Commit() ? TRUE : FALSE;
}

// Works from the data to the tree: find the owner through the parent item, remove the link, check
// that it is gone, and only then remove the item. The early returns change nothing and show no
// message.
void CZOVTreeView::UnlinkSelected()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, item);
    // The class test is what makes the static_cast below valid, and it runs only after the null
    // test on the record.
    if (!item || !record || !record->IsKindOf(RUNTIME_CLASS(CGenLink)) || !OpenProject())
        return;
    const auto& link = static_cast<const CGenLink&>(*record);
    const HTREEITEM parent = tree.GetParentItem(item);
    const CGenTree* ownerRecord = RecordOf(tree, parent);
    if (!ownerRecord)
        return;
    const std::string path = StandardBasis();
    LinkOwner owner = OwnerOf(path, *ownerRecord, link.linkClass);
    if (!owner.object || !owner.object->IsValid())
        return;
    // Kind 0 means the pair has no link that could be removed; the test below then reports it as
    // kept.
    if (owner.kind)
        RemoveLink(path, *owner.object, owner.kind, link);
    // The tree shows what the data hold: a link they keep stays.
    if (!owner.kind || HoldsLink(*owner.object, owner.kind, link)) {
        AfxMessageBox(kLinkKept, MB_OK | MB_ICONWARNING);
        return;
    }
    // The item goes last because link refers to the record that hangs on it.
    RemoveItem(item);
}

// Links each chosen area in turn. One that fails is skipped and turns the result to false, but the
// rest are still tried. An empty choice gives true.
bool CZOVTreeView::LinkChosenAreas(HTREEITEM ownerItem, CvlObject& owner, const CStrList& chosen)
{
    std::unique_ptr<CvlProject> project = OpenProject();
    if (!project)
        return false;
    // A link item names the entry of the item it hangs under.
    const CGenTree* ownerRecord = RecordOf(GetTreeCtrl(), ownerItem);
    const int ownerEntry = ownerRecord ? ownerRecord->entryNumber : 0;
    bool allLinked = true;
    for (int index = 0; index < chosen.GetCount(); ++index) {
        CString label, name;
        // Each candidate string holds two things: the name opens the area, the label becomes the
        // text in the tree.
        SplitLinkCandidate(chosen.GetAt(index), label, name);
        CvlProjectObject area(name.c_str(), basisclass::kArea, project.get());
        // The operands run in order, so nothing is committed unless the link was set, and the item
        // is inserted only once the commit has succeeded. The tree thus gains no link that the
        // data refused.
        if (!area.IsValid() || !owner.SetLink(basislink::kArea, area, 1, 1, 1) || !owner.Commit()) {
            allLinked = false;
            continue;
        }
        InsertSelectedChild(ownerItem, label,
                            std::make_unique<CGenLink>(0, ownerEntry, label.c_str(), area.ClassId(), area.ObjectName().c_str()),
                            CZOVTreeDoc::kAreaImage);
    }
    return allLinked;
}
