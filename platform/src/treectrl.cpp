// CTreeCtrl on QTreeWidget. Item handles are numbers kept in a table on the widget, so a handle
// of a deleted item finds nothing instead of touching freed memory, and a member that takes
// over a template's tree (SubclassWindow) finds its items with it.
#include "platform/treectrl.h"

#include "platform/commctrls.h"
#include "platform/imagelist.h"
#include "platform/placement.h"
#include "platform/src/controls_qt.h"
#include "platform/src/dc_qt.h"
#include "platform/src/gdi_qt.h"
#include "platform/syscolor.h"
#include "platform/src/icons_qt.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// The type of the items the control makes; the widget's invisible root has another.
constexpr int kTreeItemType = QTreeWidgetItem::UserType + 1;

class TreeWidget;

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

TreeItem* Tracked(const QTreeWidgetItem* item)
{
    return item && item->type() == kTreeItemType ? static_cast<TreeItem*>(const_cast<QTreeWidgetItem*>(item)) : nullptr;
}

// The item's place under parent, and the place noted for the next walk step.
int IndexInParent(const QTreeWidgetItem* parent, const QTreeWidgetItem* item)
{
    TreeItem* tracked = Tracked(item);
    if (tracked && tracked->indexHint >= 0 && tracked->indexHint < parent->childCount() &&
        parent->child(tracked->indexHint) == item)
        return tracked->indexHint;
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(item));
    if (tracked)
        tracked->indexHint = index;
    return index;
}

QTreeWidgetItem* ChildAt(const QTreeWidgetItem* parent, int index)
{
    QTreeWidgetItem* child = parent->child(index);
    if (TreeItem* tracked = Tracked(child))
        tracked->indexHint = index;
    return child;
}

CTreeCtrl* ControlOf(const QWidget* widget)
{
    return dynamic_cast<CTreeCtrl*>(platform::WindowOfWidget(widget));
}

HTREEITEM HandleOf(const QTreeWidgetItem* item)
{
    const TreeItem* tracked = Tracked(item);
    return tracked ? reinterpret_cast<HTREEITEM>(tracked->handle) : nullptr;
}

LPARAM DataOf(const QTreeWidgetItem* item)
{
    const TreeItem* tracked = Tracked(item);
    return tracked ? tracked->data : 0;
}

TVITEM NotifyItem(const QTreeWidgetItem* item)
{
    TVITEM tv;
    tv.mask = TVIF_HANDLE | TVIF_PARAM;
    tv.hItem = HandleOf(item);
    tv.lParam = DataOf(item);
    return tv;
}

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
        CTreeCtrl* control = ControlOf(this);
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
    bool viewportEvent(QEvent* event) override
    {
        const QPointer<TreeWidget> self(this);
        if (platform::ForwardItemsMouseEvent(this, event) || !self)
            return true;
        if (event->type() != QEvent::ToolTip)
            return QTreeWidget::viewportEvent(event);
        ShowWholeLabel(static_cast<QHelpEvent&>(*event));
        return true;
    }

    // Where a client point of the tree (on its items) lies on the screen, as ScreenToClient
    // maps it back.
    void NoteMessagePos(const QPoint& client) const
    {
        const QPoint screen = viewport()->mapToGlobal(client);
        platform::SetMessagePos(screen.x(), screen.y());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        NoteMessagePos(event->position().toPoint());
        selectionCause = TVC_BYMOUSE;
        QTreeWidget::mousePressEvent(event);
        selectionCause = TVC_UNKNOWN;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        NoteMessagePos(event->position().toPoint());
        QTreeWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            NotifyPlain(NM_CLICK);
        else if (event->button() == Qt::RightButton)
            NotifyPlain(NM_RCLICK);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        NoteMessagePos(event->position().toPoint());
        // A handler that answers nonzero keeps the tree from expanding the item.
        if (event->button() == Qt::LeftButton && NotifyPlain(NM_DBLCLK) != 0)
            return;
        QTreeWidget::mouseDoubleClickEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The menu key and Shift+F10 report a right click on the selection.
        const bool menuKey = event->key() == Qt::Key_Menu ||
                             (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier));
        if (menuKey) {
            if (QTreeWidgetItem* item = currentItem()) {
                NoteMessagePos(visualItemRect(item).center());
                NotifyPlain(NM_RCLICK);
            }
            event->accept();
            return;
        }
        NMTVKEYDOWN key;
        key.wVKey = platform::VirtualKeyOf(event->key());
        if (key.wVKey != 0)
            Notify(TVN_KEYDOWN, key.hdr);
        selectionCause = TVC_BYKEYBOARD;
        QTreeWidget::keyPressEvent(event);
        selectionCause = TVC_UNKNOWN;
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Right clicks are reported on release and the menu key on its press.
        event->accept();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QTreeWidget::focusInEvent(event);
        NotifyPlain(NM_SETFOCUS);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QTreeWidget::focusOutEvent(event);
        NotifyPlain(NM_KILLFOCUS);
    }

    void startDrag(Qt::DropActions) override
    {
        CTreeCtrl* control = ControlOf(this);
        QTreeWidgetItem* item = currentItem();
        if (!control || !item || (control->GetStyle() & TVS_DISABLEDRAGDROP))
            return;
        // The program runs the drag itself; the tree only tells where it began.
        NMTREEVIEW drag;
        drag.action = 0;
        drag.itemNew = NotifyItem(item);
        const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
        drag.ptDrag = POINT{at.x(), at.y()};
        Notify(TVN_BEGINDRAG, drag.hdr);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (hint == QAbstractItemDelegate::RevertModelCache && editing) {
            // Escape: the parent hears of the end with no text.
            NMTVDISPINFO end;
            end.item = NotifyItem(editing);
            end.item.mask |= TVIF_TEXT;
            end.item.pszText = nullptr;
            Notify(TVN_ENDLABELEDIT, end.hdr);
        }
        QTreeWidget::closeEditor(editor, hint);
    }

