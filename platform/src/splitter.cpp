// CSplitterWnd on nested splitters: a vertical splitter of rows, each a horizontal splitter of
// panes. The rows' bars move together, so the columns stay aligned. The panes keep their own
// scroll bars; a dynamic splitter puts its split boxes on them (see splitter_qt.h).
#include "platform/splitter.h"

#include "platform/document.h"
#include "platform/scrollview.h"
#include "platform/src/splitter_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

using platform::PaneSplitter;
using platform::SplitAxis;

struct CSplitterWnd::Impl
{
    explicit Impl(CSplitterWnd& owner) : owner(owner) {}

    CSplitterWnd& owner;
    QPointer<QWidget> area;   // the splitter's own widget: the rows and the tracking line
    QPointer<PaneSplitter> vertical;
    std::vector<QPointer<PaneSplitter>> rows;
    QPointer<platform::SplitTrackLine> line;
    QPointer<platform::SplitBox> rowBox, columnBox;
    // What the user's drags and double clicks change runs after their event, from here: the
    // bar or box that took the event may go with the change; a splitter that goes first takes
    // the pending changes with it.
    QObject deferred;

    QWidget* MakeArea(QWidget* parent);
    PaneSplitter* AddRow();
    void AlignColumns(QSplitter* leader);

    bool Dynamic() const { return (owner.GetStyle() & SPLS_DYNAMIC_SPLIT) != 0; }
    int Extent(SplitAxis axis) const { return axis == SplitAxis::Rows ? area->height() : area->width(); }
    int BarWidth(SplitAxis axis) const
    {
        return axis == SplitAxis::Rows ? vertical->handleWidth() : rows.front()->handleWidth();
    }
    int LeastPane(SplitAxis axis) const { return axis == SplitAxis::Rows ? owner.m_sizeMin.cy : owner.m_sizeMin.cx; }
    void Later(std::function<void()> change) { QMetaObject::invokeMethod(&deferred, std::move(change), Qt::QueuedConnection); }

    void PressSplitBox(platform::SplitBox* box, QPoint at);
    void SplitAt(SplitAxis axis, int position);
    void PressBar(SplitAxis axis, QSplitterHandle* bar, QPoint at);
    void MoveBarTo(SplitAxis axis, int position);
    void PlaceBar(SplitAxis axis, int position);
    void Remove(SplitAxis axis, int index);
    void ShowScrollBars(QWidget* pane) const;
    void PlaceSplitBoxes();
};

// ---------------------------------------------------------------- widgets

