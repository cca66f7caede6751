/*
 * Runs three modal dialogs, for the print scale, the grid and the zoom. The caller's values sit in
 * members, which OnInitDialog and DoDataExchange put into the controls and UpdateData(TRUE) reads
 * back and checks before OK closes the dialog. The grid dialog holds its spacings in the unit on
 * show and returns them in inches on OK. The zoom dialog sets its buttons by hand in the handlers
 * and exchanges just the percent.
 */
#include "diagrams/viewdialogs.h"

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/winapp.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_DYNAMIC(CViewSettings, CDialog)
IMPLEMENT_DYNAMIC(CVLGridDlg, CDialog)
IMPLEMENT_DYNAMIC(CvlZoomDlg, CDialog)

namespace {

constexpr float kCentimetresPerInch = 2.54f;

} // namespace

// ---------------------------------------------------------------- CViewSettings

CViewSettings::CViewSettings(CWnd* pParent) : CDialog(IDD, pParent) {}

void CViewSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kPrintScale, m_printScale);
    // Must directly follow its DDX call, since a failed check puts the focus on the control
    // exchanged last.
    DDV_MinMaxFloat(pDX, m_printScale, kLeastScale, kMostScale);
}

// ---------------------------------------------------------------- CVLGridDlg

BEGIN_MESSAGE_MAP(CVLGridDlg, CDialog)
    ON_BN_CLICKED(CVLGridDlg::kCentimeters, &CVLGridDlg::OnCentimeters)
    ON_BN_CLICKED(CVLGridDlg::kInches, &CVLGridDlg::OnInches)
    ON_EN_KILLFOCUS(CVLGridDlg::kAcross, &CVLGridDlg::OnAcrossKillFocus)
    ON_EN_KILLFOCUS(CVLGridDlg::kDown, &CVLGridDlg::OnDownKillFocus)
    ON_BN_CLICKED(CVLGridDlg::kShow, &CVLGridDlg::OnShow)
    ON_BN_CLICKED(CVLGridDlg::kHide, &CVLGridDlg::OnHide)
    ON_BN_CLICKED(CVLGridDlg::kColor, &CVLGridDlg::OnColor)
    ON_BN_CLICKED(CVLGridDlg::kHelp, &CVLGridDlg::OnHelp)
    ON_MESSAGE(WM_COMMANDHELP, &CVLGridDlg::OnCommandHelp)
END_MESSAGE_MAP()

CVLGridDlg::CVLGridDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CVLGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kSnap, m_snap);
    DDX_Text(pDX, kAcross, m_across);
    // DDX_Radio stores the position within the group: 0 is inches and 1 centimetres here, and 0 is
    // show and 1 hide below.
    DDX_Radio(pDX, kInches, m_unitChoice);
    DDX_Radio(pDX, kShow, m_showChoice);
    DDX_Text(pDX, kDown, m_down);
}

void CVLGridDlg::ScaleSpacings(float factor)
{
    m_across *= factor;
    m_down *= factor;
}

void CVLGridDlg::ClampSpacing(float& spacing) const
{
    const float unit = m_inches ? 1.0f : kCentimetresPerInch;
    spacing = std::max(spacing, m_minimum * unit);
    spacing = std::min(spacing, m_maximum * unit);
}

BOOL CVLGridDlg::OnInitDialog()
{
    m_closing = false;
    const int shownInches = m_inches;
    // The spacings arrive in inches whatever unit is to be shown, so they are clamped as inches
    // before the flag is restored and they are converted; 0.5 within the limits is shown as 1.27
    // centimetres.
    m_inches = 1;
    ClampSpacing(m_across);
    ClampSpacing(m_down);
    m_inches = shownInches;
    if (m_inches) {
        m_unitChoice = 0;
    } else {
        ScaleSpacings(kCentimetresPerInch);
        m_unitChoice = 1;
    }
    m_showChoice = m_visible ? 0 : 1;
    // Comes last because the base class fills the controls from the members prepared above.
    return CDialog::OnInitDialog();
}

