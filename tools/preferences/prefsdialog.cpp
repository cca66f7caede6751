#include "tools/preferences/prefsdialog.h"

#include "imports/registry/vlregistry.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/localsocket.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

namespace {

// Intervals are whole minutes up to a day.
constexpr UINT kLongestIntervalMinutes = 1440;

} // namespace

namespace preferences {

namespace {

constexpr const char* kBackupKey = "Settings\\Backup";
constexpr const char* kConfirmationKey = "Settings\\Confirmation";
constexpr const char* kTabsKey = "Settings\\Miscellaneous\\Tabs";
constexpr const char* kReplyEndpoint = "YqwPrefs";

// The numbers the dialog edits: where each is kept and which field holds it.
struct NumberSetting
{
    const char* key;
    const char* name;
    DWORD Settings::*field;
};
constexpr NumberSetting kNumbers[] = {
    {kBackupKey, "TimedBackup", &Settings::timedBackup},
    {kBackupKey, "TimedBackupInterval", &Settings::backupInterval},
    {kBackupKey, "TimedRecovery", &Settings::timedRecovery},
    {kBackupKey, "TimedRecoveryInterval", &Settings::recoveryInterval},
    {kConfirmationKey, "Close Project", &Settings::confirmCloseProject},
    {kConfirmationKey, "Delete Area", &Settings::confirmDeleteArea},
    {kConfirmationKey, "Delete Component", &Settings::confirmDeleteComponent},
    {kConfirmationKey, "Delete Report Group", &Settings::confirmDeleteReportGroup},
    {"Settings", "ArchiveInCompressionMode", &Settings::archiveCompression},
};

} // namespace

Settings ReadSettings()
{
    Settings settings;
    for (const NumberSetting& number : kNumbers)
        VlRegGetUserInfoDW(number.key, number.name, &(settings.*number.field));
    char document[1024] = {};
    if (VlRegGetUserInfo(kTabsKey, "EstimatePlanDocument", document, sizeof document))
        settings.estimatePlanDocument = document;
    return settings;
}

void WriteSettings(const Settings& settings)
{
    for (const NumberSetting& number : kNumbers)
        VlRegSetUserInfoDW(number.key, number.name, settings.*number.field);
    VlRegSetUserInfo(kTabsKey, "EstimatePlanDocument", settings.estimatePlanDocument.c_str());
    // The workbench reads the settings as soon as this program ends.
    platform::FlushRegistry();
}

std::string ProductCode(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "-PROD")
            return arguments[i + 1];
    return {};
}

int Run(const std::vector<std::string>& arguments)
{
    const std::string product = ProductCode(arguments);
    if (product.empty() || !VlRegInitializeProduct(product.c_str(), 0)) {
        AfxMessageBox("The preferences program is started by the workbench.", MB_OK | MB_ICONSTOP);
        return 2;
    }
    CPreferencesDialog::RegisterTemplate();
    CPreferencesDialog dialog(ReadSettings());
    if (dialog.DoModal() == IDOK)
        WriteSettings(dialog.GetSettings());
    // No user template was changed here, so the list of changed classes is empty.
    platform::SendLocalBytes(kReplyEndpoint, {});
    VlRegTerminateProduct();
    return 0;
}

} // namespace preferences

