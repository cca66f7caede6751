// CTreeCtrl on QTreeWidget: label editing. The parent is asked before an edit starts and before
// its text is taken, and hears of an edit cancelled with Escape; the editor is offered to the
// program as the tree's edit control while it is open.
#include "platform/treectrl.h"

#include "platform/src/treectrl_qt.h"

#include <QtWidgets/QLineEdit>

namespace platform::tree {

LabelDelegate::LabelDelegate(TreeWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

QWidget* LabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    CTreeCtrl* control = TreeControlOf(m_tree);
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

void TreeWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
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

} // namespace platform::tree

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
