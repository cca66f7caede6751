/*
 * Lets the user tick names in a multiple-selection list and hands the ticked ones back as text.
 * The offered text is parsed into pairs of name and starting state, OnInitDialog turns them into
 * list lines, and OnOK copies the selected lines into m_chosen. The caller's string is replaced
 * only after IDOK.
 */
#include "imports/dialogs/listmerge.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"

#include <sstream>

namespace {

constexpr char kMarkSeparator = '\t';

void RegisterListMergeTemplate()
{
    using namespace platform::dlg;
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CListMergeDlg::IDD, "Select Files", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 230, 170,
             "MS Sans Serif", 8,
             {
                 LText("Check the names to use:", CListMergeDlg::IDC_PROMPT, 7, 7, 216, 8),
                 ListBox(CListMergeDlg::IDC_NAMES, 7, 18, 216, 124,
                         LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                 DefPushButton("OK", IDOK, 116, 149, 50, 14),
                 PushButton("Cancel", IDCANCEL, 173, 149, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// Only a mark of exactly "1" after the first tab starts a name checked: "a\t1" is checked, while
// "a", "a\t0" and "a\t1\t" are not. Blank lines are skipped, and null offers nothing.
std::vector<std::pair<std::string, bool>> OfferedNames(const char* list)
{
    std::vector<std::pair<std::string, bool>> names;
    std::istringstream in(list ? list : "");
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        const std::size_t mark = line.find(kMarkSeparator);
        const bool checked = mark != std::string::npos && line.substr(mark + 1) == "1";
        names.emplace_back(line.substr(0, mark), checked);
    }
    return names;
}

} // namespace

IMPLEMENT_DYNAMIC(CListMergeDlg, CDialog)

CListMergeDlg::CListMergeDlg(CString prompt, std::vector<std::pair<std::string, bool>> names, CWnd* parent)
    : CDialog((RegisterListMergeTemplate(), IDD), parent), m_prompt(std::move(prompt)), m_names(std::move(names))
{
}

BOOL CListMergeDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // An empty prompt keeps the template's general wording.
    if (!m_prompt.IsEmpty())
        SetDlgItemText(IDC_PROMPT, m_prompt.c_str());
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_NAMES));
    for (std::size_t i = 0; list && i < m_names.size(); ++i) {
        const int index = list->AddString(m_names[i].first.c_str());
        // Uses the index AddString returned, not i, so the state goes to the line just added
        // wherever the list placed it.
        list->SetSel(index, m_names[i].second ? TRUE : FALSE);
    }
    return result;
}

void CListMergeDlg::OnOK()
{
    // The selection is read before the base OnOK ends the dialog, because the list's window is
    // gone once DoModal returns. GetSel is tested with > 0 because an error answer is negative.
    m_chosen.clear();
    const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_NAMES));
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetSel(i) > 0) {
            CString name;
            list->GetText(i, name);
            m_chosen.push_back(name.str());
        }
    CDialog::OnOK();
}

int zov_dlgs_show_list_merge(HWND owner, const char* firstText, const char* secondText, const char* offeredList,
                             CString& chosenList, int)
{
    CString prompt;
    if (firstText && *firstText)
        prompt.Format("Check the names to use for %s (%s):", firstText, secondText ? secondText : "");
    CListMergeDlg dialog(prompt, OfferedNames(offeredList), CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK)
        return 0;
    // Every name gets its own line feed, the last included: "a" and "b" give "a\nb\n". OK with
    // nothing checked still answers 1, with an empty list.
    std::string chosen;
    for (const std::string& name : dialog.Chosen())
        chosen += name + '\n';
    chosenList = CString(chosen);
    return 1;
}
