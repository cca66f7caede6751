// The commands of the contracts-scope tree: consets added from "Last Conset Number" with their
// scope entry edited, edited again, deleted behind their guards, and linked to the areas,
// power-distribution and process-control items they cover. A conset is its three entries in the
// sets 2303, 2306 and 2304, its group in the contracts-scope configuration and its conset item,
// which holds its links; the tree changes only once all of them did.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/linkdialogs.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <memory>
#include <vector>

namespace {

// The companion sets that hold one entry per conset beside its scope entry.
constexpr int kCompanionA = 2304;
constexpr int kCompanionB = 2306;
constexpr int kConsetSets[] = {basisset::kScope, kCompanionB, kCompanionA};

constexpr double kMostConsetNumber = 99999;
constexpr const char* kLastConsetSlot = "Last Conset Number";
constexpr const char* kScopeDescription = "CsScopeDescription";
constexpr const char* kFirstConsetRefusal = "You Cannot Delete Conset 1 ";

CString ConsetLabel(const CString& description, int number)
{
    CString label;
    label.Format("%s (Conset Number %d )", description.c_str(), number);
    return label;
}

CString ConsetName(int number)
{
    return BasisDecimal(number);
}

// The conset item that holds the conset's links.
std::unique_ptr<CvlProjectConfigItem> ConsetItem(const std::string& path, int number)
{
    auto item = std::make_unique<CvlProjectConfigItem>(0, basisclass::kConset, path.c_str(), nullptr,
                                                       ConsetName(number).c_str());
    return item->IsValid() ? std::move(item) : nullptr;
}

// The conset's parts, removed: its entries in the sets given, and, with the scope entry, the
// group and the conset item the model made with it. False when a part that exists stayed.
bool RemoveConsetParts(const std::string& path, int number, const CString& entryName, const std::vector<int>& sets)
{
    bool removed = true;
    bool scope = false;
    for (int setClass : sets) {
        CvlProjectConfigItemSet set(0, setClass, path.c_str());
        scope = scope || setClass == basisset::kScope;
        if (std::unique_ptr<CvlProjectConfigItem>(set.InstantiateEntry(entryName.c_str())))
            removed = set.DeleteEntry(entryName.c_str()) && set.Commit() && removed;
    }
    if (!scope)
        return removed;
    if (std::unique_ptr<CvlProjectConfigItem> item = ConsetItem(path, number))
        removed = item->Delete() && removed;
    CvlProjectConfig contractsScope(0u, basisset::kContractsScope, path.c_str());
    CStrList groups;
    contractsScope.GetGroupList(groups);
    if (groups.Find(ConsetName(number).c_str()) >= 0)
        removed = contractsScope.DeleteGroup(ConsetName(number).c_str()) && removed;
    contractsScope.Commit();
    return removed;
}

// A conset being added: what was written so far, so that a cancel or a failure takes it all back,
// "Last Conset Number" included.
class ConsetAddition
{
public:
    ConsetAddition(std::string path, int number, bool hadLast, double last)
        : m_path(std::move(path)), m_number(number), m_entryName(BasisEntryName(number)), m_hadLast(hadLast), m_last(last)
    {
    }
    const CString& EntryName() const { return m_entryName; }

    // Adds the conset's entry to each set, the companions stamped with the conset; false when one
    // of them was refused.
    bool AddEntries()
    {
        for (int setClass : kConsetSets) {
            CvlProjectConfigItemSet set(0, setClass, m_path.c_str());
            if (!set.IsValid() || !set.AddEntry(m_entryName.c_str()))
                return false;
            m_added.push_back(setClass);
            // The scope entry starts with an empty description, so that its editor offers it.
            BasisValues values = {{kConsetSlot, BasisDecimal(m_number)}};
            if (setClass == basisset::kScope)
                values.emplace_back(kScopeDescription, CString());
            std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(m_entryName.c_str()));
            if (!entry || !WriteBasisValues(*entry, values) || !set.Commit())
                return false;
        }
        return true;
    }
    void Commit()
    {
        for (int setClass : m_added)
            CvlProjectConfigItemSet(0, setClass, m_path.c_str()).Commit();
    }
    void TakeBack()
    {
        RemoveConsetParts(m_path, m_number, m_entryName, m_added);
        CvlProjectConfig scope(0u, basisset::kContractsScope, m_path.c_str());
        if (m_hadLast)
            scope.SetValue(kLastConsetSlot, m_last);
        else
            scope.DeleteSlots(kLastConsetSlot);
        scope.Commit();
    }

private:
    std::string m_path;
    int m_number;
    CString m_entryName;
    bool m_hadLast;
    double m_last;
    std::vector<int> m_added;
};

