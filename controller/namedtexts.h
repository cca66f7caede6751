// An ordered list of named texts, as one record of an object file holds its slots, that finds a
// name at once: the mapping lists and the imports are looked up for every block and every area.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class NamedTexts
{
public:
    // Replaces the list with the record's slots in record order; 0, the list emptied, when the
    // file is not loaded or has no such record.
    int Load(const char* file, const char* record);
    // Makes the record (created when missing) hold exactly these pairs; nonzero when written.
    int Unload(const char* file, const char* record) const;

    // The text of the name, or null.
    const CString* Find(std::string_view name) const;
    // Sets the text of the name, adding the name at the end when it is new.
    void Set(const CString& name, const CString& text);
    // 1 when the name was there.
    int Remove(std::string_view name);
    void Clear();

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    const CString& NameAt(int index) const { return m_entries[static_cast<std::size_t>(index)].first; }
    const CString& TextAt(int index) const { return m_entries[static_cast<std::size_t>(index)].second; }

private:
    std::vector<std::pair<CString, CString>> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};
