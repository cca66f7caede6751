// The drop-down selection: a menu text shown as a popup menu at a screen point. Every entry of
// the text becomes an item, however long the text or its entries, so whatever is shown can be
// chosen and comes back whole.
#include "imports/dialogs/zov_dlgs.h"

#include "platform/menu.h"

#include <string>
#include <vector>

namespace {

// Items are numbered from here so that no dialog answer (IDOK, IDCANCEL ...) names an entry.
constexpr UINT kFirstEntryCommand = 0x1000;
constexpr const char* kSeparator = "*";
constexpr char kHeadingMark = '#';
constexpr const char* kEnableNo = "[ENABLE:No]";
constexpr const char* kEnableYes = "[ENABLE:Yes]";
constexpr const char* kCheckNo = "[CHECK:No]";
constexpr const char* kCheckYes = "[CHECK:Yes]";

struct DropdownEntry
{
    std::string label;   // what is shown and answered
    UINT flags = MF_STRING;
    bool choosable = true;
};

bool EntryEndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Takes the resolved markers off the end of the entry, noting what they ask for.
DropdownEntry ParseEntry(std::string text)
{
    DropdownEntry entry;
    if (!text.empty() && text[0] == kHeadingMark) {
        entry.label = text.substr(1);
        entry.flags |= MF_GRAYED;
        entry.choosable = false;
        return entry;
    }
    for (bool found = true; found;) {
        found = false;
        for (const char* marker : {kEnableNo, kEnableYes, kCheckNo, kCheckYes}) {
            if (!EntryEndsWith(text, marker))
                continue;
            const std::string tail = marker;
            if (tail == kEnableNo)
                entry.flags |= MF_GRAYED;
            else if (tail == kCheckYes)
                entry.flags |= MF_CHECKED;
            text.resize(text.size() - tail.size());
            found = true;
        }
    }
    entry.label = text;
    entry.choosable = (entry.flags & MF_GRAYED) == 0;
    return entry;
}

std::vector<std::string> SplitLines(const char* list)
{
    std::vector<std::string> lines;
    std::string text = list ? list : "";
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// An ampersand in an entry is shown as itself, never as a mnemonic.
std::string Shown(const std::string& label)
{
    std::string shown;
    for (char c : label) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    return shown;
}

} // namespace

int zov_dlgs_dropdown_select(HWND, HANDLE, const char* list, CString& value, int x, int y)
{
    value.Empty();
    std::vector<DropdownEntry> entries;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    for (const std::string& line : SplitLines(list)) {
        if (line.empty())
            continue;
        if (line == kSeparator) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        entries.push_back(ParseEntry(line));
        const UINT command = kFirstEntryCommand + static_cast<UINT>(entries.size() - 1);
        menu.AppendMenu(entries.back().flags, command, Shown(entries.back().label).c_str());
    }
    if (entries.empty())
        return 0;
    const UINT chosen =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, nullptr));
    if (chosen < kFirstEntryCommand || chosen - kFirstEntryCommand >= entries.size())
        return 0;
    const DropdownEntry& entry = entries[chosen - kFirstEntryCommand];
    if (!entry.choosable)
        return 0;
    value = entry.label.c_str();
    return 1;
}