private:
    // Shows the whole label of the item under the pointer when the tree cuts it off and has an
    // active tooltip; hides any tip otherwise.
    void ShowWholeLabel(const QHelpEvent& help)
    {
        CTreeCtrl* control = ControlOf(this);
        CToolTipCtrl* tips = control ? control->GetToolTips() : nullptr;
        QTreeWidgetItem* item = itemAt(help.pos());
        if (!tips || !tips->IsActive() || !item || !LabelIsCut(item)) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(help.globalPos(), item->text(0), viewport(), visualItemRect(item));
    }

    bool LabelIsCut(QTreeWidgetItem* item) const
    {
        const QRect shown = visualItemRect(item).intersected(viewport()->rect());
        const int iconWidth = item->icon(0).isNull() ? 0 : iconSize().width() + 4;
        return visualItemRect(item).left() + iconWidth + fontMetrics().horizontalAdvance(item->text(0)) + 6 >
               shown.right();
    }
};

LabelDelegate::LabelDelegate(TreeWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

QWidget* LabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    CTreeCtrl* control = ControlOf(m_tree);
    if (editor && control && qobject_cast<QLineEdit*>(editor)) {
        m_tree->labelEdit = std::make_unique<CEdit>();
        platform::AttachBorrowedWidget(*m_tree->labelEdit, editor, control->m_hWnd, 1);
    }
    return editor;
}

void LabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* item = m_tree->itemFromIndex(index);
    if (!line || !item)
        return;
    std::string text = line->text().toStdString();
    NMTVDISPINFO end;
    end.item = NotifyItem(item);
    end.item.mask |= TVIF_TEXT;
    end.item.pszText = text.data();
    end.item.cchTextMax = static_cast<int>(text.size()) + 1;
    // The new text is taken only when the parent answers TRUE.
    if (m_tree->Notify(TVN_ENDLABELEDIT, end.hdr) != 0)
        QStyledItemDelegate::setModelData(editor, model, index);
}

void LabelDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (m_tree->labelEdit) {
        platform::DetachBorrowedWidget(*m_tree->labelEdit);
        m_tree->labelEdit.reset();
    }
    m_tree->editing = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

TreeWidget* TreeOf(const CWnd& wnd)
{
    return dynamic_cast<TreeWidget*>(wnd.WndImpl().widget.data());
}

