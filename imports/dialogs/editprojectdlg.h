// The project edit dialog: the lines of the project's specification files, headings and blank
// lines included, in one list. The user picks a line to change its value ("Edit" or a double
// click) and the dialog ends with that line's property number; "Close" ends it with 0. Blank
// lines and headings cannot be picked.
#pragma once

#include "imports/dialogs/zov_dlgs.h"
#include "platform/dialog.h"

#include <string>
#include <vector>

class CEditProjectDlg : public CDialog
{
    DECLARE_DYNAMIC(CEditProjectDlg)
public:
    enum { IDD = 5271 };
    enum ControlId { kLines = 5272 };

    CEditProjectDlg(const char* projectName, const ProjectPropertyRow* rows, int count, CWnd* pParent = nullptr);

    // The property number of the line picked; 0 until one is.
    int m_picked = 0;

    // What the list shows for a line: a property line its label and value, a tab between;
    // other lines their text as it stands.
    static std::string ShownLine(const ProjectPropertyRow& row);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLinePicked();
    DECLARE_MESSAGE_MAP()

private:
    CString m_projectName;
    std::vector<ProjectPropertyRow> m_rows;
};
