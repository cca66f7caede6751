/*
 * Lets the user name a project and scenario at a location, by typing or from lists of what is
 * stored there, for opening, saving, merging and creating alike. The data exchange brings the
 * members to the controls; OnOK reads them back, settles the import kind and ends the dialog if
 * the choice is confirmed. In between, OnCommand keeps the lists in step: a changed location
 * refills both, a picked project the scenarios. List picks go into the edit fields, which are what
 * OnOK reads.
 */
#include "imports/project_dialog/projectdlg.h"

#include "imports/project_dialog/yqwdlg_controls.h"

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

IMPLEMENT_DYNAMIC(CYqwProjectDialog, CDialog)

namespace {

const char* TitleOf(int type)
{
    switch (type) {
    case kYqwOpenProject: return "Open Project";
    case kYqwOpenTemplate: return "Open Template";
    case kYqwNewProject: return "New Project";
    case kYqwNewTemplate: return "New Template";
    case kYqwSaveAs: return "Save Project As";
    case kYqwSaveAsTemplate: return "Save As Template";
    case kYqwRecoverySaveAs: return "Save Recovered Project As";
    case kYqwStartupChoice: return "Open or Create a Project";
    case kYqwMergeSource: return "Merge Project";
    default: return "Project";
    }
}

// The controls only a new project shows.
constexpr int kNewProjectControls[] = {
    CYqwProjectDialog::IDC_UNITS,          CYqwProjectDialog::IDC_DESCRIPTION,   CYqwProjectDialog::IDC_REMARKS,
    CYqwProjectDialog::IDC_FROM_ARCHIVE,   CYqwProjectDialog::IDC_EXISTING_FILE, CYqwProjectDialog::IDC_BROWSE_EXISTING,
    2001,                                  2002,                                 2003,
    2004,
};

} // namespace

