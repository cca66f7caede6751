// Property sheets and pages: the sheet is a dialog laid out around its largest page, with a
// tab control over the pages and OK, Cancel and Apply below.
#include "platform/propsheet.h"

#include "platform/commctrls.h"
#include "platform/dlgtemplate.h"
#include "platform/src/dialog_qt.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// The sheet's layout in dialog units.
constexpr int kMargin = 7;
constexpr int kTabStrip = 14;     // the tabs above the page area
constexpr int kTabFrame = 2;      // the frame around the page area
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

// A page's template made a child of the sheet, whatever its own style says.
platform::DialogTemplate ChildPageTemplate(const platform::DialogTemplate& page)
{
    platform::DialogTemplate child = page;
    child.style = (page.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_THICKFRAME)) |
                  WS_CHILD | DS_CONTROL;
    child.x = 0;
    child.y = 0;
    return child;
}

} // namespace

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::~CPropertyPage() = default;

CPropertySheet* CPropertyPage::GetSheet() const
{
    return dynamic_cast<CPropertySheet*>(m_pParentWnd);
}

CString CPropertyPage::GetCaption() const
{
    CString caption;
    if (m_nIDCaption != 0 && AfxLoadString(m_nIDCaption, caption))
        return caption;
    const platform::DialogTemplate* page = GetTemplate();
    return page ? page->caption : CString();
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    if (CPropertySheet* sheet = GetSheet())
        sheet->PageModified();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first showing follows OnInitDialog, which loaded the controls already.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

// ---- CPropertySheet ----

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanged)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    AfxLoadString(nIDCaption, m_strCaption);
    m_pParentWnd = pParentWnd;
    m_nActive = static_cast<int>(iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : "")
{
    m_pParentWnd = pParentWnd;
    m_nActive = static_cast<int>(iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    m_pages.push_back(pPage);
    if (m_hWnd && m_tabs)
        m_tabs->InsertItem(m_tabs->GetItemCount(), pPage->GetCaption().c_str());
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(nPage)];
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + nPage);
    if (m_tabs && m_tabs->m_hWnd)
        m_tabs->DeleteItem(nPage);
    if (m_nActive >= GetPageCount())
        m_nActive = std::max(0, GetPageCount() - 1);
    if (m_hWnd && GetPageCount() > 0)
        ShowPage(m_nActive);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<std::size_t>(i)] == pPage)
            return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nActive);
}

int CPropertySheet::GetActiveIndex() const
{
    return m_nActive;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_nActive = nPage;
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    if (CPropertyPage* active = GetActivePage(); active && active->m_hWnd && !active->OnKillActive())
        return FALSE;
    return ShowPage(nPage) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText)
{
    m_strCaption = lpszText ? lpszText : "";
    if (m_hWnd)
        SetWindowText(m_strCaption.c_str());
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return m_tabs && m_tabs->m_hWnd ? m_tabs.get() : nullptr;
}

