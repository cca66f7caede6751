/*
 * Shows a list of entries and lets the chosen one be edited below it. Show moves an entry into the
 * controls, and OnCommand takes each change of the value box straight back into that entry, so no
 * separate collecting step is needed on OK. List positions equal indexes into m_entries, with
 * m_current naming the entry on show, or -1 for none. m_showing is set while the code itself fills
 * the controls, so that their notices are not taken for the user's typing.
 */
#include "imports/project_model_editor/specsdlg.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CvlSpecsEditorDialog, CDialog)

namespace {

// A value longer than this does not fit the model's slot text.
constexpr int kMaxValueLength = 511;

} // namespace

void CvlSpecsEditorDialog::RegisterTemplate()
{
    using namespace platform::dlg;
    // The static's initializer runs on the first call only, so later calls register nothing.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {IDD, "Specifications", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 280, 212, "MS Sans Serif", 8,
             {
                 LText("Values:", IDC_STATIC, 7, 7, 200, 8),
                 ListBox(IDC_VALUES, 7, 17, 266, 112, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
                 LText("", IDC_NAME, 7, 136, 266, 8),
                 EditText(IDC_VALUE, 7, 147, 190, 14, ES_AUTOHSCROLL),
                 LText("", IDC_UNIT, 203, 150, 70, 8),
                 LText("This value cannot be changed.", IDC_LOCKED, 7, 166, 266, 8),
                 ComboBox(IDC_CHOICES, 7, 165, 190, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                 DefPushButton("OK", IDOK, 165, 191, 50, 14),
                 PushButton("Cancel", IDCANCEL, 223, 191, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// The comma expression registers the template before the other constructor passes its id to
// CDialog.
CvlSpecsEditorDialog::CvlSpecsEditorDialog(const CString& title, std::vector<Entry> entries, CWnd* parent)
    : CvlSpecsEditorDialog((RegisterTemplate(), IDD), title, std::move(entries), parent)
{
}

CvlSpecsEditorDialog::CvlSpecsEditorDialog(UINT templateId, const CString& title, std::vector<Entry> entries,
                                           CWnd* parent)
    : CDialog(templateId, parent), m_title(title), m_entries(std::move(entries))
{
}

BOOL CvlSpecsEditorDialog::OnInitDialog()
{
    // The base call comes first, as the steps below work on the dialog's controls.
    const BOOL result = CDialog::OnInitDialog();
    if (!m_title.IsEmpty())
        SetWindowText(m_title.c_str());
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_VALUE)))
        edit->LimitText(kMaxValueLength);
    FillList();
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_VALUES)))
        list->SetCurSel(m_entries.empty() ? -1 : 0);
    // Selecting a row in code sends no LBN_SELCHANGE, so the value box has to be filled by a call
    // of its own.
    Show(m_entries.empty() ? -1 : 0);
    return result;
}

// Rows are added in entry order to a list without LBS_SORT; sorting it would make the selected row
// point at the wrong entry.
void CvlSpecsEditorDialog::FillList()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_VALUES));
    if (!list)
        return;
    list->ResetContent();
    for (const Entry& entry : m_entries)
        list->AddString(entry.Shown().c_str());
}

void CvlSpecsEditorDialog::ReplaceEntries(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    // Keeps the position, not the entry: row 5 chosen and only 3 new entries gives row 2, and no
    // earlier choice (-1) gives row 0. The empty case is taken out first because std::clamp needs
    // an upper bound not below the lower one.
    const int chosen = m_entries.empty() ? -1 : std::clamp(m_current, 0, static_cast<int>(m_entries.size()) - 1);
    FillList();
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_VALUES)))
        list->SetCurSel(chosen);
    Show(chosen);
}

// An index outside the entries, such as the -1 of a list without selection, blanks the texts and
// disables the box.
void CvlSpecsEditorDialog::Show(int index)
{
    // Set before the controls are filled, since OnCommand stores what is typed under m_current.
    m_current = index;
    const Entry* entry = index >= 0 && index < static_cast<int>(m_entries.size()) ? &m_entries[index] : nullptr;
    m_showing = true;
    SetDlgItemText(IDC_NAME, entry ? entry->Shown().c_str() : "");
    SetDlgItemText(IDC_VALUE, entry ? entry->value.c_str() : "");
    SetDlgItemText(IDC_UNIT, entry ? entry->unit.c_str() : "");
    m_showing = false;
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_VALUE))) {
        // A locked value stays enabled but read-only, so that its text can still be selected and
        // copied.
        edit->SetReadOnly(!entry || !entry->editable);
        edit->EnableWindow(entry != nullptr);
    }
    if (CWnd* locked = GetDlgItem(IDC_LOCKED))
        locked->ShowWindow(entry && !entry->editable ? SW_SHOW : SW_HIDE);
    ShowChoices(entry);
}

// Fills the drop-down for the entry on show, or empties and hides it when there is nothing to
// choose.
void CvlSpecsEditorDialog::ShowChoices(const Entry* entry)
{
    auto* choices = static_cast<CComboBox*>(GetDlgItem(IDC_CHOICES));
    if (!choices)
        return;
    const bool offered = entry && entry->editable && !entry->choices.empty();
    m_showing = true;
    choices->ResetContent();
    for (std::size_t i = 0; offered && i < entry->choices.size(); ++i) {
        choices->AddString(entry->choices[i].c_str());
        // Case is ignored, so a value stored as "ABC" selects the choice "abc". A value matching
        // no choice leaves the drop-down without a selection and stays untouched in the box.
        if (entry->choices[i].CompareNoCase(entry->value.c_str()) == 0)
            choices->SetCurSel(static_cast<int>(i));
    }
    m_showing = false;
    choices->ShowWindow(offered ? SW_SHOW : SW_HIDE);
}

// Relies on m_showing being false: only then does the text set here reach the entry through
// EN_CHANGE.
void CvlSpecsEditorDialog::TakeChoice()
{
    const auto* choices = static_cast<CComboBox*>(GetDlgItem(IDC_CHOICES));
    if (!choices || m_current < 0 || m_current >= static_cast<int>(m_entries.size()))
        return;
    const int chosen = choices->GetCurSel();
    const Entry& entry = m_entries[m_current];
    if (chosen < 0 || chosen >= static_cast<int>(entry.choices.size()))
        return;
    // Typed into the value box as the user would: the box's change notice keeps it.
    SetDlgItemText(IDC_VALUE, entry.choices[chosen].c_str());
}

BOOL CvlSpecsEditorDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // WM_COMMAND carries the control's id in the low word and its notification code in the high
    // word.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_VALUES && code == LBN_SELCHANGE) {
        const auto* list = static_cast<CListBox*>(GetDlgItem(IDC_VALUES));
        Show(list ? list->GetCurSel() : -1);
        return TRUE;
    }
    if (id == IDC_CHOICES && code == CBN_SELCHANGE && !m_showing) {
        TakeChoice();
        return TRUE;
    }
    // What is typed belongs to the value shown, at once: choosing another value or OK keeps it.
    if (id == IDC_VALUE && code == EN_CHANGE && !m_showing) {
        // The bounds test covers the state with no entry on show, and a locked entry never takes
        // text from the box.
        if (m_current >= 0 && m_current < static_cast<int>(m_entries.size()) && m_entries[m_current].editable)
            GetDlgItemText(IDC_VALUE, m_entries[m_current].value);
        return TRUE;
    }
    // Everything else, OK and Cancel included, goes on to the base class.
    return CDialog::OnCommand(wParam, lParam);
}
