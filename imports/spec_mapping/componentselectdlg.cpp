/*
 * Lets the user name a component and pick its class, and hands both back through Name and Labels.
 * FillTree rebuilds the tree for each search text and settles m_chosen, the index into m_classes
 * that the other steps share, with -1 for no choice. A click in the tree changes the same index
 * through OnClassChanged, and ShowChosen writes its label path under the tree. Labels keeps the
 * caller's texts until OK or Select copies the chosen class over them, so m_chosen may differ from
 * Labels while the dialog is open.
 */
#include "imports/spec_mapping/componentselectdlg.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"
#include "platform/textrules.h"

#include <algorithm>
#include <cctype>

IMPLEMENT_DYNAMIC(CComponentSelectDlg, CDialog)

BEGIN_MESSAGE_MAP(CComponentSelectDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, CComponentSelectDlg::kClasses, &CComponentSelectDlg::OnClassChanged)
END_MESSAGE_MAP()

namespace {

using namespace platform::dlg;

constexpr int kNameLength = 127;   // the caller's buffers hold 128 bytes
constexpr const char* kNoClassText = "No class chosen.";
constexpr const char* kLevelSeparator = " > ";
constexpr const char* kNameMissingText = "Please enter a name for the component.";
constexpr const char* kClassMissingText =
    "Please choose a component class in the list, or type its name or item code in the search box.";

void RegisterComponentSelectTemplate()
{
    // The static's initializer runs once, so opening the dialog again does not register the
    // template twice. TVS_SHOWSELALWAYS keeps the selected class visible while the focus is in the
    // search box.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CComponentSelectDlg::IDD, "Select Component", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
             260, 236, "MS Sans Serif", 8,
             {
                 LText("Component &name:", IDC_STATIC, 7, 9, 60, 8),
                 EditText(CComponentSelectDlg::kName, 70, 7, 183, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                 LText("&Search:", IDC_STATIC, 7, 27, 60, 8),
                 EditText(CComponentSelectDlg::kSearch, 70, 25, 183, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                 LText("Component &class:", IDC_STATIC, 7, 45, 100, 8),
                 Control("", CComponentSelectDlg::kClasses, "SysTreeView32",
                         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                         55, 246, 136),
                 LText(kNoClassText, CComponentSelectDlg::kChosen, 7, 196, 246, 8, SS_NOPREFIX),
                 DefPushButton("OK", IDOK, 89, 215, 50, 14, WS_GROUP),
                 PushButton("Se&lect", CComponentSelectDlg::kSelect, 146, 215, 50, 14),
                 PushButton("Cancel", IDCANCEL, 203, 215, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The search must already be lower case and trimmed, as FillTree passes it, because only the
// entry's side is lowered here. Upper level labels count too, so typing a group's name shows all
// classes below it.
bool Matches(const baseobj::ComponentClass& entry, const std::string& search)
{
    if (search.empty())
        return true;
    if (Lower(entry.code).find(search) != std::string::npos)
        return true;
    return std::any_of(entry.labels.begin(), entry.labels.end(),
                       [&](const std::string& label) { return Lower(label).find(search) != std::string::npos; });
}

} // namespace

// The comma expression registers the template before the CDialog base is built with its IDD. The
// first class that agrees with the caller's labels on all four levels, ignoring case, becomes the
// choice. Levels a class lacks compare as empty: a class with two labels matches only when the
// caller's third and fourth are empty.
CComponentSelectDlg::CComponentSelectDlg(const CString& name, const std::array<CString, kLevels>& labels, CWnd* parent)
    : CDialog((RegisterComponentSelectTemplate(), IDD), parent), m_name(name), m_labels(labels),
      m_classes(baseobj::InstalledComponentClasses())
{
    for (std::size_t i = 0; i < m_classes.size() && m_chosen < 0; ++i) {
        const auto& classLabels = m_classes[i].labels;
        bool same = true;
        for (int level = 0; level < kLevels; ++level) {
            const std::string own = static_cast<std::size_t>(level) < classLabels.size() ? classLabels[level] : "";
            same = same && CString(own.c_str()).CompareNoCase(m_labels[level].c_str()) == 0;
        }
        if (same)
            m_chosen = static_cast<int>(i);
    }
}

// IDOK gives 1 and kEndedBySelect, 1005, gives 2. Everything else gives 0, including IDCANCEL,
// whose own value of 2 must not be passed on as Select.
int CComponentSelectDlg::AnswerOf(INT_PTR ended)
{
    if (ended == IDOK)
        return kAnswerOk;
    return ended == kEndedBySelect ? kAnswerSelect : kAnswerCancel;
}

void CComponentSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kClasses, m_tree);
}

BOOL CComponentSelectDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_tree to its control, so FillTree can
    // work only after it.
    const BOOL result = CDialog::OnInitDialog();
    if (auto* name = static_cast<CEdit*>(GetDlgItem(kName)))
        name->LimitText(kNameLength);
    SetDlgItemText(kName, m_name.c_str());
    FillTree(CString());
    return result;
}

HTREEITEM CComponentSelectDlg::LevelItem(HTREEITEM parent, const std::string& label)
{
    // Classes with a common upper level share one item. The test for data 0 keeps a class leaf
    // with the same label from being taken as a parent, and the label must agree in case.
    for (HTREEITEM item = m_tree.GetChildItem(parent); item; item = m_tree.GetNextSiblingItem(item))
        if (m_tree.GetItemData(item) == 0 && m_tree.GetItemText(item).str() == label)
            return item;
    const HTREEITEM item = m_tree.InsertItem(label.c_str(), parent);
    m_tree.SetItemData(item, 0);
    return item;
}

void CComponentSelectDlg::FillTree(const CString& search)
{
    const std::string wanted = Lower(platform::Trimmed(search.str(), platform::kAllSpaces));
    // Deleting and inserting items can send selection notices. While this flag is set
    // OnClassChanged ignores them, so m_chosen survives the rebuild and can be compared with each
    // new leaf.
    m_filling = true;
    m_tree.SetRedraw(FALSE);
    m_tree.DeleteAllItems();
    std::vector<HTREEITEM> parents;
    HTREEITEM chosenItem = nullptr;
    int matches = 0;
    HTREEITEM onlyItem = nullptr;
    int onlyIndex = -1;
    for (std::size_t i = 0; i < m_classes.size(); ++i) {
        const baseobj::ComponentClass& entry = m_classes[i];
        if (!Matches(entry, wanted))
            continue;
        HTREEITEM parent = TVI_ROOT;
        for (std::size_t level = 0; level + 1 < entry.labels.size(); ++level) {
            parent = LevelItem(parent, entry.labels[level]);
            parents.push_back(parent);
        }
        // A class is a leaf: its data is its index plus one, so 0 marks an upper level.
        const HTREEITEM leaf = m_tree.InsertItem(entry.labels.back().c_str(), parent);
        m_tree.SetItemData(leaf, static_cast<DWORD_PTR>(i + 1));
        if (static_cast<int>(i) == m_chosen)
            chosenItem = leaf;
        ++matches;
        onlyItem = leaf;
        onlyIndex = static_cast<int>(i);
    }
    // Expanding waits until the leaves are in, since an item without children cannot be expanded.
    // A shared parent stands in the list once per class below it, and expanding it again changes
    // nothing.
    for (HTREEITEM parent : parents)
        m_tree.Expand(parent, TVE_EXPAND);
    m_tree.SetRedraw(TRUE);
    m_filling = false;
    // A search that leaves one class chooses it, even over an earlier choice. With an empty search
    // a single installed class is not chosen by itself.
    if (matches == 1 && !wanted.empty()) {
        m_chosen = onlyIndex;
        chosenItem = onlyItem;
    }
    // A class the search hides is no longer the choice: OK must not take what the user cannot see.
    if (!chosenItem)
        m_chosen = -1;
    // The flag is off by now, so this may call OnClassChanged. That does no harm, because the
    // leaf's data gives back the same m_chosen and a null item leaves it at -1.
    m_tree.SelectItem(chosenItem);
    if (chosenItem)
        m_tree.EnsureVisible(chosenItem);
    ShowChosen();
}

void CComponentSelectDlg::ShowChosen()
{
    std::string text;
    // Labels "A", "B" and "C" come out as "A > B > C", the separator being put only before a label
    // that follows other text.
    if (m_chosen >= 0)
        for (const std::string& label : m_classes[static_cast<std::size_t>(m_chosen)].labels)
            text += (text.empty() ? "" : kLevelSeparator) + label;
    SetDlgItemText(kChosen, text.empty() ? kNoClassText : text.c_str());
}

void CComponentSelectDlg::OnClassChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_filling)
        return;
    const HTREEITEM item = m_tree.GetSelectedItem();
    const DWORD_PTR data = item ? m_tree.GetItemData(item) : 0;
    // An upper level is no class: the choice stays as it was.
    if (data != 0)
        m_chosen = static_cast<int>(data) - 1;
    ShowChosen();
}

