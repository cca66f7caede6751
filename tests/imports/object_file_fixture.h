// The object-file tests' fixture: a fresh folder that is also the current folder, so bare names
// land there, and helpers that make and read small files.
#pragma once

#include "imports/object_file/object_file.h"

#include "platform/atomicfile.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Every test works in a fresh folder that is also the current folder, so bare names land there.
class ObjectFileTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& fileName) const { return (m_folder.Path() / fileName).string(); }

    std::string DiskBytes(const std::string& fileName) const
    {
        return platform::ReadWholeFile(PathOf(fileName)).value_or("<missing>");
    }

    void PutOnDisk(const std::string& fileName, const std::string& bytes) const
    {
        ASSERT_TRUE(platform::WriteFileAtomically(PathOf(fileName), bytes));
    }

    // A new file "name" holding one record with the given slots, written and released.
    void MakeFile(const char* name, const char* record, std::initializer_list<std::pair<const char*, const char*>> slots)
    {
        ASSERT_EQ(_vl_af3_11(name), OBJF_OK);
        ASSERT_NE(_vl_ld_20(name, record), 0);
        for (const auto& [slot, value] : slots)
            ASSERT_NE(_vl_ld_13(name, record, slot, value), 0);
        ASSERT_NE(_vl_ld_34(name), 0);
    }

    CString Read(const char* file, const char* record, const char* slot)
    {
        CString value;
        _vl_ld_10(file, record, slot, value, "<none>");
        return value;
    }

    ScratchCurrentFolder m_folder;
};

struct ListPair
{
    std::unique_ptr<CStrList> names;
    std::unique_ptr<CStrList> values;
};

inline ListPair LoadAll(const char* file, const char* record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file, record, &names, &values);
    return {std::unique_ptr<CStrList>(names), std::unique_ptr<CStrList>(values)};
}

inline std::vector<std::string> Texts(const CStrList* list)
{
    std::vector<std::string> texts;
    for (int i = 0; list && i < list->GetCount(); ++i)
        texts.push_back(list->GetAt(i).str());
    return texts;
}
