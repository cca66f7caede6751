// A test fixture with a fresh folder of its own, named after the test and removed afterwards.
#pragma once

#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

class ScratchFolderTest : public ::testing::Test
{
protected:
    std::string at(const std::string& name) const { return platform::PathJoin(dir, name); }
    std::string read(const std::string& name) const { return platform::ReadWholeFile(at(name)).value_or("<missing>"); }

private:
    static std::string TestName()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');   // parameterised suites and tests
        return name;
    }
    UniqueTempFolder m_folder{TestName()};

protected:
    const std::string dir = m_folder.Root().string();
};
