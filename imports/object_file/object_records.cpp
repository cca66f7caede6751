#include "imports/object_file/object_records.h"

#include "imports/object_file/escaped_bytes.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace objfile {
namespace {

// Up to this many slots a record is searched from the start, which is faster than hashing a
// name, and no index is kept.
constexpr std::size_t kPlainSearchSlots = 32;
// A record's first slot gets room for this many at once: most records hold a few dozen slots, and
// growing one slot at a time costs more in allocations than the slots themselves.
constexpr std::size_t kFirstSlotRoom = 8;
// Unused bytes below this are never worth a compaction.
constexpr std::size_t kLeastWasteCompacted = 1024;
// Slot places are 32-bit offsets.
constexpr std::size_t kMostRecordBytes = std::numeric_limits<std::uint32_t>::max();

// Writes a slot's line: "S", TAB, kind, TAB, name, TAB, value, LF.
void WriteSlotLine(char* line, std::string_view name, std::string_view kind, std::string_view value)
{
    line[0] = 'S';
    line[1] = '\t';
    line += 2;
    std::memcpy(line, kind.data(), kind.size());
    line += kind.size();
    *line++ = '\t';
    std::memcpy(line, name.data(), name.size());
    line += name.size();
    *line++ = '\t';
    std::memcpy(line, value.data(), value.size());
    line[value.size()] = '\n';
}

std::size_t LineSize(std::size_t kindSize, std::size_t nameSize, std::size_t valueSize)
{
    return kSlotLineOverhead + kindSize + nameSize + valueSize;
}

// Whether two slot names are the same. Names of one record often share a long start ("Design
// slot 1", "Design slot 2"): their last bytes tell most of them apart before the whole names are
// compared.
bool SameName(std::string_view name, std::string_view other)
{
    return name.size() == other.size() && (name.empty() || name.back() == other.back()) && name == other;
}

bool LiesWithin(std::string_view text, const std::vector<char>& bytes)
{
    const std::less_equal<const char*> notAfter;
    return !text.empty() && notAfter(bytes.data(), text.data()) && notAfter(text.data(), bytes.data() + bytes.size());
}

} // namespace

Record::Record(const Record& slotsOf, std::string name, std::size_t roomSlots, std::size_t roomLineBytes)
    : m_name(std::move(name)), m_unusedBytes(slotsOf.m_unusedBytes), m_asWritten(slotsOf.m_asWritten),
      m_newSinceRead(slotsOf.m_newSinceRead), m_index(slotsOf.m_index)
{
    m_bytes.reserve(slotsOf.m_bytes.size() + roomLineBytes);
    m_bytes.assign(slotsOf.m_bytes.begin(), slotsOf.m_bytes.end());
    m_places.reserve(slotsOf.SlotCount() + roomSlots);
    m_places.assign(slotsOf.m_places.begin() + static_cast<std::ptrdiff_t>(slotsOf.m_placesFront), slotsOf.m_places.end());
}

std::optional<std::size_t> Record::FindPosition(std::string_view slotName) const
{
    if (KeepsIndex())
        return m_index.Find(slotName, [this](std::size_t i) { return SlotNameAt(i); });
    for (std::size_t i = 0; i < SlotCount(); ++i)
        if (SameName(SlotNameAt(i), slotName))
            return i;
    return std::nullopt;
}

std::optional<Slot> Record::FindSlot(std::string_view slotName) const
{
    std::optional<std::size_t> position = FindPosition(slotName);
    if (!position)
        return std::nullopt;
    return SlotAt(*position);
}

SlotPlace Record::AppendLine(std::string_view slotName, std::string_view kind, std::string_view value, bool* plain)
{
    // The fields may be views of these very bytes (a slot rewritten from itself), which growing
    // them would move: such fields are copied first.
    if (LiesWithin(slotName, m_bytes) || LiesWithin(kind, m_bytes) || LiesWithin(value, m_bytes)) {
        const std::string name(slotName), kindCopy(kind), valueCopy(value);
        return AppendLine(name, kindCopy, valueCopy, plain);
    }
    const std::size_t lineStart = m_bytes.size();
    const std::size_t lineSize = LineSize(kind.size(), slotName.size(), value.size());
    if (lineSize > kMostRecordBytes - lineStart)
        throw std::length_error("an object record holds at most 4 GiB of slots");
    m_bytes.resize(lineStart + lineSize);
    WriteSlotLine(m_bytes.data() + lineStart, slotName, kind, value);
    SlotPlace place;
    place.at = static_cast<std::uint32_t>(lineStart + 2);
    place.kindSize = static_cast<std::uint32_t>(kind.size());
    place.nameSize = static_cast<std::uint32_t>(slotName.size());
    place.valueSize = static_cast<std::uint32_t>(value.size());
    *plain = IsPlainSlotLine(m_bytes.data() + lineStart, kind.size(), slotName.size(), value.size());
    return place;
}

