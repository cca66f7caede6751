/*
 * Keeps the pairs in a vector, which fixes their order, beside a hash map from each name to its
 * position there. Set, Remove and Clear change both together. Load goes through Set, so a slot
 * name met twice keeps its first position and its last text.
 */
#include "controller/namedtexts.h"

#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"

int NamedTexts::Load(const char* file, const char* record)
{
    Clear();
    return lo_visit_slots(file, record, [this](std::string_view name, std::string_view text) {
        Set(CString(std::string(name)), CString(std::string(text)));
    });
}

int NamedTexts::Unload(const char* file, const char* record) const
{
    CStrList names;
    CStrList texts;
    for (const auto& [name, text] : m_entries) {
        names.AddTail(name);
        texts.AddTail(text);
    }
    return lo_unload_list2_all(file, record, &names, &texts);
}

const CString* NamedTexts::Find(std::string_view name) const
{
    // The result points into the vector, so a later Set, Remove or Clear can leave it dangling.
    const auto found = m_index.find(std::string(name));
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
}

void NamedTexts::Set(const CString& name, const CString& text)
{
    const auto [found, added] = m_index.emplace(name.str(), m_entries.size());
    if (added)
        m_entries.emplace_back(name, text);
    else
        m_entries[found->second].second = text;
}

int NamedTexts::Remove(std::string_view name)
{
    const auto found = m_index.find(std::string(name));
    if (found == m_index.end())
        return 0;
    const std::size_t position = found->second;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
    m_index.erase(found);
    // The later pairs moved up one: removing position 1 of four turns positions 2 and 3 into 1 and
    // 2.
    for (auto& [key, index] : m_index)
        if (index > position)
            --index;
    return 1;
}

void NamedTexts::Clear()
{
    m_entries.clear();
    m_index.clear();
}
