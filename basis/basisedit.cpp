#include "basis/basisedit.h"

#include "basis/basisreads.h"
#include "imports/project_model/config.h"
#include "platform/msgbox.h"

#include <memory>

void TellBasisNotChanged()
{
    AfxMessageBox(kBasisNotChanged, MB_OK | MB_ICONWARNING);
}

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
    if (!entry || !WriteBasisValues(*entry, values) || !set.Commit()) {
        set.DeleteEntry(name.c_str());
        set.Commit();
        return false;
    }
    return true;
}