void CPreferencesDialog::RegisterTemplate()
{
    using namespace platform::dlg;
    constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    platform::RegisterDialogTemplate(
        {IDD, "Preferences", kModal, 0, 0, 0, 250, 196, "MS Sans Serif", 8,
         {
             GroupBox("Backup", IDC_STATIC, 7, 7, 236, 48),
             AutoCheckBox("&Timed backup every", kTimedBackup, 14, 20, 90, 10, WS_TABSTOP),
             EditText(kBackupInterval, 108, 18, 30, 14, ES_NUMBER),
             LText("minutes", IDC_STATIC, 142, 20, 40, 8),
             AutoCheckBox("Timed &recovery every", kTimedRecovery, 14, 37, 90, 10, WS_TABSTOP),
             EditText(kRecoveryInterval, 108, 35, 30, 14, ES_NUMBER),
             LText("minutes", IDC_STATIC, 142, 37, 40, 8),
             GroupBox("Ask before", IDC_STATIC, 7, 60, 236, 56),
             AutoCheckBox("&Closing a project", kConfirmCloseProject, 14, 72, 110, 10, WS_TABSTOP),
             AutoCheckBox("Deleting an &area", kConfirmDeleteArea, 14, 86, 110, 10, WS_TABSTOP),
             AutoCheckBox("Deleting a co&mponent", kConfirmDeleteComponent, 126, 72, 110, 10, WS_TABSTOP),
             AutoCheckBox("Deleting a report &group", kConfirmDeleteReportGroup, 126, 86, 110, 10, WS_TABSTOP),
             AutoCheckBox("Com&press archives", kArchiveCompression, 7, 124, 120, 10, WS_TABSTOP),
             LText("&Estimate plan document:", IDC_STATIC, 7, 140, 100, 8),
             EditText(kEstimatePlanDocument, 7, 151, 236, 14, ES_AUTOHSCROLL),
             DefPushButton("OK", IDOK, 139, 175, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 193, 175, 50, 14),
         }});
}

CPreferencesDialog::CPreferencesDialog(preferences::Settings settings)
    : CDialog(IDD), m_settings(std::move(settings))
{
}

BOOL CPreferencesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(kTimedBackup, m_settings.timedBackup ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kBackupInterval, m_settings.backupInterval, FALSE);
    CheckDlgButton(kTimedRecovery, m_settings.timedRecovery ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kRecoveryInterval, m_settings.recoveryInterval, FALSE);
    CheckDlgButton(kConfirmCloseProject, m_settings.confirmCloseProject ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kConfirmDeleteArea, m_settings.confirmDeleteArea ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kConfirmDeleteComponent, m_settings.confirmDeleteComponent ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kConfirmDeleteReportGroup, m_settings.confirmDeleteReportGroup ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kArchiveCompression, m_settings.archiveCompression ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kEstimatePlanDocument, m_settings.estimatePlanDocument.c_str());
    return TRUE;
}

bool CPreferencesDialog::ReadInterval(int checkBox, int box, DWORD& interval)
{
    BOOL read = FALSE;
    const UINT minutes = GetDlgItemInt(box, &read, FALSE);
    if (IsDlgButtonChecked(checkBox) != BST_CHECKED) {
        // An option that is off does not use its interval: whatever it holds is kept, and a
        // box without a number leaves the interval as it was.
        if (read)
            interval = minutes;
        return true;
    }
    if (!read || minutes < 1 || minutes > kLongestIntervalMinutes)
        return false;
    interval = minutes;
    return true;
}

void CPreferencesDialog::OnOK()
{
    DWORD backupInterval = m_settings.backupInterval;
    DWORD recoveryInterval = m_settings.recoveryInterval;
    if (!ReadInterval(kTimedBackup, kBackupInterval, backupInterval) ||
        !ReadInterval(kTimedRecovery, kRecoveryInterval, recoveryInterval)) {
        AfxMessageBox("Enter the intervals as whole minutes from 1 to 1440.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_settings.timedBackup = IsDlgButtonChecked(kTimedBackup) == BST_CHECKED;
    m_settings.backupInterval = backupInterval;
    m_settings.timedRecovery = IsDlgButtonChecked(kTimedRecovery) == BST_CHECKED;
    m_settings.recoveryInterval = recoveryInterval;
    m_settings.confirmCloseProject = IsDlgButtonChecked(kConfirmCloseProject) == BST_CHECKED;
    m_settings.confirmDeleteArea = IsDlgButtonChecked(kConfirmDeleteArea) == BST_CHECKED;
    m_settings.confirmDeleteComponent = IsDlgButtonChecked(kConfirmDeleteComponent) == BST_CHECKED;
    m_settings.confirmDeleteReportGroup = IsDlgButtonChecked(kConfirmDeleteReportGroup) == BST_CHECKED;
    m_settings.archiveCompression = IsDlgButtonChecked(kArchiveCompression) == BST_CHECKED;
    CString document;
    GetDlgItemText(kEstimatePlanDocument, document);
    m_settings.estimatePlanDocument = document.str();
    CDialog::OnOK();
}