// The scope entry's number and description: the conset's label shows them as stored, whatever
// its editor changed.
bool ReadScopeEntry(const std::string& path, const CString& entryName, int& number, CString& description)
{
    CvlProjectConfigItemSet scope(0, basisset::kScope, path.c_str());
    std::unique_ptr<CvlProjectConfigItem> entry(scope.InstantiateEntry(entryName.c_str()));
    if (!entry)
        return false;
    number = BasisNumber(entry.get(), kConsetSlot);
    description = BasisText(entry.get(), kScopeDescription);
    return true;
}

const CConset* ConsetOf(const CGenTree* record)
{
    return record && record->IsKindOf(RUNTIME_CLASS(CConset)) ? static_cast<const CConset*>(record) : nullptr;
}

} // namespace

// ---- Adding and editing ----

void CZOVTreeView::OnAddConset()
{
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    if (!selected || RecordOf(GetTreeCtrl(), selected) || !OpenProject())
        return;
    const std::string path = StandardBasis();
    CvlProjectConfig scope(0u, basisset::kContractsScope, path.c_str());
    if (!scope.IsValid())
        return;
    double last = 0;
    const bool hadLast = scope.GetValue(kLastConsetSlot, last) != 0;
    // A number no conset could carry (a damaged file) adds nothing.
    if (!(last >= 0 && last < kMostConsetNumber)) {
        TellBasisNotChanged();
        return;
    }
    CWaitCursor wait;
    const int number = static_cast<int>(last) + 1;
    ConsetAddition addition(path, number, hadLast, last);
    if (!addition.AddEntries()) {
        addition.TakeBack();
        TellBasisNotChanged();
        return;
    }
    CvlProjectConfigItemSet scopeSet(0, basisset::kScope, path.c_str());
    std::unique_ptr<CvlProjectConfigItem> entry(scopeSet.InstantiateEntry(addition.EntryName().c_str()));
    CvlProjectConfigItemUI editor(entry ? entry->ClassId() : 0, addition.EntryName().c_str());
    // The editor's answer decides: a conset the user cancelled is taken back whole.
    if (!editor.IsValid() || !editor.EditWithDlg() || !editor.Commit()) {
        addition.TakeBack();
        return;
    }
    addition.Commit();
    CString description;
    int shown = number;
    ReadScopeEntry(path, addition.EntryName(), shown, description);
    const CString label = ConsetLabel(description, shown);
    // The record keeps the conset's own number: it names the conset item that Edit and Delete open.
    auto record = std::make_unique<CConset>(number, 0, label.c_str());
    record->SetEntryNumber(number);
    record->SetEntryName(addition.EntryName().c_str());
    InsertSelectedChild(selected, label, std::move(record), CZOVTreeDoc::kConsetImage);
}

void CZOVTreeView::OnConsetEdit()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CConset* conset = ConsetOf(RecordOf(tree, item));
    if (!conset || !OpenProject())
        return;
    CWaitCursor wait;
    const std::string path = StandardBasis();
    bool entriesThere = true;
    for (int setClass : kConsetSets)
        entriesThere = entriesThere &&
                       std::unique_ptr<CvlProjectConfigItem>(
                           CvlProjectConfigItemSet(0, setClass, path.c_str()).InstantiateEntry(conset->entryName.c_str()));
    if (entriesThere && ConsetItem(path, conset->number)) {
        // The conset item's editor keeps what the user confirms; the view neither commits nor
        // looks at its answer.
        CvlProjectConfigItemUI editor(basisclass::kConset, ConsetName(conset->number).c_str());
        if (editor.IsValid())
            editor.EditWithDlg();
    }
    // The label follows the scope entry, whatever the editor did.
    CString description;
    int shown = 0;
    if (ReadScopeEntry(path, conset->entryName, shown, description))
        tree.SetItemText(item, ConsetLabel(description, shown).c_str());
}

// ---- Deleting ----

