// The decision analysis dialog: the choices of one decision (scaling by capacity or area by area,
// relocation with escalation and currency, the capital report and the decision workbooks) shown
// from a decision record and written back into it when confirmed.
#pragma once

#include "imports/project_dialog/decision_tessary.h"
#include "platform/dialog.h"

#include <string>
#include <utility>
#include <vector>

// The dialog name the decision dialog runs under (for the platform's dialog service).
inline constexpr const char* kDecisionDialogName = "DecisionTessary";

class CDecisionTessaryDlg : public CDialog
{
    DECLARE_DYNAMIC(CDecisionTessaryDlg)
public:
    // The controls of the template IDD_DECISION_TESSARY (resources/dialogs.cpp).
    static constexpr int IDC_SCALE_CAPACITY = 1001;
    static constexpr int IDC_CAPACITY = 1002;
    static constexpr int IDC_SCALE_AREA = 1003;
    static constexpr int IDC_AREAS = 1004;
    static constexpr int IDC_AREA_VALUE = 1005;
    static constexpr int IDC_SET_AREA = 1006;
    static constexpr int IDC_RELOCATE = 1007;
    static constexpr int IDC_PLANT_LOCATION = 1008;
    static constexpr int IDC_ENGINEERING_LOCATION = 1009;
    static constexpr int IDC_ESCALATE_PLANT = 1010;
    static constexpr int IDC_ESCALATE_ENGINEERING = 1011;
    static constexpr int IDC_RETAIN_DATES = 1012;
    static constexpr int IDC_CURRENCY = 1013;
    static constexpr int IDC_RATE = 1014;
    static constexpr int IDC_WRITE_REPORT = 1015;
    static constexpr int IDC_REPORT_BASE = 1016;
    static constexpr int IDC_PREPARE_WORKBOOKS = 1017;

    // Shows the record's choices (a first decision starts at 100 % and the rate 1); the areas are
    // the record's. The workbooks can be chosen only with the investment commands.
    CDecisionTessaryDlg(const DECISION_TESSARY& record, int hasPrevious, int investmentEnabled, CWnd* parent);

    // Writes the confirmed choices into the record (zeroed first).
    void StoreInto(DECISION_TESSARY& record) const;

    int m_scaleByCapacity = 0;
    int m_capacityPercent = 100;
    int m_scaleByArea = 0;
    int m_relocate = 0;
    CString m_plantLocation;
    CString m_engineeringLocation;
    int m_escalatePlant = 0;
    int m_escalateEngineering = 0;
    int m_retainDates = 0;
    CString m_currencySymbol;
    double m_exchangeRate = 1.0;
    int m_writeReport = 0;
    CString m_reportBase;
    int m_prepareWorkbooks = 0;
    std::vector<std::pair<std::string, int>> m_areas;

protected:
    CString GetModalName() const override { return kDecisionDialogName; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void FillAreas();
    void ShowChosenArea();
    void SetChosenArea();
    // A message naming what the user must change; empty when every choice can be kept.
    std::string Refusal() const;

    int m_investmentEnabled;
};

// Runs the dialog on the record; 1 when confirmed (the record then holds the choices), else 0.
int YqwDlg_Decision_Tessary(HWND mainWindow, int hasPrevious, int investmentEnabled, DECISION_TESSARY* record);