QWidget* CSplitterWnd::Impl::MakeArea(QWidget* parent)
{
    auto* frame = new QWidget(parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    vertical = new PaneSplitter(Qt::Vertical,
                                {[this](QSplitterHandle* bar, QPoint at) { PressBar(SplitAxis::Rows, bar, at); },
                                 [this] { Later([this] { Remove(SplitAxis::Rows, 1); }); }});
    vertical->setChildrenCollapsible(false);
    layout->addWidget(vertical);
    line = new platform::SplitTrackLine(frame);
    area = frame;
    return frame;
}

PaneSplitter* CSplitterWnd::Impl::AddRow()
{
    auto* row = new PaneSplitter(Qt::Horizontal,
                                 {[this](QSplitterHandle* bar, QPoint at) { PressBar(SplitAxis::Columns, bar, at); },
                                  [this] { Later([this] { Remove(SplitAxis::Columns, 1); }); }});
    row->setChildrenCollapsible(false);
    row->setMinimumSize(owner.m_sizeMin.cx, owner.m_sizeMin.cy);
    vertical->addWidget(row);
    QObject::connect(row, &QSplitter::splitterMoved, row, [this, row](int, int) { AlignColumns(row); });
    rows.emplace_back(row);
    return row;
}

void CSplitterWnd::Impl::AlignColumns(QSplitter* leader)
{
    const QList<int> sizes = leader->sizes();
    for (QSplitter* row : rows)
        if (row && row != leader)
            row->setSizes(sizes);
}

// In a splitter with scroll bars in its style the panes show theirs always, so the split
// boxes on them stay in reach.
void CSplitterWnd::Impl::ShowScrollBars(QWidget* pane) const
{
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(pane);
    if (!scrolled)
        return;
    const DWORD style = owner.GetStyle();
    if (style & WS_VSCROLL)
        scrolled->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (style & WS_HSCROLL)
        scrolled->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The row box sits on the top right pane's vertical scroll bar while another row may be made,
// the column box left of the bottom left pane's horizontal one while another column may.
void CSplitterWnd::Impl::PlaceSplitBoxes()
{
    delete rowBox.data();
    delete columnBox.data();
    if (!Dynamic())
        return;
    const auto press = [this](platform::SplitBox* box, QPoint at) { PressSplitBox(box, at); };
    auto scrolledPane = [this](int row, int col) -> QAbstractScrollArea* {
        CWnd* pane = owner.GetPane(row, col);
        return pane ? qobject_cast<QAbstractScrollArea*>(pane->WndImpl().widget.data()) : nullptr;
    };
    if (owner.m_rows < owner.m_maxRows)
        if (QAbstractScrollArea* pane = scrolledPane(0, owner.m_cols - 1)) {
            rowBox = new platform::SplitBox(SplitAxis::Rows, press);
            pane->addScrollBarWidget(rowBox, Qt::AlignTop);
        }
    if (owner.m_cols < owner.m_maxCols)
        if (QAbstractScrollArea* pane = scrolledPane(owner.m_rows - 1, 0)) {
            columnBox = new platform::SplitBox(SplitAxis::Columns, press);
            pane->addScrollBarWidget(columnBox, Qt::AlignLeft);
        }
}

// ---------------------------------------------------------------- the user's drags

void CSplitterWnd::Impl::PressSplitBox(platform::SplitBox* box, QPoint at)
{
    const SplitAxis axis = box->Axis();
    line->Begin(box, axis, at, 0, [this, axis](int position) { Later([=, this] { SplitAt(axis, position); }); });
}

// A split box released where both new panes get at least the least size splits there;
// elsewhere it changes nothing.
void CSplitterWnd::Impl::SplitAt(SplitAxis axis, int position)
{
    const int least = LeastPane(axis);
    if (position < least || Extent(axis) - position - BarWidth(axis) < least)
        return;
    if (axis == SplitAxis::Rows)
        owner.SplitRow(position);
    else
        owner.SplitColumn(position);
}

void CSplitterWnd::Impl::PressBar(SplitAxis axis, QSplitterHandle* bar, QPoint at)
{
    const int grabOffset = axis == SplitAxis::Rows ? at.y() : at.x();
    line->Begin(bar, axis, at, grabOffset,
                [this, axis](int position) { Later([=, this] { MoveBarTo(axis, position); }); });
}

// A bar released where a pane beside it would be smaller than the least size removes that
// pane's row or column in a dynamic splitter (the other keeps its views); elsewhere it moves.
void CSplitterWnd::Impl::MoveBarTo(SplitAxis axis, int position)
{
    const int least = LeastPane(axis);
    const int room = Extent(axis) - BarWidth(axis);
    if (Dynamic() && position < least)
        Remove(axis, 0);
    else if (Dynamic() && room - position < least)
        Remove(axis, 1);
    else
        PlaceBar(axis, std::clamp(position, least, std::max(least, room - least)));
}

void CSplitterWnd::Impl::PlaceBar(SplitAxis axis, int position)
{
    const int room = std::max(0, Extent(axis) - BarWidth(axis));
    position = std::clamp(position, 0, room);
    if (axis == SplitAxis::Rows) {
        vertical->setSizes({position, room - position});
        return;
    }
    for (QSplitter* row : rows)
        row->setSizes({position, room - position});
}

void CSplitterWnd::Impl::Remove(SplitAxis axis, int index)
{
    if (!Dynamic())
        return;
    if (axis == SplitAxis::Rows)
        owner.DeleteRow(index);
    else
        owner.DeleteColumn(index);
}

// ---------------------------------------------------------------- life cycle

CSplitterWnd::CSplitterWnd() : m_split(std::make_unique<Impl>(*this))
{
    WndImpl().makeWidget = [this](QWidget* parent) { return m_split->MakeArea(parent); };
}

CSplitterWnd::~CSplitterWnd()
{
    // The views go before the splitter's own window.
    for (auto& row : m_panes)
        for (auto& pane : row)
            DeleteView(pane.release());
}

BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                          DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || nMaxRows < 1 || nMaxRows > 2 || nMaxCols < 1 || nMaxCols > 2 || !pContext ||
        !pContext->m_pNewViewClass)
        return FALSE;
    m_maxRows = nMaxRows;
    m_maxCols = nMaxCols;
    m_sizeMin = CSize(sizeMin.cx, sizeMin.cy);
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    CRect client;
    pParentWnd->GetClientRect(&client);
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, client, pParentWnd, nID, nullptr))
        return FALSE;
    m_panes.clear();
    m_panes.resize(static_cast<std::size_t>(m_maxRows));
    for (auto& row : m_panes)
        row.resize(static_cast<std::size_t>(m_maxCols));
    m_split->AddRow();
    m_rows = m_cols = 1;
    if (!CreateView(0, 0, m_pDynamicViewClass, client.Size(), pContext)) {
        DestroyWindow();
        return FALSE;
    }
    m_split->PlaceSplitBoxes();
    return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || nRows < 1 || nRows > 2 || nCols < 1 || nCols > 2)
        return FALSE;
    m_maxRows = m_rows = nRows;
    m_maxCols = m_cols = nCols;
    m_sizeMin = CSize(0, 0);
    m_pDynamicViewClass = nullptr;
    CRect client;
    pParentWnd->GetClientRect(&client);
    if (!CWnd::Create(nullptr, nullptr, (dwStyle | WS_CHILD) & ~SPLS_DYNAMIC_SPLIT, client, pParentWnd, nID, nullptr))
        return FALSE;
    m_panes.clear();
    m_panes.resize(static_cast<std::size_t>(nRows));
    for (auto& row : m_panes)
        row.resize(static_cast<std::size_t>(nCols));
    m_columnInfo.assign(static_cast<std::size_t>(nCols), {0, 0});
    for (int row = 0; row < nRows; ++row)
        m_split->AddRow();
    return TRUE;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || static_cast<std::size_t>(col) >= m_columnInfo.size())
        return;
    cxCur = m_columnInfo[static_cast<std::size_t>(col)].first;
    cxMin = m_columnInfo[static_cast<std::size_t>(col)].second;
    // Once shown, the column is as wide as the user left it.
    if (!m_split->rows.empty() && m_split->rows.front() && m_split->rows.front()->isVisible()) {
        const QList<int> sizes = m_split->rows.front()->sizes();
        if (col < sizes.size())
            cxCur = sizes[col];
    }
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || static_cast<std::size_t>(col) >= m_columnInfo.size())
        return;
    m_columnInfo[static_cast<std::size_t>(col)] = {std::max(0, cxIdeal), std::max(0, cxMin)};
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_columnInfo.size() < 2)
        return;
    // The first column keeps its width; the last takes what is left, now and when the window
    // is resized.
    const int first = m_columnInfo.front().first;
    for (QSplitter* row : m_split->rows) {
        if (!row || row->count() < 2)
            continue;
        row->setStretchFactor(0, 0);
        row->setStretchFactor(1, 1);
        const int whole = std::max(row->width(), first + row->handleWidth() + 1);
        row->setSizes({first, whole - row->handleWidth() - first});
    }
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return nullptr;
    return m_panes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (!m_hWnd || row < 0 || row >= m_maxRows || col < 0 || col >= m_maxCols || !pViewClass ||
        static_cast<std::size_t>(row) >= m_split->rows.size())
        return FALSE;
    std::unique_ptr<CObject> made(pViewClass->CreateObject());
    auto* view = dynamic_cast<CWnd*>(made.get());
    if (!view)
        return FALSE;
    std::unique_ptr<CWnd> owned(static_cast<CWnd*>(made.release()));
    if (auto* asView = dynamic_cast<CView*>(view); asView && pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(asView);
    const CRect rect(0, 0, sizeInit.cx, sizeInit.cy);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)),
                      pContext))
        return FALSE;
    QWidget* widget = view->WndImpl().widget.data();
    widget->setMinimumSize(m_sizeMin.cx, m_sizeMin.cy);
    m_split->ShowScrollBars(widget);
    m_split->rows[static_cast<std::size_t>(row)]->insertWidget(col, widget);
    m_panes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(owned);
    // A static splitter's column starts as wide as its first view was asked to be.
    if (!m_split->Dynamic() && row == 0 && static_cast<std::size_t>(col) < m_columnInfo.size())
        m_columnInfo[static_cast<std::size_t>(col)].first = sizeInit.cx;
    return TRUE;
}

