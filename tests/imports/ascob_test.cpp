// Index files: entries read, set and removed in the object-file form, each change written whole
// under the index's lock, an index with other records kept as it was.
#include "imports/utility/ascob.h"
#include "platform/files.h"
#include "tests/imports/object_file_fixture.h"

namespace {

class IndexFileTest : public ObjectFileTest
{
};

TEST_F(IndexFileTest, EntriesAreSetReadAndRemovedKeepingTheOtherRecords)
{
    const std::string index = PathOf("Projects.obi");
    CString value;
    EXPECT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", "Plant", value), 0);
    EXPECT_EQ(ascob_delete_slot(index.c_str(), "Projects", "Plant"), 0);   // no index: nothing made

    ASSERT_EQ(ascob_update_slot_value(index.c_str(), "Projects", "Plant", "Main plant"), 1);
    ASSERT_EQ(ascob_update_slot_value(index.c_str(), "Projects", "Utilities", ""), 1);
    ASSERT_EQ(ascob_update_slot_value(index.c_str(), "Other", "Kept", "yes"), 1);
    const std::string written = DiskBytes("Projects.obi");
    EXPECT_NE(written.find("Plant"), std::string::npos);
    ASSERT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", "Plant", value), 1);
    EXPECT_EQ(value.str(), "Main plant");
    ASSERT_EQ(ascob_update_slot_value(index.c_str(), "Projects", "Plant", "Renamed"), 1);
    ASSERT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", "Plant", value), 1);
    EXPECT_EQ(value.str(), "Renamed");
    // A record read whole at once.
    std::map<std::string, std::string> entries;
    ASSERT_EQ(ascob_get_record_values(index.c_str(), "Projects", entries), 1);
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"Plant", "Renamed"}, {"Utilities", ""}}));
    EXPECT_EQ(ascob_get_record_values(index.c_str(), "Missing", entries), 0);
    EXPECT_TRUE(entries.empty());

    ASSERT_EQ(ascob_delete_slot(index.c_str(), "Projects", "Plant"), 1);
    EXPECT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", "Plant", value), 0);
    EXPECT_EQ(value.str(), "");
    EXPECT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", "Utilities", value), 1);
    EXPECT_EQ(ascob_get_slot_value_l(index.c_str(), "Other", "Kept", value), 1);
    EXPECT_EQ(value.str(), "yes");
    // Nothing of the work is left beside the index (the lock files stay, as every lock's do).
    for (const std::string& name : platform::ListFolder(m_folder.Path().string(), "*", platform::ListKind::All))
        EXPECT_TRUE(name == "Projects.obi" || name.ends_with(".lock")) << name;
}

TEST_F(IndexFileTest, ADamagedIndexIsNeitherReadNorReplaced)
{
    PutOnDisk("Projects.obi", std::string("\x01garbage", 8));
    const std::string index = PathOf("Projects.obi");
    CString value;
    EXPECT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", "Plant", value), 0);
    EXPECT_EQ(ascob_delete_slot(index.c_str(), "Projects", "Plant"), 0);
    EXPECT_EQ(DiskBytes("Projects.obi"), std::string("\x01garbage", 8));
    EXPECT_EQ(ascob_get_slot_value_l(nullptr, "Projects", "Plant", value), 0);
    std::map<std::string, std::string> entries;
    EXPECT_EQ(ascob_get_record_values(index.c_str(), "Projects", entries), 0);
}

} // namespace
