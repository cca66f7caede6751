/*
 * Asks for the names of a new project and for the stored project and scenario it is made from. The
 * caller sets the members before the window opens; the base class puts the four edit texts in
 * place, and the two lists are filled from the folders below the base folder. OnCommand refills
 * the lists as the base folder or the chosen project changes. OnOK reads the edits and the
 * selections, tests the model first and the new names second, and closes only when both pass.
 */
#include "imports/project_dialog/tqndlg.h"

#include "imports/project_dialog/yqwdlg_controls.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

IMPLEMENT_DYNAMIC(CYqwTqnProjectDialog, CDialog)

void CYqwTqnProjectDialog::RegisterTemplate()
{
    using namespace platform::dlg;
    // A function-local static is initialized once, so further calls leave the registered template
    // alone.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {IDD, "New Project", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 320, 200, "MS Sans Serif", 8,
             {
                 LText("Location:", IDC_STATIC, 7, 8, 50, 8),
                 EditText(IDC_LOCATION, 60, 6, 200, 14, ES_AUTOHSCROLL),
                 PushButton("Browse...", IDC_BROWSE_LOCATION, 265, 6, 48, 14),
                 LText("Project:", IDC_STATIC, 7, 26, 50, 8),
                 EditText(IDC_PROJECT, 60, 24, 97, 14, ES_AUTOHSCROLL),
                 LText("Scenario:", IDC_STATIC, 163, 26, 40, 8),
                 EditText(IDC_SCENARIO, 205, 24, 108, 14, ES_AUTOHSCROLL),
                 GroupBox("Made from the existing project", IDC_STATIC, 7, 44, 306, 130),
                 LText("Base folder:", IDC_STATIC, 14, 58, 44, 8),
                 EditText(IDC_BASE_FOLDER, 60, 56, 193, 14, ES_AUTOHSCROLL),
                 PushButton("Browse...", IDC_BROWSE_BASE, 258, 56, 48, 14),
                 LText("Project:", IDC_STATIC, 14, 76, 140, 8),
                 LText("Scenario:", IDC_STATIC, 163, 76, 140, 8),
                 ListBox(IDC_MODEL_PROJECTS, 14, 86, 143, 82, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
                 ListBox(IDC_MODEL_SCENARIOS, 163, 86, 143, 82, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
                 DefPushButton("OK", IDOK, 205, 180, 50, 14),
                 PushButton("Cancel", IDCANCEL, 263, 180, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

CYqwTqnProjectDialog::CYqwTqnProjectDialog(CWnd* parent) : CDialog((RegisterTemplate(), IDD), parent) {}

BOOL CYqwTqnProjectDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    FillModelProjects();
    FillModelScenarios();
    return result;
}

void CYqwTqnProjectDialog::DoDataExchange(CDataExchange* pDX)
{
    // The two list choices are not exchanged here; OnOK reads them through ChosenText.
    CDialog::DoDataExchange(pDX);
    YqwExchangePath(pDX, IDC_LOCATION, m_location);
    YqwExchangePath(pDX, IDC_PROJECT, m_project);
    YqwExchangePath(pDX, IDC_SCENARIO, m_scenario);
    YqwExchangePath(pDX, IDC_BASE_FOLDER, m_baseFolder);
}

void CYqwTqnProjectDialog::OnOK()
{
    // A failed exchange, such as a text over its limit, leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    m_modelProject = ChosenText(IDC_MODEL_PROJECTS);
    m_modelScenario = ChosenText(IDC_MODEL_SCENARIOS);
    const std::string model = platform::PathJoin(m_baseFolder.str(), m_modelProject.str(), m_modelScenario.str());
    if (m_modelProject.IsEmpty() || m_modelScenario.IsEmpty() || !platform::FolderExists(model)) {
        AfxMessageBox("Please choose the project and scenario the new project is made from.", MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_MODEL_PROJECTS));
        return;
    }
    // The kind stays 0, so the archive test does not apply, and an empty scenario name passes
    // because a new project falls back to "BaseCase".
    YqwChoice choice;
    choice.location = m_location;
    choice.project = m_project;
    choice.scenario = m_scenario;
    if (!YqwConfirmChoice(kYqwNewProject, choice)) {
        GotoDlgCtrl(GetDlgItem(IDC_PROJECT));
        return;
    }
    // The fields are already exchanged, so the dialog ends directly; CDialog::OnOK would exchange
    // them a second time.
    EndDialog(IDOK);
}

BOOL CYqwTqnProjectDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_BASE_FOLDER && code == EN_CHANGE) {
        // Reads this one field at each change, where UpdateData would also exchange and check the
        // others. m_modelProject is kept, so a project of the same name in the new folder is
        // selected again.
        GetDlgItemText(IDC_BASE_FOLDER, m_baseFolder);
        FillModelProjects();
        FillModelScenarios();
        return TRUE;
    }
    if (id == IDC_MODEL_PROJECTS && code == LBN_SELCHANGE) {
        m_modelProject = ChosenText(IDC_MODEL_PROJECTS);
        // m_modelScenario is left as it was, so a scenario of that name is selected again when
        // this project has one too.
        FillModelScenarios();
        return TRUE;
    }
    if ((id == IDC_BROWSE_LOCATION || id == IDC_BROWSE_BASE) && code == BN_CLICKED) {
        Browse(id == IDC_BROWSE_LOCATION ? IDC_LOCATION : IDC_BASE_FOLDER);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CYqwTqnProjectDialog::FillModelProjects()
{
    YqwFillList(static_cast<CListBox*>(GetDlgItem(IDC_MODEL_PROJECTS)), YqwDlg_StoredProjects(m_baseFolder.c_str()),
                m_modelProject);
}

void CYqwTqnProjectDialog::FillModelScenarios()
{
    YqwFillList(static_cast<CListBox*>(GetDlgItem(IDC_MODEL_SCENARIOS)),
                YqwDlg_StoredScenarios(m_baseFolder.c_str(), m_modelProject.c_str()), m_modelScenario);
}

// An empty text stands for no selection or no such control, which OnOK takes as no model chosen.
CString CYqwTqnProjectDialog::ChosenText(int listId) const
{
    const auto* list = static_cast<CListBox*>(GetDlgItem(listId));
    const int index = list ? list->GetCurSel() : LB_ERR;
    CString text;
    if (index != LB_ERR)
        list->GetText(index, text);
    return text;
}

void CYqwTqnProjectDialog::Browse(int editId)
{
    CString folder;
    GetDlgItemText(editId, folder);
    CFolderPickerDialog chooser(folder.c_str(), 0, this);
    // Only the edit text is set here; for the base folder, the lists follow through the EN_CHANGE
    // branch of OnCommand.
    if (chooser.DoModal() == IDOK)
        SetDlgItemText(editId, chooser.GetPathName().c_str());
}
