// The three windows of a project evaluation: the options dialog (run the evaluation or only view
// the results, which results to show, the report's name), the scan-error dialog (the scan's
// messages, and whether to go on), and the modeless error list (one line per message with its
// severity). Each is a dialog of its own template, so a test works it by control id.
#pragma once

#include "imports/dialogs/zov_dlgs.h"
#include "platform/dialog.h"

#include <string>
#include <vector>

class CEvalProcessDlg : public CDialog
{
    DECLARE_DYNAMIC(CEvalProcessDlg)
public:
    enum { IDD = 5201 };
    enum ControlId { kRun = 5211, kViewOnly = 5212, kOperatingCosts = 5213, kInvestment = 5214, kReportName = 5215 };

    // reportExists enables "only view the results"; without a report the run is the only choice.
    CEvalProcessDlg(int reportExists, const EvalChoiceRecord& record, const char* reportName, CWnd* pParent = nullptr);

    int m_runChoice = 0;   // 0 run the evaluation, 1 only view the results
    int m_operatingCosts = 0;
    int m_investment = 0;
    CString m_reportName;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_reportExists;
};

// The name of the text item report of all items, and the option text handed back with it.
class CItemReportDlg : public CDialog
{
    DECLARE_DYNAMIC(CItemReportDlg)
public:
    enum { IDD = 5261 };
    enum ControlId { kOption = 5262, kReportName = 5263 };

    CItemReportDlg(const char* option, const char* reportName, CWnd* pParent = nullptr);

    CString m_option;
    CString m_reportName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CScanErrorsDlg : public CDialog
{
    DECLARE_DYNAMIC(CScanErrorsDlg)
public:
    enum { IDD = 5202 };
    enum ControlId { kMessages = 5221, kQuestion = 5222 };

    // scanFailed: the scan itself failed, so the dialog only informs (OK answers 0).
    CScanErrorsDlg(const char* messagesFile, int scanFailed, CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    CString m_messages;
    int m_scanFailed;
};

// The error list, one at a time, living until closed by its user or by zov_dlgs_close_errors.
class CErrorListWnd : public CDialog
{
    DECLARE_DYNAMIC(CErrorListWnd)
public:
    enum { IDD = 5203 };
    enum ControlId { kList = 5231 };

    BOOL Open(CWnd* owner);
    // Shows the messages of the file, one line each.
    void ShowMessages(const char* messagesFile);

protected:
    void OnCancel() override;
    void OnOK() override;
    // The list is made with new and ends with its window.
    void PostNcDestroy() override;
};

// The list's lines for a messages file: "<severity>\t<text>" for "Fatal: ", "Error: ", "Warn: "
// and "Info: " lines ("Fatal", "Error", "Warning", "Information"), other non-blank lines as they are.
// A message is listed once, and the lines that head messages all listed before are left out.
std::vector<std::string> ErrorListLines(const std::string& messages);
// Tests: the lines the error list shows, empty when it is not open.
std::vector<CString> zov_dlgs_error_list_lines();
