// The commands of the contractors tree: a sub-contractor added below the selected contractor,
// edited, deleted, and linked to a construction or an engineering workforce. Each writes the
// contractor set (2302) or the workforce links of the standard basis first and changes the tree
// only once the basis took the change.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissectioncounts.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/titledialogs.h"
#include "basis/workforcedialogs.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model_editor/objecteditors.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <cstdlib>
#include <memory>

namespace {

// The contractors' editor, and the limits of the contractors' hierarchy and number.
constexpr int kContractorEditor = 2258;
// The add is refused when the count is above 97: at 97 one more still goes in and makes 98, at 98
// the message appears. The second constant only fills in the number shown there.
constexpr int kMostContractorsBeforeAdd = 97;
constexpr int kMostContractors = 98;
// The configurations whose groups name the workforces offered.
constexpr int kConstructionWorkforceKeys = 2353;
constexpr int kEngineeringWorkforceKeys = 2354;

constexpr const char* kTooMany = "Only %d contractors allowed in a project - no more additions";
constexpr const char* kPrimeContractor = "You Cannot Delete the Prime Contractor Entry";
constexpr const char* kRemoveReferences =
    "After Deleting this Contractor, Please Ensure That All References\nto this Contractor are Removed from Contract "
    "Scope Assignments";

// The format must take a string and then an integer, in that order, because both go through
// variable arguments unchecked.
CString ContractorLabel(const char* format, const CString& name, int number)
{
    CString label;
    label.Format(format, name.c_str(), number);
    return label;
}

// Opens the contractor's entry in its editor; true when the user confirmed it. The editor and
// the set are committed either way.
bool EditContractor(CvlProjectConfigItemSet& contractors, int entryNumber, CString& name)
{
    // An invalid editor ends the call before anything is committed. The name is written only on
    // confirmation, so callers must not use it after false.
    CvlProjectConfigItemUI editor(kContractorEditor, BasisEntryName(entryNumber).c_str());
    if (!editor.IsValid())
        return false;
    const bool confirmed = editor.EditWithDlg() != 0;
    // The editor's item is committed before the set that contains it.
    editor.Commit();
    contractors.Commit();
    if (confirmed)
        editor.GetValue("CsContractorName", name);
    return confirmed;
}

// Which workforce a link command links: its configuration of keys, the class of its items, the
// kind of its links and its tree item.
struct WorkforceKind
{
    int keys;
    int itemClass;
    int linkKind;
    int image;
};

// The two rows keep the key configuration, item class, link kind and image of one workforce
// together. LinkWorkforce picks a row by its keys value, so the two keys values must stay
// different.
constexpr WorkforceKind kConstruction{kConstructionWorkforceKeys, basisclass::kConstructionWorkforce,
                                      basislink::kConstructionWorkforce, CZOVTreeDoc::kConstructionWorkforceImage};
constexpr WorkforceKind kEngineering{kEngineeringWorkforceKeys, basisclass::kEngineeringWorkforce,
                                     basislink::kEngineeringWorkforce, CZOVTreeDoc::kEngineeringWorkforceImage};

} // namespace

BasisSectionCounts CZOVTreeView::LoadSectionCounts() const
{
    // The results are not checked: a name that cannot be read is handed to the cache as the string
    // stands.
    CString project, scenario;
    GetProjectName(project);
    GetScenarioName(scenario);
    const std::string path = StandardBasis();
    // The cache is built anew on each call, so an entry added or deleted just before is counted.
    // The numbers and tags lists are filled only because the loader asks for them.
    CvlCache cache(0, path.c_str(), project.c_str(), scenario.c_str());
    BasisSectionCounts counts;
    CStrList numbers, tags;
    LoadBasisNodes(counts, cache, path.c_str(), numbers, tags);
    return counts;
}

// The record still belongs to the tree item. The pointer is good only until that item is removed
// or its record replaced.
const CContractor* CZOVTreeView::SelectedContractor(HTREEITEM& item) const
{
    item = GetTreeCtrl().GetSelectedItem();
    const CGenTree* record = RecordOf(GetTreeCtrl(), item);
    return record && record->IsKindOf(RUNTIME_CLASS(CContractor)) ? static_cast<const CContractor*>(record) : nullptr;
}

