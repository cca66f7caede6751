// The candidate lists of the link commands: what could be linked, what the owners link already,
// and the difference.
#include "basis/basisitemtext.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/zovtreeview.h"
#include "imports/list/listform.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"

#include <cstdlib>
#include <memory>

namespace {

// A candidate: the text shown and the object's name, in the list form.
CString Candidate(const CString& label, const CString& name)
{
    // The whole string later serves as the key. AddOnce and ListLinkCandidates compare candidates
    // as text, so every list has to build them here, label first and name second, or an entry
    // already linked would be offered again.
    CString candidate;
    list_append(candidate, label.c_str());
    list_append(candidate, name.c_str());
    return candidate;
}

// Several owners may link the same object, so a label already present is skipped. The first one
// added keeps its data, and an empty label is never listed.
void AddOnce(CStrList& labels, const CString& label, DWORD_PTR data = 0)
{
    if (!label.IsEmpty() && labels.Find(label.c_str()) < 0)
        labels.AddTail(label, data);
}

CString EntryCandidate(const CvlValueObject& entry)
{
    CString text;
    FormatBasisItemText(&entry, text);
    return Candidate(text, entry.ObjectName());
}

// The sets of a set or group id, in the group's order.
CStrList SetsOf(int setOrGroup)
{
    CStrList sets;
    GetGroupSetClasses(setOrGroup, sets);
    return sets;
}

int Decimal(const CString& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Calls visit for each entry of each set, in order.
template <typename Visit>
bool ForEachEntry(const std::string& path, const CStrList& sets, Visit visit)
{
    for (int index = 0; index < sets.GetCount(); ++index) {
        // The set list holds class ids as decimal text. A set the basis cannot open is passed over
        // and the others are still visited.
        CvlProjectConfigItemSet set(0, Decimal(sets.GetAt(index)), path.c_str());
        if (!set.IsValid())
            continue;
        CStrList names;
        set.GetEntries(names);
        // The entry is destroyed as soon as visit returns, so a visitor has to copy what it wants
        // to keep.
        for (int entry = 0; entry < names.GetCount(); ++entry)
            if (std::unique_ptr<CvlProjectConfigItem> item(set.InstantiateEntry(names.GetAt(entry).c_str())); item)
                visit(*item);
    }
    // Finding no set or no entry is not a failure: the caller gets true and an empty list.
    return true;
}

} // namespace

BOOL CZOVTreeView::ListEntryLabels(int classId, CStrList& labels) const
{
    // Preset to the id passed in, so that an id the lookup does not translate goes on as a set or
    // group id.
    int setClass = classId;
    CvlZOVLib::GetProjConfSetClassFromEntryClass(classId, setClass);
    if (setClass == basisclass::kArea) {
        // Areas come from the project and not from the standard basis. Without an open project the
        // list stays empty, yet the answer is still TRUE.
        std::unique_ptr<CvlProject> project = OpenProject();
        CStrList areas;
        if (project)
            project->GetAreas(areas, 1);
        for (int index = 0; index < areas.GetCount(); ++index) {
            CvlProjectObject area(areas.GetAt(index).c_str(), basisclass::kArea, project.get());
            if (area.IsValid())
                labels.AddTail(Candidate(AreaLabel(area), area.ObjectName()), 0);
        }
        return TRUE;
    }
    return ForEachEntry(StandardBasis(), SetsOf(setClass), [&](const CvlProjectConfigItem& entry) {
        // A unit substation has three entries, so taking only the first lists each unit once. The
        // class id travels as the item's data.
        if (entry.ClassId() != basisclass::kUnit || IsFirstUnitEntry(&entry))
            labels.AddTail(EntryCandidate(entry), static_cast<DWORD_PTR>(entry.ClassId()));
    }) ? TRUE : FALSE;
}

BOOL CZOVTreeView::ListLinkedLabels(int setOrGroup, int linkKind, CStrList& labels) const
{
    if (!CvlZOVLib::IsValidLinkType(linkKind))
        return FALSE;
    const std::string path = StandardBasis();
    std::unique_ptr<CvlProject> project = OpenProject();
    const auto addLinks = [&](const CvlObject& owner) {
        std::unique_ptr<CvlObjectInfoList> links(owner.GetLinks(linkKind));
        for (int index = 0; links && index < links->GetCount(); ++index) {
            const CvlObjectInfoNode& node = *links->At(index);
            // An area is instantiated from the project, other objects from their owner. The label
            // is built as in ListEntryLabels so that the two texts can match.
            if (node.ClassId() == basisclass::kArea) {
                std::unique_ptr<CvlObject> area(project ? node.Instantiate(project.get()) : nullptr);
                if (area)
                    AddOnce(labels, Candidate(AreaLabel(*area), area->ObjectName()));
            } else if (CvlZOVLib::IsProjectConfigItemSetClass(node.ClassId()) ||
                       node.ClassId() == basisclass::kPowerDistributionGroup ||
                       node.ClassId() == basisclass::kProcessControlGroup) {
                // A link to a whole set or group is listed by its plain object name, not in the
                // two-part form used for single entries.
                AddOnce(labels, node.ObjectName());
            } else if (std::unique_ptr<CvlObject> linked(node.Instantiate(&owner)); linked) {
                AddOnce(labels, EntryCandidate(*linked));
            }
        }
    };
    if (setOrGroup == basisset::kContractsScope) {
        // The consets: the contracts scope's groups, each with its conset item.
        CvlProjectConfig scope(0u, basisset::kContractsScope, path.c_str());
        CStrList groups;
        scope.GetGroupList(groups);
        for (int index = 0; index < groups.GetCount(); ++index) {
            // The group's name is also the conset item's name; a group without a valid conset adds
            // nothing.
            CvlProjectConfigItem conset(0, basisclass::kConset, path.c_str(), nullptr, groups.GetAt(index).c_str());
            if (conset.IsValid())
                addLinks(conset);
        }
        return TRUE;
    }
    return ForEachEntry(path, SetsOf(setOrGroup), addLinks) ? TRUE : FALSE;
}

BOOL CZOVTreeView::ListLinkCandidates(int ownerSetOrGroup, int linkKind, int candidateClass, CStrList& candidates) const
{
    if (!CvlZOVLib::IsValidLinkType(linkKind))
        return FALSE;
    CStrList all, linked;
    if (!ListEntryLabels(candidateClass, all) || !ListLinkedLabels(ownerSetOrGroup, linkKind, linked))
        return FALSE;
    // Keeps the order and the class ids of the full list: with A, B and C available and B linked,
    // A and C are appended. The caller's list is not cleared first.
    for (int index = 0; index < all.GetCount(); ++index)
        if (linked.Find(all.GetAt(index).c_str()) < 0)
            candidates.AddTail(all.GetAt(index), all.GetDataAt(index));
    return TRUE;
}
