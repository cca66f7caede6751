// The process file a report makes: the records the controller and the project model read
// (README.md, "The process file").
#include "imports/simulator_load/processrecords.h"

#include "imports/base_object/object.h"
#include "imports/base_object/private_records.h"
#include "imports/project_model/simcase.h"
#include "platform/fnv1a.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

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
constexpr const char* kUnitOperationIdSlot = "__UNITOP_GUID";

// The unit operation's id: a GUID-shaped text made from its name, so that loading the same report
// again gives every block the id it had.
std::string UnitOperationId(std::string_view block)
{
    const std::uint64_t high = platform::Fnv1a64(block);
    const std::uint64_t low = platform::Fnv1a64(block, high ^ 0x9E3779B97F4A7C15ull);
    char text[40];
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%04x-%012llx}", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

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
objfile::Record Companion(std::string_view record, int classId, std::size_t children, NameAt nameAt, int childClass)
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

// A block's companion holds its class alone.
objfile::Record BlockCompanion(std::string_view block, std::string_view classText)
{
    objfile::Record companion(baseobj::PrivateRecord(block));
    companion.ReserveSlots(1, LineBytes(baseobj::kClassSlot, classText));
    companion.AppendUnchecked(baseobj::kClassSlot, kTextKind, classText);
    companion.IndexAppendedSlots();
    return companion;
}

// The section's list record ("_other_object_" for the blocks outside any section): its class,
// then one empty slot for each block.
objfile::Record SectionList(std::string_view listName, const std::vector<objfile::Record>& blocks)
{
    const std::string classText = std::to_string(VL_CLASS_FLOWSHEET);
    objfile::Record list{std::string(listName)};
    std::size_t bytes = LineBytes(kClassIdSlot, classText);
    for (const objfile::Record& block : blocks)
        bytes += LineBytes(block.Name(), "");
    list.ReserveSlots(1 + blocks.size(), bytes);
    list.AppendUnchecked(kClassIdSlot, kTextKind, classText);
    for (const objfile::Record& block : blocks)
        list.AppendUnchecked(block.Name(), kTextKind, "");
    list.IndexAppendedSlots();
    return list;
}

std::string_view ListName(std::string_view section)
{
    return section.empty() ? std::string_view(kOutsideSectionsRecord) : section;
}

} // namespace

std::size_t ProcessRecordBuilder::AddSection(std::string_view name)
{
    m_sections.push_back(Section{std::string(name), {}});
    return m_sections.size() - 1;
}

void ProcessRecordBuilder::AddBlock(std::size_t section, std::string_view name, std::string_view model,
                                    std::string_view displayName, bool hidden, std::span<const BlockValue> values)
{
    objfile::Record& record = m_sections[section].blocks.emplace_back(std::string(name));
    const std::string unitOperationId = UnitOperationId(name);
    std::size_t slots = 2 + values.size();
    std::size_t bytes = LineBytes(kModelSlot, model) + LineBytes(kUnitOperationIdSlot, unitOperationId);
    if (!displayName.empty()) {
        ++slots;
        bytes += LineBytes(kDisplayNameSlot, displayName);
    }
    if (hidden) {
        ++slots;
        bytes += LineBytes(kHiddenSlot, kHiddenValue);
    }
    // A value with a unit is "number\nunit".
    std::size_t longestValue = 0;
    for (const BlockValue& value : values) {
        const std::size_t valueBytes = value.number.size() + (value.unit.empty() ? 0 : 1 + value.unit.size());
        bytes += LineBytes(value.name, "") + valueBytes;
        longestValue = std::max(longestValue, valueBytes);
    }
    record.ReserveSlots(slots, bytes);

    record.AppendUnchecked(kModelSlot, kTextKind, model);
    record.AppendUnchecked(kUnitOperationIdSlot, kTextKind, unitOperationId);
    if (!displayName.empty())
        record.AppendUnchecked(kDisplayNameSlot, kTextKind, displayName);
    if (hidden)
        record.AppendUnchecked(kHiddenSlot, kTextKind, kHiddenValue);
    std::string text;
    text.reserve(longestValue);
    for (const BlockValue& value : values) {
        if (value.unit.empty()) {
            record.AppendUnchecked(value.name, kTextKind, value.number);
            continue;
        }
        text.assign(value.number);
        text += '\n';
        text += value.unit;
        record.AppendUnchecked(value.name, kTextKind, text);
    }
    record.IndexAppendedSlots();
    ++m_blockCount;
}

objfile::RecordSet ProcessRecordBuilder::Finish(std::string_view simulator, std::string_view units)
{
    objfile::RecordSet records;
    records.Reserve(3 + 2 * (m_sections.size() + m_blockCount));

    objfile::Record caseRecord(kCaseRecord);
    caseRecord.AppendUnchecked(kSimulatorSlot, kTextKind, simulator);
    caseRecord.AppendUnchecked(kUnitsSlot, kTextKind, units);
    caseRecord.IndexAppendedSlots();
    records.Add(std::move(caseRecord));

    objfile::Record sectionList(kSectionsRecord);
    for (const Section& section : m_sections)
        if (!section.name.empty())
            sectionList.AppendUnchecked(section.name, kTextKind, "");
    sectionList.IndexAppendedSlots();
    records.Add(std::move(sectionList));
    // The case holds the blocks outside any section under their list record too.
    records.Add(Companion(kCaseRecord, 0, m_sections.size(),
                          [&](std::size_t i) { return ListName(m_sections[i].name); }, VL_CLASS_FLOWSHEET));

    const std::string blockClass = std::to_string(VL_CLASS_BLOCK);
    for (Section& section : m_sections) {
        const std::string_view listName = ListName(section.name);
        records.Add(SectionList(listName, section.blocks));
        records.Add(Companion(listName, VL_CLASS_FLOWSHEET, section.blocks.size(),
                              [&](std::size_t i) -> std::string_view { return section.blocks[i].Name(); },
                              VL_CLASS_BLOCK));
        for (objfile::Record& block : section.blocks) {
            objfile::Record companion = BlockCompanion(block.Name(), blockClass);
            records.Add(std::move(block));
            records.Add(std::move(companion));
        }
    }
    m_sections.clear();
    m_blockCount = 0;
    return records;
}

} // namespace simload
