// The project dialog: the names it accepts, what it refuses or asks before a choice would make or
// replace a stored scenario, the open test, and the dialog worked by control id.
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_dialog/tqndlg.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/controller/shell_fixture.h"
#include "platform/commdlg.h"
#include "platform/dlgtemplate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every test works against one stored scenario, Stored/BaseCase, which the set-up makes as a bare
// folder. Some tests call the check functions directly with a Choice. The others queue their
// clicks and box answers in m_dialogs first and then start the dialog, which works through them
// before its call returns. Results come back through the caller's buffers, and the messages shown
// stay readable in Boxes().
class ProjectDialogTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The location is set before ArchiveDir is asked, so the folder used here does not hang on
        // a location that an earlier test chose.
        projmodel::SetCurrentLocation("");
        m_location = projmodel::ArchiveDir();
        // An empty folder is enough for the dialog to treat the scenario as stored; no archive has
        // to lie in it.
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
    // Two dots in a row are refused anywhere in a name, so "x..y" fails while "a.b" further down
    // passes. The last entry is one character over the limit: 256 are refused and 255 are
    // accepted.
    const std::string bad[] = {"", "a/b", "a\\b", "..", "x..y", ".", "tab\there", std::string(256, 'n')};
    // The function returns the text of the problem, so an empty result means that the name is
    // accepted.
    for (const std::string& name : bad)
        EXPECT_FALSE(YqwDlg_NameProblem(name.c_str(), "project").IsEmpty()) << name;
    const std::string good[] = {"P1", "Plant 2", "a.b", std::string(255, 'n')};
    for (const std::string& name : good)
        EXPECT_TRUE(YqwDlg_NameProblem(name.c_str(), "project").IsEmpty()) << name;
}

TEST_F(ProjectDialogTest, ChoicesOntoAStoredScenario)
{
    CString message;
    // A new project is refused as soon as its project folder exists, whereas Save As onto a stored
    // scenario only asks whether to replace it.
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwNewProject, Choice("Stored", ""), message), YqwVerdict::Refuse);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwNewProject, Choice("Fresh", ""), message), YqwVerdict::Accept);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwSaveAs, Choice("Stored", "BaseCase"), message), YqwVerdict::AskReplace);
    // Opening turns the rule round: the scenario has to be there already, so the name that suits a
    // new project is refused here.
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwOpenProject, Choice("Fresh", "BaseCase"), message), YqwVerdict::Refuse);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwOpenProject, Choice("Stored", "BaseCase"), message), YqwVerdict::Accept);
    EXPECT_EQ(YqwDlg_CheckChoice(kYqwSaveAs, Choice("Stored", ""), message), YqwVerdict::Refuse);
}

using D = CYqwProjectDialog;

// The project dialog's buffers, as its callers pass them.
struct Buffers
{
    // The buffers start zeroed and must have these sizes, since the dialog is handed bare pointers
    // and writes its results through them. A test takes a fresh set for each run, so that no
    // result of an earlier dialog can be mistaken for a new one.
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char scenario[kYqwPathSize] = {};
    char description[kYqwDescriptionSize] = {};
    char remarks[kYqwRemarksSize] = {};
    char existing[kYqwPathSize] = {};
    // The start value is 1, so a test that selects position 0 can see that the choice really came
    // back.
    int units = 1;
    int kind = 0;
    // Returns 1 when the dialog was accepted with OK and 0 when it was dismissed. The queued
    // actions must be in place before the call, because it returns only after the dialog has
    // closed.
    int Run(int type)
    {
        return YqwDlg_RunProjectDialog(type, location, project, nullptr, scenario, &units, description, remarks,
                                       existing, &kind);
    }
};

CString ListText(platform::DialogDriver& driver, int id)
{
    // The snapshot is kept in a local because the control found in it is a pointer into it.
    const platform::DialogSnapshot snapshot = driver.Snapshot();
    const auto* control = snapshot.Find(id);
    // A missing control gives a text of its own, so a failed search shows the reason and not just
    // an empty list.
    if (!control)
        return "<no control>";
    CString lines;
    // One item goes on each line, so a caller can look for a name with a single Find.
    for (const CString& item : control->items)
        lines += item + "\n";
    return lines;
}

