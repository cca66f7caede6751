// The process file a report makes (README.md, "The process file"), built as the report is read:
// each block's record once its values have been read, sized for them; the lists and the private
// companions once the whole report has read. Nothing is copied from one form into another.
#pragma once

#include "imports/object_file/object_records.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simload {

struct BlockValue
{
    std::string name;
    std::string number;
    std::string unit;   // empty: none
};

class ProcessRecordBuilder
{
public:
    // A section of that name (empty: the one of the blocks outside any section); answers its
    // number for AddBlock.
    std::size_t AddSection(std::string_view name);
    std::size_t SectionCount() const { return m_sections.size(); }
    // The block's record, in its section after the blocks added before.
    void AddBlock(std::size_t section, std::string_view name, std::string_view model, std::string_view displayName,
                  bool hidden, std::span<const BlockValue> values);
    // Every record in the file's order; the builder is empty afterwards.
    objfile::RecordSet Finish(std::string_view simulator, std::string_view units);

private:
    struct Section
    {
        std::string name;   // empty: the blocks outside any section
        std::vector<objfile::Record> blocks;
    };

    std::vector<Section> m_sections;
    std::size_t m_blockCount = 0;
};

} // namespace simload
