#include "platform/gridview.h"

#include "platform/dc.h"
#include "platform/src/gridprint_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

#include <algorithm>

IMPLEMENT_DYNCREATE(CGXGridView, CView)

// ---- CGXGridCore -----------------------------------------------------------------------------

CGXGridCore::CGXGridCore() = default;

CGXGridCore::~CGXGridCore()
{
    if (m_ownsParam)
        delete m_param;
}

void CGXGridCore::SetParam(CGXGridParam* param, BOOL owned)
{
    if (m_ownsParam && m_param != param)
        delete m_param;
    m_param = param;
    m_ownsParam = param && owned;
    Changed();
}

CGXGridParam* CGXGridCore::GetParam()
{
    if (!m_param) {
        m_param = new CGXGridParam;
        m_ownsParam = true;
    }
    return m_param;
}

BOOL CGXGridCore::SetRowCount(ROWCOL rows)
{
    GetParam()->SetRowCount(rows);
    Changed();
    return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL cols)
{
    GetParam()->SetColCount(cols);
    Changed();
    return TRUE;
}

ROWCOL CGXGridCore::GetRowCount() { return GetParam()->GetRowCount(); }
ROWCOL CGXGridCore::GetColCount() { return GetParam()->GetColCount(); }

BOOL CGXGridCore::SetColWidth(ROWCOL first, ROWCOL last, int width)
{
    for (ROWCOL col = first; col <= last && col <= GetColCount(); ++col)
        GetParam()->SetColWidth(col, width);
    Changed();
    return TRUE;
}

int CGXGridCore::GetColWidth(ROWCOL col) { return GetParam()->GetColWidth(col); }

BOOL CGXGridCore::SetFrozenRows(ROWCOL frozen, ROWCOL headers)
{
    GetParam()->SetFrozenRows(frozen, headers);
    Changed();
    return TRUE;
}

BOOL CGXGridCore::SetFrozenCols(ROWCOL frozen, ROWCOL headers)
{
    GetParam()->SetFrozenCols(frozen, headers);
    Changed();
    return TRUE;
}

ROWCOL CGXGridCore::GetFrozenRows() { return GetParam()->GetFrozenRows(); }
ROWCOL CGXGridCore::GetFrozenCols() { return GetParam()->GetFrozenCols(); }

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, CGXStyle::Change how)
{
    GetParam()->SetStyleRange(range, style, how);
    Changed();
    return TRUE;
}

CGXStyle CGXGridCore::ComposeStyleRowCol(ROWCOL row, ROWCOL col)
{
    return GetParam()->GetResolvedStyle(row, col);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, LPCTSTR value)
{
    return SetStyleRange(range, CGXStyle().SetValue(value));
}

CString CGXGridCore::GetValueRowCol(ROWCOL row, ROWCOL col) { return GetParam()->GetValue(row, col); }

void CGXGridCore::SetReadOnly(BOOL readOnly) { GetParam()->SetReadOnly(readOnly); }
BOOL CGXGridCore::IsReadOnly() { return GetParam()->IsReadOnly(); }

BOOL CGXGridCore::LockUpdate(BOOL lock)
{
    const BOOL previous = m_locked;
    m_locked = lock != FALSE;
    if (!m_locked && m_pending)
        Changed();
    return previous;
}

void CGXGridCore::SelectRange(const CGXRange& range, BOOL select)
{
    if (!select && range == CGXRange()) {
        m_selection.clear();
        return;
    }
    std::erase(m_selection, range);
    if (select)
        m_selection.push_back(range);
}

BOOL CGXGridCore::GetCurrentCell(ROWCOL& row, ROWCOL& col) const
{
    if (m_currentRow == 0 || m_currentCol == 0)
        return FALSE;
    row = m_currentRow;
    col = m_currentCol;
    return TRUE;
}

void CGXGridCore::SetCurrentCell(ROWCOL row, ROWCOL col)
{
    m_currentRow = row;
    m_currentCol = col;
}

namespace {

// Copies a parameter object through its archived form, which holds all of it.
void CopyGridParam(CGXGridParam& from, CGXGridParam& to)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        from.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    to.Serialize(ar);
}

} // namespace

void CGXGridCore::BeginTrans(LPCTSTR)
{
    m_transaction = std::make_unique<CGXGridParam>();
    CopyGridParam(*GetParam(), *m_transaction);
}

void CGXGridCore::CommitTrans() { m_transaction.reset(); }

void CGXGridCore::Rollback()
{
    if (!m_transaction)
        return;
    CopyGridParam(*m_transaction, *GetParam());
    m_transaction.reset();
    Changed();
}

void CGXGridCore::SetPrintMargins(LONG top, LONG left, LONG bottom, LONG right)
{
    GetParam()->SetPrintMargins(top, left, bottom, right);
}

void CGXGridCore::Redraw()
{
    m_pending = true;
    Changed();
}

void CGXGridCore::Changed()
{
    m_pending = true;
    if (m_locked)
        return;
    m_pending = false;
    OnGridChanged();
}

// ---- The table widget ------------------------------------------------------------------------