// Registers the layout once per program run: the first call initialises the static, and later
// calls find it done.
void CYqwProjectDialog::RegisterTemplate()
{
    using namespace platform::dlg;
    static const bool registered = [] {
        // ES_WANTRETURN lets Enter start a new line in the remarks instead of pressing the default
        // OK button.
        constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
        platform::RegisterDialogTemplate(
            {IDD, "Project", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 320, 258, "MS Sans Serif", 8,
             {
                 LText("Location:", IDC_STATIC, 7, 8, 50, 8),
                 EditText(IDC_LOCATION, 60, 6, 200, 14, ES_AUTOHSCROLL),
                 PushButton("Browse...", IDC_BROWSE_LOCATION, 265, 6, 48, 14),
                 LText("Stored projects:", IDC_STATIC, 7, 25, 150, 8),
                 LText("Scenarios:", IDC_STATIC, 163, 25, 150, 8),
                 ListBox(IDC_STORED_PROJECTS, 7, 35, 150, 60, LBS_NOTIFY | WS_VSCROLL),
                 ListBox(IDC_STORED_SCENARIOS, 163, 35, 150, 60, LBS_NOTIFY | WS_VSCROLL),
                 LText("Project:", IDC_STATIC, 7, 103, 50, 8),
                 EditText(IDC_PROJECT, 60, 101, 97, 14, ES_AUTOHSCROLL),
                 LText("Scenario:", IDC_STATIC, 163, 103, 40, 8),
                 EditText(IDC_SCENARIO, 205, 101, 108, 14, ES_AUTOHSCROLL),
                 LText("Units:", 2001, 7, 121, 50, 8),
                 ComboBox(IDC_UNITS, 60, 119, 97, 40, CBS_DROPDOWNLIST),
                 LText("Description:", 2002, 7, 139, 50, 8),
                 EditText(IDC_DESCRIPTION, 60, 137, 253, 14, ES_AUTOHSCROLL),
                 LText("Remarks:", 2003, 7, 157, 50, 8),
                 EditText(IDC_REMARKS, 60, 155, 253, 42, kMultiLine),
                 AutoCheckBox("Start from an existing archive", IDC_FROM_ARCHIVE, 7, 203, 200, 10),
                 LText("Archive:", 2004, 7, 221, 50, 8),
                 EditText(IDC_EXISTING_FILE, 60, 219, 200, 14, ES_AUTOHSCROLL),
                 PushButton("Browse...", IDC_BROWSE_EXISTING, 265, 219, 48, 14),
                 DefPushButton("OK", IDOK, 205, 239, 50, 14),
                 PushButton("Cancel", IDCANCEL, 263, 239, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// The comma expression registers the template before the base class gets its number; a call in the
// constructor body would come after the base had been built.
CYqwProjectDialog::CYqwProjectDialog(int type, bool withNewFields, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_type(type), m_withNewFields(withNewFields)
{
}

BOOL CYqwProjectDialog::OnInitDialog()
{
    // Derived before the base call, which moves the members into the controls; set later, the
    // check box would not show it.
    m_fromArchive = m_kind == kYqwKindArchive ? 1 : 0;
    SetWindowText(TitleOf(m_type));
    // The base call also selects the unit by index, so the entries must exist by then. Their order
    // fixes the meaning of m_units: 0 is I-P and 1 is Metric.
    if (auto* units = static_cast<CComboBox*>(GetDlgItem(IDC_UNITS))) {
        units->AddString("I-P");
        units->AddString("Metric");
    }
    // The array includes the labels 2001 to 2004 of the template, which must be hidden along with
    // their fields. Another control meant for new projects has to be added there too.
    for (int id : kNewProjectControls)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_withNewFields ? SW_SHOW : SW_HIDE);
    const BOOL result = CDialog::OnInitDialog();
    FillStoredProjects();
    FillStoredScenarios();
    return result;
}

void CYqwProjectDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    YqwExchangePath(pDX, IDC_LOCATION, m_location);
    YqwExchangePath(pDX, IDC_PROJECT, m_project);
    YqwExchangePath(pDX, IDC_SCENARIO, m_scenario);
    // Without the new-project fields the members behind them keep the caller's values, as the
    // hidden controls are not read.
    if (!m_withNewFields)
        return;
    DDX_CBIndex(pDX, IDC_UNITS, m_units);
    DDX_Text(pDX, IDC_DESCRIPTION, m_description);
    DDV_MaxChars(pDX, m_description, kYqwDescriptionSize - 1);
    DDX_Text(pDX, IDC_REMARKS, m_remarks);
    DDV_MaxChars(pDX, m_remarks, kYqwRemarksLength);
    DDX_Check(pDX, IDC_FROM_ARCHIVE, m_fromArchive);
    YqwExchangePath(pDX, IDC_EXISTING_FILE, m_existingFile);
}

YqwChoice CYqwProjectDialog::Choice() const
{
    YqwChoice choice;
    choice.location = m_location;
    choice.project = m_project;
    choice.scenario = m_scenario;
    choice.existingFile = m_existingFile;
    choice.kind = m_kind;
    return choice;
}

void CYqwProjectDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Settles m_kind before Choice copies it. Clearing the box takes an archive kind back to 0;
    // ticking it replaces whatever kind was given.
    if (m_withNewFields) {
        // The check box says whether the new project starts from an archive; another import kind
        // given by the caller stays as it is.
        if (m_fromArchive)
            m_kind = kYqwKindArchive;
        else if (m_kind == kYqwKindArchive)
            m_kind = 0;
    }
    if (!YqwConfirmChoice(m_type, Choice())) {
        GotoDlgCtrl(GetDlgItem(IDC_PROJECT));
        return;
    }
    EndDialog(IDOK);
}

BOOL CYqwProjectDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_LOCATION && code == EN_CHANGE) {
        // Reads just this field; a full UpdateData while the user is still typing would also run
        // the length checks and could interrupt with a message.
        GetDlgItemText(IDC_LOCATION, m_location);
        FillStoredProjects();
        FillStoredScenarios();
        return TRUE;
    }
    if (id == IDC_STORED_PROJECTS && code == LBN_SELCHANGE) {
        // The order matters: the edit field gets the picked name, m_project is read back from it,
        // and the scenario list is then filled for that project.
        TakeListChoice(IDC_STORED_PROJECTS, IDC_PROJECT);
        GetDlgItemText(IDC_PROJECT, m_project);
        FillStoredScenarios();
        TakeOnlyStoredScenario();
        return TRUE;
    }
    if (id == IDC_STORED_SCENARIOS && code == LBN_SELCHANGE) {
        TakeListChoice(IDC_STORED_SCENARIOS, IDC_SCENARIO);
        return TRUE;
    }
    if (id == IDC_BROWSE_LOCATION && code == BN_CLICKED) {
        BrowseLocation();
        return TRUE;
    }
    if (id == IDC_BROWSE_EXISTING && code == BN_CLICKED) {
        BrowseExistingFile();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CYqwProjectDialog::FillStoredProjects()
{
    YqwFillList(static_cast<CListBox*>(GetDlgItem(IDC_STORED_PROJECTS)), YqwDlg_StoredProjects(m_location.c_str()), m_project);
}

void CYqwProjectDialog::FillStoredScenarios()
{
    YqwFillList(static_cast<CListBox*>(GetDlgItem(IDC_STORED_SCENARIOS)),
         YqwDlg_StoredScenarios(m_location.c_str(), m_project.c_str()), m_scenario);
}

// Fills in the scenario when the project has a single one to open or merge. For the other types,
// picking a project does not put an existing scenario's name into the field.
void CYqwProjectDialog::TakeOnlyStoredScenario()
{
    const bool opensStored = m_type == kYqwOpenProject || m_type == kYqwOpenTemplate || m_type == kYqwMergeSource;
    auto* scenarios = static_cast<CListBox*>(GetDlgItem(IDC_STORED_SCENARIOS));
    if (!opensStored || !scenarios || scenarios->GetCount() != 1)
        return;
    scenarios->SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the name has to be copied to the edit field here.
    TakeListChoice(IDC_STORED_SCENARIOS, IDC_SCENARIO);
}

void CYqwProjectDialog::TakeListChoice(int listId, int editId)
{
    auto* list = static_cast<CListBox*>(GetDlgItem(listId));
    const int index = list ? list->GetCurSel() : LB_ERR;
    if (index == LB_ERR)
        return;
    CString text;
    list->GetText(index, text);
    SetDlgItemText(editId, text.c_str());
}

// The chooser starts from the text now in the field. Putting the chosen folder there raises
// EN_CHANGE, through which OnCommand refills both lists, so nothing is refilled here.
void CYqwProjectDialog::BrowseLocation()
{
    GetDlgItemText(IDC_LOCATION, m_location);
    CFolderPickerDialog chooser(m_location.c_str(), 0, this);
    if (chooser.DoModal() == IDOK)
        SetDlgItemText(IDC_LOCATION, chooser.GetPathName().c_str());
}

void CYqwProjectDialog::BrowseExistingFile()
{
    CFileDialog chooser(TRUE, "vzp", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        "Project archives (*.vzp)|*.vzp|All files (*.*)|*.*||", this);
    if (chooser.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_EXISTING_FILE, chooser.GetPathName().c_str());
    // Ticking the box is what makes the picked file count as an archive: OnOK derives the kind
    // from it, not from the file name.
    CheckDlgButton(IDC_FROM_ARCHIVE, BST_CHECKED);
}
