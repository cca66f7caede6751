/*
 * Splits, joins and copies the list texts stored in slots, where a line break separates entries,
 * and folds ASCII case.
 */
#include "imports/base_object/valuetext.h"

#include <cstring>

namespace baseobj {

std::vector<std::string> SplitList(std::string_view text)
{
    std::vector<std::string> entries;
    // "a\n\nb\n" gives "a", "" and "b": an inner empty entry is kept, while a final line break
    // leaves nothing to loop over.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        entries.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return entries;
}

std::string JoinList(const std::vector<std::string>& entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i)
            text += '\n';
        text += entries[i];
    }
    return text;
}

std::string_view FirstEntry(std::string_view text) { return text.substr(0, text.find('\n')); }

std::string_view SecondEntry(std::string_view text)
{
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos)
        return {};
    return FirstEntry(text.substr(first + 1));
}

bool CopyOut(std::string_view text, char* buffer, int size)
{
    // Equal sizes are refused because the terminator needs a byte: four characters need a buffer
    // of five.
    if (!buffer || size <= 0 || text.size() >= static_cast<std::size_t>(size))
        return false;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return true;
}

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    // Bytes outside A to Z, including those of 128 and more, pass unchanged.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

} // namespace baseobj
