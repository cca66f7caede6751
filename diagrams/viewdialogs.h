// The diagram views' dialogs: print scale (template 108, "View Settings"), grid properties
// (133, "Grid Properties") and zoom (134, "Zoom"). Each exchanges its values through its fields
// and leaves applying them to its caller.
#pragma once

#include "platform/dialog.h"

class CViewSettings : public CDialog
{
    DECLARE_DYNAMIC(CViewSettings)
public:
    enum { IDD = 108 };
    enum ControlId { kPrintScale = 1001 };
    static constexpr float kLeastScale = 0.05f;
    static constexpr float kMostScale = 5.0f;

    explicit CViewSettings(CWnd* pParent = nullptr);

    // Set by the caller; after IDOK the scale entered, 0.05 to 5.
    float m_printScale = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CVLGridDlg : public CDialog
{
    DECLARE_DYNAMIC(CVLGridDlg)
public:
    enum { IDD = 133 };
    enum ControlId {
        kCentimeters = 1009, kInches = 1010, kAcross = 1018, kDown = 1019, kSnap = 1020, kColor = 1021,
        kShow = 1022, kHide = 1023, kHelp = 3,
    };
    static constexpr UINT kHelpTopic = 260;

    explicit CVLGridDlg(CWnd* pParent = nullptr);

    // Set by the caller before DoModal, with across and down in inches, and read after IDOK,
    // across and down in inches again. While the dialog runs they are in the unit shown.
    int m_snap = 0;
    float m_across = 0;
    float m_down = 0;
    int m_inches = 1;
    int m_visible = 1;
    COLORREF m_colour = RGB(180, 180, 180);
    // The spacings the dialog keeps to, in inches.
    float m_minimum = 0.01f;
    float m_maximum = 10.0f;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Brings the spacings into range and shows them in the unit chosen.
    BOOL OnInitDialog() override;
    // Gives the spacings back in inches.
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnCentimeters();
    afx_msg void OnInches();
    // A spacing edit that loses the focus is brought into range in the unit shown.
    afx_msg void OnAcrossKillFocus();
    afx_msg void OnDownKillFocus();
    afx_msg void OnShow();
    afx_msg void OnHide();
    afx_msg void OnColor();
    afx_msg void OnHelp();
    afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM);

private:
    void ScaleSpacings(float factor);
    void ClampSpacing(float& spacing) const;
    void StoreAndClamp(float& spacing);

    int m_unitChoice = -1;   // 0 inches, 1 centimetres
    int m_showChoice = -1;   // 0 show, 1 hide
    // Guards as in the page dialog: a refused number takes the focus back and must not ask
    // again; the focus leaving an edit as the dialog ends reads nothing.
    bool m_storing = false;
    bool m_closing = false;

    DECLARE_MESSAGE_MAP()
};

class CvlZoomDlg : public CDialog
{
    DECLARE_DYNAMIC(CvlZoomDlg)
public:
    enum { IDD = 134 };
    enum ControlId {
        k200 = 1000, k100 = 1001, k75 = 1002, k50 = 1003, kCustom = 1004, kPercent = 1005, kWysiwyg = 1006,
        kFitPage = 1008,
    };
    static constexpr UINT kLeastPercent = 10;
    static constexpr UINT kMostPercent = 250;

    // fitZoom is the zoom factor that fits the drawing into one page (1.0 is 100 %); 0 when
    // there is none (no view, or a drawing without extent): "Fit into one page" is then off.
    CvlZoomDlg(double fitZoom, UINT percent, int printScaleOff, CWnd* pParent = nullptr);

    // The fit in percent: the factor times 100, held within 0 and INT_MAX.
    static UINT FitPercent(double fitZoom);

    // After IDOK: the percent chosen (10 to 250) and the view's print-scale-off flag (1 when
    // "What-You-See-Is-What-You-Get" was left unchecked).
    UINT m_percent;
    int m_printScaleOff;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void On200();
    afx_msg void On100();
    afx_msg void On75();
    afx_msg void On50();
    afx_msg void OnCustom();
    afx_msg void OnFitPage();

private:
    bool HasFit() const;
    void ChooseFixed(UINT percent);
    // The edit takes input only while "Custom" is chosen and the fit is off.
    void UpdateCustomEdit();
    void EnableRadioButtons(bool enable);

    double m_fitZoom;

    DECLARE_MESSAGE_MAP()
};
