// The dialogs that ask for the title of a new basis item (a contractor, a power-distribution or
// process-control item): one family that differs only in template, edit control and the title's
// length. The title of a power-distribution or process-control item takes at most 15 characters,
// a contractor's 24 (the edit takes no more); an empty title is refused with a message and the
// dialog stays open, a title of blanks passes. The caller reads m_title after DoModal answered
// IDOK.
#pragma once

#include "platform/dialog.h"

class CBasisTitleDlg : public CDialog
{
    DECLARE_DYNAMIC(CBasisTitleDlg)
public:
    static constexpr int kMaxTitleLength = 15;
    static constexpr int kMaxContractorNameLength = 24;

    CString m_title;

protected:
    CBasisTitleDlg(UINT templateId, int editId, CWnd* pParent, int maxLength = kMaxTitleLength);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    int m_editId;
    int m_maxLength;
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

// The name of a new sub-contractor (template 257).
class CAddContractorDlg : public CBasisTitleDlg
{
    DECLARE_DYNAMIC(CAddContractorDlg)
public:
    enum { IDD = 257 };
    static constexpr int IDC_TITLE = 1005;
    explicit CAddContractorDlg(CWnd* pParent = nullptr)
        : CBasisTitleDlg(IDD, IDC_TITLE, pParent, kMaxContractorNameLength) {}
};