TEST_F(ProjectDialogTest, ANewProjectIsTypedAndABadNameKeepsTheDialogOpenUntilFixed)
{
    // Exactly as many characters as the remarks may have, so the text must come back uncut.
    const std::string remarks(kYqwRemarksLength, 'r');
    m_dialogs->AnswerNextBox(IDOK);   // the bad name
    // The first OK meets "a/b", raises the box answered above and leaves the dialog open. The
    // remaining actions go on in that same dialog. Typing replaces the old text, so the project
    // ends as "P1" and not as "a/bP1".
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(D::IDC_PROJECT, "a/b")
                                   .Select(D::IDC_UNITS, 0)
                                   .Click(IDOK)
                                   .Type(D::IDC_PROJECT, "P1")
                                   .Type(D::IDC_DESCRIPTION, "a plant")
                                   .Type(D::IDC_REMARKS, remarks.c_str())
                                   .Click(IDOK),
                               D::IDD);
    Buffers buffers;
    ASSERT_EQ(buffers.Run(kYqwNewProject), 1);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.Find("project"), -1) << m_dialogs->Boxes()[0].text.c_str();
    EXPECT_STREQ(buffers.project, "P1");
    // The location was never typed: the dialog fills it in by itself with the archive folder.
    EXPECT_STREQ(buffers.location, m_location.c_str());
    EXPECT_STREQ(buffers.description, "a plant");
    EXPECT_EQ(std::string(buffers.remarks), remarks);
    EXPECT_EQ(buffers.units, 0);
    EXPECT_EQ(buffers.kind, 0);
}

TEST_F(ProjectDialogTest, RemarksStopAtTheirLimit)
{
    // Ten characters more than allowed are typed. The surplus is dropped without a message, and OK
    // goes through at the first click.
    const std::string tooLong(kYqwRemarksLength + 10, 'r');
    m_dialogs->DriveNextDialog(
        platform::DialogActions().Type(D::IDC_PROJECT, "P1").Type(D::IDC_REMARKS, tooLong.c_str()).Click(IDOK), D::IDD);
    Buffers buffers;
    ASSERT_EQ(buffers.Run(kYqwNewProject), 1);
    EXPECT_EQ(std::string(buffers.remarks), std::string(kYqwRemarksLength, 'r'));
}

TEST_F(ProjectDialogTest, StoredProjectsAndScenariosArePickedFromTheChosenLocation)
{
    const std::string other = m_sandbox.Path("other");
    // Case2 is made before Case1 although position 1 is expected to be Case2 further down, so the
    // list has to be in name order and not in the order of creation.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(other, "Elsewhere", "Case2")));
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(other, "Elsewhere", "Case1")));
    // The folder chooser opens while this script is still running, so its answer is queued second.
    // Browsing must refill the project list: "Stored" is in it before and gone after, and position
    // 0 is then "Elsewhere".
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([](CObject*, platform::DialogDriver& driver) {
                                       EXPECT_NE(ListText(driver, D::IDC_STORED_PROJECTS).Find("Stored"), -1);
                                   })
                                   .Click(D::IDC_BROWSE_LOCATION)
                                   .Then([](CObject*, platform::DialogDriver& driver) {
                                       EXPECT_EQ(ListText(driver, D::IDC_STORED_PROJECTS).Find("Stored"), -1);
                                   })
                                   .Select(D::IDC_STORED_PROJECTS, 0)
                                   .Select(D::IDC_STORED_SCENARIOS, 1)
                                   .Click(IDOK),
                               D::IDD);
    // The folder chooser of the Browse button.
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(edt1, other.c_str()).Enter());
    Buffers buffers;
    ASSERT_EQ(buffers.Run(kYqwOpenProject), 1);
    EXPECT_STREQ(buffers.location, other.c_str());
    EXPECT_STREQ(buffers.project, "Elsewhere");
    EXPECT_STREQ(buffers.scenario, "Case2");
}

