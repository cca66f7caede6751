// CSplitterWnd on nested splitters: a vertical splitter of rows, each a horizontal splitter of
// panes. The rows' bars move together, so the columns stay aligned.
#include "platform/splitter.h"

#include "platform/document.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QPointer>
#include <QtWidgets/QSplitter>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

struct CSplitterWnd::Impl
{
    QPointer<QSplitter> vertical;
    std::vector<QPointer<QSplitter>> rows;

    QSplitter* AddRow(const CSize& sizeMin)
    {
        auto* row = new QSplitter(Qt::Horizontal);
        row->setChildrenCollapsible(false);
        row->setMinimumSize(sizeMin.cx, sizeMin.cy);
        vertical->addWidget(row);
        QObject::connect(row, &QSplitter::splitterMoved, row, [this, row](int, int) { AlignColumns(row); });
        rows.emplace_back(row);
        return row;
    }

    void AlignColumns(QSplitter* leader)
    {
        const QList<int> sizes = leader->sizes();
        for (QSplitter* row : rows)
            if (row && row != leader)
                row->setSizes(sizes);
    }
};

CSplitterWnd::CSplitterWnd() : m_split(std::make_unique<Impl>())
{
    WndImpl().makeWidget = [this](QWidget* parent) -> QWidget* {
        auto* vertical = new QSplitter(Qt::Vertical, parent);
        vertical->setChildrenCollapsible(false);
        m_split->vertical = vertical;
        return vertical;
    };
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
    m_split->AddRow(m_sizeMin);
    m_rows = m_cols = 1;
    if (!CreateView(0, 0, m_pDynamicViewClass, client.Size(), pContext)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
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
    m_split->rows[static_cast<std::size_t>(row)]->insertWidget(col, widget);
    m_panes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(owned);
    return TRUE;
}

namespace {

// Gives the first of two parts `before` pixels of the whole, the second the rest.
void SplitSizes(QSplitter* splitter, int before, int whole)
{
    before = std::max(0, std::min(before, whole));
    splitter->setSizes({before, whole - before});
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

void InitialUpdate(CWnd* pane)
{
    if (auto* view = dynamic_cast<CView*>(pane))
        view->OnInitialUpdate();
}

} // namespace

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if (!m_hWnd || m_rows >= m_maxRows)
        return FALSE;
    const int whole = m_split->vertical->height();
    m_split->AddRow(m_sizeMin);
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
        InitialUpdate(GetPane(row, col));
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
        InitialUpdate(GetPane(row, col));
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
