/*
 * Edits the entries of an object file in memory and writes them back after OK. MapEditSpecs reads
 * them into a vector, CMapEditDlg changes that vector through a reference, and WriteEntries stores
 * it. A list row and its entry have the same index, and m_shown is the index of the entry whose
 * texts stand in the edit boxes. KeepEdits must therefore run before m_shown moves or the dialog
 * closes, or typed text is lost. Removal just marks an entry until the write.
 */
#include "imports/spec_mapping/mapeditspecs.h"

#include "imports/object_file/object_file.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"

#include <string>
#include <string_view>

IMPLEMENT_DYNAMIC(CMapEditDlg, CDialog)

BEGIN_MESSAGE_MAP(CMapEditDlg, CDialog)
    ON_LBN_SELCHANGE(CMapEditDlg::kItems, &CMapEditDlg::OnSelectItem)
    ON_BN_CLICKED(CMapEditDlg::kAdd, &CMapEditDlg::OnAdd)
    ON_BN_CLICKED(CMapEditDlg::kRemove, &CMapEditDlg::OnRemove)
END_MESSAGE_MAP()

namespace {

using namespace platform::dlg;

// Files are read and written under these exact record names, so a changed spelling would no longer
// find the data in existing files.
constexpr const char* kBlocksRecord = "Simulation Models";
constexpr const char* kModelsRecord = "Mapped Models (Source-VELMAR)";
constexpr const char* kDisplaysRecord = "Mapped Display Names";
// ES_WANTRETURN lets Enter start a new line in the box instead of pressing the default OK button.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;

void RegisterMapEditTemplate()
{
    // Registered once per process by the static's initializer. The list is given no LBS_SORT,
    // because sorted rows would no longer line up with the entries' indexes.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CMapEditDlg::IDD, "Component Map", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 340, 200,
             "MS Sans Serif", 8,
             {
                 LText("&Items:", IDC_STATIC, 7, 7, 100, 8),
                 ListBox(CMapEditDlg::kItems, 7, 18, 110, 150,
                         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                 LText("&Targets:", IDC_STATIC, 124, 7, 100, 8),
                 EditText(CMapEditDlg::kTargets, 124, 18, 209, 70, kMultiLine),
                 LText("&Display names:", IDC_STATIC, 124, 92, 100, 8),
                 EditText(CMapEditDlg::kDisplays, 124, 103, 209, 65, kMultiLine),
                 LText("", CMapEditDlg::kAddHint, 7, 170, 326, 8),
                 EditText(CMapEditDlg::kName, 7, 179, 70, 14, ES_AUTOHSCROLL),
                 PushButton("&Add", CMapEditDlg::kAdd, 80, 179, 40, 14),
                 PushButton("&Remove", CMapEditDlg::kRemove, 124, 179, 50, 14),
                 DefPushButton("OK", IDOK, 229, 179, 50, 14, WS_GROUP),
                 PushButton("Cancel", IDCANCEL, 283, 179, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// An edit control's text with the line ends a multi-line edit adds taken back to "\n".
CString WithoutReturns(CString text)
{
    // The entries separate lines with "\n" alone, so "A\r\nB" from the control is kept as "A\nB".
    // WithReturns makes the opposite change for display.
    text.Remove('\r');
    return text;
}

CString WithReturns(const CString& text)
{
    CString shown = text;
    shown.Replace("\n", "\r\n");
    return shown;
}

std::vector<CMapEditDlg::Entry> ReadEntries(const char* file, bool preview)
{
    std::vector<CMapEditDlg::Entry> entries;
    // The names arrive as string views, which need not end in a null, so they are copied into
    // strings first. In a map the slot's value is the target list; in a preview the visit serves
    // to list the blocks.
    lo_visit_slots(file, preview ? kBlocksRecord : kModelsRecord, [&](std::string_view name, std::string_view value) {
        CMapEditDlg::Entry entry;
        entry.name = CString(std::string(name));
        entry.targets = CString(std::string(value));
        entries.push_back(entry);
    });
    // A block's targets and display names are looked up by its name in two other records, once the
    // visit of the blocks is over.
    if (preview)
        for (CMapEditDlg::Entry& entry : entries) {
            _vl_ld_10(file, kModelsRecord, entry.name.c_str(), entry.targets);
            _vl_ld_10(file, kDisplaysRecord, entry.name.c_str(), entry.displays);
        }
    return entries;
}

void WriteEntries(const char* file, const std::vector<CMapEditDlg::Entry>& entries, bool preview)
{
    // The _vl_ld_20 call for a record comes before its slots are written or taken out, here and
    // for the blocks below.
    _vl_ld_20(file, kModelsRecord);
    if (preview)
        _vl_ld_20(file, kDisplaysRecord);
    for (const CMapEditDlg::Entry& entry : entries) {
        // A removed block loses its slots in the models and displays records, while its slot in
        // the blocks record is not touched.
        if (entry.removed) {
            _vl_ld_24(file, kModelsRecord, entry.name.c_str());
            if (preview)
                _vl_ld_24(file, kDisplaysRecord, entry.name.c_str());
            continue;
        }
        _vl_ld_13(file, kModelsRecord, entry.name.c_str(), entry.targets.c_str());
        if (preview) {
            _vl_ld_20(file, kBlocksRecord);
            // The block's slot is written with an empty value, as its texts live in the other two
            // records.
            _vl_ld_13(file, kBlocksRecord, entry.name.c_str(), "");
            _vl_ld_13(file, kDisplaysRecord, entry.name.c_str(), entry.displays.c_str());
        }
    }
}

} // namespace

// The vector is held by reference and must outlive the dialog. Changes go into it at once, even if
// the user cancels later, so the caller has to discard it in that case.
CMapEditDlg::CMapEditDlg(std::vector<Entry>& entries, bool preview, CWnd* parent)
    : CDialog((RegisterMapEditTemplate(), IDD), parent), m_entries(entries), m_preview(preview)
{
}

// Names are compared with case. The pointer leads into the vector and is no longer valid once
// OnAdd has appended an entry.
CMapEditDlg::Entry* CMapEditDlg::Find(const char* name)
{
    for (Entry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

CListBox* CMapEditDlg::Items()
{
    return dynamic_cast<CListBox*>(GetDlgItem(kItems));
}

void CMapEditDlg::FillItems()
{
    CListBox* items = Items();
    if (!items)
        return;
    items->ResetContent();
    // Removed entries keep a row, marked as such, so that row numbers still equal entry indexes.
    // ResetContent also drops the selection, which a caller must set again if it needs one.
    for (const Entry& entry : m_entries)
        items->AddString(entry.removed ? (entry.name + " (removed)").c_str() : entry.name.c_str());
}

BOOL CMapEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_preview ? "Mapping Preview" : "Component Map");
    SetDlgItemText(kAddHint, m_preview ? "Add a target: model key and name, as DHT HORIZ DRUM V-201-boot"
                                       : "Add a simulator model:");
    // A component map has no display names, so their box is usable in a preview only.
    if (CWnd* displays = GetDlgItem(kDisplays))
        displays->EnableWindow(m_preview ? TRUE : FALSE);
    FillItems();
    return TRUE;
}

void CMapEditDlg::KeepEdits()
{
    // Covers -1, when nothing is shown: without this test the boxes' texts would be stored at an
    // invalid index.
    if (m_shown < 0 || m_shown >= static_cast<int>(m_entries.size()))
        return;
    CString targets, displays;
    GetDlgItemText(kTargets, targets);
    GetDlgItemText(kDisplays, displays);
    m_entries[static_cast<std::size_t>(m_shown)].targets = WithoutReturns(targets);
    if (m_preview)
        m_entries[static_cast<std::size_t>(m_shown)].displays = WithoutReturns(displays);
}

void CMapEditDlg::OnSelectItem()
{
    // Must come first, while m_shown still names the entry the boxes belong to. With no selection
    // GetCurSel gives LB_ERR, which is -1, and the boxes are emptied.
    KeepEdits();
    CListBox* items = Items();
    m_shown = items ? items->GetCurSel() : LB_ERR;
    const bool valid = m_shown >= 0 && m_shown < static_cast<int>(m_entries.size());
    const Entry* entry = valid ? &m_entries[static_cast<std::size_t>(m_shown)] : nullptr;
    SetDlgItemText(kTargets, entry ? WithReturns(entry->targets).c_str() : "");
    SetDlgItemText(kDisplays, entry ? WithReturns(entry->displays).c_str() : "");
}

namespace {

// A target entry from what was typed in the Add box: a model key alone, or a model key and a
// component name after its last blank ("DHT HORIZ DRUM V-201-boot"). The key is padded to 14
// characters as entries are; a key alone is named after the block. Empty for a key longer than
// 14 characters.
CString TargetEntry(const CString& typed, const CString& block)
{
    constexpr int kKeyLength = 14;
    // In "DHT HORIZ DRUM V-201-boot" the last blank is at 14, so the key is the 14 characters
    // before it and the result is "DHT HORIZ DRUMV-201-boot". "DHT DRUM" has 8 characters and no
    // hyphen after the blank, so it stays whole as a key, gets six blanks of padding and is
    // followed by the block's name.
    const int lastBlank = typed.ReverseFind(' ');
    CString key = typed;
    CString name = block;
    // What follows the last blank is a name when the whole is too long for a key or it reads
    // like a tag ("V-201-boot").
    if (lastBlank > 0 && (typed.GetLength() > kKeyLength || typed.Mid(lastBlank + 1).Find('-') >= 0)) {
        key = typed.Left(lastBlank);
        name = typed.Mid(lastBlank + 1);
    }
    key.Trim();
    if (key.IsEmpty() || key.GetLength() > kKeyLength)
        return CString();
    CString entry;
    entry.Format("%-14s%s", key.c_str(), name.c_str());
    return entry;
}

} // namespace

void CMapEditDlg::OnAdd()
{
    CString name;
    GetDlgItemText(kName, name);
    name.Trim();
    if (name.IsEmpty())
        return;
    // In a preview the box adds a target to the block shown: its entry and its display name.
    if (m_preview) {
        // The boxes are rewritten from the entry below, so text typed in them has to be stored
        // first.
        KeepEdits();
        if (m_shown < 0 || m_shown >= static_cast<int>(m_entries.size()))
            return;
        Entry& block = m_entries[static_cast<std::size_t>(m_shown)];
        const CString entry = TargetEntry(name, block.name);
        if (entry.IsEmpty())
            return;
        // The same entry goes on a new line of both texts; the first one gets no line break before
        // it.
        block.targets += (block.targets.IsEmpty() ? CString() : CString("\n")) + entry;
        block.displays += (block.displays.IsEmpty() ? CString() : CString("\n")) + entry;
        SetDlgItemText(kTargets, WithReturns(block.targets).c_str());
        SetDlgItemText(kDisplays, WithReturns(block.displays).c_str());
        SetDlgItemText(kName, "");
        return;
    }
    // A name already in the list is not added a second time.
    if (Find(name.c_str()))
        return;
    KeepEdits();
    m_entries.push_back({name, CString(), CString(), false});
    FillItems();
    // The edits were kept above, so -1 makes the KeepEdits inside OnSelectItem skip its work.
    m_shown = -1;
    if (CListBox* items = Items())
        items->SetCurSel(static_cast<int>(m_entries.size()) - 1);
    // Setting the selection from code sends no LBN_SELCHANGE, so the boxes have to be switched to
    // the new entry by hand.
    OnSelectItem();
}

void CMapEditDlg::OnRemove()
{
    CListBox* items = Items();
    const int selected = items ? items->GetCurSel() : LB_ERR;
    if (selected < 0 || selected >= static_cast<int>(m_entries.size()))
        return;
    // The entry is not erased, since that would shift the indexes behind it, m_shown among them.
    m_entries[static_cast<std::size_t>(selected)].removed = true;
    FillItems();
}

void CMapEditDlg::OnOK()
{
    // Text typed since the last selection change exists only in the controls until now.
    KeepEdits();
    CDialog::OnOK();
}

int MapEditSpecs(HWND owner, unsigned, const char* file, int preview)
{
    // A null or empty name, or a file for which _vl_ld_32 answers 0, ends the call before any
    // dialog appears.
    if (!file || !*file || !_vl_ld_32(file))
        return 0;
    std::vector<CMapEditDlg::Entry> entries = ReadEntries(file, preview != 0);
    CMapEditDlg dialog(entries, preview != 0, owner ? CWnd::FromHandle(owner) : nullptr);
    if (dialog.DoModal() != IDOK) {
        // After _vl_ld_32 has succeeded, each way out passes through _vl_ld_33 on Cancel or
        // _vl_ld_34 on OK. The changed entries are local and vanish on Cancel.
        _vl_ld_33(file);
        return 0;
    }
    WriteEntries(file, entries, preview != 0);
    return _vl_ld_34(file) ? 1 : 0;
}