// A project picked from the list opens its only stored scenario without the user picking it too;
// with more than one, and in a dialog that names a new scenario, the scenario is left to the user.
TEST_F(ProjectDialogTest, APickedProjectWithOneStoredScenarioTakesIt)
{
    const std::string other = m_sandbox.Path("other");
    for (const char* scenario : {"A", "B"})
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(other, "Many", scenario)));
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(other, "One", "Only")));
    // Picks a project by name in a dialog of the given type, reads the scenario field and cancels.
    // Nothing is accepted, so the same folders can serve for each call.
    const auto scenarioAfterPicking = [&](int type, const char* project) {
        // The start text differs from an empty scenario field, so a step that stopped early cannot
        // pass for a scenario left to the user.
        CString shown = "<not run>";
        m_dialogs->DriveNextDialog(platform::DialogActions()
                                       .Type(D::IDC_LOCATION, other.c_str())
                                       .Then([&](CObject*, platform::DialogDriver& driver) {
                                           const platform::DialogSnapshot before = driver.Snapshot();
                                           // This is a reference into the snapshot taken just
                                           // before, which has to stay alive until the position
                                           // has been worked out.
                                           const auto& items = before.Find(D::IDC_STORED_PROJECTS)->items;
                                           const auto found = std::find(items.begin(), items.end(), CString(project));
                                           ASSERT_NE(found, items.end()) << project;
                                           driver.Select(D::IDC_STORED_PROJECTS, static_cast<int>(found - items.begin()));
                                           // A new snapshot is needed, because the earlier one
                                           // still shows the dialog as it was before the
                                           // selection.
                                           shown = driver.Snapshot().Find(D::IDC_SCENARIO)->text;
                                       })
                                       .Click(IDCANCEL),
                                   D::IDD);
        Buffers buffers;
        buffers.Run(type);
        return shown;
    };
    EXPECT_EQ(scenarioAfterPicking(kYqwOpenProject, "One"), "Only");
    // Choosing the source of a merge follows the same rule as opening, since both need a scenario
    // that exists.
    EXPECT_EQ(scenarioAfterPicking(kYqwMergeSource, "One"), "Only");
    EXPECT_EQ(scenarioAfterPicking(kYqwOpenProject, "Many"), "");
    EXPECT_EQ(scenarioAfterPicking(kYqwSaveAs, "One"), "") << "a new scenario is the user's to name";

    // Picked and confirmed as a user does: the project, then OK.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(D::IDC_LOCATION, other.c_str())
                                   .Select(D::IDC_STORED_PROJECTS, 1)
                                   .Click(IDOK),
                               D::IDD);
    // The position selected above is 1, since "Many" comes before "One" in the list.
    Buffers buffers;
    ASSERT_EQ(buffers.Run(kYqwOpenProject), 1);
    EXPECT_STREQ(buffers.project, "One");
    EXPECT_STREQ(buffers.scenario, "Only");
    // No box may appear: the scenario was filled in by the pick, so the very first OK is complete.
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(ProjectDialogTest, SavingOverAStoredScenarioAsksFirst)
{
    // The two answers belong to the two OK clicks below. No returns to the open dialog with its
    // names kept, and the second click asks again and gets Yes.
    m_dialogs->AnswerNextBox(IDNO);
    m_dialogs->AnswerNextBox(IDYES);
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(D::IDC_PROJECT, "Stored")
                                   .Type(D::IDC_SCENARIO, "BaseCase")
                                   .Click(IDOK)
                                   .Click(IDOK),
                               D::IDD);
    Buffers buffers;
    ASSERT_EQ(buffers.Run(kYqwSaveAs), 1);
    // Two boxes prove that the question is put again, and that the earlier No is not taken as
    // settled.
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_STREQ(buffers.scenario, "BaseCase");
}

TEST_F(ProjectDialogTest, TheArchiveCheckBoxMakesANewProjectOfKindEight)
{
    const std::string archive = m_sandbox.Path("old.vzp");
    // The content is no real archive. The dialog accepts the file all the same, so reading it is
    // left to whoever uses the result.
    ASSERT_TRUE(platform::WriteFileAtomically(archive, "zip"));
    // The script never touches the check box. Choosing a file through the Browse button has to
    // tick it, and the step after the browse looks at exactly that.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(D::IDC_PROJECT, "FromArchive")
                                   .Click(D::IDC_BROWSE_EXISTING)
                                   .Then([](CObject*, platform::DialogDriver& driver) {
                                       const platform::DialogSnapshot snapshot = driver.Snapshot();
                                       const auto* check = snapshot.Find(D::IDC_FROM_ARCHIVE);
                                       ASSERT_NE(check, nullptr);
                                       EXPECT_EQ(check->check, 1);
                                   })
                                   .Click(IDOK),
                               D::IDD);
    // This answers the file chooser, which opens inside the dialog above and therefore comes
    // second in the queue.
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(edt1, archive.c_str()).Enter());
    Buffers buffers;
    ASSERT_EQ(buffers.Run(kYqwNewProject), 1);
    // The kind starts as 0 and stays 0 for a project made from a template, so this value can only
    // come from the archive choice.
    EXPECT_EQ(buffers.kind, kYqwKindArchive);
    EXPECT_STREQ(buffers.existing, archive.c_str());
}