namespace {

// Gives the first of two panes `before` pixels of the whole, the second what the bar leaves.
void SplitSizes(QSplitter* splitter, int before, int whole)
{
    const int room = std::max(0, whole - splitter->handleWidth());
    before = std::max(0, std::min(before, room));
    splitter->setSizes({before, room - before});
}

// A context for a new pane: the class of the dynamic views and the document of a pane beside it.
CCreateContext ContextBeside(CRuntimeClass* viewClass, CWnd* neighbour)
{
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    if (auto* view = dynamic_cast<CView*>(neighbour))
        context.m_pCurrentDoc = view->GetDocument();
    return context;
}

// A new pane's first update; then it shows the place the pane it was split from shows.
void InitialUpdate(CWnd* pane, CWnd* splitFrom)
{
    if (auto* view = dynamic_cast<CView*>(pane))
        view->OnInitialUpdate();
    auto* scrolled = dynamic_cast<CScrollView*>(pane);
    auto* source = dynamic_cast<CScrollView*>(splitFrom);
    if (scrolled && source)
        scrolled->ScrollToPosition(source->GetScrollPosition());
}

} // namespace

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if (!m_hWnd || m_rows >= m_maxRows)
        return FALSE;
    const int whole = m_split->vertical->height();
    m_split->AddRow();
    const int row = m_rows;
    for (int col = 0; col < m_cols; ++col) {
        CCreateContext context = ContextBeside(m_pDynamicViewClass, GetPane(0, col));
        if (!CreateView(row, col, m_pDynamicViewClass, m_sizeMin, &context)) {
            m_rows = row + 1;
            DeleteRow(row);
            return FALSE;
        }
    }
    m_rows = row + 1;
    SplitSizes(m_split->vertical, cyBefore, whole);
    m_split->AlignColumns(m_split->rows.front());
    for (int col = 0; col < m_cols; ++col)
        InitialUpdate(GetPane(row, col), GetPane(0, col));
    m_split->PlaceSplitBoxes();
    return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    if (!m_hWnd || m_cols >= m_maxCols)
        return FALSE;
    const int whole = m_split->rows.front()->width();
    const int col = m_cols;
    for (int row = 0; row < m_rows; ++row) {
        CCreateContext context = ContextBeside(m_pDynamicViewClass, GetPane(row, 0));
        if (!CreateView(row, col, m_pDynamicViewClass, m_sizeMin, &context)) {
            m_cols = col + 1;
            DeleteColumn(col);
            return FALSE;
        }
    }
    m_cols = col + 1;
    for (QSplitter* splitter : m_split->rows)
        SplitSizes(splitter, cxBefore, whole);
    for (int row = 0; row < m_rows; ++row)
        InitialUpdate(GetPane(row, col), GetPane(row, 0));
    m_split->PlaceSplitBoxes();
    return TRUE;
}

