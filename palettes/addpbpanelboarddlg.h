// The dialog that asks for the name of a new lighting panel board (template 355). The caller
// reads m_name after DoModal answered IDOK.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class CWnd;

class CAddPBpanelboardDLG : public CObject
{
public:
    enum { IDD = 355 };
    static constexpr int IDC_NAME = 1018;
    static constexpr int kMaxNameLength = 15;

    explicit CAddPBpanelboardDLG(CWnd* pParent = nullptr);

    // Shows the dialog; on OK the text of edit 1018 becomes m_name. A text longer than 15
    // characters is refused with a message and the dialog stays open.
    INT_PTR DoModal();

    // The text of edit 1018 while the dialog is open (what the user typed).
    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const char* text);

    CString m_name;

private:
    INT_PTR ShowOnScreen();

    CWnd* m_parent;
    CString m_editText;
};
