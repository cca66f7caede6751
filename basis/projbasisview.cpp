#include "basis/projbasisview.h"

#include "platform/framewnd.h"

IMPLEMENT_DYNAMIC(CProjBasisView, CTreeCtrl)

namespace {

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

CProjBasisView::CProjBasisView(ZovShell* shell, int mode) : m_shell(shell), m_mode(mode) {}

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
