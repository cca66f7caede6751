// The reporting assistant's editor: the output sheets of a project with the template each is
// filled from. What OK leaves in the lists is written into the reporting assistant's file.
#pragma once

#include "imports/list/strlist.h"
#include "platform/dialog.h"

class CListBox;

class CRepAsstDlg : public CDialog
{
    DECLARE_DYNAMIC(CRepAsstDlg)
public:
    enum { IDD = 29410 };
    enum Control
    {
        kEntries = 1001,
        kSheet = 1002,
        kTemplate = 1003,
        kAdd = 1004,
        kRemove = 1005,
    };

    CRepAsstDlg(CStrList& names, CStrList& values, CStrList& templates, const char* file, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnSelectEntry();
    afx_msg void OnAdd();
    afx_msg void OnRemove();

private:
    void FillEntries();
    CListBox* Entries();

    CStrList& m_names;
    CStrList& m_values;
    CStrList& m_templates;
    CString m_file;

    DECLARE_MESSAGE_MAP()
};

// Runs the editor owned by owner; the lists are the caller's and show the editor's changes.
// 1 when the user confirmed and the file was written, 0 otherwise.
int zov_dlgs_edit_repasst(HWND owner, CStrList* names, CStrList* values, CStrList* templates, const char* file);
