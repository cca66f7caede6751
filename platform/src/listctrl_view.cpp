// The list control's model and view: rows and columns, owner-data texts asked of the parent,
// and the notifications of what happens to the items.
#include "platform/src/listctrl_qt.h"

#include "platform/imagelist.h"
#include "platform/src/icons_qt.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>

#include <set>

namespace platform {

namespace {

// Size in bytes of the buffer lent to the parent for one cell's text, terminating zero included,
// so at most 259 bytes fit. A longer text can still come back if the parent points pszText at a
// string of its own.
constexpr int kDisplayTextLimit = 260;

// Only the justify bits decide, so other header bits in the format, such as HDF_IMAGE, do not
// disturb the result. A format with both justify bits set is shown centred.
Qt::Alignment AlignmentOf(int format)
{
    switch (format & HDF_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
    case HDF_JUSTIFYMASK: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QIcon IconFrom(CImageList* list, int image)
{
    return list && list->ListImpl() ? list->ListImpl()->Icon(image) : QIcon();
}

// indexes() yields one index per cell, so a selected row in a three-column list turns up three
// times. The set reduces that to one entry per row, in ascending order, and the parent gets one
// notification per row.
std::set<int> RowsOf(const QItemSelection& selection)
{
    std::set<int> rows;
    for (const QModelIndex& index : selection.indexes())
        rows.insert(index.row());
    return rows;
}

} // namespace

int ListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows, and a valid parent is a cell, which has
    // no children.
    if (parent.isValid())
        return 0;
    return ownerData ? ownerDataCount : static_cast<int>(rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    // At least one column is reported even while none is inserted, so that rows are visible from
    // the start. InsertColumn and RemoveColumn depend on this when they decide whether to announce
    // a change.
    return parent.isValid() ? 0 : std::max(1, static_cast<int>(columns.size()));
}

QString ListModel::Text(int row, int column) const
{
    if (!ownerData) {
        if (row < 0 || row >= static_cast<int>(rows.size()))
            return QString();
        const auto& texts = rows[static_cast<std::size_t>(row)].texts;
        return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                                      : QString();
    }
    // Zeroed, so a parent that does not answer leaves an empty string rather than stack contents.
    char buffer[kDisplayTextLimit] = {};
    NMLVDISPINFO info;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = kDisplayTextLimit;
    // The buffer is a local, so the answer has to be in place when this call returns. Nothing is
    // cached: each time the view asks for the cell, the parent is asked again.
    NotifyParent(m_list, LVN_GETDISPINFO, info.hdr);
    // The parent may answer with a text of its own instead of filling the buffer.
    return info.item.pszText ? QString::fromUtf8(info.item.pszText) : QString();
}

int ListModel::Image(int row) const
{
    if (!ownerData)
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].image : 0;
    NMLVDISPINFO info;
    // Only the image is asked for; there is no text buffer behind this request.
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = row;
    NotifyParent(m_list, LVN_GETDISPINFO, info.hdr);
    return info.item.iImage;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    // Owner-data lists store no rows, so their state counts as 0 here: no cell is greyed as cut
    // and a check box shows as unchecked.
    const UINT state = !ownerData && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].state : 0;
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, column);
    case Qt::DecorationRole:
        // Only the first column carries the item's image. Image() is called only when there is an
        // image list, which spares an owner-data parent a pointless question.
        return column == 0 && smallImages ? QVariant(IconFrom(smallImages, Image(row))) : QVariant();
    case Qt::CheckStateRole:
        if (column != 0 || !checkBoxes)
            return QVariant();
        // The state image index sits in the bits from 12 up: 0x2000 >> 12 is 2, checked. Index 1
        // is unchecked, and so is 0, a row whose box was never set.
        return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Column 0 can be asked for while columns is empty, since columnCount() never goes below
        // 1.
        return column < static_cast<int>(columns.size())
                   ? QVariant(AlignmentOf(columns[static_cast<std::size_t>(column)].format))
                   : QVariant();
    case Qt::ForegroundRole:
        return (state & LVIS_CUT) ? QVariant(QColor(Qt::gray)) : QVariant();
    default:
        return QVariant();
    }
}

