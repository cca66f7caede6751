/*
 * Edits the descriptions in a tab-separated text file through a dialog and keeps the text around
 * them. Read holds the whole text and notes for each entry line where its description lies;
 * TextWith copies what stands between those places and puts the new descriptions in. EditWithDlg
 * shows the entries, writes the new text and reads it again, because the noted places hold only
 * for the text they were found in. A file that is unreadable, too large or without entries is not
 * offered for editing.
 */
#include "imports/project_model_editor/flatspecseditor.h"

#include "imports/project_model_editor/specsdlg.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string_view>

namespace {

// A code of accounts is a few thousand lines: a file far beyond that is no specification.
constexpr std::uint64_t kFlatSpecsMaxBytes = 4u * 1024u * 1024u;
constexpr std::string_view kTableKeyword = "TABLE ";

bool IsHeaderOrComment(std::string_view line)
{
    return line.empty() || line[0] == '*' || line.rfind(kTableKeyword, 0) == 0 || line.rfind("VERSION ", 0) == 0 ||
           line.rfind("COA ", 0) == 0;
}

// A tab or line break would split the entry's line: they become blanks.
std::string OneField(std::string text)
{
    // A character is replaced, not removed, so a Windows line break turns into two blanks.
    for (char& ch : text)
        if (ch == '\t' || ch == '\r' || ch == '\n')
            ch = ' ';
    return text;
}

} // namespace

CvlProjectFlatConfigUI::CvlProjectFlatConfigUI(unsigned userInstance, int code, const char* path)
    : CvlProjectConfigUI(userInstance, code, path), m_path(path ? path : "")
{
    Read();
}

// Adds to m_entries without emptying it, so a second call needs it cleared first, as EditWithDlg
// does.
void CvlProjectFlatConfigUI::Read()
{
    const std::optional<std::uint64_t> size = platform::FileSize(m_path);
    if (!size || *size > kFlatSpecsMaxBytes)
        return;
    std::optional<std::string> text = platform::ReadWholeFile(m_path);
    if (!text)
        return;
    m_text = std::move(*text);
    m_title = platform::FileNameOf(m_path);
    for (std::size_t start = 0; start < m_text.size();) {
        std::size_t end = m_text.find('\n', start);
        if (end == std::string::npos)
            end = m_text.size();
        // The line ends before a carriage return, which thus stays out of the description and is
        // copied through by TextWith.
        std::size_t content = end;
        if (content > start && m_text[content - 1] == '\r')
            --content;
        const std::string_view line(m_text.data() + start, content - start);
        if (line.rfind(kTableKeyword, 0) == 0)
            m_title = std::string(line.substr(kTableKeyword.size()));
        if (!IsHeaderOrComment(line)) {
            EntryLine entry;
            const std::size_t tab = line.find('\t');
            entry.symbol = std::string(line.substr(0, tab));
            entry.hasTab = tab != std::string_view::npos;
            // Positions count from the start of the text. If it opens with 100, tab, Pumps, tab,
            // 5, the first tab is at 3, the description starts at 4 and, with the next tab at 9,
            // has length 5.
            entry.descriptionAt = tab == std::string_view::npos ? content : start + tab + 1;
            const std::size_t nextTab = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
            const std::size_t descriptionEnd = nextTab == std::string_view::npos ? content : start + nextTab;
            entry.descriptionLength = descriptionEnd - entry.descriptionAt;
            entry.description = m_text.substr(entry.descriptionAt, entry.descriptionLength);
            m_entries.push_back(std::move(entry));
        }
        start = end + 1;
    }
    m_valid = !m_entries.empty();
}

int CvlProjectFlatConfigUI::IsValid() const
{
    return m_valid ? 1 : 0;
}

std::string CvlProjectFlatConfigUI::TextWith(const std::vector<std::string>& descriptions) const
{
    std::string text;
    // Marks how far m_text has been taken over. The loop needs one description for each entry, in
    // the order of m_entries, whose places run forward through the text.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const EntryLine& entry = m_entries[i];
        text.append(m_text, copied, entry.descriptionAt - copied);
        // An entry of a symbol alone gets its tab with the first description it is given.
        if (!entry.hasTab && !descriptions[i].empty())
            text += '\t';
        text += descriptions[i];
        copied = entry.descriptionAt + entry.descriptionLength;
    }
    text.append(m_text, copied, std::string::npos);
    return text;
}

int CvlProjectFlatConfigUI::EditWithDlg(HWND owner)
{
    if (!m_valid)
        return 0;
    std::vector<CvlSpecsEditorDialog::Entry> shown;
    shown.reserve(m_entries.size());
    for (const EntryLine& entry : m_entries)
        shown.push_back({CString(entry.symbol), CString(), CString(entry.description), true});
    CvlSpecsEditorDialog dialog(CString(m_title), std::move(shown), CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK)
        return 0;
    std::vector<std::string> descriptions;
    descriptions.reserve(m_entries.size());
    for (const CvlSpecsEditorDialog::Entry& entry : dialog.Entries())
        descriptions.push_back(OneField(entry.value.str()));
    const std::string text = TextWith(descriptions);
    // An unchanged text is not written and still counts as success; a failed write leaves m_text
    // and the entries as they were.
    if (text != m_text && !platform::WriteFileAtomically(m_path, text))
        return 0;
    m_text = text;
    m_entries.clear();
    Read();
    return 1;
}
