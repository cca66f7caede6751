// The content of one object file: records of named slots, both kept in the order they were made.
// Record and slot names compare exactly (case included).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace objfile {

struct Slot
{
    std::string name;
    std::string kind = "c";   // "c" text, "f" real, other letters as written
    std::string value;
};

struct Record
{
    std::string name;
    std::vector<Slot> slots;

    Slot* FindSlot(const std::string& slotName);
    const Slot* FindSlot(const std::string& slotName) const;
    // Rewriting a slot keeps its place; a new slot goes last.
    Slot& SetSlot(const std::string& slotName, const std::string& kind, const std::string& value);
    bool RemoveSlot(const std::string& slotName);
};

class RecordSet
{
public:
    const std::vector<Record>& Records() const { return m_records; }
    std::size_t SlotCount() const;

    Record* Find(const std::string& recordName);
    const Record* Find(const std::string& recordName) const;
    // The named record, created empty at the end when missing; an existing one keeps its slots.
    Record& Ensure(const std::string& recordName);
    bool Remove(const std::string& recordName);
    // Puts a copy of the record in place of the one of the same name, or at the end.
    void Replace(const Record& record);

private:
    void Reindex();

    std::vector<Record> m_records;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace objfile
