#include "imports/object_file/object_records.h"

#include "imports/object_file/escaped_bytes.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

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
constexpr std::size_t kMostLineBytesGuessed = 16 * 1024;
// Unused bytes below this are never worth a compaction.
constexpr std::size_t kLeastWasteCompacted = 1024;
// Slot places are 32-bit offsets.
constexpr std::size_t kMostRecordBytes = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kShortLine = 256;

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

bool LiesWithin(std::string_view text, const RecordArray<char>& bytes)
{
    const std::less_equal<const char*> notAfter;
    return !text.empty() && notAfter(bytes.data(), text.data()) && notAfter(text.data(), bytes.data() + bytes.size());
}

} // namespace

std::optional<std::size_t> Record::FindPosition(std::string_view slotName) const
{
    if (m_nextSlot < m_places.size() && SameName(SlotNameAt(m_nextSlot), slotName))
        return m_nextSlot++;
    std::optional<std::size_t> position;
    if (m_index.IsBuilt()) {
        position = m_index.Find(slotName, [this](std::size_t i) { return SlotNameAt(i); });
    } else {
        for (std::size_t i = 0; i < m_places.size(); ++i)
            if (SameName(SlotNameAt(i), slotName)) {
                position = i;
                break;
            }
    }
    if (position)
        m_nextSlot = *position + 1;
    return position;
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
    // A short line is put together aside and added in one copy, which spares filling the room
    // for it first.
    if (lineSize <= kShortLine) {
        char line[kShortLine];
        WriteSlotLine(line, slotName, kind, value);
        m_bytes.append(line, lineSize);
    } else {
        m_bytes.resize(lineStart + lineSize);
        WriteSlotLine(m_bytes.data() + lineStart, slotName, kind, value);
    }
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
    bool plain = false;
    m_places.push_back(AppendLine(slotName, kind, value, &plain));
    // A line added at the end of lines as written keeps them so unless it needs an escape.
    m_asWritten = m_asWritten && plain;
}

void Record::MakeRoomForASlot()
{
    if (m_places.size() == m_places.capacity())
        m_places.reserve(std::max(kFirstSlotRoom, m_places.capacity() * 2));
}

void Record::ReserveSlots(std::size_t count, std::size_t lineBytes)
{
    m_places.reserve(count);
    if (lineBytes)
        m_bytes.reserve(lineBytes);
}

void Record::IndexLastSlot()
{
    auto nameAt = [this](std::size_t i) { return SlotNameAt(i); };
    if (m_index.IsBuilt())
        m_index.Add(m_places.size() - 1, nameAt);
    else if (m_places.size() > kPlainSearchSlots)
        m_index.Rebuild(m_places.size(), nameAt);
}

void Record::Reindex()
{
    if (m_places.size() > kPlainSearchSlots)
        m_index.Rebuild(m_places.size(), [this](std::size_t i) { return SlotNameAt(i); });
    else
        m_index.Clear();
}

void Record::SetSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (kind.empty())
        kind = "c";
    if (std::optional<std::size_t> position = FindPosition(slotName)) {
        const SlotPlace old = m_places[*position];
        if (old.kindSize == kind.size() && old.valueSize == value.size()) {
            // The new line fits the old one's bytes exactly (memmove: the fields may be these bytes).
            std::memmove(m_bytes.data() + old.at, kind.data(), kind.size());
            std::memmove(m_bytes.data() + old.ValueAt(), value.data(), value.size());
            m_asWritten = m_asWritten
                && IsPlainSlotLine(m_bytes.data() + old.LineStart(), old.kindSize, old.nameSize, old.valueSize);
            return;
        }
        bool plain = false;
        m_places[*position] = AppendLine(SlotNameAt(*position), kind, value, &plain);
        m_unusedBytes += old.LineEnd() - old.LineStart();
        m_asWritten = false;   // the line is out of order now
        CompactWhenWasteful();
        return;
    }
    MakeRoomForASlot();
    AppendSlot(slotName, kind, value);
    IndexLastSlot();
    m_nextSlot = m_places.size();
}

bool Record::AddSlot(std::string_view slotName, std::string_view kind, std::string_view value)
{
    if (FindPosition(slotName))
        return false;
    MakeRoomForASlot();
    AppendSlot(slotName, kind, value);
    IndexLastSlot();
    m_nextSlot = m_places.size();
    return true;
}

