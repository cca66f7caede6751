// The platform's private side of the tree control: its items, which keep what the control knows
// of them in plain fields, and the tree widget with the state the control keeps (the handle
// table, the image lists, the label editor, the order of the selection). The control's
// operations are spread by concern: treectrl.cpp (items and their storage), treectrl_view.cpp
// (selection, expansion and what the tree shows), treectrl_events.cpp (the user's mouse and keys
// and what the parent is told of them), treectrl_drag.cpp (drag and drop) and
// treectrl_labels.cpp (label editing).
#pragma once

#include "platform/commctrls.h"
#include "platform/imagelist.h"
#include "platform/treectrl.h"
#include "platform/src/controls_qt.h"
#include "platform/src/icons_qt.h"

#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QHelpEvent;

namespace platform::tree {

// The type of the items the control makes; the widget's invisible root has another.
constexpr int kTreeItemType = QTreeWidgetItem::UserType + 1;

// A tree item with what the control keeps of it in plain fields: a tree fills thousands of
// items at once, and item data roles would cost an allocation or two each.
class TreeItem : public QTreeWidgetItem
{
public:
    TreeItem() : QTreeWidgetItem(kTreeItemType) {}

    std::uintptr_t handle = 0;
    LPARAM data = 0;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;   // TVIS_CUT and the state image index
    // Where the item was last found among its siblings: walking siblings one after another
    // looks there first instead of scanning them all for each step.
    mutable int indexHint = -1;
    // The picture its icon shows, so that showing the same picture again leaves the view alone
    // instead of making it find and repaint the item.
    bool showsPicture = false;
    qint64 shownPicture = 0;   // the cache key of the picture shown
};

inline TreeItem* Tracked(const QTreeWidgetItem* item)
{
    return item && item->type() == kTreeItemType ? static_cast<TreeItem*>(const_cast<QTreeWidgetItem*>(item)) : nullptr;
}

inline CTreeCtrl* TreeControlOf(const QWidget* widget)
{
    return dynamic_cast<CTreeCtrl*>(platform::WindowOfWidget(widget));
}

inline HTREEITEM ItemHandle(const QTreeWidgetItem* item)
{
    const TreeItem* tracked = Tracked(item);
    return tracked ? reinterpret_cast<HTREEITEM>(tracked->handle) : nullptr;
}

inline LPARAM DataOf(const QTreeWidgetItem* item)
{
    const TreeItem* tracked = Tracked(item);
    return tracked ? tracked->data : 0;
}

inline TVITEM NotifyItem(const QTreeWidgetItem* item)
{
    TVITEM tv;
    tv.mask = TVIF_HANDLE | TVIF_PARAM;
    tv.hItem = ItemHandle(item);
    tv.lParam = DataOf(item);
    return tv;
}

class TreeWidget;

// The label editor of a tree: asks the parent before an edit starts and before its text is
// taken, and offers the editor to the program as the tree's edit control.
class LabelDelegate : public QStyledItemDelegate
{
public:
    explicit LabelDelegate(TreeWidget* tree);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    TreeWidget* m_tree;
};

// The tree's widget with the state the control keeps: the handle table and the image lists.
class TreeWidget : public QTreeWidget
{
public:
    explicit TreeWidget(QWidget* parent) : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setIconSize(QSize(16, 16));
        // Every item is one line of text beside a 16 by 16 image; telling the view so keeps
        // finding an item's place from walking all the items above it on each change.
        setUniformRowHeights(true);
        setItemDelegate(new LabelDelegate(this));
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

    std::unordered_map<std::uintptr_t, QTreeWidgetItem*> items;
    mutable std::unordered_map<qint64, QIcon> icons;
    CImageList* imageList = nullptr;
    CImageList* stateImageList = nullptr;
    QTreeWidgetItem* dropTarget = nullptr;
    QTreeWidgetItem* editing = nullptr;
    // The selected items in the order they were selected: the view keeps only which are.
    std::vector<HTREEITEM> selectionOrder;
    // While redrawing is off, the view lays its items out anew once redrawing is back instead
    // of finding each changed item's row, a search through the rows above it.
    bool redrawOff = false;
    std::unique_ptr<CEdit> labelEdit;
    UINT selectionCause = TVC_UNKNOWN;
    // The tooltip: the tree's own until the program sets another or none.
    std::unique_ptr<CToolTipCtrl> ownToolTips;
    CToolTipCtrl* toolTips = nullptr;
    bool toolTipsChosen = false;

    static std::uintptr_t NextHandle()
    {
        static std::uintptr_t next = 0x40000;
        return next += 8;
    }

    // One icon for each picture, shared by the items that show it.
    const QIcon& IconOf(const QPixmap& picture) const
    {
        auto found = icons.find(picture.cacheKey());
        if (found == icons.end())
            found = icons.emplace(picture.cacheKey(), QIcon(picture)).first;
        return found->second;
    }