namespace {

QColor ToQColor(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

bool HasOwnFont(const CGXStyle& style)
{
    return style.m_font.m_face || style.m_font.m_bold || style.m_font.m_size;
}

// The font a cell's style asks for, on the grounds of the given one.
QFont CellFont(const CGXStyle& style, QFont font)
{
    if (style.m_font.m_face)
        font.setFamily(QString::fromStdString(style.m_font.m_face->str()));
    if (style.m_font.m_size)
        font.setPointSize(*style.m_font.m_size);
    font.setBold(style.m_font.m_bold.value_or(false));
    return font;
}

// The width of the widest line of a column's texts in the table's fonts, with the margins the
// table keeps on either side of a cell's text; 0 for a column without text.
int ContentWidth(CGXGridCore& core, const QTableView& table, ROWCOL col)
{
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    int widest = 0;
    for (ROWCOL row = 1; row <= core.GetRowCount(); ++row) {
        const CGXStyle style = core.ComposeStyleRowCol(row, col);
        const QString text = QString::fromStdString(style.GetValue().str());
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(HasOwnFont(style) ? CellFont(style, table.font()) : table.font());
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line) + 2 * margin);
    }
    return widest;
}

// Model row r and column c are grid row r + 1 and column c + 1.
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(CGXGridCore& core) : m_core(core) {}

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    // The counts change only here, inside a reset, as views expect.
    void Reset()
    {
        beginResetModel();
        m_rows = static_cast<int>(m_core.GetRowCount());
        m_cols = static_cast<int>(m_core.GetColCount());
        endResetModel();
    }

private:
    CGXGridCore& m_core;
    int m_rows = 0;
    int m_cols = 0;
};

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const CGXStyle style = m_core.ComposeStyleRowCol(index.row() + 1, index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(style.GetValue().str());
    case Qt::FontRole:
        return HasOwnFont(style) ? QVariant(CellFont(style, QFont())) : QVariant();
    case Qt::TextAlignmentRole: {
        const UINT align = style.m_hAlign.value_or(DT_LEFT);
        const Qt::Alignment horizontal = align == DT_RIGHT    ? Qt::AlignRight
                                         : align == DT_CENTER ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole:
        return style.m_textColor ? QVariant(ToQColor(*style.m_textColor)) : QVariant();
    case Qt::BackgroundRole:
        return style.m_interior ? QVariant(ToQColor(*style.m_interior)) : QVariant();
    default:
        return {};
    }
}

QTableView* MakeTable(QWidget* parent, GridModel* model)
{
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return table;
}

// The main table fills the widget; three tables of the same model lie over its top-left corner
// and show the frozen columns, the frozen rows and the cells where both meet. Each follows the
// main table's scrolling along the direction it is not frozen in.
class GridWidget : public QWidget
{
public:
    GridWidget(QWidget* parent, CGXGridCore& core);

    void Refresh();
    QTableView* Main() const { return m_main; }
    bool IsCellInView(int row, int col) const;
    // Brings the cell to the top left corner of the scrolling part, just past the frozen panes.
    void ScrollTo(int row, int col);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceOverlays();
    int FrozenWidth() const;
    int FrozenHeight() const;

    CGXGridCore& m_core;
    GridModel* m_model;
    QTableView* m_main;
    QTableView* m_frozenCols;
    QTableView* m_frozenRows;
    QTableView* m_corner;
};

GridWidget::GridWidget(QWidget* parent, CGXGridCore& core)
    : QWidget(parent), m_core(core), m_model(new GridModel(core))
{
    m_model->setParent(this);
    m_main = MakeTable(this, m_model);
    m_frozenCols = MakeTable(this, m_model);
    m_frozenRows = MakeTable(this, m_model);
    m_corner = MakeTable(this, m_model);
    for (QTableView* overlay : {m_frozenCols, m_frozenRows, m_corner}) {
        overlay->setSelectionModel(m_main->selectionModel());
        overlay->setFocusPolicy(Qt::NoFocus);
        overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setFrameShape(QFrame::NoFrame);
    }
    connect(m_main->verticalScrollBar(), &QScrollBar::valueChanged, m_frozenCols->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_main->horizontalScrollBar(), &QScrollBar::valueChanged, m_frozenRows->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_main->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        std::vector<CGXRange> ranges;
        for (const QItemSelectionRange& r : m_main->selectionModel()->selection())
            ranges.emplace_back(r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1);
        m_core.SelectRange(CGXRange(), FALSE);
        for (const CGXRange& range : ranges)
            m_core.SelectRange(range);
    });
    connect(m_main->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            m_core.SetCurrentCell(current.row() + 1, current.column() + 1);
        else
            m_core.SetCurrentCell(0, 0);
    });
    Refresh();
}

int GridWidget::FrozenWidth() const
{
    int width = 0;
    for (int col = 0; col < static_cast<int>(m_core.GetFrozenCols()); ++col)
        width += m_main->columnWidth(col);
    return width;
}

int GridWidget::FrozenHeight() const
{
    int height = 0;
    for (int row = 0; row < static_cast<int>(m_core.GetFrozenRows()); ++row)
        height += m_main->rowHeight(row);
    return height;
}

