#include "imports/object_file/object_records.h"

#include <algorithm>
#include <cstring>

namespace objfile {
namespace {

// Up to this many slots a record is searched from the start: names are told apart by their
// length and last byte first, which is faster than hashing them, and no table is kept.
constexpr std::size_t kPlainSearchSlots = 32;
// A record's first slots get room for this many at once: most records hold a few dozen slots, and
// growing one slot at a time costs more in allocations than the slots themselves.
constexpr std::size_t kFirstSlotRoom = 8;
// The most room a new record gets from the size of an earlier record.
constexpr std::size_t kMostSlotRoomGuessed = 256;

} // namespace

const Slot* Record::FindSlot(std::string_view slotName) const
{
    if (m_nextSlot < m_slots.size() && SameName(m_slots[m_nextSlot].name, slotName))
        return &m_slots[m_nextSlot++];
    std::size_t position = m_slots.size();
    if (m_index.IsBuilt()) {
        position = m_index.Find(slotName, [this](std::size_t i) { return SlotNameAt(i); }).value_or(m_slots.size());
    } else {
        auto it = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return SameName(s.name, slotName); });
        position = static_cast<std::size_t>(it - m_slots.begin());
    }
    if (position == m_slots.size())
        return nullptr;
    m_nextSlot = position + 1;
    return &m_slots[position];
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
    m_nextSlot = m_slots.size();
}

bool Record::AddSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (FindSlot(slotName))
        return false;
    MakeRoomForASlot();
    m_slots.emplace_back(slotName, kind, value);
    IndexLastSlot();
    m_nextSlot = m_slots.size();
    return true;
}

bool Record::IndexAppendedSlots()
{
    auto nameAt = [this](std::size_t i) { return SlotNameAt(i); };
    if (m_slots.size() > kPlainSearchSlots)
        return m_index.Rebuild(m_slots.size(), nameAt);
    m_index.Clear();
    for (std::size_t i = 1; i < m_slots.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(m_slots[j].name, m_slots[i].name))
                return false;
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
    if (m_lastFound < m_records.size() && SameName(m_records[m_lastFound].Name(), recordName))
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

void RecordSet::Reserve(std::size_t count)
{
    if (!m_records.empty())
        return;
    m_records.reserve(count);
    m_index.Rebuild(0, [this](std::size_t i) { return RecordNameAt(i); }, 2 * count + 2);
}

Record* RecordSet::Add(Record record)
{
    if (Find(record.Name()))
        return nullptr;
    m_records.push_back(std::move(record));
    m_index.Add(m_records.size() - 1, [this](std::size_t i) { return RecordNameAt(i); });
    return &m_records.back();
}

// Records of one file mostly hold the same kinds of object, made in turn (an object's record, then
// its private record): a new record gets room for the slots of the record made two before it, the
// last one of its kind, so filling it moves none of them. A record much larger than the rest
// (a list of everything) makes a later one too large at most once.
std::size_t RecordSet::SlotRoomGuess() const
{
    const std::size_t count = m_records.size();
    if (count == 0)
        return 0;
    const Record& sameKind = m_records[count >= 2 ? count - 2 : 0];
    return std::min(sameKind.Slots().size(), kMostSlotRoomGuessed);
}

Record& RecordSet::Ensure(std::string_view recordName)
{
    if (Record* existing = Find(recordName))
        return *existing;
    Record record{std::string(recordName)};
    record.ReserveSlots(SlotRoomGuess());
    return *Add(std::move(record));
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