void CSplitterWnd::DeleteRow(int row)
{
    if (m_rows <= 1 || row < 0 || row >= m_rows)
        return;
    auto& panes = m_panes[static_cast<std::size_t>(row)];
    for (auto& pane : panes)
        DeleteView(pane.release());
    m_panes.erase(m_panes.begin() + row);
    m_panes.emplace_back();
    m_panes.back().resize(static_cast<std::size_t>(m_maxCols));
    delete m_split->rows[static_cast<std::size_t>(row)].data();
    m_split->rows.erase(m_split->rows.begin() + row);
    --m_rows;
    RenumberPanes();
    m_split->PlaceSplitBoxes();
}

void CSplitterWnd::DeleteColumn(int col)
{
    if (m_cols <= 1 || col < 0 || col >= m_cols)
        return;
    for (auto& panes : m_panes) {
        DeleteView(panes[static_cast<std::size_t>(col)].release());
        panes.erase(panes.begin() + col);
        panes.emplace_back();
    }
    --m_cols;
    RenumberPanes();
    m_split->PlaceSplitBoxes();
}

void CSplitterWnd::DeleteView(CWnd* view)
{
    if (!view)
        return;
    if (view->m_hWnd)
        view->DestroyWindow();
    delete view;
}

void CSplitterWnd::RenumberPanes()
{
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            if (CWnd* pane = GetPane(row, col))
                pane->SetDlgCtrlID(IdFromRowCol(row, col));
}
