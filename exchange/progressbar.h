// The progress window of a P&ID import: modeless, on its own template, with one bar. It is
// made with new and deletes itself when its window is destroyed.
#pragma once

#include "platform/commctrls.h"
#include "platform/dialog.h"

class CProgressBar : public CDialog
{
    DECLARE_DYNAMIC(CProgressBar)
public:
    // No parent: the main window owns it.
    explicit CProgressBar(CWnd* parent = nullptr);

    // Makes and shows the window; FALSE when it cannot be made.
    BOOL Open();

    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;

private:
    CWnd* m_parent;
};
