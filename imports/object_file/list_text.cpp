// List texts: entries separated by "\n", as the object-file callers pass names around.
#include "imports/object_file/object_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Gives views into text, which must outlive them. A blank line counts as an empty entry and a
// final "\n" adds none: "a\n\nb\n" gives "a", "" and "b", and an empty text gives nothing.
std::vector<std::string_view> Entries(std::string_view text)
{
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        entries.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// Rebuilds the text from the kept entries, ending with "\n" when the original did.
std::string Join(const std::vector<std::string_view>& entries, bool endsWithNewline)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i)
            text += '\n';
        text += entries[i];
    }
    // With no entries left the text stays empty, since a lone "\n" would be read back by Entries
    // as one empty entry.
    if (endsWithNewline && !entries.empty())
        text += '\n';
    return text;
}

bool EndsWithNewline(std::string_view text) { return !text.empty() && text.back() == '\n'; }

} // namespace

int _vl_af3_22(const char* listText)
{
    return listText ? static_cast<int>(Entries(listText).size()) : 0;
}

// The answer, not firstEntry, tells whether something was taken: "\nb" gives 1 with an empty
// firstEntry and leaves "b".
int _vl_af3_24(CString& listText, CString& firstEntry)
{
    firstEntry.Empty();
    std::string& text = listText.str();
    if (text.empty())
        return 0;
    std::size_t end = text.find('\n');
    firstEntry = text.substr(0, end);
    // The "\n" goes with its entry, so "a\nb" leaves "b"; a last entry without one takes the whole
    // text.
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
    return 1;
}

int _vl_af3_25(const char* text, CString& firstEntry, int size)
{
    firstEntry.Empty();
    if (!text || !*text || size < 1)
        return 0;
    std::string_view view(text);
    std::string_view first = view.substr(0, view.find('\n'));
    // With size 4, "abcdef\nx" gives "abc"; size 1 gives an empty entry and still answers 1.
    firstEntry = first.substr(0, static_cast<std::size_t>(size - 1));
    return 1;
}

int _vl_af3_27(CString& listText, const char* name)
{
    std::string original = listText.str();
    std::vector<std::string_view> entries = Entries(original);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // A null name is compared as an empty one, so it takes out the first blank entry.
        if (*it == std::string_view(name ? name : "")) {
            entries.erase(it);
            listText = Join(entries, EndsWithNewline(original));
            return 1;
        }
    }
    return 0;
}

int _vl_af3_28(CString& listText, const char* marker)
{
    // An empty marker is found in every entry and would clear the whole list.
    if (!marker || !*marker)
        return 0;
    std::string original = listText.str();
    std::vector<std::string_view> kept;
    int removed = 0;
    for (std::string_view entry : Entries(original)) {
        if (entry.find(marker) != std::string_view::npos)
            ++removed;
        else
            kept.push_back(entry);
    }
    // The list is rewritten only when something went: marker "a" turns "a1\nb\na2\n" into "b\n"
    // and answers 2.
    if (removed)
        listText = Join(kept, EndsWithNewline(original));
    return removed;
}
