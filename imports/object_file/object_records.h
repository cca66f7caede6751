// The content of one object file: records of named slots, both kept in the order they were made.
// Record and slot names compare exactly (case included). Both are found by name through a hash
// index, and either can be taken out anywhere without renumbering the others, so a record of tens
// of thousands of slots costs hardly more per slot than a small one.
//
// A record keeps all its slots in one block of bytes, each slot as the line the file holds for it
// ("S", TAB, kind, TAB, name, TAB, value, LF), with its fields unescaped. While every slot there is
// in order, back to back, and needs no escape, the block is the record's slot lines as written to
// disk: a record read from a file takes them in one copy, and one written back gives them in one.
#pragma once

#include "imports/object_file/name_map.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace objfile {

// A slot: views of its record's bytes, valid until that record changes or goes.
struct Slot
{
    std::string_view name;
    std::string_view kind;   // "c" text, "f" real, other letters as written
    std::string_view value;

    bool operator==(const Slot&) const = default;
};

// The bytes of a slot's line besides its fields: "S", three TABs and LF.
inline constexpr std::size_t kSlotLineOverhead = 5;

// Where a slot's fields lie in its record's bytes: the kind at `at`, then a TAB, the name, a TAB
// and the value. The line's "S" and TAB come before `at`, its LF after the value.
struct SlotPlace
{
    std::uint32_t at = 0;
    std::uint32_t kindSize = 0;
    std::uint32_t nameSize = 0;
    std::uint32_t valueSize = 0;

    std::size_t NameAt() const { return std::size_t{at} + kindSize + 1; }
    std::size_t ValueAt() const { return NameAt() + nameSize + 1; }
    std::size_t LineStart() const { return std::size_t{at} - 2; }
    std::size_t LineEnd() const { return ValueAt() + valueSize + 1; }
};

class Record
{
public:
    class SlotRange;

    explicit Record(std::string name = {}) : m_name(std::move(name)) {}
    // The slots of another record under this name, with room for more slots and line bytes at
    // the end, so that adding that many moves nothing.
    Record(const Record& slotsOf, std::string name, std::size_t roomSlots, std::size_t roomLineBytes);

    const std::string& Name() const { return m_name; }
    void Rename(std::string name) { m_name = std::move(name); }
    std::size_t SlotCount() const { return m_places.size() - m_placesFront; }
    Slot SlotAt(std::size_t position) const { return SlotOf(PlaceAt(position)); }
    // The slots in record order, as Slot values.
    SlotRange Slots() const;

    std::optional<Slot> FindSlot(std::string_view slotName) const;
    // Where the named slot is in record order; nothing when the record has none of that name.
    std::optional<std::size_t> FindPosition(std::string_view slotName) const;
    // Rewriting a slot keeps its place; a new slot goes last. An empty kind is "c".
    void SetSlot(std::string_view slotName, std::string_view kind, std::string_view value);
    // The same for a caller that looked the slot up already: position is FindPosition's answer
    // for slotName, with no change to the record since.
    void SetSlotAt(std::optional<std::size_t> position, std::string_view slotName, std::string_view kind,
                   std::string_view value);
    // Adds a slot at the end; false (and nothing added) when the record has one of that name.
    bool AddSlot(std::string_view slotName, std::string_view kind, std::string_view value);
    bool RemoveSlot(std::string_view slotName);
    // Makes room for this many slots in all, holding this many bytes of lines, so that adding
    // them moves nothing.
    void ReserveSlots(std::size_t count, std::size_t lineBytes);

    // For a reader: adds a slot at the end without looking for its name first. IndexAppendedSlots
    // must follow the last one before the record is searched.
    void AppendUnchecked(std::string_view slotName, std::string_view kind, std::string_view value);
    // For a reader: takes the slot lines of an empty record as they are on disk, none holding an
    // escape, with where each slot's fields lie in them. IndexAppendedSlots must follow.
    void AdoptSlotLines(std::string_view lines, std::span<const SlotPlace> places);
    // Indexes all slots anew; false when two of them share a name.
    bool IndexAppendedSlots();

    // The slot lines exactly as a file holds them, when the record keeps them so; else nothing.
    std::optional<std::string_view> LinesAsWritten() const;
    // About the size of the slot lines on disk (exact when nothing needs an escape).
    std::size_t LineBytes() const { return m_bytes.size() - m_unusedBytes; }

    // Whether this process made the record since its file was last read or written (the store
    // keeps the mark; comparisons ignore it).
    bool IsNewSinceRead() const { return m_newSinceRead; }
    void MarkNewSinceRead(bool isNew) { m_newSinceRead = isNew; }

