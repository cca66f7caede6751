// The dialog that asks for the name of a new lighting panel board (template 355). The caller
// reads m_name after DoModal answered IDOK.
#pragma once

#include "platform/dialog.h"

class CAddPBpanelboardDLG : public CDialog
{
    DECLARE_DYNAMIC(CAddPBpanelboardDLG)
public:
    enum { IDD = 355 };
    static constexpr int IDC_NAME = 1018;
    static constexpr int kMaxNameLength = 15;

    explicit CAddPBpanelboardDLG(CWnd* pParent = nullptr);

    // Edit 1018 shows the name and takes at most 15 characters; OK refuses a longer text with
    // the framework's message and keeps the dialog open.
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