void Record::AppendSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (m_places.empty())
        m_places.reserve(kFirstSlotRoom);
    bool plain = false;
    m_places.push_back(AppendLine(slotName, kind, value, &plain));
    // A line added at the end of lines as written keeps them so unless it needs an escape.
    m_asWritten = m_asWritten && plain;
}

void Record::ReserveSlots(std::size_t count, std::size_t lineBytes)
{
    DropRemovedPlaces();
    m_places.reserve(count);
    m_bytes.reserve(lineBytes);
}

bool Record::KeepsIndex() const
{
    return SlotCount() > kPlainSearchSlots;
}

void Record::IndexLastSlot()
{
    if (!KeepsIndex())
        return;
    if (m_index.IsEmpty())
        BuildIndex();   // the record just outgrew the plain search
    else
        m_index.Add(SlotNameAt(SlotCount() - 1), SlotCount() - 1);
}

void Record::UnindexSlot(std::string_view slotName, std::size_t position)
{
    if (KeepsIndex())
        m_index.Remove(slotName, position);
    else
        m_index.Clear();
}

bool Record::BuildIndex()
{
    m_index.Clear();
    m_index.Reserve(SlotCount());
    auto nameAt = [this](std::size_t i) { return SlotNameAt(i); };
    bool unique = true;
    for (std::size_t i = 0; i < SlotCount(); ++i) {
        if (m_index.Find(SlotNameAt(i), nameAt))
            unique = false;
        else
            m_index.Add(SlotNameAt(i), i);
    }
    return unique;
}

void Record::SetSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    SetSlotAt(FindPosition(slotName), slotName, kind, value);
}

void Record::SetSlotAt(std::optional<std::size_t> position, std::string_view slotName, std::string_view kind,
                       std::string_view value)
{
    if (kind.empty())
        kind = "c";
    if (position) {
        const SlotPlace old = PlaceAt(*position);
        if (old.kindSize == kind.size() && old.valueSize == value.size()) {
            // The new line fits the old one's bytes exactly (memmove: the fields may be these bytes).
            std::memmove(m_bytes.data() + old.at, kind.data(), kind.size());
            std::memmove(m_bytes.data() + old.ValueAt(), value.data(), value.size());
            m_asWritten = m_asWritten
                && IsPlainSlotLine(m_bytes.data() + old.LineStart(), old.kindSize, old.nameSize, old.valueSize);
            return;
        }
        bool plain = false;
        PlaceAt(*position) = AppendLine(SlotNameAt(*position), kind, value, &plain);
        m_unusedBytes += old.LineEnd() - old.LineStart();
        m_asWritten = false;   // the line is out of order now
        CompactWhenWasteful();
        return;
    }
    AppendSlot(slotName, kind, value);
    IndexLastSlot();
}

bool Record::AddSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (FindPosition(slotName))
        return false;
    AppendSlot(slotName, kind, value);
    IndexLastSlot();
    return true;
}

void Record::AppendUnchecked(std::string_view slotName, std::string_view kind, std::string_view value)
{
    AppendSlot(slotName, kind, value);
}

void Record::AdoptSlotLines(std::string_view lines, std::span<const SlotPlace> places)
{
    m_bytes.assign(lines.begin(), lines.end());
    m_places.assign(places.begin(), places.end());
    m_placesFront = 0;
    m_unusedBytes = 0;
    m_asWritten = true;
}