void CZOVTreeView::OnAddContractor()
{
    HTREEITEM selected = nullptr;
    const CContractor* parent = SelectedContractor(selected);
    if (!parent)
        return;
    // A parent exactly at the deepest level still passes; only one below it is refused.
    if (ItemLevel(GetTreeCtrl(), selected) > kDeepestContractorLevel) {
        AfxMessageBox(kContractorsTooDeep, MB_OK);
        return;
    }
    if (!OpenProject())
        return;
    CvlProjectConfigItemSet contractors(0, basisset::kContractors, StandardBasis().c_str());
    // The parent's number is read from the basis entry, not from the tree record. A missing entry
    // or a number that is not positive falls back to 1, while an entry holding 4 gives 4.
    std::unique_ptr<CvlProjectConfigItem> parentEntry(
        contractors.InstantiateEntry(BasisEntryName(parent->entryNumber).c_str()));
    const int parentNumber = BasisNumber(parentEntry.get(), "CsContractorNumber") > 0
                                 ? BasisNumber(parentEntry.get(), "CsContractorNumber")
                                 : 1;
    CAddContractorDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    if (ChildTitleExists(selected, dialog.m_title.c_str()))
        return;
    const BasisSectionCounts counts = LoadSectionCounts();
    // The counts are loaded after the dialog closes, so the limit and the next number rest on the
    // basis as it is just before the write.
    if (counts.count1 > kMostContractorsBeforeAdd) {
        CString text;
        text.Format(kTooMany, kMostContractors);
        AfxMessageBox(text.c_str(), MB_OK);
        return;
    }
    // One more than the last number, which serves both as entry number and as contractor number:
    // after 12 comes 13. The same value goes into all three number fields.
    const int number = counts.last1 + 1;
    const BasisValues values = {{"CsContractorNumber", BasisDecimal(number)},
                                {"[2] CsContractorNumber", BasisDecimal(number)},
                                {"[3] CsContractorNumber", BasisDecimal(number)},
                                {"CsContractorName", dialog.m_title},
                                {"CsParentNumber", BasisDecimal(parentNumber)}};
    // The basis is written first. If it refuses, no item is inserted, so the tree does not show a
    // contractor without an entry.
    if (!AddBasisEntry(contractors, number, values)) {
        TellBasisNotChanged();
        return;
    }
    const CString label = ContractorLabel("%s (Contractor %d )", dialog.m_title, number);
    auto record = std::make_unique<CContractor>(number, parentNumber, label.c_str());
    record->SetEntryNumber(number);
    // The item takes over the record here, so the local pointer is empty afterwards. The picture
    // for the selected state is the one after the normal picture.
    const HTREEITEM item =
        InsertChildItem(selected, label.c_str(), std::move(record), CZOVTreeDoc::kContractorImage,
                        CZOVTreeDoc::kContractorImage + 1);
    GetTreeCtrl().SelectItem(item);
    CString name;
    // The contractor already exists when the editor opens. Cancelling there does not undo the add;
    // the item just keeps the title typed in the first dialog.
    if (EditContractor(contractors, number, name))
        GetTreeCtrl().SetItemText(item, ContractorLabel("%s  (Contractor %d )", name, number).c_str());
}

void CZOVTreeView::OnContractorEdit()
{
    CWaitCursor wait;
    HTREEITEM item = nullptr;
    const CContractor* contractor = SelectedContractor(item);
    if (!contractor || !OpenProject())
        return;
    CvlProjectConfigItemSet contractors(0, basisset::kContractors, StandardBasis().c_str());
    if (!contractors.IsValid())
        return;
    CString name;
    // The label is rebuilt from the name the editor confirmed and the unchanged entry number;
    // after a cancel the item keeps its text.
    if (EditContractor(contractors, contractor->entryNumber, name))
        GetTreeCtrl().SetItemText(item, ContractorLabel("%s  (Contractor %d )", name, contractor->entryNumber).c_str());
}

void CZOVTreeView::OnContractorDelete()
{
    HTREEITEM item = nullptr;
    const CContractor* contractor = SelectedContractor(item);
    if (!contractor)
        return;
    CDeleteContractorDlg confirm;
    if (confirm.DoModal() != IDOK)
        return;
    CTreeCtrl& tree = GetTreeCtrl();
    // Workforce links are child items too, so a contractor with a linked workforce has to be
    // unlinked before it can be deleted.
    if (tree.ItemHasChildren(item)) {
        AfxMessageBox(kHasChildren, MB_OK);
        return;
    }
    CWaitCursor wait;
    if (!OpenProject())
        return;
    // The entry the item stands for, as every other command names it.
    CvlProjectConfigItemSet contractors(0, basisset::kContractors, StandardBasis().c_str());
    const CString entryName = BasisEntryName(contractor->entryNumber);
    std::unique_ptr<CvlProjectConfigItem> entry(contractors.InstantiateEntry(entryName.c_str()));
    // The entry without a positive parent number is the top of the hierarchy and may not go. This
    // is read from the basis, so it does not depend on where the item stands in the tree.
    if (entry && BasisNumber(entry.get(), "CsParentNumber") <= 0) {
        AfxMessageBox(kPrimeContractor, MB_OK);
        return;
    }
    // Lets go of the entry object before the set deletes the entry it stands for.
    entry.reset();
    // The chain stops at the first failure, so the commit runs only after a successful deletion,
    // and the tree item stays unless both succeed.
    if (!contractors.IsValid() || !contractors.DeleteEntry(entryName.c_str()) || !contractors.Commit()) {
        TellBasisNotChanged();
        return;
    }
    AfxMessageBox(kRemoveReferences, MB_OK);
    // Must come last: it frees the record that contractor points to.
    RemoveItem(item);
}

