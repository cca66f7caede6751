// The project properties dialog: a project's name, scenario and unit system shown, its brief
// description and remarks (up to 6,144 characters) to edit. Shown read-only for a project other
// than the open one, whose properties are not written.
#pragma once

#include "imports/project_dialog/yqwdlg.h"
#include "platform/dialog.h"

class CYqwPropertiesDialog : public CDialog
{
    DECLARE_DYNAMIC(CYqwPropertiesDialog)
public:
    enum { IDD = 3122 };
    static constexpr int IDC_PROJECT = 1001;
    static constexpr int IDC_SCENARIO = 1002;
    static constexpr int IDC_UNITS = 1003;
    static constexpr int IDC_DESCRIPTION = 1004;
    static constexpr int IDC_REMARKS = 1005;

    static void RegisterTemplate();

    // readOnly shows the values without letting them be changed.
    explicit CYqwPropertiesDialog(bool readOnly, CWnd* parent = nullptr);

    CString m_project;
    CString m_scenario;
    // 1 metric, 0 inch-pound, -1 not known.
    int m_units = -1;
    CString m_description;
    CString m_remarks;

protected:
    CString GetModalName() const override { return kYqwProjectDialog; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool m_readOnly;
};
