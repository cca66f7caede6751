// Property sheets: a modal dialog with a tab per page (CPropertyPage, each a child dialog from
// its own template) and OK, Cancel and Apply. A page is made when it is first shown. Leaving a
// page validates it (OnKillActive, data exchange); OK and Apply take every page that was made
// (OnApply, then OnOK); Cancel asks every made page (OnQueryCancel) and resets them (OnReset).
// Apply is enabled while a page is marked modified (SetModified).
#pragma once

#include "platform/dialog.h"

#include <vector>

struct NMHDR;
class CTabCtrl;
class CPropertySheet;

constexpr UINT ID_APPLY_NOW = 0x3021;
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // The tab shows nIDCaption's string when given, else the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // Marks the page changed (Apply becomes available) or unchanged.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const;
    CString GetCaption() const;

    // The page is shown; the base refreshes its controls from the members (after the first
    // time). FALSE keeps it from being shown.
    virtual BOOL OnSetActive();
    // The page is left or the sheet is ending with OK or Apply; the base runs data exchange
    // with its checks. FALSE keeps the page.
    virtual BOOL OnKillActive();
    // OK or Apply: the base calls OnOK and answers TRUE; FALSE keeps the sheet open here.
    virtual BOOL OnApply();
    // The sheet ends with Cancel: the base calls OnCancel.
    virtual void OnReset();
    // FALSE keeps the sheet from being cancelled.
    virtual BOOL OnQueryCancel();
    // A page ends nothing: these are the page's "take the values" and "drop them".
    void OnOK() override;
    void OnCancel() override;

private:
    friend class CPropertySheet;
    UINT m_nIDCaption;
    BOOL m_bModified = FALSE;
    bool m_bFirstSetActive = true;
};

class CPropertySheet : public CDialog
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // The pages are not owned; they must outlive the sheet's use of them.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Leaves the active page (it may refuse) and shows the other; FALSE when refused.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText);
    CTabCtrl* GetTabControl() const;

    INT_PTR DoModal() override;

    struct SheetHeader
    {
        DWORD dwFlags = 0;
    } m_psh;

    // What Apply does: the active page is validated, then every made page takes its values.
    BOOL Apply();
    // Called by a page's SetModified.
    void PageModified();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    CString GetModalName() const override;

    afx_msg void OnApplyNow();
    afx_msg void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);

private:
    bool ShowPage(int nPage);
    void UpdateApplyButton();
    RECT PageArea() const;

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = 0;
    std::unique_ptr<CTabCtrl> m_tabs;

    DECLARE_MESSAGE_MAP()
};