void CZOVTreeView::OnLinkConstructionWorkForce()
{
    LinkWorkforce(kConstruction.keys);
}

void CZOVTreeView::OnLinkEngineeringWorkForce()
{
    LinkWorkforce(kEngineering.keys);
}

void CZOVTreeView::LinkWorkforce(int keysConfiguration)
{
    // Any value other than the construction key selects the engineering row.
    const WorkforceKind& kind = keysConfiguration == kConstruction.keys ? kConstruction : kEngineering;
    HTREEITEM contractorItem = nullptr;
    const CContractor* contractor = SelectedContractor(contractorItem);
    if (!contractor || !OpenProject())
        return;
    const std::string path = StandardBasis();
    // The group names of this configuration are the keys offered in the dialog. Without them there
    // is nothing to choose, and the command ends quietly.
    CvlProjectConfig keys(0u, kind.keys, path.c_str());
    CStrList groups;
    if (!keys.IsValid() || !keys.GetGroupList(groups))
        return;
    CString key, name;
    // Only the construction dialog also returns a name. For an engineering workforce the name
    // stays empty and the key alone identifies it.
    if (kind.keys == kConstruction.keys) {
        CAddCWFtoCD dialog(groups, GetWorkforceNames());
        if (dialog.DoModal() != IDOK)
            return;
        key = dialog.m_key;
        name = dialog.m_name;
    } else {
        CADDEWFtoCDDlg dialog(groups);
        if (dialog.DoModal() != IDOK)
            return;
        key = dialog.m_key;
    }
    CWaitCursor wait;
    // A contractor keeps one workforce of each kind: the one it had goes first.
    CTreeCtrl& tree = GetTreeCtrl();
    // UnlinkSelected works on the selection, so the old link item has to be selected first.
    if (const HTREEITEM old = FindChildLink(contractorItem, kind.itemClass)) {
        tree.SelectItem(old);
        UnlinkSelected();
        // If the old link is still in the tree, the basis kept it. Going on would give the
        // contractor two workforces of one kind.
        if (FindChildLink(contractorItem, kind.itemClass))
            return;
    }
    tree.SelectItem(contractorItem);
    // The contractor as the owner of its links, and the workforce, stand as items of their own
    // from the first link on.
    constexpr int kCreate = 1;
    // The links hang on an item of a separate class, named by the contractor's entry number in
    // decimal, and not on the contractor's entry in its set.
    CvlProjectConfigItem owner(0, basisclass::kContractorLinks, path.c_str(), nullptr,
                               BasisDecimal(contractor->entryNumber).c_str(), nullptr, nullptr, kCreate);
    CvlProjectConfigItem workforce(0, kind.itemClass, path.c_str(), nullptr, key.c_str(), nullptr, nullptr, kCreate);
    // The link is set only between two valid items, and the owner's commit is what saves it. Any
    // failure leaves the tree without a new link item.
    if (!owner.IsValid() || !workforce.IsValid() || !owner.SetLink(kind.linkKind, workforce, 1, 1, 1) ||
        !owner.Commit()) {
        TellBasisNotChanged();
        return;
    }
    // With key 12 the label reads "EWF 12" for engineering, "CWF 12" for construction without a
    // name, and "CWF 12 (Steel)" with the name Steel.
    CString label;
    if (kind.keys == kEngineering.keys)
        label.Format("EWF %s", key.c_str());
    else if (name.IsEmpty())
        label.Format("CWF %s", key.c_str());
    else
        label.Format("CWF %s (%s)", key.c_str(), name.c_str());
    // A key that does not start with a number gives 0 here; the link record also receives the key
    // as text.
    const int workforceNumber = static_cast<int>(std::strtol(key.c_str(), nullptr, 10));
    const HTREEITEM item =
        InsertChildItem(contractorItem, label.c_str(),
                        std::make_unique<CGenLink>(0, workforceNumber, label.c_str(), kind.itemClass, key.c_str()),
                        kind.image, kind.image + 1);
    tree.SelectItem(item);
}

HTREEITEM CZOVTreeView::FindChildLink(HTREEITEM parent, int linkClass) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    // Looks at direct children only. Contractors below the parent are skipped because their
    // records are not links, so a sub-contractor's workforce is never taken for the parent's.
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
        if (const auto* link = dynamic_cast<const CGenLink*>(RecordOf(tree, child)); link && link->linkClass == linkClass)
            return child;
    return nullptr;
}
