/*
 * Splits texts into entries and gives range-checked access to them by index. Texts and caller
 * numbers sit in two parallel vectors, so an index picks the same place in both, and removing from
 * one means removing from the other.
 */
#include "imports/list/strlist.h"

#include <string_view>

int CStrList::AddTextList(const char* text, char separator)
{
    const std::string_view all = text ? std::string_view(text) : std::string_view();
    int added = 0;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(separator, start);
        if (end == std::string_view::npos)
            end = all.size();
        AddTail(CString(all.substr(start, end - start)));
        ++added;
        // In "a;b;" the step past the last separator puts start at 4, the text's length, so no
        // empty piece follows; a lone ";" still adds one empty entry.
        start = end + 1;
    }
    return added;
}

const CString& CStrList::GetAt(int index) const
{
    static const CString empty;
    if (index < 0 || index >= GetCount())
        return empty;
    return m_items[static_cast<std::size_t>(index)];
}

DWORD_PTR CStrList::GetDataAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_data[static_cast<std::size_t>(index)] : 0;
}

void CStrList::SetAt(int index, const CString& text)
{
    if (index >= 0 && index < GetCount())
        m_items[static_cast<std::size_t>(index)] = text;
}

void CStrList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount()) {
        m_items.erase(m_items.begin() + index);
        m_data.erase(m_data.begin() + index);
    }
}

int CStrList::Find(const char* text) const
{
    const std::string_view wanted = text ? std::string_view(text) : std::string_view();
    for (int i = 0; i < GetCount(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].str() == wanted)
            return i;
    }
    return -1;
}
