// CTreeCtrl on QTreeWidget: drag and drop. The program runs a drag itself: the tree tells its
// parent where one began, highlights the item a drop would land on and makes the picture that
// follows the pointer.
#include "platform/treectrl.h"

#include "platform/src/treectrl_qt.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>

#include <algorithm>

namespace platform::tree {

void TreeWidget::startDrag(Qt::DropActions)
{
    CTreeCtrl* control = TreeControlOf(this);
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

} // namespace platform::tree

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = nullptr;
    if (!tree || !tree->FindOrNone(hItem, item))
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
    return tree ? ItemHandle(tree->dropTarget) : nullptr;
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
