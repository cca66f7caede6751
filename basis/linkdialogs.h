// The link dialogs of the basis trees: the user chooses any number of the candidates that are not
// linked yet (click, Shift and Ctrl; a double click chooses the line under it). Each candidate is
// a list form of the text shown and the linked object's name (imports/list/listform.h), with the
// object's class id as its number. IDOK means at least one line was chosen; m_chosen then holds
// every chosen candidate whole, in list order. OK with nothing chosen shows the dialog's
// message and keeps it open.
#pragma once

#include "imports/list/strlist.h"
#include "platform/controls.h"
#include "platform/dialog.h"

class CBasisLinkDlg : public CDialog
{
    DECLARE_DYNAMIC(CBasisLinkDlg)
public:
    CStrList m_chosen;

protected:
    CBasisLinkDlg(UINT templateId, int listId, const char* nothingChosen, const CStrList& candidates, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CListBox m_list;

private:
    CStrList m_candidates;
    int m_listId;
    const char* m_nothingChosen;
};

#define VELMAR_BASIS_LINK_DIALOG(ClassName, TemplateId, ListId, NothingChosen)                          \
    class ClassName : public CBasisLinkDlg                                                            \
    {                                                                                                 \
        DECLARE_DYNAMIC(ClassName)                                                                    \
    public:                                                                                           \
        enum { IDD = TemplateId };                                                                    \
        static constexpr int IDC_CANDIDATES = ListId;                                                 \
        explicit ClassName(const CStrList& candidates, CWnd* pParent = nullptr)                       \
            : CBasisLinkDlg(IDD, IDC_CANDIDATES, NothingChosen, candidates, pParent) {}              \
    };

VELMAR_BASIS_LINK_DIALOG(CLinkPCtoAreaDlg, 279, 1024, "Select an Area from the list")
VELMAR_BASIS_LINK_DIALOG(CLinkAreatoPDDLG, 280, 1022, "Select an Area from the list")
VELMAR_BASIS_LINK_DIALOG(CLinkPCtoPDDlg, 281, 1023, "Select a Process Control Item from the list")
VELMAR_BASIS_LINK_DIALOG(CLinkCSPCDlg, 284, 1027, "Select a Process Control Item from the list")
VELMAR_BASIS_LINK_DIALOG(CLinkCSPDDlg, 287, 1026, "Select a Power Distribution Item from the list")
VELMAR_BASIS_LINK_DIALOG(CLinkPBAreaDlg, 357, 1033, "Select an Area from the list")

#undef VELMAR_BASIS_LINK_DIALOG

// The text a candidate shows and the name of the object it stands for.
void SplitLinkCandidate(const CString& candidate, CString& label, CString& name);

// Shows the link dialog of the class over the candidates; true, with the chosen candidates, when
// the user chose any.
template <typename Dialog>
bool ChooseLinks(const CStrList& candidates, CStrList& chosen)
{
    Dialog dialog(candidates);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.m_chosen;
    return true;
}
