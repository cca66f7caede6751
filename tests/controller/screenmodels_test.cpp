// Components of older screen models left for update by an open: each is made again as a
// component of today's model with its number of decks, in the project and in the object tree.
#include "controller/projectops.h"
#include "tests/controller/objtree_fixture.h"

#include <gtest/gtest.h>

namespace {

class ScreenModelsTest : public ObjTreeTest
{
};

TEST_F(ScreenModelsTest, AnOlderScreenModelBecomesACircularScreenWithItsDecks)
{
    const char* oldKey = "EVS SIFTER-3  S-1";
    CvlProject project(0, kProject, kScenario);
    {
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project);
        CvlProjectObject screen(oldKey, VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(screen.SetModel("EVS SIFTER-3"));
        ASSERT_TRUE(screen.SetValue("CpItemDescription", "OLD SIFTER"));
        ASSERT_TRUE(screen.Commit());
    }
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    const DWORD_PTR oldId = m_shell->FindComponentId(oldKey);
    ASSERT_NE(oldId, 0u);

    project.m_nUpdateVSModelsList.AddTail(oldKey);
    ZovShell::ProjectOps::UpdateScreenModels(*m_shell, project);
    EXPECT_TRUE(project.m_nUpdateVSModelsList.IsEmpty());
    const char* newKey = "EVS CIRCULAR  S-1";
    CvlProjectObject circular(newKey, VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(circular.IsValid());
    EXPECT_EQ(circular.Model(), "EVS CIRCULAR");
    CString decks, description;
    circular.GetValue("CpNumberDecks", decks);
    circular.GetValue("CpItemDescription", description);
    EXPECT_EQ(decks, "3");
    EXPECT_EQ(description, "OLD SIFTER");
    EXPECT_FALSE(CvlProjectObject(oldKey, VL_CLASS_COMPONENT, &project).IsValid());
    EXPECT_NE(m_shell->FindComponentId(newKey), 0u);
    EXPECT_EQ(Tree().GetNode(oldId), nullptr);
}

} // namespace
