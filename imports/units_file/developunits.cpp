/*
 * Edits two texts of one record in an object file: the units set and the unit definitions.
 * DevelopUnits reads them into local strings, the dialog changes those strings through references
 * when OK is pressed, and DevelopUnits then puts them back into the record. Cancel leaves by a
 * separate path that stores nothing.
 */
#include "imports/units_file/developunits.h"

#include "imports/object_file/object_file.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"

IMPLEMENT_DYNAMIC(CUnitsEditDlg, CDialog)

namespace {

using namespace platform::dlg;

// The record and slot names are the keys for both reading and writing; changing one would hide the
// texts in existing files.
constexpr const char* kUnitsRecord = "units of measure";
constexpr const char* kUnitTypeSlot = "unit type";
constexpr const char* kDefinitionsSlot = "definitions";
// The order counts: positions here are the combo box indexes, with METRIC at 1 in OnInitDialog.
// The box has no CBS_SORT, so it keeps them.
constexpr const char* kUnitTypes[] = {"IP", "METRIC"};

void RegisterUnitsEditTemplate()
{
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CUnitsEditDlg::IDD, "Units of Measure", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 260,
             180, "MS Sans Serif", 8,
             {
                 LText("&Units set:", IDC_STATIC, 7, 9, 50, 8),
                 ComboBox(CUnitsEditDlg::kUnitType, 60, 7, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                 LText("&Definitions (quantity=unit, one a line):", IDC_STATIC, 7, 26, 200, 8),
                 EditText(CUnitsEditDlg::kDefinitions, 7, 37, 246, 115,
                          ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL),
                 DefPushButton("OK", IDOK, 149, 159, 50, 14, WS_GROUP),
                 PushButton("Cancel", IDCANCEL, 203, 159, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

} // namespace

// Both strings are bound by reference and must outlive the dialog; the title is copied.
CUnitsEditDlg::CUnitsEditDlg(const char* title, CString& unitType, CString& definitions, CWnd* parent)
    : CDialog((RegisterUnitsEditTemplate(), IDD), parent), m_title(title ? title : ""), m_unitType(unitType),
      m_definitions(definitions)
{
}

BOOL CUnitsEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_title.IsEmpty())
        SetWindowText(m_title.c_str());
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(kUnitType))) {
        for (const char* type : kUnitTypes)
            types->AddString(type);
        // Anything but METRIC in any case, an empty text included, selects IP, and OK then stores
        // "IP".
        types->SetCurSel(m_unitType.CompareNoCase("METRIC") == 0 ? 1 : 0);
    }
    // The edit control needs "\r\n" for a line break while the stored text uses "\n". Working on a
    // copy keeps m_definitions unchanged if the user cancels.
    CString shown = m_definitions;
    shown.Replace("\n", "\r\n");
    SetDlgItemText(kDefinitions, shown.c_str());
    return TRUE;
}

void CUnitsEditDlg::OnOK()
{
    // With no selection the unit type keeps its previous text.
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(kUnitType)); types && types->GetCurSel() >= 0)
        m_unitType = kUnitTypes[types->GetCurSel()];
    GetDlgItemText(kDefinitions, m_definitions);
    // Undoes the line breaks made for display, so "A\r\nB" goes back as "A\nB".
    m_definitions.Remove('\r');
    CDialog::OnOK();
}

int DevelopUnits(HWND owner, unsigned, const char*, const char* file, const char*, const char* title)
{
    if (!file || !*file || !_vl_ld_32(file))
        return 0;
    CString unitType, definitions;
    _vl_ld_10(file, kUnitsRecord, kUnitTypeSlot, unitType);
    _vl_ld_10(file, kUnitsRecord, kDefinitionsSlot, definitions);
    CUnitsEditDlg dialog(title, unitType, definitions, owner ? CWnd::FromHandle(owner) : nullptr);
    if (dialog.DoModal() != IDOK) {
        // A file loaded above must leave through _vl_ld_33 here or _vl_ld_34 below, on whichever
        // path is taken.
        _vl_ld_33(file);
        return 0;
    }
    _vl_ld_20(file, kUnitsRecord);
    _vl_ld_13(file, kUnitsRecord, kUnitTypeSlot, unitType.c_str());
    _vl_ld_13(file, kUnitsRecord, kDefinitionsSlot, definitions.c_str());
    return _vl_ld_34(file) ? 1 : 0;
}
