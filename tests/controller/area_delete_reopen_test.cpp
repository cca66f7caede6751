// An area deleted from the explorer leaves nothing of itself in the project: after a save and a
// reopen neither the area nor its components come back.
#include "controller/itemops.h"
#include "tests/controller/lifecycle_fixture.h"

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks in the file itself, not in the shell's lists. A zero from _vl_ld_31 counts as not listed.
bool Listed(const std::string& file, const char* record, const char* slot)
{
    CString names;
    if (!_vl_ld_31(file.c_str()))
        return false;
    _vl_ld_6(file.c_str(), record, names, 1 << 20);
    _vl_ld_33(file.c_str());
    // The line breaks on both sides make this a match of whole lines, so "Main Area 2" does not
    // count as "Main Area". The one put in front lets the first name match too.
    return ("\n" + names.str()).find("\n" + std::string(slot) + "\n") != std::string::npos;
}

TEST_F(LifecycleTest, ADeletedAreaWithItsComponentsDoesNotComeBackAtTheNextOpen)
{
    StoreWithMainArea("Del");
    ASSERT_EQ(Open("Del"), 1);
    ASSERT_EQ(m_shell->LoadAreaLists("proj", "PROJ"), 1);
    // Gives the area a component, so that the deletion has something to take along.
    const DWORD_PTR pump = m_shell->AddComponent("proj", "Feed", "PROJ", nullptr, nullptr, nullptr, "DCP CENTRIF",
                                                 "Main Area", 0, 0);
    ASSERT_NE(pump, 0u);
    CZOVObjTree* tree = m_shell->GetObjTree();
    const DWORD_PTR area = tree->GetAreaId("PROJ", "Main Area");
    ASSERT_NE(area, 0u);
    ASSERT_EQ(ZovShell::ItemOps::DeleteAreaItem(*m_shell, area), 1);
    EXPECT_EQ(ZovShell::ItemOps::DeleteAreaItem(*m_shell, pump), 0) << "not an area";
    ASSERT_EQ(m_shell->SaveProject(), 1);
    ASSERT_EQ(m_shell->CloseProject(1), 1);

    // Opening again rebuilds the tree and the lists from what was saved, so anything left behind
    // in the file would show here.
    ASSERT_EQ(Open("Del"), 1);
    EXPECT_EQ(m_shell->GetObjTree()->GetAreaId("PROJ", "Main Area"), 0u);
    CIdList components;
    m_shell->GetComponentIds(&components);
    EXPECT_TRUE(components.IsEmpty());
    const std::string proj = platform::PathJoin(Working("Del"), "proj");
    EXPECT_FALSE(Listed(proj, "List of area items", "Main Area"));
    EXPECT_FALSE(Listed(proj, "Area display names", "Main Area"));
}

} // namespace