BOOL CComponentSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The edit control can report a change before DoDataExchange has attached the tree, and
    // FillTree needs the tree's window, hence the handle test.
    if (id == kSearch && code == EN_CHANGE && m_tree.GetSafeHwnd()) {
        CString search;
        GetDlgItemText(kSearch, search);
        FillTree(search);
        return TRUE;
    }
    // Select asks for neither a name nor a class: the name is taken as it stands in the box, and
    // without a choice the caller's labels stay.
    if (id == kSelect && code == BN_CLICKED) {
        GetDlgItemText(kName, m_name);
        if (m_chosen >= 0)
            TakeLabelsOf(m_chosen);
        EndDialog(kEndedBySelect);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

int CComponentSelectDlg::ClassNamedBy(const CString& search) const
{
    const std::string wanted = Lower(platform::Trimmed(search.str(), platform::kAllSpaces));
    if (wanted.empty())
        return -1;
    // Unlike Matches this wants the whole text to be equal, and the first such class wins. If
    // "pump" finds both "Pump" and "Pump drive", FillTree may leave nothing chosen, yet OK can
    // still take "Pump" from here.
    for (std::size_t i = 0; i < m_classes.size(); ++i)
        if (Lower(m_classes[i].code) == wanted || Lower(m_classes[i].labels.back()) == wanted)
            return static_cast<int>(i);
    return -1;
}

void CComponentSelectDlg::TakeLabelsOf(int index)
{
    const auto& labels = m_classes[static_cast<std::size_t>(index)].labels;
    // Levels below the class's depth are emptied, so no label of the caller's earlier class
    // remains under a shallower one.
    for (int level = 0; level < kLevels; ++level)
        m_labels[level] = static_cast<std::size_t>(level) < labels.size() ? labels[level].c_str() : "";
}

bool CComponentSelectDlg::TakeEntries()
{
    CString name;
    GetDlgItemText(kName, name);
    name.Trim();
    if (name.IsEmpty()) {
        AfxMessageBox(kNameMissingText, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(kName));
        return false;
    }
    // The typed text is asked only when the tree has no choice, so a class picked there wins over
    // what the search box says.
    if (m_chosen < 0) {
        CString search;
        GetDlgItemText(kSearch, search);
        m_chosen = ClassNamedBy(search);
    }
    if (m_chosen < 0) {
        AfxMessageBox(kClassMissingText, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(kSearch));
        return false;
    }
    // Name and labels are set together once both checks have passed, so a refused OK leaves what
    // Name and Labels answer unchanged.
    m_name = name;
    TakeLabelsOf(m_chosen);
    return true;
}

void CComponentSelectDlg::OnOK()
{
    // When an entry is missing the dialog stays open, with the focus already put on the box to
    // fill in.
    if (TakeEntries())
        EndDialog(IDOK);
}