void ApplyTreeStyle(QWidget* widget, DWORD style)
{
    auto* tree = dynamic_cast<TreeWidget*>(widget);
    if (!tree)
        return;
    // Lines are drawn by the style; buttons and lines at the root are what the styles decide.
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    tree->setItemsExpandable((style & TVS_HASBUTTONS) != 0 || (style & TVS_LINESATROOT) != 0);
    tree->setEditTriggers((style & TVS_EDITLABELS) ? (QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed)
                                                   : QAbstractItemView::NoEditTriggers);
    tree->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

// The user moved the selection: the parent may refuse (the old selection comes back) and is
// told of the change.
void OnCurrentChanged(HWND hWnd, QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    CWnd* control = CWnd::FromHandle(hWnd);
    TreeWidget* tree = control ? TreeOf(*control) : nullptr;
    if (!tree)
        return;
    if (previous)
        tree->ShowImage(previous);
    if (current)
        tree->ShowImage(current);
    if (control->WndImpl().quiet > 0)
        return;
    NMTREEVIEW change;
    change.action = tree->selectionCause;
    change.itemOld = NotifyItem(previous);
    change.itemNew = NotifyItem(current);
    if (tree->Notify(TVN_SELCHANGING, change.hdr) != 0) {
        platform::QuietChange quiet(*control);
        tree->setCurrentItem(previous);
        return;
    }
    tree->Notify(TVN_SELCHANGED, change.hdr);
}

// Expanding by the user: the parent may refuse (the item closes again) and is told.
void OnExpansion(HWND hWnd, QTreeWidgetItem* item, UINT action)
{
    CWnd* control = CWnd::FromHandle(hWnd);
    TreeWidget* tree = control ? TreeOf(*control) : nullptr;
    if (!tree || control->WndImpl().quiet > 0)
        return;
    NMTREEVIEW expansion;
    expansion.action = action;
    expansion.itemNew = NotifyItem(item);
    if (tree->Notify(TVN_ITEMEXPANDING, expansion.hdr) != 0) {
        platform::QuietChange quiet(*control);
        item->setExpanded(action != TVE_EXPAND);
        return;
    }
    tree->Notify(TVN_ITEMEXPANDED, expansion.hdr);
}

// Keeps the order in which the items were selected: the newly selected after the others.
void NoteSelectionOrder(TreeWidget& tree, const QItemSelection& selected, const QItemSelection& deselected)
{
    auto& order = tree.selectionOrder;
    for (const QModelIndex& index : deselected.indexes())
        std::erase(order, HandleOf(tree.itemFromIndex(index)));
    for (const QModelIndex& index : selected.indexes())
        if (HTREEITEM item = HandleOf(tree.itemFromIndex(index)); item && index.column() == 0)
            if (std::find(order.begin(), order.end(), item) == order.end())
                order.push_back(item);
}

void PrepareTree(QWidget* widget, HWND hWnd)
{
    auto* tree = dynamic_cast<TreeWidget*>(widget);
    if (CWnd* wnd = platform::LookupWindow(hWnd))
        wnd->WndImpl().mouse = tree->viewport();
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [hWnd](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         OnCurrentChanged(hWnd, current, previous);
                     });
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree,
                     [tree](const QItemSelection& selected, const QItemSelection& deselected) {
                         NoteSelectionOrder(*tree, selected, deselected);
                     });
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree,
                     [hWnd](QTreeWidgetItem* item) { OnExpansion(hWnd, item, TVE_EXPAND); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree,
                     [hWnd](QTreeWidgetItem* item) { OnExpansion(hWnd, item, TVE_COLLAPSE); });
}

// Removes an item's handles from the table, children first, telling the parent of each.
void Forget(TreeWidget& tree, QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(tree, item->child(i));
    NMTREEVIEW deleted;
    deleted.itemOld = NotifyItem(item);
    tree.Notify(TVN_DELETEITEM, deleted.hdr);
    if (tree.dropTarget == item)
        tree.dropTarget = nullptr;
    std::erase(tree.selectionOrder, HandleOf(item));
    tree.items.erase(reinterpret_cast<std::uintptr_t>(HandleOf(item)));
}

bool LessByText(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
}

// Puts the children of parent into the order given, keeping their subtrees and expansion.
void Reorder(TreeWidget& tree, QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*> ordered)
{
    const std::unordered_set<const QTreeWidgetItem*> expanded = tree.ExpandedChildren(parent);
    (void)parent->takeChildren();
    // One by one at the end, each then looked up where it is found at once: the item keeps its
    // row in mind, and later changes of the item find it without searching its siblings. The
    // view lays the children out once afterwards.
    tree.PostponeLayout();
    for (QTreeWidgetItem* child : ordered) {
        parent->addChild(child);
        tree.NoteLastRow(child);
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (expanded.count(ordered[i]))
            ordered[i]->setExpanded(true);
        if (TreeItem* tracked = Tracked(ordered[i]))
            tracked->indexHint = static_cast<int>(i);
    }
}

bool InOrder(const QTreeWidgetItem* parent, const std::vector<QTreeWidgetItem*>& ordered)
{
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (parent->child(static_cast<int>(i)) != ordered[i])
            return false;
    return true;
}

// Puts the children into the order given; the selection stays on its item and nobody is told.
void ApplyOrder(CTreeCtrl& control, TreeWidget& tree, QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*> children)
{
    if (InOrder(parent, children))
        return;
    platform::QuietChange quiet(control);
    QTreeWidgetItem* current = tree.currentItem();
    Reorder(tree, parent, std::move(children));
    tree.setCurrentItem(current);
}

std::vector<QTreeWidgetItem*> ChildrenOf(QTreeWidgetItem* parent)
{
    std::vector<QTreeWidgetItem*> children;
    children.reserve(static_cast<std::size_t>(parent->childCount()));
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->child(i));
    return children;
}

} // namespace

CTreeCtrl::CTreeCtrl()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new TreeWidget(parent); };
    impl.applyStyle = &ApplyTreeStyle;
    impl.prepareWidget = &PrepareTree;
    impl.applyText = [](QWidget*, const QString&) {};
}

CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CTreeCtrl::PreSubclassWindow()
{
}