void CVLGridDlg::OnCentimeters()
{
    // Reads what has been typed before converting it; if the text is not valid, the unit stays as
    // it was.
    if (!UpdateData(TRUE))
        return;
    // A second click on the same unit must not scale the values again.
    if (m_inches)
        ScaleSpacings(kCentimetresPerInch);
    m_inches = 0;
    UpdateData(FALSE);
}

void CVLGridDlg::OnInches()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_inches)
        ScaleSpacings(1.0f / kCentimetresPerInch);
    m_inches = 1;
    UpdateData(FALSE);
}

void CVLGridDlg::StoreAndClamp(float& spacing)
{
    // A failed UpdateData shows a message box, which takes the focus and can bring this handler up
    // again; m_storing stops that. m_closing ignores the focus loss while the dialog closes, when
    // reading the fields would overwrite the spacings OnOK has turned into inches.
    if (m_storing || m_closing)
        return;
    m_storing = true;
    if (UpdateData(TRUE)) {
        // The reference is to a member that UpdateData has just refilled, so the clamp acts on the
        // typed value.
        ClampSpacing(spacing);
        UpdateData(FALSE);
    }
    m_storing = false;
}

void CVLGridDlg::OnAcrossKillFocus() { StoreAndClamp(m_across); }
void CVLGridDlg::OnDownKillFocus() { StoreAndClamp(m_down); }

void CVLGridDlg::OnShow() { m_visible = 1; }
void CVLGridDlg::OnHide() { m_visible = 0; }

void CVLGridDlg::OnColor()
{
    CColorDialog dialog(m_colour, 0, this);
    if (dialog.DoModal() == IDOK)
        m_colour = dialog.GetColor();
}

void CVLGridDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpTopic, HELP_CONTEXT);
}

LRESULT CVLGridDlg::OnCommandHelp(WPARAM, LPARAM)
{
    OnHelp();
    // A nonzero result tells the framework that the help request has been handled.
    return TRUE;
}

void CVLGridDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_inches)
        ScaleSpacings(1.0f / kCentimetresPerInch);
    m_closing = true;
    // CDialog::OnOK is not used because it would call UpdateData(TRUE) again and replace the
    // inches with the centimetres still in the fields.
    EndDialog(IDOK);
}

// Converts nothing back, so the spacings can be left in centimetres; they are sure to be in inches
// only after IDOK.
void CVLGridDlg::OnCancel()
{
    m_closing = true;
    CDialog::OnCancel();
}

// ---------------------------------------------------------------- CvlZoomDlg

BEGIN_MESSAGE_MAP(CvlZoomDlg, CDialog)
    ON_BN_CLICKED(CvlZoomDlg::k200, &CvlZoomDlg::On200)
    ON_BN_CLICKED(CvlZoomDlg::k100, &CvlZoomDlg::On100)
    ON_BN_CLICKED(CvlZoomDlg::k75, &CvlZoomDlg::On75)
    ON_BN_CLICKED(CvlZoomDlg::k50, &CvlZoomDlg::On50)
    ON_BN_CLICKED(CvlZoomDlg::kCustom, &CvlZoomDlg::OnCustom)
    ON_BN_CLICKED(CvlZoomDlg::kFitPage, &CvlZoomDlg::OnFitPage)
END_MESSAGE_MAP()

CvlZoomDlg::CvlZoomDlg(double fitZoom, UINT percent, int printScaleOff, CWnd* pParent)
    : CDialog(IDD, pParent), m_percent(percent), m_printScaleOff(printScaleOff), m_fitZoom(fitZoom)
{
}

UINT CvlZoomDlg::FitPercent(double fitZoom)
{
    // A drawing far smaller than its page gives a factor beyond any int: the percent is held at
    // the largest, which the range check then refuses.
    const double percent = fitZoom * 100.0;
    // Written as a negation so that NaN is caught along with zero and negative factors.
    if (!(percent > 0))
        return 0;
    // The fraction is cut off: 0.756 gives 75, and 0.004 gives 0, which HasFit treats as no fit.
    return static_cast<UINT>(std::min(percent, static_cast<double>(INT_MAX)));
}

