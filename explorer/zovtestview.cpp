// The project document's view: the component list with its printing.
#include "explorer/zovtestview.h"

#include "platform/printinfo.h"

IMPLEMENT_DYNCREATE(CZovtestView, CZOVListView)

BEGIN_MESSAGE_MAP(CZovtestView, CZOVListView)
    ON_COMMAND(CZovtestView::kPrintCommand, &CZovtestView::OnFilePrintCommand)
    ON_COMMAND(CZovtestView::kPrintDirectCommand, &CZovtestView::OnFilePrintDirectCommand)
    ON_COMMAND(CZovtestView::kPrintPreviewCommand, &CZovtestView::OnFilePrintPreviewCommand)
END_MESSAGE_MAP()

CZovtestView::CZovtestView() : m_print(GetListCtrl()) {}

CZovtestView::~CZovtestView() = default;

BOOL CZovtestView::OnPreparePrinting(CPrintInfo* info)
{
    // Sets up the print job; FALSE, for instance when the user cancels the dialog, ends it before
    // OnBeginPrinting is reached.
    return DoPreparePrinting(info);
}

void CZovtestView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // The printer object is started here, asked for each page in OnPrint and finished in
    // OnEndPrinting, so one job's calls must keep that order.
    m_print.BeginPrinting(dc, info);
}

void CZovtestView::OnPrint(CDC* dc, CPrintInfo* info)
{
    m_print.PrintPage(dc, info);
}

void CZovtestView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_print.EndPrinting();
}

// ON_COMMAND handlers return nothing, so these three wrappers drop the results.
void CZovtestView::OnFilePrintCommand() { (void)OnFilePrint(); }
void CZovtestView::OnFilePrintDirectCommand() { (void)OnFilePrintDirect(); }
void CZovtestView::OnFilePrintPreviewCommand() { (void)OnFilePrintPreview(); }
