// The project dialog as a window: the location with a folder chooser, the projects stored there
// and the scenarios of the chosen one to pick from, the names, and for new projects the units,
// description, remarks and an existing archive to start from. OK keeps the dialog open until the
// choice passes the dialog's rules (YqwDlg_CheckChoice).
#pragma once

#include "imports/project_dialog/yqwdlg.h"
#include "platform/dialog.h"

class CYqwProjectDialog : public CDialog
{
    DECLARE_DYNAMIC(CYqwProjectDialog)
public:
    enum { IDD = 3120 };
    static constexpr int IDC_LOCATION = 1001;
    static constexpr int IDC_BROWSE_LOCATION = 1002;
    static constexpr int IDC_STORED_PROJECTS = 1003;
    static constexpr int IDC_STORED_SCENARIOS = 1004;
    static constexpr int IDC_PROJECT = 1005;
    static constexpr int IDC_SCENARIO = 1006;
    static constexpr int IDC_UNITS = 1007;   // 0 I-P, 1 metric
    static constexpr int IDC_DESCRIPTION = 1008;
    static constexpr int IDC_REMARKS = 1009;
    static constexpr int IDC_FROM_ARCHIVE = 1010;
    static constexpr int IDC_EXISTING_FILE = 1011;
    static constexpr int IDC_BROWSE_EXISTING = 1012;

    // Registers the dialog's template with the platform (once; the constructor does it too).
    static void RegisterTemplate();

    // withNewFields shows the units, description, remarks and archive of a new project.
    CYqwProjectDialog(int type, bool withNewFields, CWnd* parent = nullptr);

    CString m_location;
    CString m_project;
    CString m_scenario;
    int m_units = 1;
    CString m_description;
    CString m_remarks;
    CString m_existingFile;
    // The import kind; the archive check box stands for kind 8.
    int m_kind = 0;

protected:
    CString GetModalName() const override { return kYqwProjectDialog; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillStoredProjects();
    void FillStoredScenarios();
    // A project picked from the list that has one stored scenario, in a dialog that opens a stored
    // scenario: that scenario becomes the choice, instead of OK asking for it.
    void TakeOnlyStoredScenario();
    void TakeListChoice(int listId, int editId);
    void BrowseLocation();
    void BrowseExistingFile();
    YqwChoice Choice() const;

    int m_type;
    bool m_withNewFields;
    int m_fromArchive = 0;
};