bool Record::IndexAppendedSlots()
{
    if (KeepsIndex())
        return BuildIndex();
    m_index.Clear();
    for (std::size_t i = 1; i < SlotCount(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(SlotNameAt(j), SlotNameAt(i)))
                return false;
    return true;
}

bool Record::RemoveSlot(std::string_view slotName)
{
    std::optional<std::size_t> position = FindPosition(slotName);
    if (!position)
        return false;
    const SlotPlace removed = PlaceAt(*position);
    // A list's first entries are the ones taken out most (an entry copied again is taken out and
    // added at the end): the places shift on the removed slot's shorter side.
    EraseOnShorterSide(m_places, m_placesFront, *position);
    UnindexSlot(slotName, *position);   // before the bytes change: the name may be a view of them
    if (removed.LineEnd() == m_bytes.size()) {
        m_bytes.resize(removed.LineStart());   // the last line: nothing is left unused
    } else {
        m_unusedBytes += removed.LineEnd() - removed.LineStart();
        m_asWritten = false;
    }
    CompactWhenWasteful();
    return true;
}

void Record::CompactWhenWasteful()
{
    if (m_unusedBytes < kLeastWasteCompacted || m_unusedBytes * 2 < m_bytes.size())
        return;
    DropRemovedPlaces();
    std::vector<char> bytes;
    bytes.reserve(m_bytes.size() - m_unusedBytes);
    bool asWritten = true;
    for (SlotPlace& place : m_places) {
        const std::size_t lineStart = bytes.size();
        bytes.insert(bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(place.LineStart()),
                     m_bytes.begin() + static_cast<std::ptrdiff_t>(place.LineEnd()));
        place.at = static_cast<std::uint32_t>(lineStart + 2);
        asWritten = asWritten && IsPlainSlotLine(bytes.data() + lineStart, place.kindSize, place.nameSize, place.valueSize);
    }
    m_bytes = std::move(bytes);
    m_unusedBytes = 0;
    m_asWritten = asWritten;
}

void Record::DropRemovedPlaces()
{
    m_places.erase(m_places.begin(), m_places.begin() + static_cast<std::ptrdiff_t>(m_placesFront));
    m_placesFront = 0;
}

std::optional<std::string_view> Record::LinesAsWritten() const
{
    if (!m_asWritten)
        return std::nullopt;
    return std::string_view(m_bytes.data(), m_bytes.size());
}

bool Record::operator==(const Record& other) const
{
    if (m_name != other.m_name || SlotCount() != other.SlotCount())
        return false;
    if (m_asWritten && other.m_asWritten)
        return m_bytes == other.m_bytes;
    for (std::size_t i = 0; i < SlotCount(); ++i)
        if (SlotAt(i) != other.SlotAt(i))
            return false;
    return true;
}

RecordSet::RecordSet(const RecordSet& other) : m_records(other.m_records)
{
    Reindex();
}

RecordSet& RecordSet::operator=(const RecordSet& other)
{
    if (this != &other) {
        m_records = other.m_records;
        Reindex();
    }
    return *this;
}

void RecordSet::Reindex()
{
    m_index.clear();
    m_index.reserve(m_records.size());
    for (auto it = m_records.begin(); it != m_records.end(); ++it)
        m_index.emplace(NameHash()(it->Name()), it);
}

std::size_t RecordSet::SlotCount() const
{
    std::size_t count = 0;
    for (const Record& record : m_records)
        count += record.SlotCount();
    return count;
}

std::unordered_multimap<std::size_t, RecordList::iterator>::const_iterator
RecordSet::Entry(std::string_view recordName) const
{
    // Not equal_range: finding where a range ends looks at the node after it, in another bucket,
    // and names rarely share a hash, so the first entry of the hash is nearly always the record.
    const std::size_t hash = NameHash()(recordName);
    for (auto it = m_index.find(hash); it != m_index.end() && it->first == hash; ++it)
        if (it->second->Name() == recordName)
            return it;
    return m_index.end();
}

Record* RecordSet::Find(std::string_view recordName)
{
    const auto entry = Entry(recordName);
    return entry == m_index.end() ? nullptr : &*entry->second;
}

const Record* RecordSet::Find(std::string_view recordName) const
{
    const auto entry = Entry(recordName);
    return entry == m_index.end() ? nullptr : &*entry->second;
}

void RecordSet::Reserve(std::size_t count)
{
    m_index.reserve(count);
}

Record* RecordSet::Add(Record record)
{
    if (Find(record.Name()))
        return nullptr;
    return &Append(std::move(record));
}

Record& RecordSet::Append(Record record)
{
    m_records.push_back(std::move(record));
    m_index.emplace(NameHash()(m_records.back().Name()), std::prev(m_records.end()));
    return m_records.back();
}

Record& RecordSet::Ensure(std::string_view recordName)
{
    if (Record* existing = Find(recordName))
        return *existing;
    return Append(Record(std::string(recordName)));
}

bool RecordSet::Remove(std::string_view recordName)
{
    const auto entry = Entry(recordName);
    if (entry == m_index.end())
        return false;
    const RecordList::iterator record = entry->second;
    m_index.erase(entry);
    m_records.erase(record);
    return true;
}

Record& RecordSet::Replace(Record record)
{
    Record& replaced = Ensure(record.Name());
    replaced = std::move(record);
    return replaced;
}

void RecordSet::ClearNewSinceRead()
{
    for (Record& record : m_records)
        record.MarkNewSinceRead(false);
}

} // namespace objfile
