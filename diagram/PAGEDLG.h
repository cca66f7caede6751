// The framework's page set-up dialog (resource 208, "Page Setup") and zoom dialog (resource
// 207, "Zoom"). SK_PageDlg edits four margins in inches, shown in inches or centimetres, and the
// orientation; SK_ZoomDlg picks a magnification in percent, 10 to 1000.
#pragma once

#include "platform/cobject.h"
#include "platform/wintypes.h"

class CWnd;

class SK_PageDlg : public CObject
{
    DECLARE_DYNAMIC(SK_PageDlg)
public:
    enum { IDD = 208 };
    enum ControlId {
        kBottomMargin = 209, kLeftMargin = 210, kRightMargin = 211, kTopMargin = 212,
        kPortrait = 213, kLandscape = 214, kInches = 215, kCentimeters = 216,
    };

    explicit SK_PageDlg(CWnd* /*parent*/ = nullptr) {}

    // Runs the dialog. While it runs the margins hold the values in the unit shown; on IDOK
    // they are inches again.
    INT_PTR DoModal();

    // The dialog's steps. OnInitDialog shows the margins in centimetres when inches is 0; the
    // unit buttons convert what is shown; OnOK gives inches back.
    void OnInitDialog();
    void OnPortrait() { m_portrait = 1; }
    void OnLandscape() { m_portrait = 0; }
    void OnInches();
    void OnCentimeters();
    void OnOK();

    float m_bottom = 0, m_left = 0, m_right = 0, m_top = 0;
    int m_portrait = 1;
    int m_inches = 1;

private:
    void ScaleMargins(float factor);
};

class SK_ZoomDlg : public CObject
{
    DECLARE_DYNAMIC(SK_ZoomDlg)
public:
    enum { IDD = 207 };
    enum ControlId { k200 = 201, k75 = 202, k100 = 203, k50 = 204, kCustom = 205, kPercent = 206 };
    static constexpr UINT kLeastPercent = 10;
    static constexpr UINT kMostPercent = 1000;

    explicit SK_ZoomDlg(UINT percent, CWnd* /*parent*/ = nullptr) : m_percent(percent) {}

    // Runs the dialog; after IDOK the caller reads m_percent.
    INT_PTR DoModal();

    // The radio button of a percent: one of the four fixed ones, else "&Custom:".
    static int ButtonForPercent(UINT percent);
    // The percent a fixed button puts in the edit box; 0 for "&Custom:".
    static UINT PercentForButton(int button);
    void OnInitDialog();
    // A radio button was chosen: a fixed one puts its percent in the box.
    void OnButton(int button);
    // Checks the percent; out of range it shows the range message and answers FALSE (the
    // dialog stays open).
    BOOL OnOK();

    UINT m_percent;
    int m_checked = kCustom;
    BOOL m_editEnabled = TRUE;
};
