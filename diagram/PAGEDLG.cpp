#include "diagram/PAGEDLG.h"

#include "platform/dialogservice.h"
#include "platform/msgbox.h"

IMPLEMENT_DYNAMIC(SK_PageDlg, CObject)
IMPLEMENT_DYNAMIC(SK_ZoomDlg, CObject)

namespace {

constexpr float kCentimetresPerInch = 2.54f;

// Until the dialogs are built from their templates, only a scripted answer can confirm them.
INT_PTR RunDialog(UINT id, const char* caption, CObject* dialog)
{
    platform::ModalRequest request;
    request.dialogId = id;
    request.dialogName = caption;
    request.dialog = dialog;
    return platform::RunModal(request, [] { return static_cast<INT_PTR>(IDCANCEL); });
}

} // namespace

// ---------------------------------------------------------------- SK_PageDlg

void SK_PageDlg::ScaleMargins(float factor)
{
    m_bottom *= factor;
    m_left *= factor;
    m_right *= factor;
    m_top *= factor;
}

void SK_PageDlg::OnInitDialog()
{
    if (!m_inches)
        ScaleMargins(kCentimetresPerInch);
}

void SK_PageDlg::OnInches()
{
    if (!m_inches)
        ScaleMargins(1.0f / kCentimetresPerInch);
    m_inches = 1;
}

void SK_PageDlg::OnCentimeters()
{
    if (m_inches)
        ScaleMargins(kCentimetresPerInch);
    m_inches = 0;
}

void SK_PageDlg::OnOK()
{
    if (!m_inches)
        ScaleMargins(1.0f / kCentimetresPerInch);
}

INT_PTR SK_PageDlg::DoModal()
{
    OnInitDialog();
    const INT_PTR result = RunDialog(IDD, "Page Setup", this);
    if (result == IDOK)
        OnOK();
    return result;
}

// ---------------------------------------------------------------- SK_ZoomDlg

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

UINT SK_ZoomDlg::PercentForButton(int button)
{
    switch (button) {
    case k200: return 200;
    case k75: return 75;
    case k100: return 100;
    case k50: return 50;
    default: return 0;
    }
}

void SK_ZoomDlg::OnInitDialog()
{
    m_checked = ButtonForPercent(m_percent);
    m_editEnabled = m_checked == kCustom ? TRUE : FALSE;
}

void SK_ZoomDlg::OnButton(int button)
{
    if (const UINT percent = PercentForButton(button))
        m_percent = percent;
    m_checked = button;
    m_editEnabled = button == kCustom ? TRUE : FALSE;
}

BOOL SK_ZoomDlg::OnOK()
{
    if (m_percent >= kLeastPercent && m_percent <= kMostPercent)
        return TRUE;
    AfxMessageBox("Please enter an integer between 10 and 1000.", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

INT_PTR SK_ZoomDlg::DoModal()
{
    OnInitDialog();
    return RunDialog(IDD, "Zoom", this);
}
