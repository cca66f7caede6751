// Old five-part object-file sets: converted to one object file when their first part reads,
// left as they are (and named once) otherwise.
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The end line counts one record and one slot, matching the lines above it; the text is also the
// exact content expected back in the converted file.
constexpr const char* kOldSetObjectText = "tjq-object-file 1\nR\tPumps\nS\tc\tDescription\tcentrifugal\nend\t1\t1\n";

void WriteOldSet(const std::string& set, const std::string& firstPart)
{
    // Only the first part carries the given text. Parts 2 to 5 get filler such as "part 3", so a
    // successful conversion must have taken its content from .d01.
    for (int part = 1; part <= 5; ++part)
        std::ofstream(set + ".d0" + std::to_string(part), std::ios::binary)
            << (part == 1 ? firstPart : "part " + std::to_string(part));
}

bool AnyOldPartLeft(const std::string& set)
{
    for (int part = 1; part <= 5; ++part)
        if (platform::FileExists(set + ".d0" + std::to_string(part)))
            return true;
    return false;
}

TEST(ObjectFileOldSets, ASetInTheCurrentFormatBecomesOneObjectFile)
{
    UniqueTempFolder folder("old-sets");
    const std::string set = folder.Path("PUMPS");
    WriteOldSet(set, kOldSetObjectText);
    // Any part can name the set: here .d05 is passed although the content sits in .d01, and
    // further down an upper-case .D03 does the same.
    ASSERT_EQ(ftConvertOneDOFile((set + ".d05").c_str(), 1), 1);
    EXPECT_EQ(platform::ReadWholeFile(set + ".tjq").value_or(""), kOldSetObjectText);
    EXPECT_FALSE(AnyOldPartLeft(set));

    CString description;
    ASSERT_NE(_vl_ld_31(set.c_str()), 0) << "the object file loads";
    EXPECT_NE(_vl_ld_10(set.c_str(), "Pumps", "Description", description), 0);
    EXPECT_EQ(description.str(), "centrifugal");
    _vl_ld_33(set.c_str());

    const std::string kept = folder.Path("KEPT");
    WriteOldSet(kept, kOldSetObjectText);
    ASSERT_EQ(ftConvertOneDOFile((kept + ".D03").c_str(), 0), 1);
    EXPECT_TRUE(platform::FileExists(kept + ".tjq"));
    EXPECT_TRUE(AnyOldPartLeft(kept)) << "without removeParts the parts stay";
}

TEST(ObjectFileOldSets, AnyOtherSetStaysAsItIsAndIsNamedOnce)
{
    UniqueTempFolder folder("old-sets");
    const std::string binary = folder.Path("BINARY");
    // The explicit length of 18 keeps the zero byte in third place; built from the bare literal,
    // the text would end after two bytes.
    WriteOldSet(binary, std::string("\x01\x02\x00\x7f binary record", 18));
    const std::string clash = folder.Path("CLASH");
    WriteOldSet(clash, kOldSetObjectText);
    // The first part of this set reads well, so the file already standing under the target name is
    // what makes the conversion refuse.
    std::ofstream(clash + ".tjq", std::ios::binary) << "already here";

    testing::internal::CaptureStderr();
    EXPECT_EQ(ftConvertOneDOFile((binary + ".d05").c_str(), 1), 0);
    EXPECT_EQ(ftConvertOneDOFile((binary + ".d05").c_str(), 1), 0);
    EXPECT_EQ(ftConvertOneDOFile((clash + ".d05").c_str(), 1), 0);
    const std::string named = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(AnyOldPartLeft(binary));
    EXPECT_FALSE(platform::FileExists(binary + ".tjq"));
    EXPECT_EQ(platform::ReadWholeFile(clash + ".tjq").value_or(""), "already here");
    EXPECT_TRUE(AnyOldPartLeft(clash));
    // The first and last places found agree when the name occurs once or not at all; the next
    // check rules out the second case.
    EXPECT_EQ(named.find(binary), named.rfind(binary)) << named;
    EXPECT_NE(named.find(binary), std::string::npos) << named;
    EXPECT_NE(named.find(clash), std::string::npos) << named;

    for (const char* notAPart : {"", "PUMPS.tjq", "PUMPS.d06", "PUMPS"})
        EXPECT_EQ(ftConvertOneDOFile(folder.Path(notAPart).c_str(), 1), 0) << notAPart;
    EXPECT_EQ(ftConvertOneDOFile(nullptr, 1), 0);
}

} // namespace
