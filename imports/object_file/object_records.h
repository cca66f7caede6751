// The content of one object file: records of named slots, both kept in the order they were made.
// Record and slot names compare exactly (case included). Both are found by name in constant time,
// so a record of tens of thousands of slots costs no more per slot than a small one.
#pragma once

#include "imports/object_file/name_index.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace objfile {

struct Slot
{
    Slot() = default;
    Slot(std::string_view slotName, std::string_view slotKind, std::string_view slotValue)
        : name(slotName), kind(slotKind), value(slotValue) {}

    std::string name;
    std::string kind = "c";   // "c" text, "f" real, other letters as written
    std::string value;

    bool operator==(const Slot&) const = default;
};

class Record
{
public:
    explicit Record(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void Rename(std::string name) { m_name = std::move(name); }
    const std::vector<Slot>& Slots() const { return m_slots; }

    const Slot* FindSlot(std::string_view slotName) const;
    // Rewriting a slot keeps its place; a new slot goes last. An empty kind is "c".
    void SetSlot(std::string_view slotName, std::string_view kind, std::string_view value);
    // Adds a slot at the end; false (and nothing added) when the record has one of that name.
    bool AddSlot(std::string_view slotName, std::string_view kind, std::string_view value);
    bool RemoveSlot(std::string_view slotName);
    // Makes room for this many slots in all, so that adding them moves nothing.
    void ReserveSlots(std::size_t count) { m_slots.reserve(count); }
    // For a reader: adds a slot at the end without looking for its name first. IndexAppendedSlots
    // must follow the last one before the record is searched.
    void AppendUnchecked(std::string_view slotName, std::string_view kind, std::string_view value)
    {
        m_slots.emplace_back(slotName, kind, value);
    }
    // Indexes all slots anew; false when two of them share a name.
    bool IndexAppendedSlots();

    // Same name and the same slots in the same order.
    bool operator==(const Record& other) const { return m_name == other.m_name && m_slots == other.m_slots; }

private:
    Slot* FindSlotToChange(std::string_view slotName);
    std::string_view SlotNameAt(std::size_t position) const { return m_slots[position].name; }
    void MakeRoomForASlot();
    void IndexLastSlot();

    std::string m_name;
    std::vector<Slot> m_slots;
    NameIndex m_index;   // built once the record outgrows a plain search
    // Callers read and rewrite a record's slots in their order: the slot after the one found
    // last is tried first.
    mutable std::size_t m_nextSlot = 0;
};

class RecordSet
{
public:
    const std::vector<Record>& Records() const { return m_records; }
    std::size_t SlotCount() const;

    Record* Find(std::string_view recordName);
    const Record* Find(std::string_view recordName) const;
    // Makes room for this many records in an empty set, so that adding them moves nothing.
    void Reserve(std::size_t count);
    // The named record, created empty at the end when missing; an existing one keeps its slots.
    Record& Ensure(std::string_view recordName);
    bool Remove(std::string_view recordName);
    // Puts a copy of the record in place of the one of the same name, or at the end.
    void Replace(const Record& record);
    // Adds the record at the end and answers it; nothing when the set has one of that name.
    Record* Add(Record record);

    bool operator==(const RecordSet& other) const { return m_records == other.m_records; }

private:
    std::string_view RecordNameAt(std::size_t position) const { return m_records[position].Name(); }
    std::size_t SlotRoomGuess() const;

    std::vector<Record> m_records;
    NameIndex m_index;
    // Callers ask for the same record many times in a row; the last one found is tried first.
    mutable std::size_t m_lastFound = 0;
};

} // namespace objfile