CString CPropertySheet::GetModalName() const
{
    return GetRuntimeClass()->m_lpszClassName;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty() || m_hWnd)
        return -1;
    // The sheet is laid out around the largest page, in the first page's font.
    int pageWidth = 0;
    int pageHeight = 0;
    const platform::DialogTemplate* first = nullptr;
    for (CPropertyPage* page : m_pages) {
        const platform::DialogTemplate* t = page->GetTemplate();
        if (!t)
            return -1;
        first = first ? first : t;
        pageWidth = std::max(pageWidth, t->cx);
        pageHeight = std::max(pageHeight, t->cy);
    }
    using namespace platform::dlg;
    platform::DialogTemplate sheet;
    sheet.caption = m_strCaption;
    sheet.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    sheet.fontFace = first->fontFace;
    sheet.pointSize = first->pointSize;
    const int tabWidth = pageWidth + 2 * kTabFrame;
    const int tabHeight = pageHeight + kTabStrip + 2 * kTabFrame;
    const bool apply = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
    const int buttons = apply ? 3 : 2;
    sheet.cx = std::max(tabWidth, buttons * kButtonWidth + (buttons - 1) * kButtonGap) + 2 * kMargin;
    const int buttonTop = kMargin + tabHeight + kMargin;
    sheet.cy = buttonTop + kButtonHeight + kMargin;
    sheet.items.push_back(Control("", AFX_IDC_TAB_CONTROL, "SysTabControl32", WS_TABSTOP, kMargin, kMargin,
                                  sheet.cx - 2 * kMargin, tabHeight));
    int x = sheet.cx - kMargin - buttons * kButtonWidth - (buttons - 1) * kButtonGap;
    sheet.items.push_back(DefPushButton("OK", IDOK, x, buttonTop, kButtonWidth, kButtonHeight));
    x += kButtonWidth + kButtonGap;
    sheet.items.push_back(PushButton("Cancel", IDCANCEL, x, buttonTop, kButtonWidth, kButtonHeight));
    x += kButtonWidth + kButtonGap;
    if (apply)
        sheet.items.push_back(PushButton("&Apply", ID_APPLY_NOW, x, buttonTop, kButtonWidth, kButtonHeight, WS_DISABLED));
    InitModalIndirect(sheet, m_pParentWnd);
    for (CPropertyPage* page : m_pages)
        page->m_bModified = FALSE;
    return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog()
{
    m_tabs = std::make_unique<CTabCtrl>();
    m_tabs->SubclassDlgItem(AFX_IDC_TAB_CONTROL, this);
    for (CPropertyPage* page : m_pages)
        m_tabs->InsertItem(m_tabs->GetItemCount(), page->GetCaption().c_str());
    CDialog::OnInitDialog();
    m_nActive = std::clamp(m_nActive, 0, GetPageCount() - 1);
    ShowPage(m_nActive);
    if (CPropertyPage* active = GetActivePage())
        if (CWnd* first = active->GetNextDlgTabItem(nullptr)) {
            GotoDlgCtrl(first);
            return FALSE;
        }
    return TRUE;
}

RECT CPropertySheet::PageArea() const
{
    RECT area{};
    if (!m_tabs || !m_tabs->m_hWnd)
        return area;
    const QRect tab = m_tabs->WndImpl().widget->geometry();
    area = RECT{tab.left(), tab.top(), tab.left() + tab.width(), tab.top() + tab.height()};
    m_tabs->AdjustRect(FALSE, &area);
    return area;
}

bool CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page)
        return false;
    if (!page->m_hWnd) {
        const platform::DialogTemplate* t = page->GetTemplate();
        if (!t)
            return false;
        page->m_bFirstSetActive = true;
        if (!page->CreateIndirect(ChildPageTemplate(*t), this))
            return false;
    }
    const RECT area = PageArea();
    page->MoveWindow(area);
    for (CPropertyPage* other : m_pages)
        if (other != page && other->m_hWnd)
            other->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    if (!page->OnSetActive()) {
        page->ShowWindow(SW_HIDE);
        return false;
    }
    m_nActive = nPage;
    if (m_tabs && m_tabs->GetCurSel() != nPage)
        m_tabs->SetCurSel(nPage);
    return true;
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult)
{
    CPropertyPage* active = GetActivePage();
    *pResult = active && active->m_hWnd && !active->OnKillActive() ? TRUE : FALSE;
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT*)
{
    const int picked = m_tabs->GetCurSel();
    if (!ShowPage(picked))
        m_tabs->SetCurSel(m_nActive);
}

BOOL CPropertySheet::Apply()
{
    CPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd && !active->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<std::size_t>(i)];
        if (!page->m_hWnd)
            continue;
        if (!page->OnApply()) {
            ShowPage(i);
            return FALSE;
        }
        page->m_bModified = FALSE;
    }
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::PageModified()
{
    UpdateApplyButton();
}

void CPropertySheet::UpdateApplyButton()
{
    CWnd* apply = m_hWnd ? GetDlgItem(ID_APPLY_NOW) : nullptr;
    if (!apply)
        return;
    bool modified = false;
    for (CPropertyPage* page : m_pages)
        modified = modified || page->IsModified();
    apply->EnableWindow(modified ? TRUE : FALSE);
}

void CPropertySheet::OnApplyNow()
{
    Apply();
}

void CPropertySheet::OnOK()
{
    if (Apply())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd && !page->OnQueryCancel())
            return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
    EndDialog(IDCANCEL);
}
