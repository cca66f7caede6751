// A test fixture with a fresh folder of its own, named after the test and removed afterwards.
#pragma once

#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ScratchFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (std::filesystem::path(::testing::TempDir()) /
               (std::string(info->test_suite_name()) + "_" + info->name())).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string at(const std::string& name) const { return platform::PathJoin(dir, name); }
    std::string read(const std::string& name) const { return platform::ReadWholeFile(at(name)).value_or("<missing>"); }

    std::string dir;
};