    // Called before an item changes: with redrawing off, the change only marks the layout as
    // due (the view then skips its per-item work).
    void BeforeItemChange()
    {
        if (redrawOff)
            scheduleDelayedItemsLayout();
    }

    void PostponeLayout() { scheduleDelayedItemsLayout(); }

    // Looks up the item just added as its parent's last child, found at once there, so that it
    // keeps its row in mind for later look-ups.
    void NoteLastRow(QTreeWidgetItem* item) const { (void)indexFromItem(item); }

    void SetRedraw(bool redraw)
    {
        redrawOff = !redraw;
        if (redraw) {
            executeDelayedItemsLayout();
            viewport()->update();
        }
    }

    // The children of parent that are expanded. Each is found by its row: an item asked on its
    // own looks for its row among all its siblings.
    std::unordered_set<const QTreeWidgetItem*> ExpandedChildren(QTreeWidgetItem* parent) const
    {
        std::unordered_set<const QTreeWidgetItem*> expanded;
        const QModelIndex parentIndex = parent == invisibleRootItem() ? QModelIndex() : indexFromItem(parent);
        for (int row = 0; row < parent->childCount(); ++row)
            if (isExpanded(model()->index(row, 0, parentIndex)))
                expanded.insert(parent->child(row));
        return expanded;
    }

    QTreeWidgetItem* Find(HTREEITEM hItem) const
    {
        const auto found = items.find(reinterpret_cast<std::uintptr_t>(hItem));
        return found == items.end() ? nullptr : found->second;
    }

    // The item of a handle that may be null, for none; false for a handle of no item.
    bool FindOrNone(HTREEITEM hItem, QTreeWidgetItem*& item) const
    {
        item = hItem ? Find(hItem) : nullptr;
        return !hItem || item;
    }

    void ShowImage(QTreeWidgetItem* item) const { ShowImage(item, item == currentItem()); }

    // The picture of the item's image, or of its selected image when selected.
    void ShowImage(QTreeWidgetItem* item, bool selected) const
    {
        TreeItem* tracked = Tracked(item);
        if (!tracked)
            return;
        const int image = selected ? tracked->selectedImage : tracked->image;
        const CImageList::Impl* list = imageList ? imageList->ListImpl() : nullptr;
        const QPixmap* picture =
            list && image >= 0 && static_cast<std::size_t>(image) < list->images.size() ? &list->images[image] : nullptr;
        const qint64 key = picture ? picture->cacheKey() : 0;
        if (tracked->showsPicture && tracked->shownPicture == key)
            return;
        const_cast<TreeWidget*>(this)->BeforeItemChange();
        item->setIcon(0, picture ? IconOf(*picture) : QIcon());
        tracked->showsPicture = true;
        tracked->shownPicture = key;
    }

    LRESULT Notify(UINT code, NMHDR& hdr)
    {
        CTreeCtrl* control = TreeControlOf(this);
        return control ? platform::NotifyParent(control->m_hWnd, code, hdr) : 0;
    }

    LRESULT NotifyPlain(UINT code)
    {
        NMHDR hdr;
        return Notify(code, hdr);
    }

protected:
    // The mouse on the items: the window hears it as its messages (in client coordinates, the
    // items' own) before the tree acts on it; while the window holds the capture, for a drag of
    // its own, the tree leaves the mouse to it.
    bool viewportEvent(QEvent* event) override;
    // Where a client point of the tree (on its items) lies on the screen, as ScreenToClient
    // maps it back.
    void NoteMessagePos(const QPoint& client) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Drag and drop (treectrl_drag.cpp).
    void startDrag(Qt::DropActions) override;
    // Label editing (treectrl_labels.cpp).
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Shows the whole label of the item under the pointer when the tree cuts it off and has an
    // active tooltip; hides any tip otherwise.
    void ShowWholeLabel(const QHelpEvent& help);
    bool LabelIsCut(QTreeWidgetItem* item) const;
};

inline TreeWidget* TreeOf(const CWnd& wnd)
{
    return dynamic_cast<TreeWidget*>(wnd.WndImpl().widget.data());
}

// The widget's style bits, and its signals wired to the parent's notifications
// (treectrl_events.cpp).
void ApplyTreeStyle(QWidget* widget, DWORD style);
void PrepareTree(QWidget* widget, HWND hWnd);

} // namespace platform::tree

// Only the control's own files include this header; they name these unqualified.
using platform::tree::DataOf;
using platform::tree::ItemHandle;
using platform::tree::NotifyItem;
using platform::tree::Tracked;
using platform::tree::TreeItem;
using platform::tree::TreeOf;
using platform::tree::TreeWidget;
