/*
 * Shows a set of mapping options as radio buttons, a list and check boxes, and reads them back on
 * OK. The dialog works on its own copy of the record: OnInitDialog moves it into the controls,
 * OnOK moves the controls into it, and the caller fetches the result through Options. On Cancel
 * the copy is not updated from the controls. The kChecks table drives both directions for the
 * check boxes, so the two cannot drift apart.
 */
#include "imports/spec_mapping/mapoptionsdlg.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CMapOptionsDlg, CDialog)

const char* const CMapOptionsDlg::kBasisTexts[5] = {
    "Last Session", "Default", "Automatic Selection", "Default and Simulator Data", "Last Mapping",
};

namespace {

using namespace platform::dlg;

void RegisterMapOptionsTemplate()
{
    // WS_GROUP on the first radio button and again on the first check box bounds the group in
    // which checking one button clears the other. The list has no CBS_SORT, as its row number is
    // stored as the basis.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CMapOptionsDlg::IDD, "Mapping", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 230, 170,
             "MS Sans Serif", 8,
             {
                 LText("", CMapOptionsDlg::kScopeText, 7, 7, 216, 8),
                 AutoRadioButton("&Selected items", CMapOptionsDlg::kSelectedItems, 7, 20, 100, 10, WS_GROUP),
                 AutoRadioButton("&All items", CMapOptionsDlg::kAllItems, 115, 20, 100, 10),
                 LText("Map &basis:", IDC_STATIC, 7, 38, 50, 8),
                 ComboBox(CMapOptionsDlg::kMapBasis, 60, 36, 163, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                 AutoCheckBox("Map and &select", CMapOptionsDlg::kMapAndSelect, 7, 56, 200, 10, WS_GROUP),
                 AutoCheckBox("&Interactive sizing", CMapOptionsDlg::kUserInteraction, 7, 70, 200, 10),
                 AutoCheckBox("&Review sizing selection", CMapOptionsDlg::kReviewSizing, 7, 84, 200, 10),
                 AutoCheckBox("Map and &evaluate", CMapOptionsDlg::kMapAndEvaluate, 7, 98, 200, 10),
                 AutoCheckBox("Map s&treams to lines automatically", CMapOptionsDlg::kStreamToLine, 7, 112, 200, 10),
                 DefPushButton("OK", IDOK, 119, 149, 50, 14, WS_GROUP),
                 PushButton("Cancel", IDCANCEL, 173, 149, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// Ties a check box to its field by a member pointer. A further option needs a row in kChecks, a
// control id and a line in the template, but no new code in OnInitDialog or OnOK.
struct CheckField
{
    int id;
    std::int32_t MappingOptionsRecord::*field;
};

constexpr CheckField kChecks[] = {
    {CMapOptionsDlg::kMapAndSelect, &MappingOptionsRecord::mapAndSelect},
    {CMapOptionsDlg::kUserInteraction, &MappingOptionsRecord::userInteraction},
    {CMapOptionsDlg::kReviewSizing, &MappingOptionsRecord::reviewSizingSelection},
    {CMapOptionsDlg::kMapAndEvaluate, &MappingOptionsRecord::mapAndEvaluate},
    {CMapOptionsDlg::kStreamToLine, &MappingOptionsRecord::autoStreamToLine},
};

} // namespace

// A null text becomes an empty one, for which OnInitDialog shows its general line.
CMapOptionsDlg::CMapOptionsDlg(const char* text, const MappingOptionsRecord& options, CWnd* parent)
    : CDialog((RegisterMapOptionsTemplate(), IDD), parent), m_text(text ? text : ""), m_options(options)
{
}

BOOL CMapOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A run over the whole project names no scope: the line says what the run does instead of
    // standing empty.
    SetDlgItemText(kScopeText,
                   m_text.IsEmpty() ? "Map simulator items and size to corresponding VELMAR project components" : m_text.c_str());
    // Any nonzero scope counts as all items.
    CheckDlgButton(m_options.mappingScope ? kAllItems : kSelectedItems, BST_CHECKED);
    if (auto* basis = dynamic_cast<CComboBox*>(GetDlgItem(kMapBasis))) {
        for (const char* text : kBasisTexts)
            basis->AddString(text);
        // A basis outside 0 to 4 selects row 0: 4 shows "Last Mapping", while 5 or -1 shows "Last
        // Session", which OK then stores as 0.
        basis->SetCurSel(m_options.mapBasis >= 0 && m_options.mapBasis < static_cast<int>(std::size(kBasisTexts))
                             ? m_options.mapBasis
                             : 0);
    }
    for (const CheckField& check : kChecks)
        CheckDlgButton(check.id, m_options.*check.field ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CMapOptionsDlg::OnOK()
{
    m_options.mappingScope = IsDlgButtonChecked(kAllItems) == BST_CHECKED ? 1 : 0;
    // Without a list or a selected row the basis keeps the value it came with. The cast loses
    // nothing, as rows run from 0 to 4.
    if (auto* basis = dynamic_cast<CComboBox*>(GetDlgItem(kMapBasis)); basis && basis->GetCurSel() >= 0)
        m_options.mapBasis = static_cast<std::int16_t>(basis->GetCurSel());
    // Fields come back as exactly 1 or 0, so a 7 that showed as checked is stored as 1.
    for (const CheckField& check : kChecks)
        m_options.*check.field = IsDlgButtonChecked(check.id) == BST_CHECKED ? 1 : 0;
    // Comes last because it ends the dialog, and the controls have to be read before that.
    CDialog::OnOK();
}
