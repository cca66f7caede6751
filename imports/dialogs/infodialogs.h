// The dialog library's two information dialogs: the capital-cost basis of the open project
// (read-only) and the about box.
#pragma once

#include "platform/dialog.h"

#include <string>
#include <utility>
#include <vector>

class CCostBasisDlg : public CDialog
{
    DECLARE_DYNAMIC(CCostBasisDlg)
public:
    enum { IDD = 7311 };
    static constexpr int IDC_VALUES = 7312;

    // values: the basis's names and values, shown one a line; none says no project is open.
    CCostBasisDlg(std::vector<std::pair<std::string, std::string>> values, CWnd* parent);

protected:
    BOOL OnInitDialog() override;

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

class CAboutDlg : public CDialog
{
    DECLARE_DYNAMIC(CAboutDlg)
public:
    enum { IDD = 7315 };
    static constexpr int IDC_EDITION = 7316;
    static constexpr int IDC_RELEASE = 7317;
    static constexpr int IDC_VERSION = 7318;

    explicit CAboutDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
};