namespace {

QTreeWidgetItem* ParentFor(const TreeWidget& tree, HTREEITEM hParent)
{
    return (hParent == TVI_ROOT || !hParent) ? tree.invisibleRootItem() : tree.Find(hParent);
}

// A new item with its own handle, complete before it joins the tree, so that the view lays it
// out once.
TreeItem* NewItem(const TreeWidget& tree, bool editable, LPCTSTR text, int image, int selectedImage)
{
    auto* item = new TreeItem;
    item->setText(0, platform::ToQt(text));
    item->handle = TreeWidget::NextHandle();
    item->image = image;
    item->selectedImage = selectedImage;
    if (editable)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    tree.ShowImage(item, false);
    return item;
}

// Where under parent an item goes after hInsertAfter: TVI_FIRST, TVI_LAST, TVI_SORT (in place
// by the item's text) or a sibling; the end for anything else.
int InsertPosition(const TreeWidget& tree, QTreeWidgetItem* parent, HTREEITEM hInsertAfter, const QTreeWidgetItem* item)
{
    if (hInsertAfter == TVI_FIRST)
        return 0;
    if (hInsertAfter == TVI_SORT) {
        int position = 0;
        while (position < parent->childCount() && !LessByText(item, parent->child(position)))
            ++position;
        return position;
    }
    if (hInsertAfter != TVI_LAST && hInsertAfter) {
        QTreeWidgetItem* sibling = tree.Find(hInsertAfter);
        if (sibling && sibling->parent() == (parent == tree.invisibleRootItem() ? nullptr : parent))
            return IndexInParent(parent, sibling) + 1;
    }
    return parent->childCount();
}

// Puts the items into the handle table, each noting its row from position on.
void Register(TreeWidget& tree, const QList<QTreeWidgetItem*>& items, int position)
{
    for (QTreeWidgetItem* item : items) {
        TreeItem* tracked = Tracked(item);
        tracked->indexHint = position++;
        tree.items[tracked->handle] = item;
    }
}

} // namespace

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* parent = tree ? ParentFor(*tree, hParent) : nullptr;
    if (!parent)
        return nullptr;
    TreeItem* item = NewItem(*tree, (GetStyle() & TVS_EDITLABELS) != 0, lpszItem, nImage, nSelectedImage);
    const int position = InsertPosition(*tree, parent, hInsertAfter, item);
    platform::QuietChange quiet(*this);
    parent->insertChild(position, item);
    if (position == parent->childCount() - 1)
        tree->NoteLastRow(item);
    Register(*tree, {item}, position);
    return reinterpret_cast<HTREEITEM>(item->handle);
}

