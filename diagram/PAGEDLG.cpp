/*
 * Runs two modal dialogs, one for page margins and orientation, one for a zoom percent. Button
 * handlers change the members first and then push them to the controls with UpdateData(FALSE);
 * typed text comes back through UpdateData(TRUE). The page dialog scales its margins when the unit
 * changes, so while it runs m_inches must name the unit that the four margin fields hold. The zoom
 * dialog keeps one percent and lets the checked radio button decide whether the edit is enabled.
 */
#include "diagram/PAGEDLG.h"

#include "platform/controls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(SK_PageDlg, CDialog)
IMPLEMENT_DYNAMIC(SK_ZoomDlg, CDialog)

namespace {

constexpr float kCentimetresPerInch = 2.54f;

} // namespace

// ---------------------------------------------------------------- SK_PageDlg

BEGIN_MESSAGE_MAP(SK_PageDlg, CDialog)
    ON_BN_CLICKED(SK_PageDlg::kPortrait, &SK_PageDlg::OnPortrait)
    ON_BN_CLICKED(SK_PageDlg::kLandscape, &SK_PageDlg::OnLandscape)
    ON_BN_CLICKED(SK_PageDlg::kInches, &SK_PageDlg::OnInches)
    ON_BN_CLICKED(SK_PageDlg::kCentimeters, &SK_PageDlg::OnCentimeters)
    ON_EN_KILLFOCUS(SK_PageDlg::kBottomMargin, &SK_PageDlg::OnMarginKillFocus)
    ON_EN_KILLFOCUS(SK_PageDlg::kLeftMargin, &SK_PageDlg::OnMarginKillFocus)
    ON_EN_KILLFOCUS(SK_PageDlg::kRightMargin, &SK_PageDlg::OnMarginKillFocus)
    ON_EN_KILLFOCUS(SK_PageDlg::kTopMargin, &SK_PageDlg::OnMarginKillFocus)
END_MESSAGE_MAP()

SK_PageDlg::SK_PageDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void SK_PageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kBottomMargin, m_bottom);
    DDX_Text(pDX, kLeftMargin, m_left);
    DDX_Text(pDX, kRightMargin, m_right);
    DDX_Text(pDX, kTopMargin, m_top);
    // Only Portrait and Inches decide; their partners show the opposite state.
    DDX_Check(pDX, kPortrait, m_portrait);
    int landscape = m_portrait ? 0 : 1;
    DDX_Check(pDX, kLandscape, landscape);
    DDX_Check(pDX, kInches, m_inches);
    int centimetres = m_inches ? 0 : 1;
    DDX_Check(pDX, kCentimeters, centimetres);
}

void SK_PageDlg::ScaleMargins(float factor)
{
    m_bottom *= factor;
    m_left *= factor;
    m_right *= factor;
    m_top *= factor;
}

BOOL SK_PageDlg::OnInitDialog()
{
    // Cleared here so that the same object can run DoModal again after an earlier close.
    m_closing = false;
    // Scaling comes before the base call, because CDialog::OnInitDialog fills the edits from the
    // members: a margin of 1 inch shows as 2.54.
    if (!m_inches)
        ScaleMargins(kCentimetresPerInch);
    return CDialog::OnInitDialog();
}

void SK_PageDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_inches)
        ScaleMargins(1.0f / kCentimetresPerInch);
    m_closing = true;
    // EndDialog is called directly, since CDialog::OnOK would read the edits again and overwrite
    // the inches with the centimetres still on screen.
    EndDialog(IDOK);
}

void SK_PageDlg::OnCancel()
{
    m_closing = true;
    CDialog::OnCancel();
}

void SK_PageDlg::OnPortrait()
{
    m_portrait = 1;
    UpdateData(FALSE);
}

void SK_PageDlg::OnLandscape()
{
    m_portrait = 0;
    UpdateData(FALSE);
}

void SK_PageDlg::OnInches()
{
    // Scales only on a real change of unit; a second click on the checked button would otherwise
    // divide the margins by 2.54 again.
    if (!m_inches)
        ScaleMargins(1.0f / kCentimetresPerInch);
    m_inches = 1;
    UpdateData(FALSE);
}

void SK_PageDlg::OnCentimeters()
{
    if (m_inches)
        ScaleMargins(kCentimetresPerInch);
    m_inches = 0;
    UpdateData(FALSE);
}

void SK_PageDlg::OnMarginKillFocus()
{
    if (m_storingMargins || m_closing)
        return;
    m_storingMargins = true;
    UpdateData(TRUE);
    m_storingMargins = false;
}

// ---------------------------------------------------------------- SK_ZoomDlg

BEGIN_MESSAGE_MAP(SK_ZoomDlg, CDialog)
    ON_BN_CLICKED(SK_ZoomDlg::k200, &SK_ZoomDlg::On200)
    ON_BN_CLICKED(SK_ZoomDlg::k75, &SK_ZoomDlg::On75)
    ON_BN_CLICKED(SK_ZoomDlg::k100, &SK_ZoomDlg::On100)
    ON_BN_CLICKED(SK_ZoomDlg::k50, &SK_ZoomDlg::On50)
    ON_BN_CLICKED(SK_ZoomDlg::kCustom, &SK_ZoomDlg::OnCustom)
END_MESSAGE_MAP()

SK_ZoomDlg::SK_ZoomDlg(UINT percent, CWnd* pParent) : CDialog(IDD, pParent), m_percent(percent) {}

int SK_ZoomDlg::ButtonForPercent(UINT percent)
{
    switch (percent) {
    case 50: return k50;
    case 75: return k75;
    case 100: return k100;
    case 200: return k200;
    default: return kCustom;
    }
}

void SK_ZoomDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kPercent, m_percent);
    // The range check also guards OK: the base OnOK reads through here, and a percent outside 10
    // to 1000 keeps the dialog open.
    DDV_MinMaxUInt(pDX, m_percent, kLeastPercent, kMostPercent);
}

BOOL SK_ZoomDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The button must be checked before EnableCustomEdit, which reads the checked state.
    CheckRadioButton(k200, kCustom, ButtonForPercent(m_percent));
    EnableCustomEdit();
    UpdateData(FALSE);
    CentreOnDesktop();
    return TRUE;
}

void SK_ZoomDlg::EnableCustomEdit()
{
    if (CWnd* edit = GetDlgItem(kPercent))
        edit->EnableWindow(GetCheckedRadioButton(k200, kCustom) == kCustom);
}

void SK_ZoomDlg::CentreOnDesktop()
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // On a 1920 wide screen a 300 wide window gets left = 810; a window wider than the screen
    // would give a negative value and is held at 0.
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2);
    // A top-level window's MoveWindow takes the client's size: the dialog keeps its size.
    MoveWindow(left, top, client.Width(), client.Height(), TRUE);
}

void SK_ZoomDlg::ChooseFixed(UINT percent)
{
    m_percent = percent;
    EnableCustomEdit();
    UpdateData(FALSE);
}

void SK_ZoomDlg::On200() { ChooseFixed(200); }
void SK_ZoomDlg::On75() { ChooseFixed(75); }
void SK_ZoomDlg::On100() { ChooseFixed(100); }
void SK_ZoomDlg::On50() { ChooseFixed(50); }

// m_percent is left alone, so the edit starts from the last percent: after the 75 button it shows
// 75.
void SK_ZoomDlg::OnCustom()
{
    EnableCustomEdit();
    UpdateData(FALSE);
}
