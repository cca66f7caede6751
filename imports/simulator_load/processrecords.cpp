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

// The private companion of a record: its class and the records it holds as children.
objfile::Record Companion(const std::string& record, int classId, const std::vector<std::string>& children,
                          int childClass)
{
    objfile::Record companion(baseobj::PrivateRecord(record));
    if (classId)
        companion.AppendUnchecked(baseobj::kClassSlot, kTextKind, std::to_string(classId));
    const std::string related = RelatedClass(childClass);
    for (const std::string& child : children)
        companion.AppendUnchecked(baseobj::RelationSlot(VL_RELATION_CHILDREN, child), kTextKind, related);
    companion.IndexAppendedSlots();
    return companion;
}

// "number\nunit", or the number alone.
std::string ValueText(const BlockValue& value)
{
    return value.unit.empty() ? value.number : value.number + '\n' + value.unit;
}

objfile::Record BlockRecord(const Block& block)
{
    objfile::Record record(block.name);
    record.AppendUnchecked(kModelSlot, kTextKind, block.model);
    if (!block.displayName.empty())
        record.AppendUnchecked(kDisplayNameSlot, kTextKind, block.displayName);
    if (block.hidden)
        record.AppendUnchecked(kHiddenSlot, kTextKind, kHiddenValue);
    for (const BlockValue& value : block.values)
        record.AppendUnchecked(value.name, kTextKind, ValueText(value));
    record.IndexAppendedSlots();
    return record;
}

// The section's list record ("_other_object_" for the blocks outside any section) and each
// block's record with its companion.
void AddSection(const Section& section, objfile::RecordSet& records)
{
    const std::string listName = section.name.empty() ? kOutsideSectionsRecord : section.name;
    objfile::Record list(listName);
    list.AppendUnchecked(kClassIdSlot, kTextKind, std::to_string(VL_CLASS_FLOWSHEET));
    std::vector<std::string> blocks;
    blocks.reserve(section.blocks.size());
    for (const Block& block : section.blocks) {
        list.AppendUnchecked(block.name, kTextKind, "");
        blocks.push_back(block.name);
    }
    list.IndexAppendedSlots();
    records.Add(std::move(list));
    records.Add(Companion(listName, VL_CLASS_FLOWSHEET, blocks, VL_CLASS_BLOCK));
    for (const Block& block : section.blocks) {
        records.Add(BlockRecord(block));
        records.Add(Companion(block.name, VL_CLASS_BLOCK, {}, 0));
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
    std::vector<std::string> sections;
    for (const Section& section : report.sections) {
        if (!section.name.empty())
            sectionList.AppendUnchecked(section.name, kTextKind, "");
        // The case holds the blocks outside any section under their list record too.
        sections.push_back(section.name.empty() ? kOutsideSectionsRecord : section.name);
    }
    sectionList.IndexAppendedSlots();
    records.Add(std::move(sectionList));
    records.Add(Companion(kCaseRecord, 0, sections, VL_CLASS_FLOWSHEET));
    for (const Section& section : report.sections)
        AddSection(section, records);
    return records;
}

} // namespace simload
