#include "imports/list/strlist.h"

const CString& CStrList::GetAt(int index) const
{
    static const CString empty;
    if (index < 0 || index >= GetCount())
        return empty;
    return m_items[static_cast<std::size_t>(index)];
}
