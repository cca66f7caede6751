// SK_Frame: the child frame of diagram documents. Its client is a dynamic splitter of up to
// two by two views of the document, each pane at least 10 by 10 pixels. Minimised, it hides the
// palette of its active view.
#pragma once

#include "platform/splitter.h"
#include "platform/workbook.h"

class SK_Frame : public SECWorksheetWnd
{
    DECLARE_DYNCREATE(SK_Frame)
public:
    SK_Frame() = default;
    ~SK_Frame() override = default;

    CSplitterWnd& GetSplitter() { return m_splitter; }

protected:
    // The splitter, with its first view made from the context.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    CSplitterWnd m_splitter;

    DECLARE_MESSAGE_MAP()
};
