// Deleting a stored project from the File menu: refused while a project is open or while a
// scenario is held, asked and confirmed otherwise, and nothing deleted on cancel or No.
#include "controller/projectops.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/cache.h"
#include "tests/controller/lifecycle_fixture.h"

#include <fstream>

namespace {

// Deletes stored projects through the shell's project operations, with the picker and message
// boxes answered from a queue, and checks on disk which folders remain. Answers must be queued
// before the call that opens the dialog. The picker's answer also notes the projects on offer, for
// the test to check afterwards.
class DeleteProjectTest : public LifecycleTest
{
protected:
    // The next project picker chooses the project (or is cancelled with answer 0).
    void Pick(const char* project, int answer = 1)
    {
        // The function runs later, when the picker opens, and keeps only the pointer to the name,
        // so the text must live until then; the tests pass literals.
        m_dialogs->AnswerNextDialog(answer, [this, project](CObject* dialog) {
            auto* picker = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(picker, nullptr);
            m_offered = picker->Fields().front().choices.str();
            picker->Set("value", project);
        });
    }
    std::string ProjectFolder(const char* project) const { return platform::PathJoin(Archive(), project); }

    // The picker's choices as one text, each name followed by a line break.
    std::string m_offered;
};

TEST_F(DeleteProjectTest, WhileAProjectIsOpenNothingIsAsked)
{
    Store("Alpha");
    ASSERT_EQ(Open("Alpha"), 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ProjectOps::DoDeleteProject(*m_shell), 0);
    EXPECT_EQ(LastBoxText(), "To delete a project, first close the current project.");
    EXPECT_TRUE(platform::FolderExists(ProjectFolder("Alpha")));
}

TEST_F(DeleteProjectTest, TheConfirmedProjectGoesAndNoOther)
{
    Store("Alpha");
    Store("Beta");
    Pick("Alpha");
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::ProjectOps::DoDeleteProject(*m_shell), 1);
    EXPECT_NE(m_offered.find("Alpha\n"), std::string::npos);
    EXPECT_NE(m_offered.find("Beta\n"), std::string::npos);
    const auto& boxes = m_dialogs->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure you want to delete Project Alpha?");
    EXPECT_EQ(boxes[0].caption, "Delete project?");
    EXPECT_FALSE(platform::FolderExists(ProjectFolder("Alpha")));
    EXPECT_TRUE(platform::FolderExists(ProjectFolder("Beta")));
}

// Both ways of backing out answer 1; the 0 is kept for refusals such as an open project or a held
// scenario.
TEST_F(DeleteProjectTest, CancelOrNoDeletesNothing)
{
    Store("Alpha");
    Pick("Alpha", 0);
    EXPECT_EQ(ZovShell::ProjectOps::DoDeleteProject(*m_shell), 1);
    Pick("Alpha");
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(ZovShell::ProjectOps::DoDeleteProject(*m_shell), 1);
    EXPECT_TRUE(platform::FolderExists(ProjectFolder("Alpha")));
}

TEST_F(DeleteProjectTest, AScenarioHeldElsewhereIsRefusedWithItsHolder)
{
    const std::string stored = Store("Alpha");
    // Writes the lock by hand, as another holder would leave it. The unnamed stream closes at the
    // end of the statement, so the file is complete before the delete looks at it.
    std::ofstream(platform::PathJoin(stored, projmodel::kArchiveLockFile)) << "x|IVY|far-away|1|\n";
    Pick("Alpha");
    m_dialogs->AnswerNextBox(IDOK);
    CString project;
    EXPECT_EQ(ZovShell::ProjectOps::DeleteProject(*m_shell, project), 0);
    EXPECT_NE(LastBoxText().find("IVY"), std::string::npos) << LastBoxText();
    EXPECT_TRUE(platform::FolderExists(stored));
}

} // namespace