bool CvlZoomDlg::HasFit() const { return FitPercent(m_fitZoom) > 0; }

void CvlZoomDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kPercent, m_percent);
    DDV_MinMaxUInt(pDX, m_percent, kLeastPercent, kMostPercent);
    // "What-You-See-Is-What-You-Get" is set and read by the handlers, so that refilling the
    // percent never undoes what the user clicked there.
}

BOOL CvlZoomDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* fit = GetDlgItem(kFitPage))
        fit->EnableWindow(HasFit());
    // A percent without a button of its own, such as 120, selects the custom button and so opens
    // the edit field.
    int button = kCustom;
    switch (m_percent) {
    case 200: button = k200; break;
    case 100: button = k100; break;
    case 75: button = k75; break;
    case 50: button = k50; break;
    default: break;
    }
    CheckRadioButton(k200, kCustom, button);
    CheckDlgButton(kWysiwyg, m_printScaleOff ? BST_UNCHECKED : BST_CHECKED);
    // Reads the button states, so it has to follow CheckRadioButton.
    UpdateCustomEdit();
    return TRUE;
}

void CvlZoomDlg::UpdateCustomEdit()
{
    const bool custom = IsDlgButtonChecked(kCustom) == BST_CHECKED;
    const bool fit = IsDlgButtonChecked(kFitPage) == BST_CHECKED;
    if (CWnd* edit = GetDlgItem(kPercent))
        edit->EnableWindow(custom && !fit);
}

void CvlZoomDlg::ChooseFixed(UINT percent)
{
    m_percent = percent;
    UpdateCustomEdit();
    UpdateData(FALSE);
}

void CvlZoomDlg::On200() { ChooseFixed(200); }
void CvlZoomDlg::On100() { ChooseFixed(100); }
void CvlZoomDlg::On75() { ChooseFixed(75); }
void CvlZoomDlg::On50() { ChooseFixed(50); }

void CvlZoomDlg::OnCustom()
{
    UpdateCustomEdit();
    // Refills the field from m_percent, so the custom value starts from the percent last chosen.
    UpdateData(FALSE);
}

void CvlZoomDlg::EnableRadioButtons(bool enable)
{
    // Relies on the identifiers from k200 to kCustom being consecutive, as do the other loop and
    // CheckRadioButton.
    for (int id = k200; id <= kCustom; ++id)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
}

// Ticking the box clears and disables the radio buttons and shows the fit percent in a locked
// field. Unticking it enables them again but selects none, and the field opens still holding the
// fit percent.
void CvlZoomDlg::OnFitPage()
{
    const bool fit = IsDlgButtonChecked(kFitPage) == BST_CHECKED;
    EnableRadioButtons(!fit);
    CWnd* edit = GetDlgItem(kPercent);
    if (fit) {
        for (int id = k200; id <= kCustom; ++id)
            CheckDlgButton(id, BST_UNCHECKED);
        m_percent = FitPercent(m_fitZoom);
        if (edit)
            edit->EnableWindow(FALSE);
    } else if (edit) {
        edit->EnableWindow(TRUE);
    }
    // Checked in both directions; while the fit is on it is also locked, so OK then returns
    // m_printScaleOff as 0.
    CheckDlgButton(kWysiwyg, BST_CHECKED);
    if (CWnd* wysiwyg = GetDlgItem(kWysiwyg))
        wysiwyg->EnableWindow(!fit);
    UpdateData(FALSE);
}

void CvlZoomDlg::OnOK()
{
    // A percent outside the range keeps the dialog open, and this includes a fit percent that is
    // too large or too small.
    if (!UpdateData(TRUE))
        return;
    m_printScaleOff = IsDlgButtonChecked(kWysiwyg) == BST_CHECKED ? 0 : 1;
    EndDialog(IDOK);
}
