/*
 * Finds a slot by name in one list and applies the same index to the other, so a change to the
 * pair must touch both lists alike. The pair functions check through InStep that the lengths agree
 * before they change a list. The last three functions work on a single list or on line-feed
 * separated text.
 */
#include "imports/list/list2.h"

#include <string_view>

namespace {

bool InStep(const CStrList* names, const CStrList* values)
{
    return names && values && names->GetCount() == values->GetCount();
}

} // namespace

int list2_add_slot_value(CStrList* names, CStrList* values, const char* slot, const char* value)
{
    if (!InStep(names, values) || !slot)
        return 0;
    const int index = names->Find(slot);
    if (index >= 0) {
        values->SetAt(index, value);
    } else {
        names->AddTail(slot);
        values->AddTail(value);
    }
    return 1;
}

int list2_get_slot_value(const CStrList* names, const CStrList* values, const char* slot, CString& value)
{
    // Emptied before the checks, so a failed call leaves no old value behind.
    value.Empty();
    if (!InStep(names, values) || !slot)
        return 0;
    const int index = names->Find(slot);
    if (index < 0)
        return 0;
    value = values->GetAt(index);
    return 1;
}

int list2_delete_slot(CStrList* names, CStrList* values, const char* slot)
{
    if (!InStep(names, values) || !slot)
        return 0;
    const int index = names->Find(slot);
    if (index < 0)
        return 0;
    // The index was taken before either removal, so it fits both lists.
    names->RemoveAt(index);
    values->RemoveAt(index);
    return 1;
}

int list2_delete_item(CStrList* list, const char* item)
{
    if (!list || !item)
        return 0;
    const int index = list->Find(item);
    if (index < 0)
        return 0;
    list->RemoveAt(index);
    return 1;
}

int list2_member(const CStrList* list, const char* text)
{
    return list && text && list->Find(text) >= 0 ? 1 : 0;
}

int list_is_sublist(const char* list, const char* item)
{
    if (!list || !item)
        return 0;
    const std::string_view entries(list);
    const std::string_view wanted(item);
    std::size_t start = 0;
    while (start <= entries.size()) {
        std::size_t end = entries.find('\n', start);
        if (end == std::string_view::npos)
            end = entries.size();
        // An empty piece at the very end is no entry: for an empty item, "a\n" answers 0 and
        // "a\n\nb" answers 1.
        if (entries.substr(start, end - start) == wanted && !(wanted.empty() && end == entries.size()))
            return 1;
        start = end + 1;
    }
    return 0;
}
