#include "imports/list/listform.h"

#include <string>

namespace {

// A list of one empty element and an empty list are both the empty text; the list keeps a
// leading separator for every element so the two stay apart: "\x1Fa\x1Fb" holds "a" and "b".
constexpr char kSeparator = kListFormSeparator;

} // namespace

int list_append(CString& list, const char* element)
{
    if (!element || std::string(element).find(kSeparator) != std::string::npos)
        return 0;
    list = list.str() + kSeparator + element;
    return 1;
}

int list_pop_first(CString& list, CString& element)
{
    const std::string& text = list.str();
    if (text.empty() || text.front() != kSeparator)
        return 0;
    const std::size_t next = text.find(kSeparator, 1);
    element = text.substr(1, next == std::string::npos ? std::string::npos : next - 1);
    list = next == std::string::npos ? std::string() : text.substr(next);
    return 1;
}

int list_pop_last(CString& list, CString& element)
{
    const std::string& text = list.str();
    const std::size_t last = text.rfind(kSeparator);
    if (text.empty() || last == std::string::npos)
        return 0;
    element = text.substr(last + 1);
    list = text.substr(0, last);
    return 1;
}
