#include "basis/projbasisview.h"

#include "basis/basissection.h"
#include "controller/zovshell.h"
#include "explorer/ZOVLstVw.h"
#include "imports/status_bar/statusbar.h"
#include "platform/framewnd.h"
#include "platform/placement.h"

IMPLEMENT_DYNAMIC(CProjBasisView, CTreeCtrl)

BEGIN_MESSAGE_MAP(CProjBasisView, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CProjBasisView::OnSelChanged)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CProjBasisView::OnDoubleClick)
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
constexpr const char* kCapitalCostsTable = "Basis for Capital Costs";
// The basis sections' entries are numbered from here, which marks them editable.
constexpr int kFirstSectionEntryNumber = 20001;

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
        if (m_mode == 0 && CString(table) != kCapitalCostsTable)
            continue;
        const HTREEITEM item = InsertItem(table, root);
        if (CString(table) == kCapitalCostsTable)
            InsertBasisSections(item);
    }
    return GetCount() > 0 ? 1 : 0;
}

void CProjBasisView::InsertBasisSections(HTREEITEM parent)
{
    if (!m_shell || !m_shell->IsEdition(Edition::Plexo))
        return;
    int count = 0;
    const BasisSectionInfo* sections = BasisSections(count);
    for (int index = 0; index < count; ++index)
        InsertEntry(std::make_unique<CBasisEntry>(sections[index].entryTitle, kFirstSectionEntryNumber + index,
                                                  sections[index].key),
                    parent);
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

int CProjBasisView::EditKey(const char* key)
{
    if (!key || !m_shell)
        return 0;
    return m_shell->EditBasisItem(m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str(), key);
}

int CProjBasisView::OpenSelectedEntry()
{
    CBasisEntry* entry = GetItemEntry(GetSelectedItem());
    if (entry) {
        CString text;
        text.Format("Preparing to display %s. Please wait ...", entry->GetTitle().c_str());
        status_write_simple(text.c_str());
    }
    const int opened = EditKey(GetSelectedBasisKey().c_str());
    if (opened && entry)
        SetCurrentEntry(entry);
    status_write_simple("Ready");
    return opened;
}

void CProjBasisView::OnDoubleClick(NMHDR*, LRESULT* result)
{
    const DWORD position = GetMessagePos();
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(m_hWnd, &point);
    const HTREEITEM item = HitTest(CPoint(point.x, point.y));
    const CBasisEntry* entry = GetItemEntry(item);
    if (entry && entry->IsEditable() && SelectItem(item))
        OpenSelectedEntry();
    if (result)
        *result = 0;
}

void CProjBasisView::OnSelChanged(NMHDR* hdr, LRESULT*)
{
    SetCurrentEntry(GetItemEntry(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem));
}
