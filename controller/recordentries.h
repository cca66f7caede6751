// The entries a record of an object file lists: its slot names without the long-text slots
// (the card text, its pieces, "__CLASS_ID__") and without "Display Name", in record order.
#pragma once

#include "controller/longtextslots.h"
#include "imports/object_file/object_file.h"

#include <optional>
#include <string>
#include <vector>

inline std::optional<std::vector<CString>> RecordEntries(const char* file, const char* record)
{
    std::vector<CString> entries;
    const int found = lo_visit_slots(file, record, [&entries](std::string_view name, std::string_view) {
        CString slot{std::string(name)};
        if (!IsLongTextSlot(slot) && slot != "Display Name")
            entries.push_back(std::move(slot));
    });
    if (!found)
        return std::nullopt;
    return entries;
}