TEST_F(ProjectDialogTest, TheTemplateLaysOutWithoutClippedTexts)
{
    CYqwProjectDialog::RegisterTemplate();
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([](CObject* dialog, platform::DialogDriver&) {
                                       auto* wnd = dynamic_cast<CWnd*>(dialog);
                                       ASSERT_NE(wnd, nullptr);
                                       EXPECT_TRUE(platform::ClippedTexts(*wnd).empty());
                                   })
                                   .Escape(),
                               D::IDD);
    Buffers buffers;
    // Escape counts as a cancel and gives 0.
    EXPECT_EQ(buffers.Run(kYqwNewProject), 0);
}

TEST_F(ProjectDialogTest, TheOpenTestRefusesMissingScenariosAndOtherUsersLocks)
{
    // No box answer is queued for this call, as a missing scenario is reported by the return value
    // alone.
    EXPECT_EQ(YqwDlg_TestScenario("Missing", "BaseCase"), 0);
    EXPECT_EQ(YqwDlg_TestScenario("Stored", "BaseCase"), 1);
    // The lock file is written by hand under another user's name. The same scenario passed the
    // test one line earlier, so the lock alone makes the difference.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_location, "Stored/BaseCase", projmodel::kArchiveLockFile),
                                              "x|someone|elsewhere|\n"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(YqwDlg_TestScenario("Stored", "BaseCase"), 0);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    // The message has to name the holder of the lock, so that the user knows whom to ask.
    EXPECT_NE(m_dialogs->Boxes().back().text.Find("someone"), -1);
}

TEST_F(ProjectDialogTest, TheOpenCheckLooksInTheFolderTheScenarioWasChosenIn)
{
    const std::string elsewhere = platform::PathJoin(m_location, "..", "elsewhere");
    ASSERT_TRUE(platform::MakeFolders(elsewhere));
    // The same project and scenario pass in one folder and fail in the other, which shows that the
    // location argument decides and not the current location.
    EXPECT_EQ(YqwDlg_CheckScenario(m_location.c_str(), "Stored", "BaseCase"), 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(YqwDlg_CheckScenario(elsewhere.c_str(), "Stored", "BaseCase"), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    // The message repeats the folder just as it was passed, with the ".." still in it, so the
    // expected text is built from the same string.
    EXPECT_EQ(m_dialogs->Boxes()[0].text.str(),
              "The scenario 'BaseCase' of project 'Stored' is not stored in " + elsewhere + ".");
}

TEST_F(ProjectDialogTest, StoredScenariosAreDeletedAllTogetherOrNotAtAll)
{
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", m_sandbox.Path("projects").c_str()));
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_location, "Stored", "Case2")));
    const std::vector<CString> both = {"BaseCase", "Case2"};
    // The lock lies on the second scenario of the list. BaseCase comes first and must still exist
    // afterwards, so all scenarios have to be checked before the first one is deleted.
    const std::string lock = platform::PathJoin(m_location, "Stored/Case2", projmodel::kArchiveLockFile);
    ASSERT_TRUE(platform::WriteFileAtomically(lock, "x|someone|elsewhere|\n"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(deleteProjScenarios(m_location.c_str(), "Stored", both), 0);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "The scenario \"Case2\" of project \"Stored\" is in use by another user.  Nothing was deleted.");
    EXPECT_TRUE(platform::FolderExists(platform::PathJoin(m_location, "Stored", "BaseCase")));
    // The lock is removed so that the next refusal can only come from the open session.
    ASSERT_TRUE(DeleteFile(lock.c_str()));

    // A live session of one of them, here its own.
    ASSERT_TRUE(vlCacheCreateProject("Stored", "BaseCase", 0, nullptr));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(deleteProjScenarios(m_location.c_str(), "Stored", both), 0);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "The scenario \"BaseCase\" of project \"Stored\" is open.  Nothing was deleted.");
    // This time the first scenario of the list is the blocked one, and the other one has to
    // survive.
    EXPECT_TRUE(platform::FolderExists(platform::PathJoin(m_location, "Stored", "Case2")));
    // The session must end here, or the deletion at the end of the test would be refused again.
    ASSERT_TRUE(vlCacheDeleteProject("Stored", "BaseCase"));

    // With nothing in the way any more, the question is reached, and No leaves the folder as it
    // is.
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(deleteProjScenario(m_location.c_str(), "Stored", "Case2"), 0);
    EXPECT_TRUE(platform::FolderExists(platform::PathJoin(m_location, "Stored", "Case2")));
    m_dialogs->AnswerNextBox(IDYES);
    // One Yes covers both scenarios, because the question is put once for the whole list.
    EXPECT_EQ(deleteProjScenarios(m_location.c_str(), "Stored", both), 1);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "Are you sure you want to permanently delete the project \"Stored\" and its 2 scenarios?");
    // The project folder itself goes too once its last scenario is deleted.
    EXPECT_FALSE(platform::FolderExists(platform::PathJoin(m_location, "Stored")));
    // An answer left over would mean that one of the expected boxes never came up.
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

