#include "imports/object_file/object_records.h"

#include <algorithm>

namespace objfile {

Slot* Record::FindSlot(const std::string& slotName)
{
    auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.name == slotName; });
    return it == slots.end() ? nullptr : &*it;
}

const Slot* Record::FindSlot(const std::string& slotName) const
{
    return const_cast<Record*>(this)->FindSlot(slotName);
}

Slot& Record::SetSlot(const std::string& slotName, const std::string& kind, const std::string& value)
{
    Slot* slot = FindSlot(slotName);
    if (!slot)
        slot = &slots.emplace_back(Slot{slotName, kind, value});
    slot->kind = kind.empty() ? "c" : kind;
    slot->value = value;
    return *slot;
}

bool Record::RemoveSlot(const std::string& slotName)
{
    auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.name == slotName; });
    if (it == slots.end())
        return false;
    slots.erase(it);
    return true;
}

std::size_t RecordSet::SlotCount() const
{
    std::size_t count = 0;
    for (const Record& record : m_records)
        count += record.slots.size();
    return count;
}

Record* RecordSet::Find(const std::string& recordName)
{
    auto it = m_index.find(recordName);
    return it == m_index.end() ? nullptr : &m_records[it->second];
}

const Record* RecordSet::Find(const std::string& recordName) const
{
    return const_cast<RecordSet*>(this)->Find(recordName);
}

Record& RecordSet::Ensure(const std::string& recordName)
{
    if (Record* existing = Find(recordName))
        return *existing;
    m_index.emplace(recordName, m_records.size());
    return m_records.emplace_back(Record{recordName, {}});
}

bool RecordSet::Remove(const std::string& recordName)
{
    auto it = m_index.find(recordName);
    if (it == m_index.end())
        return false;
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return true;
}

void RecordSet::Replace(const Record& record)
{
    Record copy = record;   // the source may live in this very set
    Ensure(copy.name) = std::move(copy);
}

void RecordSet::Reindex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_records.size(); ++i)
        m_index.emplace(m_records[i].name, i);
}

} // namespace objfile