BOOL CTreeCtrl::InsertItems(HTREEITEM hParent, HTREEITEM hInsertAfter, const TVBATCHITEM* pItems, std::size_t count,
                            HTREEITEM* phItems)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* parent = tree ? ParentFor(*tree, hParent) : nullptr;
    if (!parent || hInsertAfter == TVI_SORT || (count > 0 && (!pItems || !phItems)))
        return FALSE;
    const bool editable = (GetStyle() & TVS_EDITLABELS) != 0;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        TreeItem* item = NewItem(*tree, editable, pItems[i].pszText, pItems[i].iImage, pItems[i].iSelectedImage);
        item->data = pItems[i].lParam;
        phItems[i] = reinterpret_cast<HTREEITEM>(item->handle);
        items.append(item);
    }
    const int position = InsertPosition(*tree, parent, hInsertAfter, nullptr);
    platform::QuietChange quiet(*this);
    if (parent->childCount() == 0) {
        // Gathered first under a holder outside the tree, where each is the last child as it
        // comes and so finds its row at once and keeps it in mind; the rows stay the same when
        // all of them join the parent in one insertion.
        QTreeWidgetItem holder;
        for (QTreeWidgetItem* item : items) {
            holder.addChild(item);
            tree->NoteLastRow(item);
        }
        (void)holder.takeChildren();
        parent->insertChildren(0, items);
    } else {
        for (qsizetype i = 0; i < items.size(); ++i) {
            parent->insertChild(position + static_cast<int>(i), items[i]);
            if (position + i == parent->childCount() - 1)
                tree->NoteLastRow(items[i]);
        }
    }
    Register(*tree, items, position);
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(lpszItem, 0, 0, hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    QTreeWidgetItem* selected = tree->currentItem();
    bool selectionGoes = false;
    for (QTreeWidgetItem* at = selected; at && !selectionGoes; at = at->parent())
        selectionGoes = at == item;
    const TVITEM old = NotifyItem(selected);
    Forget(*tree, item);
    {
        platform::QuietChange quiet(*this);
        // Taken out of the tree whole first: a view that moves its current item away from one
        // being destroyed would meet it half torn down.
        if (QTreeWidgetItem* parent = item->parent())
            parent->removeChild(item);
        else
            tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
        delete item;
    }
    // A selection that went with the item has moved where the tree put it.
    if (selectionGoes) {
        NMTREEVIEW change;
        change.itemOld = old;
        change.itemNew = NotifyItem(tree->currentItem());
        tree->Notify(TVN_SELCHANGED, change.hdr);
    }
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return FALSE;
    for (QTreeWidgetItem* top : ChildrenOf(tree->invisibleRootItem()))
        Forget(*tree, top);
    platform::QuietChange quiet(*this);
    tree->items.clear();
    tree->dropTarget = nullptr;
    tree->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? static_cast<UINT>(tree->items.size()) : 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? HandleOf(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    if (hItem == TVI_ROOT || !hItem)
        return GetRootItem();
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item && item->childCount() > 0 ? HandleOf(ChildAt(item, 0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    const int next = IndexInParent(parent, item) + 1;
    return next < parent->childCount() ? HandleOf(ChildAt(parent, next)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    const int index = IndexInParent(parent, item);
    return index > 0 ? HandleOf(ChildAt(parent, index - 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? HandleOf(item->parent()) : nullptr;
}

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    TreeWidget* tree = message == WM_VSCROLL ? TreeOf(*this) : nullptr;
    if (!tree)
        return CWnd::DefWindowProc(message, wParam, lParam);
    if (LOWORD(wParam) == SB_LINEUP)
        tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (LOWORD(wParam) == SB_LINEDOWN)
        tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    return 0;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    QTreeWidgetItem* top = tree->itemAt(QPoint(1, 1));
    return HandleOf(top ? top : tree->topLevelItem(0));
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? HandleOf(tree->itemBelow(item)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? HandleOf(tree->itemAbove(item)) : nullptr;
}

UINT CTreeCtrl::GetVisibleCount() const
{
    TreeWidget* tree = TreeOf(*this);
    const int itemHeight = GetItemHeight();
    return tree && itemHeight > 0 ? static_cast<UINT>(tree->viewport()->height() / itemHeight) : 0;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(hItem);
    case TVGN_DROPHILITE: return GetDropHilightItem();
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
    }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item && item->childCount() > 0 ? TRUE : FALSE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? platform::FromQt(item->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    tree->BeforeItemChange();
    item->setText(0, platform::ToQt(lpszItem));
    return TRUE;
}

void CTreeCtrl::SetRedraw(BOOL bRedraw)
{
    if (TreeWidget* tree = TreeOf(*this))
        tree->SetRedraw(bRedraw != FALSE);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return static_cast<DWORD_PTR>(DataOf(item));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    Tracked(item)->data = static_cast<LPARAM>(dwData);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    nImage = Tracked(item)->image;
    nSelectedImage = Tracked(item)->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    Tracked(item)->image = nImage;
    Tracked(item)->selectedImage = nSelectedImage;
    tree->ShowImage(item);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return 0;
    UINT state = Tracked(item)->state & (TVIS_CUT | TVIS_STATEIMAGEMASK);
    // With multiple selection the focused item may be one the user took out of the selection.
    if (item->isSelected() || (item == tree->currentItem() && !IsMultipleSelection()))
        state |= TVIS_SELECTED;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    if (item->font(0).bold())
        state |= TVIS_BOLD;
    if (item == tree->dropTarget)
        state |= TVIS_DROPHILITED;
    if ((GetStyle() & TVS_CHECKBOXES) && !(state & TVIS_STATEIMAGEMASK))
        state |= INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
    return state & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    if ((nStateMask & TVIS_SELECTED) && IsMultipleSelection()) {
        SetItemSelected(hItem, (nState & TVIS_SELECTED) != 0);
    } else if (nStateMask & TVIS_SELECTED) {
        if (nState & TVIS_SELECTED)
            SelectItem(hItem);
        else if (item == tree->currentItem())
            SelectItem(nullptr);
    }
    if (nStateMask & TVIS_EXPANDED)
        Expand(hItem, (nState & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
    if (nStateMask & TVIS_BOLD) {
        QFont font = item->font(0);
        font.setBold((nState & TVIS_BOLD) != 0);
        item->setFont(0, font);
    }
    if (nStateMask & TVIS_DROPHILITED)
        SelectDropTarget((nState & TVIS_DROPHILITED) ? hItem : nullptr);
    const UINT kept = TVIS_CUT | TVIS_STATEIMAGEMASK;
    if (nStateMask & kept) {
        const UINT old = Tracked(item)->state;
        const UINT updated = (old & ~(nStateMask & kept)) | (nState & nStateMask & kept);
        Tracked(item)->state = updated;
        item->setForeground(0, (updated & TVIS_CUT) ? QBrush(Qt::gray) : QBrush());
        if ((GetStyle() & TVS_CHECKBOXES) && (nStateMask & TVIS_STATEIMAGEMASK))
            item->setCheckState(0, ((updated & TVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked);
    }
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree && pItem ? tree->Find(pItem->hItem) : nullptr;
    if (!item)
        return FALSE;
    if (pItem->mask & TVIF_TEXT) {
        if (!pItem->pszText || pItem->cchTextMax <= 0)
            return FALSE;
        const std::string text = item->text(0).toStdString();
        const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(pItem->cchTextMax - 1));
        text.copy(pItem->pszText, length);
        pItem->pszText[length] = '\0';
    }
    if (pItem->mask & TVIF_IMAGE)
        pItem->iImage = Tracked(item)->image;
    if (pItem->mask & TVIF_SELECTEDIMAGE)
        pItem->iSelectedImage = Tracked(item)->selectedImage;
    if (pItem->mask & TVIF_PARAM)
        pItem->lParam = DataOf(item);
    if (pItem->mask & TVIF_STATE)
        pItem->state = GetItemState(pItem->hItem, pItem->stateMask);
    if (pItem->mask & TVIF_CHILDREN)
        pItem->cChildren = item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator ? 1 : 0;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree && pItem ? tree->Find(pItem->hItem) : nullptr;
    if (!item)
        return FALSE;
    if ((pItem->mask & TVIF_TEXT) && pItem->pszText) {
        tree->BeforeItemChange();
        item->setText(0, platform::ToQt(pItem->pszText));
    }
    if (pItem->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        if (pItem->mask & TVIF_IMAGE)
            Tracked(item)->image = pItem->iImage;
        if (pItem->mask & TVIF_SELECTEDIMAGE)
            Tracked(item)->selectedImage = pItem->iSelectedImage;
        tree->ShowImage(item);
    }
    if (pItem->mask & TVIF_PARAM)
        Tracked(item)->data = pItem->lParam;
    if (pItem->mask & TVIF_STATE)
        SetItemState(pItem->hItem, pItem->state, pItem->stateMask);
    // An item marked as having children shows its button before they are inserted, so that
    // expanding it can insert them.
    if (pItem->mask & TVIF_CHILDREN)
        item->setChildIndicatorPolicy(pItem->cChildren ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2) ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return FALSE;
    QTreeWidgetItem* item = hItem ? tree->Find(hItem) : nullptr;
    if (hItem && !item)
        return FALSE;
    QTreeWidgetItem* previous = tree->currentItem();
    if (item == previous)
        return TRUE;
    NMTREEVIEW change;
    change.action = TVC_UNKNOWN;
    change.itemOld = NotifyItem(previous);
    change.itemNew = NotifyItem(item);
    if (tree->Notify(TVN_SELCHANGING, change.hdr) != 0)
        return FALSE;
    {
        platform::QuietChange quiet(*this);
        if (item) {
            for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
                parent->setExpanded(true);
            tree->setCurrentItem(item);
        } else {
            tree->setCurrentItem(nullptr);
            tree->clearSelection();
        }
    }
    tree->Notify(TVN_SELCHANGED, change.hdr);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? HandleOf(tree->currentItem()) : nullptr;
}

void CTreeCtrl::EnableMultipleSelection(BOOL bEnable)
{
    if (TreeWidget* tree = TreeOf(*this))
        tree->setSelectionMode(bEnable ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

BOOL CTreeCtrl::IsMultipleSelection() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree && tree->selectionMode() == QAbstractItemView::ExtendedSelection ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetItemSelected(HTREEITEM hItem, BOOL bSelected)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    if (!IsMultipleSelection()) {
        if (bSelected)
            return SelectItem(hItem);
        return item == tree->currentItem() ? SelectItem(nullptr) : TRUE;
    }
    platform::QuietChange quiet(*this);
    item->setSelected(bSelected != FALSE);
    return TRUE;
}

std::vector<HTREEITEM> CTreeCtrl::GetSelectedItems() const
{
    std::vector<HTREEITEM> selected;
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return selected;
    if (!IsMultipleSelection()) {
        if (HTREEITEM item = GetSelectedItem())
            selected.push_back(item);
        return selected;
    }
    for (HTREEITEM handle : tree->selectionOrder)
        if (const QTreeWidgetItem* item = tree->Find(handle); item && item->isSelected())
            selected.push_back(handle);
    return selected;
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return FALSE;
    QTreeWidgetItem* item = hItem ? tree->Find(hItem) : nullptr;
    if (hItem && !item)
        return FALSE;
    if (tree->dropTarget)
        tree->dropTarget->setBackground(0, QBrush());
    tree->dropTarget = item;
    if (item)
        item->setBackground(0, tree->palette().brush(QPalette::Highlight));
    return TRUE;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? HandleOf(tree->dropTarget) : nullptr;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    platform::QuietChange quiet(*this);
    // With redrawing off, the view lays the tree out once redrawing is back instead of moving
    // every row below the branch for each one opened or closed.
    tree->BeforeItemChange();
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
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item && item->isExpanded() ? TRUE : FALSE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    platform::QuietChange quiet(*this);
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(item);
    return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item || !lpRect)
        return FALSE;
    QRect r = tree->visualItemRect(item);
    if (r.isEmpty())
        return FALSE;
    if (bTextOnly) {
        if (!item->icon(0).isNull())
            r.setLeft(r.left() + tree->iconSize().width() + 4);
        r.setWidth(tree->fontMetrics().horizontalAdvance(item->text(0)) + 6);
    } else {
        r.setLeft(0);
        r.setRight(tree->viewport()->width() - 1);
    }
    *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    TVHITTESTINFO info;
    info.pt = pt;
    HTREEITEM hit = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return hit;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree || !pHitTestInfo)
        return nullptr;
    const QPoint point(pHitTestInfo->pt.x, pHitTestInfo->pt.y);
    const QRect area = tree->viewport()->rect();
    pHitTestInfo->hItem = nullptr;
    pHitTestInfo->flags = 0;
    if (point.y() < 0)
        pHitTestInfo->flags |= TVHT_ABOVE;
    if (point.y() >= area.height())
        pHitTestInfo->flags |= TVHT_BELOW;
    if (point.x() < 0)
        pHitTestInfo->flags |= TVHT_TOLEFT;
    if (point.x() >= area.width())
        pHitTestInfo->flags |= TVHT_TORIGHT;
    if (pHitTestInfo->flags)
        return nullptr;
    QTreeWidgetItem* item = tree->itemAt(point);
    if (!item) {
        pHitTestInfo->flags = TVHT_NOWHERE;
        return nullptr;
    }
    pHitTestInfo->hItem = HandleOf(item);
    const QRect cell = tree->visualItemRect(item);
    const bool hasIcon = !item->icon(0).isNull();
    const int iconRight = cell.left() + (hasIcon ? tree->iconSize().width() + 4 : 0);
    const int textRight = iconRight + tree->fontMetrics().horizontalAdvance(item->text(0)) + 6;
    if (point.x() < cell.left())
        pHitTestInfo->flags = (item->childCount() > 0 && point.x() >= cell.left() - tree->indentation())
                                  ? TVHT_ONITEMBUTTON
                                  : TVHT_ONITEMINDENT;
    else if (point.x() < iconRight)
        pHitTestInfo->flags = TVHT_ONITEMICON;
    else if (point.x() < textRight)
        pHitTestInfo->flags = TVHT_ONITEMLABEL;
    else
        pHitTestInfo->flags = TVHT_ONITEMRIGHT;
    return pHitTestInfo->hItem;
}

int CTreeCtrl::GetItemHeight() const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return 0;
    QTreeWidgetItem* first = tree->topLevelItem(0);
    const QRect r = first ? tree->visualItemRect(first) : QRect();
    return r.height() > 0 ? r.height() : std::max(tree->fontMetrics().height(), tree->iconSize().height()) + 2;
}

namespace {

// Whether every ancestor of the item is expanded, so that the tree shows it.
bool IsShown(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded())
            return false;
    return true;
}

// The size of everything the tree shows with nothing scrolled: the right edge of its widest
// label and the height of its shown rows.
QSize ContentSize(const TreeWidget& tree)
{
    int widest = 0;
    int rows = 0;
    const int iconWidth = tree.iconSize().width() + 4;
    for (QTreeWidgetItemIterator it(const_cast<TreeWidget*>(&tree)); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        if (!IsShown(item))
            continue;
        ++rows;
        int depth = tree.rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            ++depth;
        const int right = depth * tree.indentation() + (item->icon(0).isNull() ? 0 : iconWidth) +
                          tree.fontMetrics().horizontalAdvance(item->text(0)) + 6;
        widest = std::max(widest, right);
    }
    const QTreeWidgetItem* first = tree.topLevelItem(0);
    const int rowHeight = first ? tree.visualItemRect(first).height() : 0;
    return QSize(std::max(widest, tree.header()->length()), rows * std::max(rowHeight, 1));
}

// Sends the resize a hidden widget keeps pending, so that it lays itself out at its new size
// before it is painted.
void SendPendingResize(QWidget& widget, const QSize& old)
{
    if (!widget.testAttribute(Qt::WA_PendingResizeEvent))
        return;
    QResizeEvent event(widget.size(), old);
    QCoreApplication::sendEvent(&widget, &event);
    widget.setAttribute(Qt::WA_PendingResizeEvent, false);
}

} // namespace

BOOL CTreeCtrl::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    const QSize content = ContentSize(*tree);
    const QSize shown = tree->viewport()->size();
    const int extent = nBar == SB_HORZ ? content.width() : content.height();
    const int window = nBar == SB_HORZ ? shown.width() : shown.height();
    if (lpMinPos)
        *lpMinPos = 0;
    if (lpMaxPos)
        *lpMaxPos = extent > window ? extent - 1 : 0;
    return TRUE;
}

BOOL CTreeCtrl::PaintWhole(CDC* pDC, SIZE size) const
{
    TreeWidget* tree = TreeOf(*this);
    QImage* surface = pDC ? platform::gdi::SurfaceOf(*pDC) : nullptr;
    if (!tree || !surface || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    // The tree is laid out at the size asked for, painted, and put back as it was, all before
    // the screen is next painted.
    const QSize shownSize = tree->size();
    const QSize shownViewport = tree->viewport()->size();
    const QPalette shownPalette = tree->palette();
    const Qt::ScrollBarPolicy horizontal = tree->horizontalScrollBarPolicy();
    const Qt::ScrollBarPolicy vertical = tree->verticalScrollBarPolicy();
    const int across = tree->horizontalScrollBar()->value();
    const int down = tree->verticalScrollBar()->value();

    QPalette printing = shownPalette;
    printing.setColor(QPalette::Base, QColor::fromRgb(platform::gdi::ToQRgb(GetSysColor(COLOR_WINDOW))));
    printing.setColor(QPalette::Text, QColor::fromRgb(platform::gdi::ToQRgb(GetSysColor(COLOR_WINDOWTEXT))));
    tree->setPalette(printing);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * tree->frameWidth();
    tree->resize(size.cx + frame, size.cy + frame);
    SendPendingResize(*tree, shownSize);
    SendPendingResize(*tree->viewport(), shownViewport);
    tree->horizontalScrollBar()->setValue(0);
    tree->verticalScrollBar()->setValue(0);
    {
        QPainter painter(surface);
        tree->viewport()->render(&painter, QPoint(0, 0), QRegion(0, 0, size.cx, size.cy));
    }
    tree->setPalette(shownPalette);
    tree->setHorizontalScrollBarPolicy(horizontal);
    tree->setVerticalScrollBarPolicy(vertical);
    tree->resize(shownSize);
    SendPendingResize(*tree, QSize(size.cx + frame, size.cy + frame));
    tree->horizontalScrollBar()->setValue(across);
    tree->verticalScrollBar()->setValue(down);
    return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* parent = !tree ? nullptr : (hItem == TVI_ROOT || !hItem) ? tree->invisibleRootItem() : tree->Find(hItem);
    if (!parent)
        return FALSE;
    std::vector<QTreeWidgetItem*> children = ChildrenOf(parent);
    std::stable_sort(children.begin(), children.end(), LessByText);
    ApplyOrder(*this, *tree, parent, std::move(children));
    return TRUE;
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort)
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree || !pSort || !pSort->lpfnCompare)
        return FALSE;
    QTreeWidgetItem* parent = (pSort->hParent == TVI_ROOT || !pSort->hParent) ? tree->invisibleRootItem()
                                                                              : tree->Find(pSort->hParent);
    if (!parent)
        return FALSE;
    std::vector<QTreeWidgetItem*> children = ChildrenOf(parent);
    std::stable_sort(children.begin(), children.end(), [pSort](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return pSort->lpfnCompare(DataOf(a), DataOf(b), pSort->lParam) < 0;
    });
    ApplyOrder(*this, *tree, parent, std::move(children));
    return TRUE;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return nullptr;
    NMTVDISPINFO begin;
    begin.item = NotifyItem(item);
    if (tree->Notify(TVN_BEGINLABELEDIT, begin.hdr) != 0)
        return nullptr;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    tree->editing = item;
    tree->scrollToItem(item);
    tree->editItem(item, 0);
    return tree->labelEdit.get();
}

CEdit* CTreeCtrl::GetEditControl() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? tree->labelEdit.get() : nullptr;
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave)
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree || !tree->labelEdit || !tree->editing)
        return FALSE;
    QWidget* editor = tree->labelEdit->WndImpl().widget;
    if (!fCancelWithoutSave)
        tree->itemDelegate()->setModelData(editor, tree->model(), tree->indexFromItem(tree->editing));
    Q_EMIT tree->itemDelegate()->closeEditor(editor, fCancelWithoutSave ? QAbstractItemDelegate::RevertModelCache
                                                                       : QAbstractItemDelegate::NoHint);
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    if (nImageListType == TVSIL_STATE) {
        CImageList* previous = tree->stateImageList;
        tree->stateImageList = pImageList;
        return previous;
    }
    if (nImageListType != TVSIL_NORMAL)
        return nullptr;
    CImageList* previous = tree->imageList;
    tree->imageList = pImageList;
    for (const auto& [handle, item] : tree->items)
        tree->ShowImage(item);
    return previous;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    if (nImageListType == TVSIL_STATE)
        return tree->stateImageList;
    return nImageListType == TVSIL_NORMAL ? tree->imageList : nullptr;
}

CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    if (!tree->toolTipsChosen) {
        tree->toolTipsChosen = true;
        if (!(GetStyle() & TVS_NOTOOLTIPS)) {
            tree->ownToolTips = std::make_unique<CToolTipCtrl>();
            if (tree->ownToolTips->Create(const_cast<CTreeCtrl*>(this)))
                tree->toolTips = tree->ownToolTips.get();
        }
    }
    return tree->toolTips;
}

CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    CToolTipCtrl* previous = GetToolTips();
    if (TreeWidget* tree = TreeOf(*this))
        tree->toolTips = pWndTip;
    return previous;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item || !tree->imageList || !tree->imageList->ListImpl())
        return nullptr;
    const QIcon icon = item->icon(0);
    const int iconWidth = icon.isNull() ? 0 : tree->iconSize().width() + 4;
    const QFontMetrics metrics = tree->fontMetrics();
    const QSize size(iconWidth + metrics.horizontalAdvance(item->text(0)) + 6,
                     std::max(metrics.height(), tree->iconSize().height()) + 2);
    QPixmap picture(size);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        if (!icon.isNull())
            icon.paint(&painter, QRect(QPoint(0, (size.height() - tree->iconSize().height()) / 2), tree->iconSize()));
        painter.setFont(tree->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(iconWidth, 0, size.width() - iconWidth, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         item->text(0));
    }
    auto* dragImage = new CImageList;
    dragImage->Create(size.width(), size.height(), ILC_COLOR32 | ILC_MASK, 1, 0);
    dragImage->ListImpl()->images.push_back(picture);
    return dragImage;
}
