// String lists of the list library: an ordered list of texts that grows at its tail and is read
// by index, as the object-file calls hand them back and take them. Each entry also carries a
// number of the caller's (0 unless given). The slot-list functions over two such lists are in
// list2.h.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <vector>

class CStrList
{
public:
    CStrList() = default;

    void AddTail(const CString& text, DWORD_PTR data = 0)
    {
        m_items.push_back(text);
        m_data.push_back(data);
    }
    // Appends the pieces of text between separators, in order. A separator at the very end
    // closes the last piece, so "a;b;" gives "a" and "b"; pieces between two separators are
    // kept even when empty ("a;;b" gives three), so fields keep their places. A null or empty
    // text adds nothing. Answers how many entries were added.
    int AddTextList(const char* text, char separator);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The entry at a zero-based index; an index out of range gives an empty text.
    const CString& GetAt(int index) const;
    // The number the entry carries; 0 for an index out of range.
    DWORD_PTR GetDataAt(int index) const;
    // Replaces / removes the entry at a zero-based index; an index out of range changes nothing.
    // Replacing the text keeps the entry's number.
    void SetAt(int index, const CString& text);
    void RemoveAt(int index);
    // The index of the first entry equal to text (compared exactly), or -1.
    int Find(const char* text) const;
    void RemoveAll()
    {
        m_items.clear();
        m_data.clear();
    }

private:
    std::vector<CString> m_items;
    std::vector<DWORD_PTR> m_data;   // in step with m_items
};
