// The dialogs that ask for the title of a new power-distribution or process-control item: one
// family that differs only in template and edit control. The title takes at most 15 characters
// (the edit takes no more); an empty title is refused with a message and the dialog stays open,
// a title of blanks passes. The caller reads m_title after DoModal answered IDOK.
#pragma once

#include "platform/dialog.h"

class CBasisTitleDlg : public CDialog
{
    DECLARE_DYNAMIC(CBasisTitleDlg)
public:
    static constexpr int kMaxTitleLength = 15;

    CString m_title;

protected:
    CBasisTitleDlg(UINT templateId, int editId, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    int m_editId;
};

#define VELMAR_BASIS_TITLE_DIALOG(ClassName, TemplateId, EditId)                           \
    class ClassName : public CBasisTitleDlg                                                \
    {                                                                                      \
        DECLARE_DYNAMIC(ClassName)                                                         \
    public:                                                                                \
        enum { IDD = TemplateId };                                                         \
        static constexpr int IDC_TITLE = EditId;                                           \
        explicit ClassName(CWnd* pParent = nullptr) : CBasisTitleDlg(IDD, IDC_TITLE, pParent) {} \
    };

VELMAR_BASIS_TITLE_DIALOG(CAddLinePDDlg, 268, 1013)
VELMAR_BASIS_TITLE_DIALOG(CaddPDMainDlg, 269, 1014)
VELMAR_BASIS_TITLE_DIALOG(CAddPDUnitDlg, 270, 1016)
VELMAR_BASIS_TITLE_DIALOG(CAddPCopsDlg, 274, 1017)
VELMAR_BASIS_TITLE_DIALOG(CaddPCctlDlg, 275, 1018)
VELMAR_BASIS_TITLE_DIALOG(CAddPCPLCDlg, 276, 1019)
VELMAR_BASIS_TITLE_DIALOG(CAddPCSPCDLG, 277, 1020)

#undef VELMAR_BASIS_TITLE_DIALOG
