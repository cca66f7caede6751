#include "platform/atomicfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(AtomicFile, WritesReplacesAndLeavesNoTemporaryFiles)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "atomicfile";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "a.txt").string();

    ASSERT_TRUE(platform::WriteFileAtomically(path, std::string("one\0two", 7)));
    EXPECT_EQ(platform::ReadWholeFile(path).value(), std::string("one\0two", 7));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "three"));
    EXPECT_EQ(platform::ReadWholeFile(path).value(), "three");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(AtomicFile, ReportsFailuresWithAReason)
{
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically("/nonexistent-folder/x.txt", "x", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.txt"), std::string::npos);
    EXPECT_FALSE(platform::ReadWholeFile("/nonexistent-folder/x.txt", &error).has_value());
    error.clear();
    EXPECT_FALSE(platform::ReadWholeFile(fs::temp_directory_path().string(), &error).has_value());   // a folder
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