// Called by the view when the user clicks a check box. Every other kind of edit is refused with
// false, as are owner-data lists, which have no stored row to change.
bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !checkBoxes || ownerData || index.column() != 0 ||
        index.row() >= static_cast<int>(rows.size()))
        return false;
    ListRow& row = rows[static_cast<std::size_t>(index.row())];
    const UINT old = row.state;
    const UINT image = value.toInt() == Qt::Checked ? 2u : 1u;
    // Only the state image index is replaced; the other bits stay. Checking a row with state
    // 0x1004 gives 0x2004, so a cut item remains cut.
    row.state = (row.state & ~LVIS_STATEIMAGEMASK) | (image << 12);
    RowChanged(index.row());
    // The stored row is already updated when the parent hears of it, so a handler that reads the
    // state back gets the new one. The row's data is copied before the call, and the reference is
    // not used after it, because a handler may insert or remove rows.
    NMLISTVIEW change;
    change.iItem = index.row();
    change.uChanged = LVIF_STATE;
    change.uOldState = old & LVIS_STATEIMAGEMASK;
    change.uNewState = row.state & LVIS_STATEIMAGEMASK;
    change.lParam = row.data;
    NotifyParent(m_list, LVN_ITEMCHANGED, change.hdr);
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (checkBoxes && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // With no column inserted the view still asks about section 0 and gets an empty heading.
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
        return QVariant();
    const ListColumn& column = columns[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.heading;
    case Qt::TextAlignmentRole:
        return QVariant(AlignmentOf(column.format));
    case Qt::DecorationRole:
        return (column.format & HDF_IMAGE) && headerImages ? QVariant(IconFrom(headerImages, column.image)) : QVariant();
    default:
        return QVariant();
    }
}

// The row must lie between 0 and rows.size(); nothing is checked here. The begin and end calls
// have to enclose the change, because the view shifts its selection and focus by them.
void ListModel::InsertRow(int row, ListRow item)
{
    beginInsertRows(QModelIndex(), row, row);
    rows.insert(rows.begin() + row, std::move(item));
    endInsertRows();
}

// The row must exist: erasing at the end position is undefined.
void ListModel::RemoveRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

// A reset makes the view forget selection and focus without selection signals, so the parent gets
// no LVN_ITEMCHANGED for the items that vanish. Columns are kept.
void ListModel::Clear()
{
    beginResetModel();
    rows.clear();
    ownerDataCount = 0;
    endResetModel();
}

// A negative count becomes 0. This is a full reset too, so selection and focus are lost even when
// the count stays the same.
void ListModel::SetOwnerDataCount(int count)
{
    beginResetModel();
    ownerDataCount = std::max(0, count);
    endResetModel();
}

void ListModel::InsertColumn(int column, ListColumn heading)
{
    // The first column exists for the view even before the program inserts one.
    const bool first = columns.empty();
    // Going from no column to one leaves columnCount() at 1. Announcing an insertion would make
    // the view count two, so in that case only the heading is reported as changed.
    if (!first)
        beginInsertColumns(QModelIndex(), column, column);
    columns.insert(columns.begin() + column, std::move(heading));
    // Texts move along with their columns: inserting column 1 turns {a, b} into {a, "", b}. A row
    // holding only {a} needs no change, since a missing text reads as empty.
    for (ListRow& row : rows)
        if (static_cast<int>(row.texts.size()) > column)
            row.texts.insert(row.texts.begin() + column, QString());
    if (!first)
        endInsertColumns();
    else
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

// The counterpart of InsertColumn: removing the last column leaves columnCount() at 1, so no
// removal is announced. The column must exist.
void ListModel::RemoveColumn(int column)
{
    const bool last = columns.size() == 1;
    if (!last)
        beginRemoveColumns(QModelIndex(), column, column);
    columns.erase(columns.begin() + column);
    for (ListRow& row : rows)
        if (static_cast<int>(row.texts.size()) > column)
            row.texts.erase(row.texts.begin() + column);
    if (!last)
        endRemoveColumns();
    else
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

// Covers the whole row, since a state such as cut changes the look of every cell in it.
void ListModel::RowChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ListModel::AllChanged()
{
    // An empty list has no last row, and its corner index would be invalid. Unlike a reset, this
    // keeps selection and focus.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The order must name each old row exactly once: a row left out is lost, and one named twice has
// already been moved from.
void ListModel::Reorder(const std::vector<int>& order)
{
    // Has to come before the rows move: on this signal the selection model stores its ranges as
    // persistent indexes, which are then remapped below.
    Q_EMIT layoutAboutToBeChanged();
    // The inverse of the order, from old row to new. For order {2, 0, 1} it is {1, 2, 0}: the row
    // that was at 0 is now at 1.
    std::vector<int> position(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        position[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    std::vector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (int old : order)
        sorted.push_back(std::move(rows[static_cast<std::size_t>(old)]));
    rows = std::move(sorted);
    // Selection and focus follow their items.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& index : from)
        to.append(this->index(position[static_cast<std::size_t>(index.row())], index.column()));
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged();
}

ListView::ListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row and take its height for all, which matters for an owner-data
    // list, where each text costs a question to the parent.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setIconSize(QSize(16, 16));
    // The last column keeps the width it is given instead of growing to fill the window.
    QTreeView::header()->setStretchLastSection(false);
    QTreeView::header()->setSectionsMovable(false);
    // A column may be as narrow as the program sets it, down to nothing (a hidden key column).
    QTreeView::header()->setMinimumSectionSize(0);
}

ListView::~ListView()
{
    // The wrapper only borrows the header widget, which the base class deletes later, so it is
    // released while that widget still exists.
    header.reset();
}

// Has to run before the view gets input: the model is null until then, and the event handlers use
// it unchecked.
void ListView::Attach(HWND list)
{
    m_list = list;
    m_model = new ListModel(list, this);
    setModel(m_model);
    // setModel() gives the view a new selection model, so these connections must come after it;
    // made earlier, they would hang on the old one or on null.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                OnSelectionChanged(selected, deselected);
            });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) { OnCurrentChanged(current, previous); });
    connect(QTreeView::header(), &QHeaderView::sectionClicked, this, [this](int section) { OnHeaderClicked(section); });
    header = std::make_unique<CHeaderCtrl>();
    AttachBorrowedWidget(*header, QTreeView::header(), list, 0);
    QTreeView::header()->installEventFilter(this);
}

