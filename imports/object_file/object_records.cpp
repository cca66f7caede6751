#include "imports/object_file/object_records.h"

#include <algorithm>
#include <cstring>

namespace objfile {
namespace {

// Names of one record often share a long start ("Design slot 1", "Design slot 2"): their last
// bytes tell most of them apart before the whole names are compared.
bool SameName(const std::string& name, std::string_view other)
{
    return name.size() == other.size() && (name.empty() || name.back() == other.back())
        && std::memcmp(name.data(), other.data(), name.size()) == 0;
}

// Up to this many slots a record is searched from the start: as fast as hashing, and no table.
constexpr std::size_t kPlainSearchSlots = 16;
// A record's first slots get room for this many at once: most records hold a few dozen slots, and
// growing one slot at a time costs more in allocations than the slots themselves.
constexpr std::size_t kFirstSlotRoom = 8;

} // namespace

const Slot* Record::FindSlot(std::string_view slotName) const
{
    if (m_index.IsBuilt()) {
        auto position = m_index.Find(slotName, [this](std::size_t i) { return SlotNameAt(i); });
        return position ? &m_slots[*position] : nullptr;
    }
    auto it = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return SameName(s.name, slotName); });
    return it == m_slots.end() ? nullptr : &*it;
}

Slot* Record::FindSlotToChange(std::string_view slotName)
{
    return const_cast<Slot*>(FindSlot(slotName));
}

void Record::MakeRoomForASlot()
{
    if (m_slots.size() == m_slots.capacity())
        m_slots.reserve(std::max(kFirstSlotRoom, m_slots.capacity() * 2));
}

void Record::IndexLastSlot()
{
    auto nameAt = [this](std::size_t i) { return SlotNameAt(i); };
    if (m_index.IsBuilt())
        m_index.Add(m_slots.size() - 1, nameAt);
    else if (m_slots.size() > kPlainSearchSlots)
        m_index.Rebuild(m_slots.size(), nameAt);
}

void Record::SetSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (kind.empty())
        kind = "c";
    if (Slot* slot = FindSlotToChange(slotName)) {
        slot->kind.assign(kind);
        slot->value.assign(value);
        return;
    }
    MakeRoomForASlot();
    m_slots.emplace_back(slotName, kind, value);
    IndexLastSlot();
}

bool Record::AddSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (FindSlot(slotName))
        return false;
    MakeRoomForASlot();
    m_slots.emplace_back(slotName, kind, value);
    IndexLastSlot();
    return true;
}

bool Record::RemoveSlot(std::string_view slotName)
{
    const Slot* slot = FindSlot(slotName);
    if (!slot)
        return false;
    m_slots.erase(m_slots.begin() + (slot - m_slots.data()));
    if (m_slots.size() > kPlainSearchSlots)
        m_index.Rebuild(m_slots.size(), [this](std::size_t i) { return SlotNameAt(i); });
    else
        m_index.Clear();
    return true;
}

std::size_t RecordSet::SlotCount() const
{
    std::size_t count = 0;
    for (const Record& record : m_records)
        count += record.Slots().size();
    return count;
}

Record* RecordSet::Find(std::string_view recordName)
{
    if (m_lastFound < m_records.size() && m_records[m_lastFound].Name() == recordName)
        return &m_records[m_lastFound];
    auto position = m_index.Find(recordName, [this](std::size_t i) { return RecordNameAt(i); });
    if (!position)
        return nullptr;
    m_lastFound = *position;
    return &m_records[*position];
}

const Record* RecordSet::Find(std::string_view recordName) const
{
    return const_cast<RecordSet*>(this)->Find(recordName);
}

Record* RecordSet::Add(Record record)
{
    if (Find(record.Name()))
        return nullptr;
    m_records.push_back(std::move(record));
    m_index.Add(m_records.size() - 1, [this](std::size_t i) { return RecordNameAt(i); });
    return &m_records.back();
}

Record& RecordSet::Ensure(std::string_view recordName)
{
    if (Record* existing = Find(recordName))
        return *existing;
    return *Add(Record(std::string(recordName)));
}

bool RecordSet::Remove(std::string_view recordName)
{
    const Record* record = Find(recordName);
    if (!record)
        return false;
    m_records.erase(m_records.begin() + (record - m_records.data()));
    m_index.Rebuild(m_records.size(), [this](std::size_t i) { return RecordNameAt(i); });
    return true;
}

void RecordSet::Replace(const Record& record)
{
    Record copy = record;   // the source may live in this very set
    Ensure(copy.Name()) = std::move(copy);
}

} // namespace objfile
