// The area a utility model's earlier load made is deleted by its object name; by display name
// only when no other area shares it, so a user's area of that name is never taken.
#include "controller/toolops.h"
#include "controller/zovshell_utility.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "tests/controller/objtree_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class UtilityAreaTest : public ObjTreeTest
{
protected:
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        MakeArea("UTIL1", {});
        MakeArea("USER1", {});
        ASSERT_EQ(_vl_ld_32("proj"), 1);
        // Both areas show the name the utility's output gives.
        for (const char* area : {"UTIL1", "USER1"}) {
            ASSERT_EQ(_vl_ld_13("proj", projmodel::kAreaDisplayNamesRecord, area, "CW Area"), 1);
        }
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    }
    void TearDown() override
    {
        _vl_ld_34("proj");
        ObjTreeTest::TearDown();
    }
    static bool HasArea(const char* area)
    {
        CString shown;
        return _vl_ld_10("proj", projmodel::kAreaDisplayNamesRecord, area, shown) != 0;
    }
};

TEST_F(UtilityAreaTest, OnlyTheRecordedAreaGoesAndADisplayNameMustBeUnique)
{
    EXPECT_EQ(ZovShell::ToolOps::DeleteUtilityArea(*m_shell, "CW Area"), 0);   // two areas have it
    EXPECT_TRUE(HasArea("UTIL1"));
    EXPECT_TRUE(HasArea("USER1"));

    EXPECT_EQ(ZovShell::ToolOps::DeleteUtilityAreaObject(*m_shell, "UTIL1"), 1);
    EXPECT_FALSE(HasArea("UTIL1"));
    EXPECT_TRUE(HasArea("USER1"));
    EXPECT_EQ(Tree().GetAreaId("PROJ", "UTIL1"), 0u) << "the object tree let the deleted area go";
    EXPECT_NE(Tree().GetAreaId("PROJ", "USER1"), 0u);
    EXPECT_EQ(ZovShell::ToolOps::DeleteUtilityAreaObject(*m_shell, "UTIL1"), 0);
    EXPECT_EQ(ZovShell::ToolOps::DeleteUtilityAreaObject(*m_shell, ""), 0);

    EXPECT_EQ(ZovShell::ToolOps::DeleteUtilityArea(*m_shell, "CW Area"), 1);   // now the only one
    EXPECT_FALSE(HasArea("USER1"));
}

TEST_F(UtilityAreaTest, EachUtilitysStateRoundTripsInItsOwnSlot)
{
    const UtilityModelState water{'Y', "CW Area", std::string("UTIL1")};
    const UtilityModelState air{'Y', "Air | Area", std::string()};
    ASSERT_EQ(WriteUtilityModelState("Cooling Water", water), 1);
    ASSERT_EQ(WriteUtilityModelState("Air - Instrument, Plant", air), 1);
    const UtilityModelState readWater = ReadUtilityModelState("Cooling Water");
    const UtilityModelState readAir = ReadUtilityModelState("Air - Instrument, Plant");
    EXPECT_EQ(readWater.status, 'Y');
    EXPECT_EQ(readWater.area, "CW Area");
    EXPECT_EQ(readWater.areaObject, std::optional<std::string>("UTIL1"));
    EXPECT_EQ(readAir.area, "Air | Area");
    EXPECT_EQ(readAir.areaObject, std::optional<std::string>(""));
    CString slot;
    _vl_ld_10("proj", "_Utility_Models", "Cooling Water", slot);
    EXPECT_EQ(slot.str(), "_AREA|CW Area\n_AREA_OBJECT|UTIL1\n_STATUS|Y\n");

    // An older record has no object name: the display name decides alone.
    ASSERT_EQ(_vl_ld_13("proj", "_Utility_Models", "Cooling Water", "_STATUS|Yes\n_AREA|Old Area\n"), 1);
    const UtilityModelState older = ReadUtilityModelState("Cooling Water");
    EXPECT_EQ(older.status, 'Y');
    EXPECT_EQ(older.area, "Old Area");
    EXPECT_FALSE(older.areaObject.has_value());
    EXPECT_EQ(ReadUtilityModelState("Steam").status, '\0');
}

} // namespace