void CZOVTreeView::OnConsetDelete()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CConset* conset = ConsetOf(RecordOf(tree, item));
    if (!conset || !OpenProject())
        return;
    if (tree.ItemHasChildren(item)) {
        AfxMessageBox(kHasChildren, MB_OK);
        return;
    }
    if (conset->number <= kFirstConset) {
        AfxMessageBox(kFirstConsetRefusal, MB_OK);
        return;
    }
    CWaitCursor wait;
    const std::string path = StandardBasis();
    if (!ConsetItem(path, conset->number) ||
        !RemoveConsetParts(path, conset->number, conset->entryName, {std::begin(kConsetSets), std::end(kConsetSets)})) {
        TellBasisNotChanged();
        return;
    }
    RemoveItem(item);
}

// ---- Linking ----

void CZOVTreeView::OnConsetLinkArea()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM consetItem = tree.GetSelectedItem();
    const CConset* conset = ConsetOf(RecordOf(tree, consetItem));
    if (!conset || !OpenProject())
        return;
    // An area belongs to one conset at most: those any conset links are not offered.
    CStrList candidates;
    ListLinkCandidates(basisset::kContractsScope, basislink::kArea, basisclass::kArea, candidates);
    CStrList chosen;
    if (!ChooseLinks<CLinkPCtoAreaDlg>(candidates, chosen))
        return;
    CWaitCursor wait;
    std::unique_ptr<CvlProjectConfigItem> owner = ConsetItem(StandardBasis(), conset->number);
    if (!owner || !LinkChosenAreas(consetItem, *owner, chosen))
        TellBasisNotChanged();
}

void CZOVTreeView::OnConsetLinkPowerDistribution()
{
    LinkConsetToEntries(basislink::kPowerDistribution);
}

void CZOVTreeView::OnConsetLinkProcessControl()
{
    LinkConsetToEntries(basislink::kProcessControl);
}

// Stamps the second and third entries of a unit substation linked to a conset with the conset.
static void StampUnitColumns(const std::string& path, const CString& firstEntry, int conset)
{
    CvlProjectConfigItemSet units(0, basisset::kUnits, path.c_str());
    ForEachLaterUnitColumn(units, firstEntry, [&](CvlProjectConfigItem& entry) {
        WriteBasisValues(entry, {{kConsetSlot, BasisDecimal(conset)}});
    });
    units.Commit();
}

void CZOVTreeView::LinkConsetToEntries(int linkKind)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM consetItem = tree.GetSelectedItem();
    const CConset* conset = ConsetOf(RecordOf(tree, consetItem));
    if (!conset || !OpenProject())
        return;
    const bool power = linkKind == basislink::kPowerDistribution;
    CStrList candidates;
    ListLinkCandidates(basisset::kContractsScope, linkKind,
                       power ? basisclass::kPowerDistributionGroup : basisclass::kProcessControlGroup, candidates);
    CStrList chosen;
    if (!(power ? ChooseLinks<CLinkCSPDDlg>(candidates, chosen) : ChooseLinks<CLinkCSPCDlg>(candidates, chosen)))
        return;
    CWaitCursor wait;
    const std::string path = StandardBasis();
    std::unique_ptr<CvlProjectConfigItem> owner = ConsetItem(path, conset->number);
    if (!owner) {
        TellBasisNotChanged();
        return;
    }
    bool allLinked = true;
    for (int index = 0; index < chosen.GetCount(); ++index) {
        CString label, name;
        SplitLinkCandidate(chosen.GetAt(index), label, name);
        const int entryClass = static_cast<int>(chosen.GetDataAt(index));
        int setClass = 0;
        std::unique_ptr<CvlProjectConfigItem> linked;
        if (CvlZOVLib::GetProjConfSetClassFromEntryClass(entryClass, setClass))
            linked.reset(CvlProjectConfigItemSet(0, setClass, path.c_str()).InstantiateEntry(name.c_str()));
        if (!linked || linked->ClassId() != entryClass || !owner->SetLink(linkKind, *linked, 1, 1, 1) ||
            !owner->Commit()) {
            allLinked = false;
            continue;
        }
        if (entryClass == basisclass::kUnit)
            StampUnitColumns(path, name, conset->number);
        // A link the command adds shows the picture of its kind: that of a unit substation for
        // every power-distribution item, that of an operator center for every process-control
        // one. The tree document shows each by its own class when it builds the tree.
        InsertSelectedChild(consetItem, label,
                            std::make_unique<CGenLink>(0, conset->entryNumber, label.c_str(), entryClass, name.c_str()),
                            power ? CZOVTreeDoc::kUnitImage : CZOVTreeDoc::kOperatorCenterImage);
    }
    if (!allLinked)
        TellBasisNotChanged();
}
