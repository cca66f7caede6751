// CTreeCtrl on QTreeWidget. Item handles are numbers kept in a table, so a handle of a deleted
// item finds nothing instead of touching freed memory.
#include "platform/controls.h"

#include "platform/imagelist.h"
#include "platform/src/icons_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtWidgets/QTreeWidget>

#include <map>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kSelectedImageRole = Qt::UserRole + 4;

} // namespace

struct CTreeCtrl::Impl
{
    std::map<std::uintptr_t, QTreeWidgetItem*> items;
    CImageList* imageList = nullptr;

    static std::uintptr_t NextHandle()
    {
        static std::uintptr_t next = 0x40000;
        return next += 8;
    }

    QTreeWidgetItem* Find(HTREEITEM hItem) const
    {
        const auto found = items.find(reinterpret_cast<std::uintptr_t>(hItem));
        return found == items.end() ? nullptr : found->second;
    }

    static HTREEITEM HandleOf(const QTreeWidgetItem* item)
    {
        return item ? reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(item->data(0, kHandleRole).toULongLong()))
                    : nullptr;
    }

    void Forget(QTreeWidgetItem* item)
    {
        for (int i = 0; i < item->childCount(); ++i)
            Forget(item->child(i));
        items.erase(reinterpret_cast<std::uintptr_t>(HandleOf(item)));
    }

    void ShowImage(QTreeWidgetItem* item) const
    {
        const int image = item->data(0, kImageRole).toInt();
        item->setIcon(0, imageList && imageList->ListImpl() ? imageList->ListImpl()->Icon(image) : QIcon());
    }
};

namespace {

QTreeWidget* TreeOf(const CWnd& wnd)
{
    return qobject_cast<QTreeWidget*>(wnd.WndImpl().widget.data());
}

} // namespace

CTreeCtrl::CTreeCtrl() : m_treeImpl(std::make_unique<Impl>())
{
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        return tree;
    };
    WndImpl().applyText = [](QWidget*, const QString&) {};
}

CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    QTreeWidget* tree = TreeOf(*this);
    // Lines are drawn by the style; buttons and lines at the root are what the styles decide.
    tree->setRootIsDecorated((dwStyle & TVS_LINESATROOT) != 0);
    tree->setItemsExpandable((dwStyle & TVS_HASBUTTONS) != 0 || (dwStyle & TVS_LINESATROOT) != 0);
    tree->setIconSize(QSize(16, 16));
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    QTreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    QTreeWidgetItem* parent = (hParent == TVI_ROOT || !hParent) ? tree->invisibleRootItem() : m_treeImpl->Find(hParent);
    if (!parent)
        return nullptr;
    int position = parent->childCount();
    if (hInsertAfter == TVI_FIRST) {
        position = 0;
    } else if (hInsertAfter != TVI_LAST && hInsertAfter) {
        QTreeWidgetItem* sibling = m_treeImpl->Find(hInsertAfter);
        if (sibling && sibling->parent() == (parent == tree->invisibleRootItem() ? nullptr : parent))
            position = parent->indexOfChild(sibling) + 1;
    }
    auto* item = new QTreeWidgetItem;
    const std::uintptr_t handle = Impl::NextHandle();
    item->setText(0, QString::fromUtf8(lpszItem ? lpszItem : ""));
    item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(handle));
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    item->setData(0, kImageRole, nImage);
    item->setData(0, kSelectedImageRole, nSelectedImage);
    parent->insertChild(position, item);
    m_treeImpl->items[handle] = item;
    m_treeImpl->ShowImage(item);
    return reinterpret_cast<HTREEITEM>(handle);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(lpszItem, 0, 0, hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    m_treeImpl->Forget(item);
    delete item;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* tree = TreeOf(*this);
    if (!tree)
        return FALSE;
    m_treeImpl->items.clear();
    tree->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    return static_cast<UINT>(m_treeImpl->items.size());
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* tree = TreeOf(*this);
    return tree ? Impl::HandleOf(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    if (hItem == TVI_ROOT || !hItem)
        return GetRootItem();
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    return item ? Impl::HandleOf(item->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    QTreeWidget* tree = TreeOf(*this);
    if (!item || !tree)
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    return Impl::HandleOf(parent->child(parent->indexOfChild(item) + 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    return item ? Impl::HandleOf(item->parent()) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    return item && item->childCount() > 0 ? TRUE : FALSE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    return item ? CString(item->text(0).toUtf8().constData()) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    item->setText(0, QString::fromUtf8(lpszItem ? lpszItem : ""));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    return item ? static_cast<DWORD_PTR>(item->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    nImage = item->data(0, kImageRole).toInt();
    nSelectedImage = item->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    item->setData(0, kImageRole, nImage);
    item->setData(0, kSelectedImageRole, nSelectedImage);
    m_treeImpl->ShowImage(item);
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidget* tree = TreeOf(*this);
    if (!tree)
        return FALSE;
    if (!hItem) {
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        return TRUE;
    }
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    tree->setCurrentItem(item);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* tree = TreeOf(*this);
    return tree ? Impl::HandleOf(tree->currentItem()) : nullptr;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!item)
        return FALSE;
    switch (nCode & TVE_TOGGLE) {
    case TVE_EXPAND:
        item->setExpanded(true);
        return TRUE;
    case TVE_COLLAPSE:
        item->setExpanded(false);
        return TRUE;
    case TVE_TOGGLE:
        item->setExpanded(!item->isExpanded());
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTreeCtrl::IsExpanded(HTREEITEM hItem) const
{
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    return item && item->isExpanded() ? TRUE : FALSE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = m_treeImpl->Find(hItem);
    if (!tree || !item)
        return FALSE;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(item);
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    if (nImageListType != TVSIL_NORMAL)
        return nullptr;
    CImageList* previous = m_treeImpl->imageList;
    m_treeImpl->imageList = pImageList;
    for (const auto& [handle, item] : m_treeImpl->items)
        m_treeImpl->ShowImage(item);
    return previous;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return nImageListType == TVSIL_NORMAL ? m_treeImpl->imageList : nullptr;
}