void GridWidget::Refresh()
{
    m_model->Reset();
    const int rows = static_cast<int>(m_core.GetRowCount());
    const int cols = static_cast<int>(m_core.GetColCount());
    const int frozenRows = static_cast<int>(m_core.GetFrozenRows());
    const int frozenCols = static_cast<int>(m_core.GetFrozenCols());
    // A column is shown at the width the grid gives it, or wider where a cell's text needs it.
    for (int col = 0; col < cols; ++col) {
        const auto gridCol = static_cast<ROWCOL>(col + 1);
        const int width = std::max(m_core.GetColWidth(gridCol), ContentWidth(m_core, *m_main, gridCol));
        for (QTableView* table : {m_main, m_frozenCols, m_frozenRows, m_corner})
            table->setColumnWidth(col, width);
    }
    for (int col = 0; col < cols; ++col) {
        m_frozenCols->setColumnHidden(col, col >= frozenCols);
        m_corner->setColumnHidden(col, col >= frozenCols);
    }
    for (int row = 0; row < rows; ++row) {
        m_frozenRows->setRowHidden(row, row >= frozenRows);
        m_corner->setRowHidden(row, row >= frozenRows);
    }
    m_frozenCols->setVisible(frozenCols > 0);
    m_frozenRows->setVisible(frozenRows > 0);
    m_corner->setVisible(frozenRows > 0 && frozenCols > 0);
    PlaceOverlays();
}

void GridWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceOverlays();
}

void GridWidget::PlaceOverlays()
{
    // A hidden widget learns its size only when shown, so the tables follow it here as well.
    m_main->setGeometry(rect());
    const int frame = m_main->frameWidth();
    const QRect viewport = m_main->viewport()->geometry();
    m_frozenCols->setGeometry(frame, frame, FrozenWidth(), viewport.height());
    m_frozenRows->setGeometry(frame, frame, viewport.width(), FrozenHeight());
    m_corner->setGeometry(frame, frame, FrozenWidth(), FrozenHeight());
    m_frozenCols->verticalScrollBar()->setValue(m_main->verticalScrollBar()->value());
    m_frozenRows->horizontalScrollBar()->setValue(m_main->horizontalScrollBar()->value());
    m_frozenRows->raise();
    m_frozenCols->raise();
    m_corner->raise();
}

bool GridWidget::IsCellInView(int row, int col) const
{
    if (row >= m_model->rowCount({}) || col >= m_model->columnCount({}))
        return false;
    const bool rowFrozen = row < static_cast<int>(m_core.GetFrozenRows());
    const bool colFrozen = col < static_cast<int>(m_core.GetFrozenCols());
    const QRect viewport = m_main->viewport()->rect();
    const int x = m_main->columnViewportPosition(col);
    const int y = m_main->rowViewportPosition(row);
    // A cell under the frozen panes is hidden by them.
    const bool xShown = colFrozen || (x + m_main->columnWidth(col) > FrozenWidth() && x < viewport.width());
    const bool yShown = rowFrozen || (y + m_main->rowHeight(row) > FrozenHeight() && y < viewport.height());
    return xShown && yShown;
}

void GridWidget::ScrollTo(int row, int col)
{
    PlaceOverlays();
    m_main->doItemsLayout();  // the scroll ranges follow the latest sizes
    if (row >= static_cast<int>(m_core.GetFrozenRows()) && row < m_model->rowCount({})) {
        QScrollBar* bar = m_main->verticalScrollBar();
        bar->setValue(m_main->rowViewportPosition(row) + bar->value() - FrozenHeight());
    }
    if (col >= static_cast<int>(m_core.GetFrozenCols()) && col < m_model->columnCount({})) {
        QScrollBar* bar = m_main->horizontalScrollBar();
        bar->setValue(m_main->columnViewportPosition(col) + bar->value() - FrozenWidth());
    }
}

GridWidget* Grid(const CWnd& wnd)
{
    return dynamic_cast<GridWidget*>(platform::WidgetFromHandle(wnd.GetSafeHwnd()));
}

} // namespace

// ---- CGXGridView -----------------------------------------------------------------------------

CGXGridView::CGXGridView()
{
    WndImpl().makeWidget = [this](QWidget* parent) -> QWidget* { return new GridWidget(parent, *this); };
}

CGXGridView::~CGXGridView() = default;

void CGXGridView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    OnGridChanged();
}

void CGXGridView::OnGridChanged()
{
    if (GridWidget* grid = Grid(*this))
        grid->Refresh();
}

void CGXGridView::ScrollCellInView(ROWCOL row, ROWCOL col)
{
    GridWidget* grid = Grid(*this);
    if (!grid || row == 0 || col == 0)
        return;
    grid->ScrollTo(static_cast<int>(row) - 1, static_cast<int>(col) - 1);
}

BOOL CGXGridView::IsCellInView(ROWCOL row, ROWCOL col) const
{
    const GridWidget* grid = Grid(*this);
    return grid && row > 0 && col > 0 && grid->IsCellInView(static_cast<int>(row) - 1, static_cast<int>(col) - 1);
}