void Record::AppendUnchecked(std::string_view slotName, std::string_view kind, std::string_view value)
{
    AppendSlot(slotName, kind, value);
}

void Record::AdoptSlotLines(std::string_view lines, std::span<const SlotPlace> places)
{
    m_bytes.Assign(lines.data(), lines.size());
    m_places.Assign(places.data(), places.size());
    m_unusedBytes = 0;
    m_asWritten = true;
}

bool Record::IndexAppendedSlots()
{
    if (m_places.size() > kPlainSearchSlots)
        return m_index.Rebuild(m_places.size(), [this](std::size_t i) { return SlotNameAt(i); });
    m_index.Clear();
    for (std::size_t i = 1; i < m_places.size(); ++i)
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
    const SlotPlace removed = m_places[*position];
    if (removed.LineEnd() == m_bytes.size()) {
        m_bytes.resize(removed.LineStart());   // the last line: nothing is left unused
    } else {
        m_unusedBytes += removed.LineEnd() - removed.LineStart();
        m_asWritten = false;
    }
    m_places.erase(*position);
    Reindex();
    CompactWhenWasteful();
    return true;
}

void Record::CompactWhenWasteful()
{
    if (m_unusedBytes < kLeastWasteCompacted || m_unusedBytes * 2 < m_bytes.size())
        return;
    RecordArray<char> bytes;
    bytes.reserve(m_bytes.size() - m_unusedBytes);
    bool asWritten = true;
    for (SlotPlace& place : m_places) {
        const std::size_t lineStart = bytes.size();
        bytes.append(m_bytes.data() + place.LineStart(), place.LineEnd() - place.LineStart());
        place.at = static_cast<std::uint32_t>(lineStart + 2);
        asWritten = asWritten && IsPlainSlotLine(bytes.data() + lineStart, place.kindSize, place.nameSize, place.valueSize);
    }
    m_bytes = std::move(bytes);
    m_unusedBytes = 0;
    m_asWritten = asWritten;
}

std::optional<std::string_view> Record::LinesAsWritten() const
{
    if (!m_asWritten)
        return std::nullopt;
    return std::string_view(m_bytes.data(), m_bytes.size());
}

bool Record::operator==(const Record& other) const
{
    if (m_name != other.m_name || m_places.size() != other.m_places.size())
        return false;
    if (m_asWritten && other.m_asWritten)
        return std::string_view(m_bytes.data(), m_bytes.size()) == std::string_view(other.m_bytes.data(), other.m_bytes.size());
    for (std::size_t i = 0; i < m_places.size(); ++i)
        if (SlotAt(i) != other.SlotAt(i))
            return false;
    return true;
}

std::size_t RecordSet::SlotCount() const
{
    std::size_t count = 0;
    for (const Record& record : m_records)
        count += record.SlotCount();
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
    return &Append(std::move(record));
}

Record& RecordSet::Append(Record record)
{
    m_records.push_back(std::move(record));
    m_index.Add(m_records.size() - 1, [this](std::size_t i) { return RecordNameAt(i); });
    m_lastFound = m_records.size() - 1;
    return m_records.back();
}

// Records of one file mostly hold the same kinds of object, made in turn (an object's record, then
// its private record): a new record gets room for the slots and line bytes of the record made two
// before it, the last one of its kind, so filling it moves none of them. A record much larger than
// the rest (a list of everything) makes a later one too large at most once.
const Record* RecordSet::LastOfItsKind() const
{
    const std::size_t count = m_records.size();
    if (count == 0)
        return nullptr;
    return &m_records[count >= 2 ? count - 2 : 0];
}

Record& RecordSet::Ensure(std::string_view recordName)
{
    if (Record* existing = Find(recordName))
        return *existing;
    Record record{std::string(recordName)};
    if (const Record* sameKind = LastOfItsKind())
        record.ReserveSlots(std::min(sameKind->SlotCount(), kMostSlotRoomGuessed),
                            std::min(sameKind->LineBytes(), kMostLineBytesGuessed));
    return Append(std::move(record));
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

Record& RecordSet::Replace(const Record& record)
{
    Record copy = record;   // the source may live in this very set
    Record& replaced = Ensure(copy.Name());
    replaced = std::move(copy);
    return replaced;
}

void RecordSet::ClearNewSinceRead()
{
    for (Record& record : m_records)
        record.MarkNewSinceRead(false);
}

} // namespace objfile
