// The window of a standard-basis document: the basis tree on the left and the specification of
// the chosen entry on the right, in a splitter of one row and two columns.
#pragma once

#include "platform/splitter.h"
#include "platform/workbook.h"

class CStdBasisChildFrm : public SECWorksheetWnd
{
    DECLARE_DYNCREATE(CStdBasisChildFrm)
public:
    // The left column's width before the user moves it.
    static constexpr int kInitialLeftWidth = 250;

    CStdBasisChildFrm();
    ~CStdBasisChildFrm() override;

    // The first activation shows the window maximised, with the left column as wide as saved.
    void ActivateFrame(int nCmdShow = -1) override;
    // Saves the left column's width when window states are kept.
    BOOL DestroyWindow() override;

    CSplitterWnd& GetSplitter() { return m_splitter; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);

private:
    CSplitterWnd m_splitter;
    int m_firstActivation = 1;

    DECLARE_MESSAGE_MAP()
};
