// The "TQN" product's new-project dialog as a window: the location with a folder chooser, the
// new project's and scenario's names, and the existing project the new one is made from: its
// base folder with a folder chooser and, to pick from, the projects stored there and the
// scenarios of the chosen one. OK keeps the dialog open until a model is chosen that exists and
// the names pass the dialog's rules.
#pragma once

#include "imports/project_dialog/yqwdlg.h"
#include "platform/dialog.h"

class CYqwTqnProjectDialog : public CDialog
{
    DECLARE_DYNAMIC(CYqwTqnProjectDialog)
public:
    enum { IDD = 3121 };
    static constexpr int IDC_LOCATION = 1001;
    static constexpr int IDC_BROWSE_LOCATION = 1002;
    static constexpr int IDC_PROJECT = 1005;
    static constexpr int IDC_SCENARIO = 1006;
    static constexpr int IDC_BASE_FOLDER = 1013;
    static constexpr int IDC_BROWSE_BASE = 1014;
    static constexpr int IDC_MODEL_PROJECTS = 1015;
    static constexpr int IDC_MODEL_SCENARIOS = 1016;

    // Registers the dialog's template with the platform (once; the constructor does it too).
    static void RegisterTemplate();

    explicit CYqwTqnProjectDialog(CWnd* parent = nullptr);

    CString m_location;
    CString m_project;
    CString m_scenario;
    CString m_baseFolder;
    CString m_modelProject;
    CString m_modelScenario;

protected:
    CString GetModalName() const override { return kYqwTqnDialog; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillModelProjects();
    void FillModelScenarios();
    CString ChosenText(int listId) const;
    void Browse(int editId);
};
