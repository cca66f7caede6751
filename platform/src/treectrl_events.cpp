// CTreeCtrl on QTreeWidget: the user's mouse and keys on the tree, and what its parent is told.
// The window hears the mouse as its messages before the tree acts on it; clicks, double-clicks,
// the menu key, focus and key presses become the parent's notifications, and a change of the
// selection or of an item's expansion asks the parent first, which may refuse it.
#include "platform/treectrl.h"

#include "platform/placement.h"
#include "platform/src/treectrl_qt.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>

#include <algorithm>

namespace platform::tree {

bool TreeWidget::viewportEvent(QEvent* event)
{
    const QPointer<TreeWidget> self(this);
    if (platform::ForwardItemsMouseEvent(this, event) || !self)
        return true;
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    ShowWholeLabel(static_cast<QHelpEvent&>(*event));
    return true;
}

void TreeWidget::NoteMessagePos(const QPoint& client) const
{
    const QPoint screen = viewport()->mapToGlobal(client);
    platform::SetMessagePos(screen.x(), screen.y());
}

void TreeWidget::mousePressEvent(QMouseEvent* event)
{
    NoteMessagePos(event->position().toPoint());
    selectionCause = TVC_BYMOUSE;
    QTreeWidget::mousePressEvent(event);
    selectionCause = TVC_UNKNOWN;
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    NoteMessagePos(event->position().toPoint());
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        NotifyPlain(NM_CLICK);
    else if (event->button() == Qt::RightButton)
        NotifyPlain(NM_RCLICK);
}

void TreeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    NoteMessagePos(event->position().toPoint());
    // A handler that answers nonzero keeps the tree from expanding the item.
    if (event->button() == Qt::LeftButton && NotifyPlain(NM_DBLCLK) != 0)
        return;
    QTreeWidget::mouseDoubleClickEvent(event);
}

void TreeWidget::keyPressEvent(QKeyEvent* event)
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

void TreeWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Right clicks are reported on release and the menu key on its press.
    event->accept();
}

void TreeWidget::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    NotifyPlain(NM_SETFOCUS);
}

void TreeWidget::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    NotifyPlain(NM_KILLFOCUS);
}

void TreeWidget::ShowWholeLabel(const QHelpEvent& help)
{
    CTreeCtrl* control = TreeControlOf(this);
    CToolTipCtrl* tips = control ? control->GetToolTips() : nullptr;
    QTreeWidgetItem* item = itemAt(help.pos());
    if (!tips || !tips->IsActive() || !item || !LabelIsCut(item)) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(help.globalPos(), item->text(0), viewport(), visualItemRect(item));
}

bool TreeWidget::LabelIsCut(QTreeWidgetItem* item) const
{
    const QRect shown = visualItemRect(item).intersected(viewport()->rect());
    const int iconWidth = item->icon(0).isNull() ? 0 : iconSize().width() + 4;
    return visualItemRect(item).left() + iconWidth + fontMetrics().horizontalAdvance(item->text(0)) + 6 >
           shown.right();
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

namespace {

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
        std::erase(order, ItemHandle(tree.itemFromIndex(index)));
    for (const QModelIndex& index : selected.indexes())
        if (HTREEITEM item = ItemHandle(tree.itemFromIndex(index)); item && index.column() == 0)
            if (std::find(order.begin(), order.end(), item) == order.end())
                order.push_back(item);
}

} // namespace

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

} // namespace platform::tree