bool ListView::eventFilter(QObject* watched, QEvent* event)
{
    // A right click on the header tells the list, the header's parent.
    if (watched == QTreeView::header() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && header && header->m_hWnd) {
        NMHDR click;
        NotifyParent(header->m_hWnd, NM_RCLICK, click);
    }
    return QTreeView::eventFilter(watched, event);
}

LRESULT ListView::Notify(UINT code, NMHDR& hdr)
{
    return NotifyParent(m_list, code, hdr);
}

// Finds the cell under the point, given in viewport coordinates. A click beside the items is
// reported as well, with item -1 and subitem 0, so the parent can react to empty space. Owner-data
// items have no stored data to pass along.
void ListView::NotifyActivate(UINT code, const QPoint& at)
{
    NMITEMACTIVATE activate;
    const QModelIndex hit = indexAt(at);
    activate.iItem = hit.isValid() ? hit.row() : -1;
    activate.iSubItem = hit.isValid() ? hit.column() : 0;
    activate.ptAction = POINT{at.x(), at.y()};
    if (hit.isValid() && !m_model->ownerData && hit.row() < static_cast<int>(m_model->rows.size()))
        activate.lParam = m_model->rows[static_cast<std::size_t>(hit.row())].data;
    Notify(code, activate.hdr);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt handles the release first, so the parent finds selection and focus as the click leaves
    // them.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        NotifyActivate(NM_CLICK, event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        NotifyActivate(NM_RCLICK, event->position().toPoint());
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        NotifyActivate(NM_DBLCLK, event->position().toPoint());
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // The parent hears of the key before the view acts on it, and its answer is ignored. A key
    // without a virtual key code is not reported.
    NMLVKEYDOWN key;
    key.wVKey = VirtualKeyOf(event->key());
    if (key.wVKey != 0)
        Notify(LVN_KEYDOWN, key.hdr);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A nonzero answer means the parent has dealt with Enter, and the view does not see the
        // key. Otherwise it goes on as usual.
        NMHDR hdr;
        if (Notify(NM_RETURN, hdr) != 0)
            return;
    }
    QTreeView::keyPressEvent(event);
}

void ListView::keyboardSearch(const QString& search)
{
    if (!m_model->ownerData) {
        QTreeView::keyboardSearch(search);
        return;
    }
    // An owner-data list has no texts to search: its parent finds the item.
    const std::string text = search.toStdString();
    NMLVFINDITEM find;
    // Without a current item row() is -1, and the search starts at 0.
    find.iStart = std::max(0, currentIndex().row());
    find.lvfi.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
    find.lvfi.psz = text.c_str();
    const auto found = static_cast<int>(Notify(LVN_ODFINDITEM, find.hdr));
    // The answer comes from the parent, so it counts only if it names an existing row; -1 for
    // nothing found leaves the current item alone.
    if (found >= 0 && found < m_model->rowCount())
        setCurrentIndex(m_model->index(found, 0));
}

