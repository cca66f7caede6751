// The framework's page set-up dialog (template 208, "Page Setup") and zoom dialog (template
// 207, "Zoom"). SK_PageDlg edits four margins in inches, shown in inches or centimetres, and the
// orientation; SK_ZoomDlg picks a magnification in percent, 10 to 1000.
#pragma once

#include "platform/dialog.h"

class SK_PageDlg : public CDialog
{
    DECLARE_DYNAMIC(SK_PageDlg)
public:
    enum { IDD = 208 };
    enum ControlId {
        kBottomMargin = 209, kLeftMargin = 210, kRightMargin = 211, kTopMargin = 212,
        kPortrait = 213, kLandscape = 214, kInches = 215, kCentimeters = 216,
    };

    explicit SK_PageDlg(CWnd* pParent = nullptr);

    // In inches before DoModal and after IDOK; while the dialog runs they hold the values in
    // the unit shown.
    float m_bottom = 0, m_left = 0, m_right = 0, m_top = 0;
    int m_portrait = 1;
    int m_inches = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Shows the margins in centimetres when inches is 0.
    BOOL OnInitDialog() override;
    // Gives the margins back in inches.
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPortrait();
    afx_msg void OnLandscape();
    // The unit buttons convert the margins shown, typed ones too.
    afx_msg void OnInches();
    afx_msg void OnCentimeters();
    // A margin edit that loses the focus stores what was typed, so a unit switch converts it.
    afx_msg void OnMarginKillFocus();

private:
    void ScaleMargins(float factor);

    // Set while the margins are read back on a loss of focus: the message of a margin that is
    // no number takes the focus again and must not ask a second time.
    bool m_storingMargins = false;
    // Set once the dialog ends: the focus leaving a margin as the dialog closes must neither
    // read the margins again (they are inches by then) nor complain about what was typed.
    bool m_closing = false;

    DECLARE_MESSAGE_MAP()
};

class SK_ZoomDlg : public CDialog
{
    DECLARE_DYNAMIC(SK_ZoomDlg)
public:
    enum { IDD = 207 };
    enum ControlId { k200 = 201, k75 = 202, k100 = 203, k50 = 204, kCustom = 205, kPercent = 206 };
    static constexpr UINT kLeastPercent = 10;
    static constexpr UINT kMostPercent = 1000;

    explicit SK_ZoomDlg(UINT percent, CWnd* pParent = nullptr);

    // The radio button of a percent: one of the four fixed ones, else "&Custom:".
    static int ButtonForPercent(UINT percent);

    // Given by the caller; after IDOK the percent chosen, 10 to 1000.
    UINT m_percent;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Checks the percent's button, enables the edit only for "&Custom:" and centres the dialog
    // on the desktop.
    BOOL OnInitDialog() override;

    afx_msg void On200();
    afx_msg void On75();
    afx_msg void On100();
    afx_msg void On50();
    afx_msg void OnCustom();

private:
    // A fixed button puts its percent in the edit.
    void ChooseFixed(UINT percent);
    // The edit takes input only while "&Custom:" is checked.
    void EnableCustomEdit();
    void CentreOnDesktop();

    DECLARE_MESSAGE_MAP()
};
