// String lists of the list library. Only what the object-file calls hand back and take is here:
// an ordered list of texts that grows at its tail and is read by index. The rest of the list
// library (linked lists, id lists, the list2_* slot-list functions) comes later, next to this.
#pragma once

#include "platform/cstring.h"

#include <vector>

class CStrList
{
public:
    CStrList() = default;

    void AddTail(const CString& text) { m_items.push_back(text); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The entry at a zero-based index; an index out of range gives an empty text.
    const CString& GetAt(int index) const;
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
