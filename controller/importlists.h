// The imports file-number pair the shared-value library keeps for the open project: the import
// names and, parallel to them, each import's file number as decimal text.
#pragma once

#include "imports/list/strlist.h"
#include "imports/shared_value/zovlib_v.h"

inline CStrList& ImportNames()
{
    CStrList* names = nullptr;
    zovlib_v_get_import_files_list2(&names, nullptr);
    return *names;
}

inline CStrList& ImportNumbers()
{
    CStrList* numbers = nullptr;
    zovlib_v_get_import_files_list2(nullptr, &numbers);
    return *numbers;
}
