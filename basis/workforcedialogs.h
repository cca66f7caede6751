// The dialogs of the contractors tree: the confirmation asked before a contractor or a workforce
// link is deleted (template 259: "Yes" answers IDOK, "No" IDCANCEL), and the choice of the
// construction or engineering workforce a contractor is linked to (templates 263 and 264: one
// line of a list; OK without a line shows the dialog's message and keeps it open, a double click
// on a line acts as OK).
#pragma once

#include "imports/list/strlist.h"
#include "platform/controls.h"
#include "platform/dialog.h"

class CDeleteContractorDlg : public CDialog
{
    DECLARE_DYNAMIC(CDeleteContractorDlg)
public:
    enum { IDD = 259 };
    explicit CDeleteContractorDlg(CWnd* pParent = nullptr);
};

class CWorkforceDlg : public CDialog
{
    DECLARE_DYNAMIC(CWorkforceDlg)
public:
    static constexpr int IDC_WORKFORCES = 1011;

    // The chosen workforce's key, and its name where the line shows one.
    CString m_key;
    CString m_name;

protected:
    // lines: the lines the list shows, in order.
    CWorkforceDlg(UINT templateId, const char* nothingChosen, CStrList lines, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Takes the key (and name) from the chosen line.
    virtual void TakeLine(const CString& line) = 0;

    CListBox m_list;

private:
    CStrList m_lines;
    const char* m_nothingChosen;
};

// The construction workforces: the group names of configuration 2353, each followed by "-" and
// the workforce's name at the same position of the names given, when that name is not empty.
class CAddCWFtoCD : public CWorkforceDlg
{
    DECLARE_DYNAMIC(CAddCWFtoCD)
public:
    enum { IDD = 263 };
    CAddCWFtoCD(const CStrList& groups, const CStrList& names, CWnd* pParent = nullptr);

protected:
    // The part before the first "-" is the key, the part after it the name.
    void TakeLine(const CString& line) override;
};

// The engineering workforces: the group names of configuration 2354; the chosen line is the key.
class CADDEWFtoCDDlg : public CWorkforceDlg
{
    DECLARE_DYNAMIC(CADDEWFtoCDDlg)
public:
    enum { IDD = 264 };
    explicit CADDEWFtoCDDlg(const CStrList& groups, CWnd* pParent = nullptr);

protected:
    void TakeLine(const CString& line) override;
};
