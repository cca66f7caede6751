// The project dialog: the names it accepts, what it refuses or asks before a choice would make or
// replace a stored scenario, the open test, and the dialog answered by field name.
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/controller/shell_fixture.h"
#include "tests/palettes/dialog_script.h"

#include <gtest/gtest.h>

namespace {

class ProjectDialogTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        projmodel::SetCurrentLocation("");
        m_location = projmodel::ArchiveDir();
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_location, "Stored", "BaseCase")));
    }
    YqwChoice Choice(const char* project, const char* scenario) const
    {
        YqwChoice choice;
        choice.location = m_location.c_str();
        choice.project = project;
        choice.scenario = scenario;
        return choice;
    }
    std::string m_location;
};

TEST_F(ProjectDialogTest, NamesThatCannotBeOneFolderAreRefused)
{
    const std::string bad[] = {"", "a/b", "a\\b", "..", "x..y", ".", "tab\there", std::string(256, 'n')};
    for (const std::string& name : bad)
        EXPECT_FALSE(YqwDlg_NameProblem(name.c_str(), "project").IsEmpty()) << name;
    const std::string good[] = {"P1", "Plant 2", "a.b", std::string(255, 'n')};
    for (const std::string& name : good)
        EXPECT_TRUE(YqwDlg_NameProblem(name.c_str(), "project").IsEmpty()) << name;
}

TEST_F(ProjectDialogTest, ChoicesOntoAStoredScenario)
{
    CString message;
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwNewProject, Choice("Stored", ""), message), YqwVerdict::Refuse);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwNewProject, Choice("Fresh", ""), message), YqwVerdict::Accept);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwSaveAs, Choice("Stored", "BaseCase"), message), YqwVerdict::AskReplace);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwOpenProject, Choice("Fresh", "BaseCase"), message), YqwVerdict::Refuse);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwOpenProject, Choice("Stored", "BaseCase"), message), YqwVerdict::Accept);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwSaveAs, Choice("Stored", ""), message), YqwVerdict::Refuse);
}

TEST_F(ProjectDialogTest, TheDialogShowsStoredProjectsAndRefusesABadNameUntilFixed)
{
    DialogScript script;
    script.Answer(1, {{yqwfield::kProject, "a/b"}}, {{yqwfield::kUnits, 0}}, [](CStandInDialog& dialog) {
        EXPECT_NE(dialog.Get(yqwfield::kStoredProjects).Find("Stored\n"), -1);
    });
    script.AnswerBox(IDOK);
    script.Answer(1, {{yqwfield::kProject, "P1"}, {yqwfield::kRemarks, "notes"}});
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char scenario[kYqwPathSize] = {};
    char description[kYqwDescriptionSize] = {};
    char remarks[kYqwRemarksSize] = {};
    char existing[kYqwPathSize] = {};
    int units = 1;
    int kind = 0;
    ASSERT_EQ(YqwDlg_RunProjectDialog(kYqwNewProject, location, project, nullptr, scenario, &units, description, remarks,
                                      existing, &kind),
              1);
    EXPECT_STREQ(project, "P1");
    EXPECT_STREQ(location, m_location.c_str());
    EXPECT_STREQ(remarks, "notes");
    EXPECT_EQ(units, 0);
}

TEST_F(ProjectDialogTest, TheOpenTestRefusesMissingScenariosAndOtherUsersLocks)
{
    EXPECT_EQ(YqwDlg_TestScenario("Missing", "BaseCase"), 0);
    EXPECT_EQ(YqwDlg_TestScenario("Stored", "BaseCase"), 1);
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_location, "Stored/BaseCase", projmodel::kArchiveLockFile),
                                              "x|someone|elsewhere|\n"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(YqwDlg_TestScenario("Stored", "BaseCase"), 0);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_NE(m_dialogs->Boxes().back().text.Find("someone"), -1);
}

} // namespace
