#include "basis/projbasisview.h"

#include "explorer/ZOVLstVw.h"
#include "platform/framewnd.h"

IMPLEMENT_DYNAMIC(CProjBasisView, CTreeCtrl)

BEGIN_MESSAGE_MAP(CProjBasisView, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CProjBasisView::OnSelChanged)
END_MESSAGE_MAP()

namespace {

// Basis keys are at most 255 characters.
constexpr int kBasisKeyLimit = 255;

CString& SelectedBasisKey()
{
    static CString key;
    return key;
}

// The basis spec tables in the order the basis shows them.
constexpr const char* kSpecificationTables[] = {
    "Raw Material Specifications", "Product Specifications", "Utility Specifications",
    "Design Criteria", "Basis for Capital Costs", "Operating Unit Costs", "Investment Parameters",
};

constexpr const char* kTitleEntryStart = " - [";

void ExpandBelow(CTreeCtrl& tree, HTREEITEM item)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.ItemHasChildren(item)) {
            tree.Expand(item, TVE_EXPAND);
            ExpandBelow(tree, tree.GetChildItem(item));
        }
    }
}

} // namespace

CProjBasisView::CProjBasisView(ZovShell* shell, int mode) : m_shell(shell), m_mode(mode)
{
    SelectedBasisKey().Empty();
}

CProjBasisView::~CProjBasisView() = default;

void CProjBasisView::InitImageList()
{
    if (m_images.GetSafeHandle())
        return;
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4);
    SetImageList(&m_images, TVSIL_NORMAL);
}

int CProjBasisView::LoadDefinitionFile()
{
    DeleteAllItems();
    const HTREEITEM root = InsertItem(m_mode == 0 ? "Capital Costs" : "Project Basis");
    for (const char* table : kSpecificationTables) {
        if (m_mode == 0 && CString(table) != "Basis for Capital Costs")
            continue;
        InsertItem(table, root);
    }
    return GetCount() > 0 ? 1 : 0;
}

void CProjBasisView::ExpandAll()
{
    ExpandBelow(*this, GetRootItem());
    SelectItem(GetRootItem());
}

void CProjBasisView::UpdateFrameTitle()
{
    CWnd* mainWindow = AfxGetMainWnd();
    const HTREEITEM selected = GetSelectedItem();
    if (!mainWindow || !selected)
        return;
    CString title = mainWindow->GetWindowText();
    const int previous = title.Find(kTitleEntryStart);
    if (previous >= 0)
        title = title.Left(previous);
    title += CString(kTitleEntryStart) + GetItemText(selected) + "]";
    mainWindow->SetWindowText(title.c_str());
}

HTREEITEM CProjBasisView::InsertEntry(std::unique_ptr<CBasisEntry> entry, HTREEITEM parent)
{
    if (!entry)
        return nullptr;
    const HTREEITEM item = InsertItem(entry->GetTitle().Left(255).c_str(), parent);
    if (!item)
        return nullptr;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(entry.get()));
    m_entries.push_back(std::move(entry));
    return item;
}

CBasisEntry* CProjBasisView::GetItemEntry(HTREEITEM item) const
{
    return item ? reinterpret_cast<CBasisEntry*>(GetItemData(item)) : nullptr;
}

const CString& CProjBasisView::GetSelectedBasisKey()
{
    return SelectedBasisKey();
}

void CProjBasisView::SetSelectedBasisKey(const char* key)
{
    SelectedBasisKey() = CString(key ? key : "").Left(kBasisKeyLimit);
}

void CProjBasisView::SetCurrentEntry(CBasisEntry* entry)
{
    if (entry && !entry->GetKey().IsEmpty())
        SetSelectedBasisKey(entry->GetKey().c_str());
    // The list reached is the one activated last; it is forgotten when it is destroyed. Its
    // rebuild fills the property rows of the key while it follows the basis tab.
    if (CZOVListView* list = CZOVListView::GetLastActive(); list && m_mode == 1)
        list->RebuildList();
}

void CProjBasisView::OnSelChanged(NMHDR* hdr, LRESULT*)
{
    SetCurrentEntry(GetItemEntry(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem));
}
