// SK_Frame: the child frame of diagram documents. Its client is a dynamic splitter of up to
// two by two views of the document, each pane at least 10 by 10 pixels.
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

private:
    CSplitterWnd m_splitter;
};
