// Id lists written out in a test.
#pragma once

#include "imports/list/idlist.h"

#include <initializer_list>

namespace velmar_test {

inline CIdList Ids(std::initializer_list<DWORD_PTR> ids)
{
    CIdList list;
    for (DWORD_PTR id : ids)
        list.AddTail(id);
    return list;
}

} // namespace velmar_test
