// CUnmapallDLG: the question asked before every mapping or connection is removed; "Yes" ends
// it with OK.
#pragma once

#include "platform/dialog.h"

class CUnmapallDLG : public CDialog
{
public:
    static constexpr int IDC_MESSAGE = 1038;

    explicit CUnmapallDLG(CWnd* parent = nullptr);

    // Set before the dialog is shown; empty by default.
    CString m_message;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
