// Object files of a simulator-bound scenario written for a test into the current folder, record
// by record: the process file's sections and blocks, the mapping records of "projmap" and "map",
// the pre-mapping records of "zovproc" and the project information.
#pragma once

#include "imports/object_file/object_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace simfiles {

using Slots = std::vector<std::pair<std::string, std::string>>;

// Writes the slots into the record (made when missing) of the file (made when missing).
inline void WriteRecord(const std::string& file, const std::string& record, const Slots& slots = {})
{
    if (!_vl_ld_32(file.c_str())) {
        ASSERT_EQ(_vl_af3_11(file.c_str()), OBJF_OK) << file;
    }
    ASSERT_NE(_vl_ld_20(file.c_str(), record.c_str()), 0) << record;
    for (const auto& [slot, value] : slots)
        ASSERT_NE(_vl_ld_13(file.c_str(), record.c_str(), slot.c_str(), value.c_str()), 0) << slot;
    ASSERT_NE(_vl_ld_34(file.c_str()), 0) << file;
}

inline std::string ReadSlot(const std::string& file, const std::string& record, const std::string& slot)
{
    CString value;
    if (_vl_ld_31(file.c_str())) {
        _vl_ld_10(file.c_str(), record.c_str(), slot.c_str(), value);
        _vl_ld_33(file.c_str());
    }
    return value.str();
}

inline bool HasRecord(const std::string& file, const std::string& record)
{
    if (!_vl_ld_31(file.c_str()))
        return false;
    const bool present = _vl_ld_27(file.c_str(), record.c_str()) != 0;
    _vl_ld_33(file.c_str());
    return present;
}

inline bool HasSlot(const std::string& file, const std::string& record, const std::string& slot)
{
    CString names;
    if (!_vl_ld_31(file.c_str()))
        return false;
    _vl_ld_6(file.c_str(), record.c_str(), names, 1 << 20);
    _vl_ld_33(file.c_str());
    return ("\n" + names.str()).find("\n" + slot + "\n") != std::string::npos;
}

struct Block
{
    std::string name;
    std::string model;
    std::string display;   // empty: none
};

// The process file: each section listed in "_parent_object_" with a record listing its blocks,
// the blocks outside any section in "_other_object_", and a record per block.
inline void WriteProcessFile(const std::vector<std::pair<std::string, std::vector<Block>>>& sections,
                             const std::vector<Block>& outside = {})
{
    Slots sectionSlots;
    for (const auto& [section, blocks] : sections)
        sectionSlots.emplace_back(section, "");
    WriteRecord("proc", "_parent_object_", sectionSlots);
    const auto writeBlocks = [](const std::string& record, const std::vector<Block>& blocks) {
        Slots listed{{"__CLASS_ID__", "205"}};
        for (const Block& block : blocks) {
            listed.emplace_back(block.name, "");
            Slots values{{"ITEM MODEL", block.model}};
            if (!block.display.empty())
                values.emplace_back("Display Name", block.display);
            WriteRecord("proc", block.name, values);
        }
        WriteRecord("proc", record, listed);
    };
    for (const auto& [section, blocks] : sections)
        writeBlocks(section, blocks);
    if (!outside.empty())
        writeBlocks("_other_object_", outside);
}

// A key "%-14s%s" of an item code and a name.
inline std::string Key(const std::string& code, const std::string& name)
{
    std::string key = code;
    key.resize(14, ' ');
    return key + name;
}

} // namespace simfiles