// The TQN product's dialog: the model is picked from the projects of the base folder, and OK
// waits until a model scenario is chosen and the new names pass the rules.
TEST_F(ProjectDialogTest, TheTqnDialogTakesItsModelFromTheBaseFolder)
{
    using T = CYqwTqnProjectDialog;
    const std::string base = m_sandbox.Path("models");
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(base, "Model", "Case1")));
    // Two scenarios are needed so that position 1 below picks Case2 and not simply the only one
    // there is.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(base, "Model", "Case2")));
    // The script clicks OK three times. The first click fails for want of a model scenario and the
    // second because "Stored" exists, each with a box and the dialog left open. The third goes
    // through with "Fresh".
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([](CObject* dialog, platform::DialogDriver&) {
                                       auto* wnd = dynamic_cast<CWnd*>(dialog);
                                       ASSERT_NE(wnd, nullptr);
                                       EXPECT_TRUE(platform::ClippedTexts(*wnd).empty());
                                   })
                                   .Type(T::IDC_PROJECT, "Stored")
                                   .Type(T::IDC_BASE_FOLDER, base.c_str())
                                   .Select(T::IDC_MODEL_PROJECTS, 0)
                                   .Click(IDOK)   // no model scenario yet
                                   .Select(T::IDC_MODEL_SCENARIOS, 1)
                                   .Click(IDOK)   // "Stored" is taken
                                   .Type(T::IDC_PROJECT, "Fresh")
                                   .Click(IDOK),
                               T::IDD);
    // One answer for each of the two refused clicks. They may be queued after the script, since
    // nothing runs until the dialog is started below.
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    // Six separate buffers of the full path size: the first three receive the new project's names,
    // the others the model it is made from.
    char location[kYqwPathSize] = {}, project[kYqwPathSize] = {}, scenario[kYqwPathSize] = {};
    char baseFolder[kYqwPathSize] = {}, modelProject[kYqwPathSize] = {}, modelScenario[kYqwPathSize] = {};
    ASSERT_EQ(YqwDlg_New_TQN_Project(location, project, scenario, baseFolder, modelProject, modelScenario), 1);
    // The size is asserted before the first box is read, and it also shows that the third OK
    // raised no message.
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.Find("made from"), -1) << m_dialogs->Boxes()[0].text.c_str();
    // The location was not typed, so it has to be the archive folder and not the base folder the
    // model was picked from.
    EXPECT_STREQ(location, m_location.c_str());
    EXPECT_STREQ(project, "Fresh");
    EXPECT_STREQ(baseFolder, base.c_str());
    EXPECT_STREQ(modelProject, "Model");
    EXPECT_STREQ(modelScenario, "Case2");
}

} // namespace
