// Look-ups shared by the entry points of both call families.
#pragma once

#include "imports/object_file/object_store.h"

#include <optional>
#include <string_view>

namespace objfile {

inline std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

inline LoadedFile* LoadedFileNamed(const char* file) { return ObjectStore::Instance().Find(file); }

inline const Record* FindRecord(const char* file, const char* record)
{
    const LoadedFile* loaded = LoadedFileNamed(file);
    return loaded ? loaded->Records().Find(Text(record)) : nullptr;
}

inline std::optional<Slot> FindSlot(const char* file, const char* record, const char* slot)
{
    const Record* found = FindRecord(file, record);
    return found ? found->FindSlot(Text(slot)) : std::nullopt;
}

// The record that a change goes to: present in a loaded file, or nothing.
inline Record* RecordToChange(const char* file, const char* record)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    return loaded ? loaded->ChangeRecord(Text(record)) : nullptr;
}

} // namespace objfile
