// The view the project document's template makes: the component list, which prints and
// previews itself page by page (commands 57607, 57608 and 57609). Embedded objects are not
// offered: the list holds no container items.
#pragma once

#include "explorer/ZOVLstVw.h"
#include "explorer/listprint.h"
#include "platform/afxres.h"

class CZovtestView : public CZOVListView
{
    DECLARE_DYNCREATE(CZovtestView)
public:
    static constexpr UINT kPrintCommand = ID_FILE_PRINT;
    static constexpr UINT kPrintDirectCommand = ID_FILE_PRINT_DIRECT;
    static constexpr UINT kPrintPreviewCommand = ID_FILE_PRINT_PREVIEW;

    CZovtestView();
    ~CZovtestView() override;

    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    const CListCtrlPrintImp& GetPrinter() const { return m_print; }

protected:
    afx_msg void OnFilePrintCommand();
    afx_msg void OnFilePrintDirectCommand();
    afx_msg void OnFilePrintPreviewCommand();

private:
    CListCtrlPrintImp m_print;

    DECLARE_MESSAGE_MAP()
};