void ListView::startDrag(Qt::DropActions)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // The program runs the drag itself; the list only tells where it began.
    NMLISTVIEW drag;
    drag.iItem = current.row();
    // Mapped to the viewport, so the point is in the same coordinates as those of the click
    // notifications.
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    drag.ptAction = POINT{at.x(), at.y()};
    Notify(LVN_BEGINDRAG, drag.hdr);
}

// The selection model has already changed when this runs, so the new state is read and the old one
// derived by flipping the selected bit. Selecting the focused row reports new LVIS_SELECTED |
// LVIS_FOCUSED and old LVIS_FOCUSED.
void ListView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const auto tell = [this](int row, bool nowSelected) {
        NMLISTVIEW change;
        change.iItem = row;
        change.uChanged = LVIF_STATE;
        change.uNewState = ListRowState(*this, row) & (LVIS_SELECTED | LVIS_FOCUSED);
        change.uOldState = nowSelected ? (change.uNewState & ~LVIS_SELECTED) : (change.uNewState | LVIS_SELECTED);
        if (!m_model->ownerData && row < static_cast<int>(m_model->rows.size()))
            change.lParam = m_model->rows[static_cast<std::size_t>(row)].data;
        Notify(LVN_ITEMCHANGED, change.hdr);
    };
    // Lost rows are told before gained ones, so a parent that remembers the last selected item
    // ends on the new one. A row that is still selected is not reported as lost.
    for (int row : RowsOf(deselected))
        if (!selectionModel()->isRowSelected(row, QModelIndex()))
            tell(row, false);
    for (int row : RowsOf(selected))
        tell(row, true);
}

// Focus belongs to the row, so a move between cells of one row is silent. When the current item
// goes away altogether, only the loss is told.
void ListView::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    const auto tell = [this](int row, bool focused) {
        // The previous row may be out of range by now if rows were removed.
        if (row < 0 || row >= m_model->rowCount())
            return;
        NMLISTVIEW change;
        change.iItem = row;
        change.uChanged = LVIF_STATE;
        change.uNewState = ListRowState(*this, row) & (LVIS_SELECTED | LVIS_FOCUSED);
        change.uOldState = focused ? (change.uNewState & ~LVIS_FOCUSED) : (change.uNewState | LVIS_FOCUSED);
        if (!m_model->ownerData && row < static_cast<int>(m_model->rows.size()))
            change.lParam = m_model->rows[static_cast<std::size_t>(row)].data;
        Notify(LVN_ITEMCHANGED, change.hdr);
    };
    if (previous.isValid() && previous.row() != current.row())
        tell(previous.row(), false);
    if (current.isValid() && current.row() != previous.row())
        tell(current.row(), true);
}

// One click is told twice: the header tells its own parent, then the list tells the list's parent.
// Item -1 marks that no row is involved.
void ListView::OnHeaderClicked(int section)
{
    if (header && header->m_hWnd) {
        NMHEADER click;
        click.iItem = section;
        NotifyParent(header->m_hWnd, HDN_ITEMCLICK, click.hdr);
    }
    NMLISTVIEW column;
    column.iItem = -1;
    column.iSubItem = section;
    Notify(LVN_COLUMNCLICK, column.hdr);
}

// Null when the window has no widget or one of another kind, so callers have to check.
ListView* ListViewOf(const CWnd& wnd)
{
    return dynamic_cast<ListView*>(wnd.WndImpl().widget.data());
}

// Selection and focus are read from the view at each call and merged into the stored bits, so
// ListRow::state need not follow them. A row out of range, or a view without a model, gives 0.
UINT ListRowState(const ListView& view, int row)
{
    const ListModel* model = view.Model();
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    UINT state = !model->ownerData ? model->rows[static_cast<std::size_t>(row)].state : 0;
    // A box that was never set counts as unchecked, index 1, matching what the model draws for it.
    if (model->checkBoxes && !(state & LVIS_STATEIMAGEMASK))
        state |= 1u << 12;
    if (view.selectionModel() && view.selectionModel()->isRowSelected(row, QModelIndex()))
        state |= LVIS_SELECTED;
    if (view.currentIndex().isValid() && view.currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    return state;
}

} // namespace platform