    // Same name and the same slots in the same order.
    bool operator==(const Record& other) const;

private:
    Slot SlotOf(const SlotPlace& place) const
    {
        const char* bytes = m_bytes.data();
        return Slot{std::string_view(bytes + place.NameAt(), place.nameSize), std::string_view(bytes + place.at, place.kindSize),
                    std::string_view(bytes + place.ValueAt(), place.valueSize)};
    }
    const SlotPlace& PlaceAt(std::size_t position) const { return m_places[m_placesFront + position]; }
    SlotPlace& PlaceAt(std::size_t position) { return m_places[m_placesFront + position]; }
    std::string_view SlotNameAt(std::size_t position) const
    {
        const SlotPlace& place = PlaceAt(position);
        return std::string_view(m_bytes.data() + place.NameAt(), place.nameSize);
    }
    // Writes a slot's line at the end of the bytes and answers where it lies; *plain tells
    // whether the line needs no escape.
    SlotPlace AppendLine(std::string_view slotName, std::string_view kind, std::string_view value, bool* plain);
    // Adds a slot after the last one, unindexed.
    void AppendSlot(std::string_view slotName, std::string_view kind, std::string_view value);
    // The index is kept only while the record holds more slots than a plain search suits.
    bool KeepsIndex() const;
    // Indexes the slot just added last.
    void IndexLastSlot();
    // Takes a slot just removed from its position out of the index.
    void UnindexSlot(std::string_view slotName, std::size_t position);
    // Indexes every slot anew; false when two of them share a name.
    bool BuildIndex();
    // Drops the bytes no slot uses any more once they outweigh the used ones.
    void CompactWhenWasteful();
    // Drops the places of removed slots still before the first slot's.
    void DropRemovedPlaces();

    std::string m_name;
    // The slots' lines, see SlotPlace. Not a std::string: a short one would keep its bytes inside
    // the record, and views of them would not survive the record moving in its set.
    std::vector<char> m_bytes;
    std::vector<SlotPlace> m_places;     // in record order from m_placesFront on
    std::size_t m_placesFront = 0;       // places of slots removed from the front, not yet dropped
    std::size_t m_unusedBytes = 0;       // lines of rewritten or removed slots still in m_bytes
    bool m_asWritten = true;             // m_bytes is the slot lines in order, with nothing to escape
    bool m_newSinceRead = false;
    NamePositions m_index;               // of every slot while KeepsIndex(), else empty
};

class Record::SlotRange
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Slot;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Slot;

        Iterator() = default;
        Iterator(const Record* record, std::size_t position) : m_record(record), m_position(position) {}
        Slot operator*() const { return m_record->SlotAt(m_position); }
        Iterator& operator++()
        {
            ++m_position;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_position;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }

    private:
        const Record* m_record = nullptr;
        std::size_t m_position = 0;
    };

    explicit SlotRange(const Record* record) : m_record(record) {}
    Iterator begin() const { return Iterator(m_record, 0); }
    Iterator end() const { return Iterator(m_record, m_record->SlotCount()); }
    std::size_t size() const { return m_record->SlotCount(); }

private:
    const Record* m_record;
};

inline Record::SlotRange Record::Slots() const { return SlotRange(this); }

// The records of a file in their order. A list, so that taking a record out of the middle of a
// large file (a component copied to the clipboard again) moves no other record and leaves every
// other record where the index finds it.
using RecordList = std::list<Record>;

class RecordSet
{
public:
    RecordSet() = default;
    RecordSet(const RecordSet& other);
    RecordSet& operator=(const RecordSet& other);
    // A moved list keeps its elements, so the index moved with it still finds them.
    RecordSet(RecordSet&&) noexcept = default;
    RecordSet& operator=(RecordSet&&) noexcept = default;

    const RecordList& Records() const { return m_records; }
    std::size_t SlotCount() const;

    Record* Find(std::string_view recordName);
    const Record* Find(std::string_view recordName) const;
    // Makes room for this many records in an empty set, so that adding them rehashes nothing.
    void Reserve(std::size_t count);
    // The named record, created empty at the end when missing; an existing one keeps its slots.
    Record& Ensure(std::string_view recordName);
    bool Remove(std::string_view recordName);
    // Puts the record in place of the one of the same name, or at the end; answers it. Taken by
    // value: a copy of a record of this very set is made before the set changes.
    Record& Replace(Record record);
    void ClearNewSinceRead();
    // Adds the record at the end and answers it; nothing when the set has one of that name.
    Record* Add(Record record);
    // Adds an empty record at the end, for a caller that found no record of that name.
    Record& AddMissing(std::string_view recordName) { return Append(Record(std::string(recordName))); }

    bool operator==(const RecordSet& other) const { return m_records == other.m_records; }

private:
    // Where the named record is in the index, or the index's end.
    std::unordered_multimap<std::size_t, RecordList::iterator>::const_iterator Entry(std::string_view recordName) const;
    // Adds a record whose name the set does not hold yet.
    Record& Append(Record record);
    void Reindex();

    RecordList m_records;
    // Each record by the hash of its name (the records hold the names).
    std::unordered_multimap<std::size_t, RecordList::iterator> m_index;
};

} // namespace objfile
