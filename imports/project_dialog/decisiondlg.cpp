/*
 * Shows a decision record in a modal dialog and writes the choices back once they are confirmed.
 * The constructor copies the record into members, the data exchange moves these to and from the
 * controls, and StoreInto builds a record from them again. The area percentages take another path:
 * they live in m_areas and change as soon as one is set. OnOK must read the controls before
 * Refusal checks the members.
 */
#include "imports/project_dialog/decisiondlg.h"

#include "imports/project_dialog/decision_history.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "resources/dialogs.h"

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CDecisionTessaryDlg, CDialog)


namespace {

// Both limits are allowed values. Refusal spells them out in its capacity message, which has to
// change with them.
constexpr int kLeastPercent = 1;
constexpr int kMostPercent = 10000;

std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Clears the whole field first so nothing of a longer earlier text remains, and keeps the last
// byte as the NUL. A longer text is cut: the 12-byte report base takes at most 11 bytes.
void CopyField(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

} // namespace

CDecisionTessaryDlg::CDecisionTessaryDlg(const DECISION_TESSARY& record, int hasPrevious, int investmentEnabled,
                                         CWnd* parent)
    : CDialog(resources::IDD_DECISION_TESSARY, parent), m_investmentEnabled(investmentEnabled)
{
    // A damaged count cannot lead outside the fixed array: -3 becomes 0 and 400 becomes 300.
    const int count = std::clamp<int>(record.numAreas, 0, kDecisionMaxAreas);
    for (int i = 0; i < count; ++i)
        m_areas.emplace_back(FieldText(record.areas[i].name, sizeof record.areas[i].name),
                             hasPrevious ? record.areas[i].value : 100);
    if (!hasPrevious)
        return;
    m_scaleByCapacity = record.scaleByCapacity;
    m_capacityPercent = record.capacityPercent;
    m_scaleByArea = record.scaleByArea;
    m_relocate = record.relocate;
    m_plantLocation = FieldText(record.plantLocation, sizeof record.plantLocation).c_str();
    m_engineeringLocation = FieldText(record.engineeringLocation, sizeof record.engineeringLocation).c_str();
    m_escalatePlant = record.escalatePlantLocation;
    m_escalateEngineering = record.escalateEngineeringLocation;
    m_retainDates = record.retainConstructionDateDuration;
    m_currencySymbol = FieldText(record.currencySymbol, sizeof record.currencySymbol).c_str();
    m_exchangeRate = record.exchangeRate;
    m_writeReport = record.writeCapitalReport;
    m_reportBase = FieldText(record.capitalReportBase, sizeof record.capitalReportBase).c_str();
    // A remembered 1 is dropped when the investment commands are off, because the user could not
    // clear it in the disabled check box.
    m_prepareWorkbooks = investmentEnabled ? record.prepareDecisionReports : 0;
}

void CDecisionTessaryDlg::StoreInto(DECISION_TESSARY& record) const
{
    // Clears the unused areas and the library scratch text too, so nothing of the earlier record
    // survives beside the new choices.
    std::memset(&record, 0, sizeof record);
    record.scaleByCapacity = m_scaleByCapacity;
    record.capacityPercent = m_capacityPercent;
    record.scaleByArea = m_scaleByArea;
    record.relocate = m_relocate;
    CopyField(record.plantLocation, sizeof record.plantLocation, m_plantLocation.str());
    CopyField(record.engineeringLocation, sizeof record.engineeringLocation, m_engineeringLocation.str());
    record.escalatePlantLocation = m_escalatePlant;
    record.escalateEngineeringLocation = m_escalateEngineering;
    record.retainConstructionDateDuration = m_retainDates;
    CopyField(record.currencySymbol, sizeof record.currencySymbol, m_currencySymbol.str());
    record.exchangeRate = m_exchangeRate;
    record.writeCapitalReport = m_writeReport;
    CopyField(record.capitalReportBase, sizeof record.capitalReportBase, m_reportBase.str());
    record.prepareDecisionReports = m_prepareWorkbooks;
    const int count = std::min<int>(static_cast<int>(m_areas.size()), kDecisionMaxAreas);
    for (int i = 0; i < count; ++i) {
        CopyField(record.areas[i].name, sizeof record.areas[i].name, m_areas[static_cast<std::size_t>(i)].first);
        record.areas[i].value = m_areas[static_cast<std::size_t>(i)].second;
    }
    record.numAreas = count;
}

BOOL CDecisionTessaryDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    FillAreas();
    if (CWnd* workbooks = GetDlgItem(IDC_PREPARE_WORKBOOKS))
        workbooks->EnableWindow(m_investmentEnabled ? TRUE : FALSE);
    return result;
}

void CDecisionTessaryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SCALE_CAPACITY, m_scaleByCapacity);
    DDX_Text(pDX, IDC_CAPACITY, m_capacityPercent);
    DDX_Check(pDX, IDC_SCALE_AREA, m_scaleByArea);
    DDX_Check(pDX, IDC_RELOCATE, m_relocate);
    DDX_Text(pDX, IDC_PLANT_LOCATION, m_plantLocation);
    // A length check belongs directly after the exchange of its own control, because a failed
    // check returns the focus to the control exchanged last.
    DDV_MaxChars(pDX, m_plantLocation, kDecisionTextSize - 1);
    DDX_Text(pDX, IDC_ENGINEERING_LOCATION, m_engineeringLocation);
    DDV_MaxChars(pDX, m_engineeringLocation, kDecisionTextSize - 1);
    DDX_Check(pDX, IDC_ESCALATE_PLANT, m_escalatePlant);
    DDX_Check(pDX, IDC_ESCALATE_ENGINEERING, m_escalateEngineering);
    DDX_Check(pDX, IDC_RETAIN_DATES, m_retainDates);
    DDX_Text(pDX, IDC_CURRENCY, m_currencySymbol);
    DDV_MaxChars(pDX, m_currencySymbol, kDecisionCurrencySize / 2 - 1);
    DDX_Text(pDX, IDC_RATE, m_exchangeRate);
    DDX_Check(pDX, IDC_WRITE_REPORT, m_writeReport);
    DDX_Text(pDX, IDC_REPORT_BASE, m_reportBase);
    DDV_MaxChars(pDX, m_reportBase, kDecisionReportBaseSize - 1);
    DDX_Check(pDX, IDC_PREPARE_WORKBOOKS, m_prepareWorkbooks);
}

// Rebuilds the list from m_areas and selects the same row again, so a percentage just set shows at
// once. Rows must keep the order of m_areas, since ShowChosenArea and SetChosenArea use the row
// number as the index into it.
void CDecisionTessaryDlg::FillAreas()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_AREAS));
    if (!list)
        return;
    // Read before ResetContent, which drops the selection; on the first fill it is -1 and no row
    // gets selected.
    const int chosen = list->GetCurSel();
    list->ResetContent();
    for (const auto& [name, value] : m_areas) {
        CString line;
        line.Format("%s: %d %%", name.c_str(), value);
        list->AddString(line.c_str());
    }
    if (chosen >= 0 && chosen < list->GetCount())
        list->SetCurSel(chosen);
}

void CDecisionTessaryDlg::ShowChosenArea()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_AREAS));
    const int chosen = list ? list->GetCurSel() : -1;
    if (chosen < 0 || chosen >= static_cast<int>(m_areas.size()))
        return;
    CString value;
    value.Format("%d", m_areas[static_cast<std::size_t>(chosen)].second);
    SetDlgItemText(IDC_AREA_VALUE, value.c_str());
}

// Takes the typed percentage into the chosen area at once, ahead of OK. Cancelling still discards
// it, because m_areas belongs to the dialog object and not to the caller's record.
void CDecisionTessaryDlg::SetChosenArea()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_AREAS));
    const int chosen = list ? list->GetCurSel() : -1;
    if (chosen < 0 || chosen >= static_cast<int>(m_areas.size())) {
        AfxMessageBox("Please choose an area first.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString text;
    GetDlgItemText(IDC_AREA_VALUE, text);
    char* end = nullptr;
    const long percent = std::strtol(text.c_str(), &end, 10);
    // The number must reach the end of the text: "85" passes, while "85%" and "12.5" stop early
    // and are refused. The range is checked before the cast to int, so a number too large for
    // strtol, which comes back as the largest long, is refused as well.
    if (text.IsEmpty() || *end != '\0' || percent < kLeastPercent || percent > kMostPercent) {
        CString message;
        message.Format("Please enter a whole percentage between %d and %d.", kLeastPercent, kMostPercent);
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_areas[static_cast<std::size_t>(chosen)].second = static_cast<int>(percent);
    FillAreas();
}

BOOL CDecisionTessaryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_AREAS && HIWORD(wParam) == LBN_SELCHANGE) {
        ShowChosenArea();
        return TRUE;
    }
    if (id == IDC_SET_AREA) {
        SetChosenArea();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

std::string CDecisionTessaryDlg::Refusal() const
{
    // The history keeps each text in a line of "key|value" pairs.
    auto record = std::make_unique<DECISION_TESSARY>();
    // The trial record is filled just as the final one will be, so the check sees the texts as
    // they would be stored. It is on the heap because it takes 156656 bytes.
    StoreInto(*record);
    const std::string unfit = decisionhistory::FieldUnfitForHistory(*record);
    if (!unfit.empty())
        return unfit + " cannot hold \"|\" or a line break.";
    if (m_scaleByCapacity && (m_capacityPercent < kLeastPercent || m_capacityPercent > kMostPercent))
        return "The capacity must be a whole percentage between 1 and 10000.";
    if (m_scaleByArea && m_areas.empty())
        return "The project has no area to scale.";
    if (m_relocate && m_plantLocation.IsEmpty())
        return "Please enter the plant location to relocate to.";
    // The negated comparison also refuses a NaN, for which "> 0" is false. With no currency symbol
    // the rate is not checked.
    if (!m_currencySymbol.IsEmpty() && !(m_exchangeRate > 0))
        return "The exchange rate must be greater than 0.";
    if (m_writeReport && m_reportBase.IsEmpty())
        return "Please enter the name of the capital report.";
    return {};
}

void CDecisionTessaryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const std::string refusal = Refusal();
    if (!refusal.empty()) {
        AfxMessageBox(refusal.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

int YqwDlg_Decision_Tessary(HWND mainWindow, int hasPrevious, int investmentEnabled, DECISION_TESSARY* record)
{
    if (!record)
        return 0;
    CDecisionTessaryDlg dialog(*record, hasPrevious, investmentEnabled, CWnd::FromHandle(mainWindow));
    if (dialog.DoModal() != IDOK)
        return 0;
    // The dialog works on its own copies, so clearing the record here loses nothing, and a
    // cancelled dialog leaves it as it was.
    dialog.StoreInto(*record);
    return 1;
}
