/*
 * Numbers drawing items and finds them again by key or by number, with one string as the whole
 * store. The label and arrow calls build a prefixed key and hand it to the shared register and
 * find code; the reverse lookup walks the entries in order. Between two calls of Init the numbers
 * only grow; Init empties the string and starts over.
 */
#include "diagrams/blockidregistry.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

std::string KeyOf(char kind, const char* name)
{
    return std::string(1, kind) + "#" + (name ? name : "");
}

// The decimal number at the start of text ("%d"); 0 when there is none.
int NumberAt(std::string_view text)
{
    // The text is cut at the first ';' so that the conversion sees one entry's number:
    // "100;A#S1|101;" gives 100.
    const std::string digits(text.substr(0, text.find(';')));
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    return end == digits.c_str() ? 0 : static_cast<int>(value);
}

} // namespace

void BlockIdRegistry::Init(int capacity)
{
    m_next = kFirstNumber;
    m_capacity = capacity;
    m_text.clear();
}

int BlockIdRegistry::RegisterLabel(const char* name) { return Register(KeyOf('L', name).c_str()); }
int BlockIdRegistry::RegisterArrow(const char* name) { return Register(KeyOf('A', name).c_str()); }

int BlockIdRegistry::Register(const char* key)
{
    const std::string_view keyText = key ? key : "";
    if (keyText.find_first_of("|;") != std::string_view::npos)
        return 0;
    const std::string entry = std::string(keyText) + "|" + std::to_string(m_next) + ";";
    // The text keeps room for its terminating null.
    if (m_text.size() + entry.size() + 1 > static_cast<std::size_t>(std::max(m_capacity, 0)))
        return 0;
    m_text += entry;
    // The number advances only after the append, so a refused key leaves no gap.
    ++m_next;
    return 1;
}

int BlockIdRegistry::FindLabel(const char* name) const { return Find(KeyOf('L', name).c_str()); }
int BlockIdRegistry::FindArrow(const char* name) const { return Find(KeyOf('A', name).c_str()); }

int BlockIdRegistry::Find(const char* key) const
{
    // The trailing bar keeps "L#S1" from matching the entry of "L#S10".
    const std::string pattern = std::string(key ? key : "") + "|";
    const std::size_t at = m_text.find(pattern);
    if (at == std::string::npos)
        return 0;
    return NumberAt(std::string_view(m_text).substr(at + pattern.size()));
}

std::optional<CString> BlockIdRegistry::NameOf(int number) const
{
    const std::string_view text = m_text;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos)
            break;
        if (NumberAt(text.substr(bar + 1)) == number) {
            const std::size_t hash = text.find('#', start);
            // A hash behind the bar belongs to a later entry; a key without one of its own is
            // answered whole.
            const std::size_t nameStart = hash != std::string_view::npos && hash < bar ? hash + 1 : start;
            return CString(std::string(text.substr(nameStart, bar - nameStart)));
        }
        const std::size_t end = text.find(';', bar);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return std::nullopt;
}
