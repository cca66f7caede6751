#include "controller/stdcardpatch.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::size_t kFirstCardColumn = 37;
constexpr std::size_t kW1Column = 9;
constexpr std::string_view kW1Prefix = "W1";

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Byte 37 is column 38 of the first card only while no line break comes before it; a shorter
// first card must keep its line break, or two cards would run into one.
bool BlankFirstCardColumn(std::string& text)
{
    if (text.size() <= kFirstCardColumn)
        return false;
    for (std::size_t i = 0; i <= kFirstCardColumn; ++i)
        if (IsLineEnd(text[i]))
            return false;
    if (text[kFirstCardColumn] == ' ')
        return false;
    text[kFirstCardColumn] = ' ';
    return true;
}

bool BlankFirstW1Column(std::string& text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        const std::string_view card(text.data() + start, end - start);
        if (card.size() > kW1Column && card.starts_with(kW1Prefix)) {
            if (text[start + kW1Column] == ' ')
                return false;
            text[start + kW1Column] = ' ';
            return true;
        }
        start = end;
        while (start < text.size() && IsLineEnd(text[start]))
            ++start;
    }
    return false;
}

} // namespace

int PatchStandardBasisCards(std::string& text)
{
    const bool first = BlankFirstCardColumn(text);
    const bool w1 = BlankFirstW1Column(text);
    return first || w1 ? 1 : 0;
}
