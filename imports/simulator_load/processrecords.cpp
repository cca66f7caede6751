// The process file a report makes: the records the controller and the project model read
// (README.md, "The process file").
#include "imports/simulator_load/simload.h"

#include "imports/base_object/object.h"
#include "imports/base_object/private_records.h"
#include "imports/object_file/object_records.h"
#include "imports/project_model/simcase.h"

namespace simload {

namespace {

constexpr std::string_view kTextKind = "c";
constexpr const char* kCaseRecord = "Simulation Case";
constexpr const char* kSectionsRecord = "_parent_object_";
constexpr const char* kOutsideSectionsRecord = "_other_object_";
constexpr const char* kClassIdSlot = "__CLASS_ID__";
constexpr const char* kModelSlot = "ITEM MODEL";
constexpr const char* kDisplayNameSlot = "Display Name";
constexpr const char* kHiddenSlot = "HIDE DURING MAP";
constexpr const char* kSimulatorSlot = "Simulator";
constexpr const char* kUnitsSlot = "Units";
constexpr const char* kHiddenValue = "Yes";

// A relation's value: the related record's class and, after a line break, its file (empty: the
// same file).
std::string RelatedClass(int classId) { return std::to_string(classId) + '\n'; }

// The bytes a text slot's line takes in its record, so that a record is sized before it is filled.
std::size_t LineBytes(std::string_view name, std::string_view value)
{
    return objfile::kSlotLineOverhead + kTextKind.size() + name.size() + value.size();
}

// The private companion of a record: its class and the records it holds as children, the
// count of them and nameAt(i) the name of each.
template <typename NameAt>
objfile::Record Companion(const std::string& record, int classId, std::size_t children, NameAt nameAt, int childClass)
{
    objfile::Record companion(baseobj::PrivateRecord(record));
    const std::string classText = classId ? std::to_string(classId) : std::string();
    const std::string related = RelatedClass(childClass);
    // Every relation slot's name is the same prefix and a child's name, made in one buffer.
    std::string relation = baseobj::RelationPrefix(VL_RELATION_CHILDREN);
    const std::size_t prefixBytes = relation.size();
    std::size_t bytes = classId ? LineBytes(baseobj::kClassSlot, classText) : 0;
    for (std::size_t child = 0; child < children; ++child)
        bytes += LineBytes(relation, related) + nameAt(child).size();
    companion.ReserveSlots(children + (classId ? 1 : 0), bytes);
    if (classId)
        companion.AppendUnchecked(baseobj::kClassSlot, kTextKind, classText);
    for (std::size_t child = 0; child < children; ++child) {
        relation.resize(prefixBytes);
        relation += nameAt(child);
        companion.AppendUnchecked(relation, kTextKind, related);
    }
    companion.IndexAppendedSlots();
    return companion;
}

objfile::Record Companion(const std::string& record, int classId)
{
    return Companion(record, classId, 0, [](std::size_t) { return std::string_view(); }, 0);
}

// "number\nunit", or the number alone.
std::string ValueText(const BlockValue& value)
{
    return value.unit.empty() ? value.number : value.number + '\n' + value.unit;
}

objfile::Record BlockRecord(const Block& block, std::span<const BlockValue> values)
{
    objfile::Record record(block.name);
    std::size_t slots = 1 + values.size();
    std::size_t bytes = LineBytes(kModelSlot, block.model);
    if (!block.displayName.empty()) {
        ++slots;
        bytes += LineBytes(kDisplayNameSlot, block.displayName);
    }
    if (block.hidden) {
        ++slots;
        bytes += LineBytes(kHiddenSlot, kHiddenValue);
    }
    for (const BlockValue& value : values)
        bytes += LineBytes(value.name, value.number) + (value.unit.empty() ? 0 : 1 + value.unit.size());
    record.ReserveSlots(slots, bytes);

    record.AppendUnchecked(kModelSlot, kTextKind, block.model);
    if (!block.displayName.empty())
        record.AppendUnchecked(kDisplayNameSlot, kTextKind, block.displayName);
    if (block.hidden)
        record.AppendUnchecked(kHiddenSlot, kTextKind, kHiddenValue);
    for (const BlockValue& value : values)
        record.AppendUnchecked(value.name, kTextKind, ValueText(value));
    record.IndexAppendedSlots();
    return record;
}

// The section's list record ("_other_object_" for the blocks outside any section) and each
// block's record with its companion.
void AddSection(const Section& section, objfile::RecordSet& records)
{
    const std::string listName = section.name.empty() ? kOutsideSectionsRecord : section.name;
    const std::string classText = std::to_string(VL_CLASS_FLOWSHEET);
    objfile::Record list(listName);
    std::size_t bytes = LineBytes(kClassIdSlot, classText);
    for (const Block& block : section.blocks)
        bytes += LineBytes(block.name, "");
    list.ReserveSlots(1 + section.blocks.size(), bytes);
    list.AppendUnchecked(kClassIdSlot, kTextKind, classText);
    for (const Block& block : section.blocks)
        list.AppendUnchecked(block.name, kTextKind, "");
    list.IndexAppendedSlots();
    records.Add(std::move(list));
    records.Add(Companion(listName, VL_CLASS_FLOWSHEET, section.blocks.size(),
                          [&](std::size_t i) -> std::string_view { return section.blocks[i].name; }, VL_CLASS_BLOCK));
    for (const Block& block : section.blocks) {
        records.Add(BlockRecord(block, section.ValuesOf(block)));
        records.Add(Companion(block.name, VL_CLASS_BLOCK));
    }
}

} // namespace

objfile::RecordSet ProcessRecords(const Report& report)
{
    objfile::RecordSet records;
    std::size_t blockCount = 0;
    for (const Section& section : report.sections)
        blockCount += section.blocks.size();
    records.Reserve(4 + 2 * (report.sections.size() + blockCount));

    objfile::Record caseRecord(kCaseRecord);
    caseRecord.AppendUnchecked(kSimulatorSlot, kTextKind, report.simulator);
    caseRecord.AppendUnchecked(kUnitsSlot, kTextKind, report.units);
    caseRecord.IndexAppendedSlots();
    records.Add(std::move(caseRecord));

    objfile::Record sectionList(kSectionsRecord);
    for (const Section& section : report.sections)
        if (!section.name.empty())
            sectionList.AppendUnchecked(section.name, kTextKind, "");
    sectionList.IndexAppendedSlots();
    records.Add(std::move(sectionList));
    // The case holds the blocks outside any section under their list record too.
    records.Add(Companion(kCaseRecord, 0, report.sections.size(),
                          [&](std::size_t i) -> std::string_view {
                              const std::string& name = report.sections[i].name;
                              return name.empty() ? std::string_view(kOutsideSectionsRecord) : std::string_view(name);
                          },
                          VL_CLASS_FLOWSHEET));
    for (const Section& section : report.sections)
        AddSection(section, records);
    return records;
}

} // namespace simload
