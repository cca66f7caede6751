/*
 * Runs a modal editor over three lists that belong to the caller: sheet names, their templates by
 * the same index, and the templates on offer. The constructor registers the dialog template,
 * OnInitDialog fills the controls, and the add and remove handlers change the lists directly and
 * then rebuild the list box from them. OnOK writes the lists to the file and closes the dialog
 * only when that worked. Cancel writes nothing, but changes already made to the lists stay in
 * them.
 */
#include "controller/repasstdlg.h"

#include "controller/repasstfile.h"
#include "imports/object_file/object_file.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

IMPLEMENT_DYNAMIC(CRepAsstDlg, CDialog)

BEGIN_MESSAGE_MAP(CRepAsstDlg, CDialog)
    ON_LBN_SELCHANGE(CRepAsstDlg::kEntries, &CRepAsstDlg::OnSelectEntry)
    ON_BN_CLICKED(CRepAsstDlg::kAdd, &CRepAsstDlg::OnAdd)
    ON_BN_CLICKED(CRepAsstDlg::kRemove, &CRepAsstDlg::OnRemove)
END_MESSAGE_MAP()

namespace {

using namespace platform::dlg;

void RegisterTemplate()
{
    // The static local runs the registration for the first dialog only; later constructions find
    // it done.
    static const bool registered = [] {
        // The list box has no sort style, because the handlers use its selection as an index into
        // m_names. Its tab stops set the two columns that FillEntries separates with a tab.
        platform::RegisterDialogTemplate(
            {CRepAsstDlg::IDD, "Reporting Assistant", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 330, 170,
             "MS Sans Serif", 8,
             {
                 LText("&Output sheets and their templates:", IDC_STATIC, 7, 7, 250, 8),
                 ListBox(CRepAsstDlg::kEntries, 7, 18, 316, 80,
                         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                 LText("Output &sheet:", IDC_STATIC, 7, 106, 50, 8),
                 EditText(CRepAsstDlg::kSheet, 60, 104, 263, 14, ES_AUTOHSCROLL),
                 LText("&Template:", IDC_STATIC, 7, 124, 50, 8),
                 ComboBox(CRepAsstDlg::kTemplate, 60, 122, 263, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
                 PushButton("&Add", CRepAsstDlg::kAdd, 7, 149, 50, 14, WS_GROUP),
                 PushButton("&Remove", CRepAsstDlg::kRemove, 60, 149, 50, 14),
                 DefPushButton("OK", IDOK, 219, 149, 50, 14, WS_GROUP),
                 PushButton("Cancel", IDCANCEL, 273, 149, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

} // namespace

// The lists are kept by reference and have to outlive the dialog. Registration happens here so
// that the template is known before DoModal can be called.
CRepAsstDlg::CRepAsstDlg(CStrList& names, CStrList& values, CStrList& templates, const char* file, CWnd* pParent)
    : CDialog(IDD, pParent), m_names(names), m_values(values), m_templates(templates), m_file(file ? file : "")
{
    RegisterTemplate();
}

CListBox* CRepAsstDlg::Entries()
{
    // The result is null when the control is missing or of another class, so callers test it
    // before use.
    return dynamic_cast<CListBox*>(GetDlgItem(kEntries));
}

void CRepAsstDlg::FillEntries()
{
    CListBox* entries = Entries();
    if (!entries)
        return;
    entries->ResetContent();
    // Row i shows entry i as sheet, tab, template; a name without a value gets an empty second
    // column.
    for (int i = 0; i < m_names.GetCount(); ++i)
        entries->AddString((m_names.GetAt(i) + "\t" + (i < m_values.GetCount() ? m_values.GetAt(i) : CString())).c_str());
}

BOOL CRepAsstDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillEntries();
    if (auto* templates = dynamic_cast<CComboBox*>(GetDlgItem(kTemplate)))
        for (int i = 0; i < m_templates.GetCount(); ++i)
            templates->AddString(m_templates.GetAt(i).c_str());
    return TRUE;
}

void CRepAsstDlg::OnSelectEntry()
{
    CListBox* entries = Entries();
    // LB_ERR is negative, so the range check below covers a missing list box and an empty
    // selection alike.
    const int selected = entries ? entries->GetCurSel() : LB_ERR;
    if (selected < 0 || selected >= m_names.GetCount())
        return;
    SetDlgItemText(kSheet, m_names.GetAt(selected).c_str());
    SetDlgItemText(kTemplate, selected < m_values.GetCount() ? m_values.GetAt(selected).c_str() : "");
}

void CRepAsstDlg::OnAdd()
{
    CString sheet, templatePath;
    GetDlgItemText(kSheet, sheet);
    GetDlgItemText(kTemplate, templatePath);
    // Trimming comes before the test so that a field of blanks counts as empty.
    sheet.Trim();
    templatePath.Trim();
    if (sheet.IsEmpty() || templatePath.IsEmpty()) {
        AfxMessageBox("Enter an output sheet and a template.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Both lists grow by one so that an index keeps pairing a sheet with its template; this relies
    // on equal lengths beforehand.
    m_names.AddTail(sheet);
    m_values.AddTail(templatePath);
    // A negative result means the template is not listed yet; it then joins the list and the combo
    // box together, so it is offered once.
    if (m_templates.Find(templatePath.c_str()) < 0) {
        m_templates.AddTail(templatePath);
        if (auto* templates = dynamic_cast<CComboBox*>(GetDlgItem(kTemplate)))
            templates->AddString(templatePath.c_str());
    }
    FillEntries();
}

void CRepAsstDlg::OnRemove()
{
    CListBox* entries = Entries();
    const int selected = entries ? entries->GetCurSel() : LB_ERR;
    if (selected < 0 || selected >= m_names.GetCount())
        return;
    m_names.RemoveAt(selected);
    // The values may be the shorter list, so the index is tested again before the partner is
    // removed.
    if (selected < m_values.GetCount())
        m_values.RemoveAt(selected);
    FillEntries();
}

void CRepAsstDlg::OnOK()
{
    const char* file = m_file.c_str();
    const bool loaded = _vl_ld_32(file) != 0;
    // The entry record goes first; if it fails, the template record is not attempted.
    bool written = loaded && lo_unload_list2_all(file, ReportingAssistantFile::kEntryRecord, &m_names, &m_values) &&
                   lo_unload_list2(file, ReportingAssistantFile::kTemplateRecord, &m_templates);
    if (loaded && !_vl_ld_34(file)) {
        _vl_ld_33(file);   // the write failed: let go of the changes
        written = false;
    }
    // Returning without the base call keeps the dialog open with its edited lists, so the user can
    // try again or cancel.
    if (!written) {
        CString message;
        message.Format("The reporting assistant file %s could not be written.", file);
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    CDialog::OnOK();
}

int zov_dlgs_edit_repasst(HWND owner, CStrList* names, CStrList* values, CStrList* templates, const char* file)
{
    if (!names || !values || !templates)
        return 0;
    CRepAsstDlg dialog(*names, *values, *templates, file, owner ? CWnd::FromHandle(owner) : nullptr);
    // IDOK comes from CDialog::OnOK, which is reached only after a successful write, so 1 also
    // means the file was saved.
    return dialog.DoModal() == IDOK ? 1 : 0;
}
