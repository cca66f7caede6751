/*
 * Changes the project basis through its sets and entries, and keeps links and multi-entry units in
 * step with those changes. An added entry is created in the set, filled and committed before the
 * set itself is committed, and is taken out again if a step fails. Deleting an entry does not
 * touch the links to it; clearing them is a separate call that goes through the consets and, for
 * one kind of link, the units.
 */
#include "basis/basisedit.h"

#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "imports/list/strlist.h"
#include "imports/project_model/config.h"
#include "imports/project_model_editor/objecteditors.h"
#include "platform/msgbox.h"

#include <memory>

void TellBasisNotChanged()
{
    AfxMessageBox(kBasisNotChanged, MB_OK | MB_ICONWARNING);
}

// Counts the ancestors by climbing to the root; a null item gives 0, just as the root does.
int ItemLevel(const CTreeCtrl& tree, HTREEITEM item)
{
    int level = 0;
    for (HTREEITEM parent = item ? tree.GetParentItem(item) : nullptr; parent; parent = tree.GetParentItem(parent))
        ++level;
    return level;
}

CString BasisDecimal(int number)
{
    CString text;
    text.Format("%d", number);
    return text;
}

// Stops at the first refused value, before the commit, so this function never commits a partly
// filled entry.
bool WriteBasisValues(CvlProjectConfigItem& entry, const BasisValues& values)
{
    for (const auto& [slot, value] : values)
        if (!entry.SetValue(slot, value.c_str()))
            return false;
    return entry.Commit() != 0;
}

bool AddBasisEntry(CvlProjectConfigItemSet& set, int number, const BasisValues& values)
{
    const CString name = BasisEntryName(number);
    if (!set.IsValid() || !set.AddEntry(name.c_str()))
        return false;
    std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(name.c_str()));
    // The entry is already in the set here, so any failure has to delete it again, and the second
    // commit records that removal.
    if (!entry || !WriteBasisValues(*entry, values) || !set.Commit()) {
        set.DeleteEntry(name.c_str());
        set.Commit();
        return false;
    }
    return true;
}

bool DeleteBasisEntry(CvlProjectConfigItemSet& set, int number)
{
    const CString name = BasisEntryName(number);
    // The instantiated entry serves only to show that the name exists; it is destroyed at the end
    // of this condition, before the deletion below.
    if (!set.IsValid() || number <= 0 || !std::unique_ptr<CvlProjectConfigItem>(set.InstantiateEntry(name.c_str())))
        return false;
    return set.DeleteEntry(name.c_str()) && set.Commit();
}

bool EditBasisEntry(CvlProjectConfigItemSet& set, int editorClass, int number, const char* descriptionSlot,
                    CString& description)
{
    CvlProjectConfigItemUI editor(editorClass, BasisEntryName(number).c_str());
    if (!editor.IsValid())
        return false;
    const bool confirmed = editor.EditWithDlg() != 0;
    editor.Commit();
    set.Commit();
    // The description is read only after a confirmed edit; otherwise the caller's text stays as it
    // was.
    if (confirmed)
        editor.GetValue(descriptionSlot, description);
    return confirmed;
}

namespace {

void ForgetLink(CvlObject& owner, int kind, int entryClass, const CString& entryName)
{
    // An owner is committed only when a link was really deleted from it.
    if (owner.IsValid() && owner.DeleteLinkOfClass(kind, entryName.c_str(), entryClass))
        owner.Commit();
}

} // namespace

void ForgetLinksTo(const std::string& path, int kind, int entryClass, const CString& entryName)
{
    CvlProjectConfig scope(0u, basisset::kContractsScope, path.c_str());
    CStrList consets;
    scope.GetGroupList(consets);
    for (int index = 0; index < consets.GetCount(); ++index) {
        CvlProjectConfigItem conset(0, basisclass::kConset, path.c_str(), nullptr, consets.GetAt(index).c_str());
        ForgetLink(conset, kind, entryClass, entryName);
    }
    // Links of the other kinds are looked for in the consets alone.
    if (kind != basislink::kProcessControl)
        return;
    CvlProjectConfigItemSet units(0, basisset::kUnits, path.c_str());
    CStrList names;
    units.GetEntries(names);
    for (int index = 0; index < names.GetCount(); ++index)
        if (std::unique_ptr<CvlProjectConfigItem> unit(units.InstantiateEntry(names.GetAt(index).c_str())); unit)
            ForgetLink(*unit, kind, entryClass, entryName);
}

// The set's order carries the meaning: if the first entry is followed by columns 2 and 3 of the
// same unit, both are visited. The walk ends at the first entry that does not fit, so without
// column 2 a column 3 is not reached either.
void ForEachLaterUnitColumn(CvlProjectConfigItemSet& units, const CString& firstEntry,
                            const std::function<void(CvlProjectConfigItem&)>& visit)
{
    CStrList names;
    units.GetEntries(names);
    const int first = names.Find(firstEntry.c_str());
    if (first < 0)
        return;
    std::unique_ptr<CvlProjectConfigItem> unit(units.InstantiateEntry(firstEntry.c_str()));
    for (int position = first + 1, column = 2; unit && position < names.GetCount() && column <= kEntriesOfUnit;
         ++position, ++column) {
        std::unique_ptr<CvlProjectConfigItem> entry(units.InstantiateEntry(names.GetAt(position).c_str()));
        // Both ids must equal those of the first entry, or the columns of a neighbouring unit
        // could be taken for this one's.
        if (!entry || BasisNumber(entry.get(), "PdUnitSubstationColumnNumber") != column ||
            BasisNumber(entry.get(), "PdId") != BasisNumber(unit.get(), "PdId") ||
            BasisNumber(entry.get(), "PdSubordinateId") != BasisNumber(unit.get(), "PdSubordinateId"))
            break;
        visit(*entry);
    }
}
