// The File menu's project commands of the main frame on a stored project: their update rules
// with and without a project, the template mode each leaves behind, and Open, Save, Save As,
// Save As Template and Close reaching the controller.
#include "app/mainfrm.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/cmdtarget.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace resources;

namespace {

using D = CYqwProjectDialog;

// These stay enabled without a project, while the commands in the next list need an open one.
constexpr UINT kStartCommands[] = {ID_PROJECT_NEW, ID_PROJECT_NEW_TEMPLATE, ID_PROJECT_OPEN, ID_PROJECT_OPEN_TEMPLATE};
constexpr UINT kProjectCommands[] = {ID_PROJECT_CLOSE, ID_PROJECT_SAVE, ID_PROJECT_SAVE_AS,
                                     ID_PROJECT_SAVE_AS_TEMPLATE};

// Runs the real main frame with scripted dialogs. SetUp resets the state that outlives a test, and
// a test calls Start itself, so it can prepare stored files beforehand.
class FileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        resources::RegisterProgramStrings();
        resources::RegisterProgramMenus();
        resources::RegisterProgramToolBars();
        resources::RegisterProgramIcons();
        VlInitializeHKCU();
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        // The modes are static and would carry over from an earlier test.
        CvlOpenMode::SetTemplateMode(0);
        CvlOpenMode::SetPrevMode(0);
        // Turns a problem met by the dialog script into a failure of the running test.
        m_dialogs->SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }
    void TearDown() override
    {
        // Start may not have run, or the window may be gone already. The project is closed first
        // because Shell() is reached through the frame.
        if (m_frame && IsWindow(m_frame->m_hWnd)) {
            if (Shell().IsProjectOpen())
                Shell().CloseProject(0);
            m_frame->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        CvlOpenMode::SetTemplateMode(0);
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // Brings the program up in a fixed order: product settings, frame, workspace, palettes, then
    // docking. It uses EXPECT because the ASSERT macros need a function returning void.
    CMainFrame& Start()
    {
        EXPECT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_frame = new CMainFrame;
        EXPECT_TRUE(m_frame->LoadFrame(resources::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_app.m_pMainWnd = m_frame;
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
        Shell().CreatePalettes();
        m_frame->DockControlBars();
        return *m_frame;
    }
    ZovShell& Shell() { return *m_frame->GetShell(); }
    bool Enabled(UINT id) { return platform::QueryCommandState(*m_frame, id).enabled; }
    static std::string Stored(const char* project)
    {
        return platform::PathJoin(projmodel::ArchiveDir(), project, "BaseCase");
    }
    // Gives the caption of the latest driven dialog, or an empty string if none was shown, so a
    // missing dialog fails the comparison instead of reading an empty list.
    CString LastDialogCaption()
    {
        return m_dialogs->Driven().empty() ? CString() : m_dialogs->Driven().back().shown.caption;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(FileCommandsTest, NewLeavesTemplateModeRememberingItAndAsksForTheNewProject)
{
    CMainFrame& frame = Start();
    CvlOpenMode::SetTemplateMode(1);
    // The answer is queued before the command, since SendMessage returns only once the handler,
    // including its modal dialog, has finished.
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDCANCEL), D::IDD);
    frame.SendMessage(WM_COMMAND, ID_PROJECT_NEW);
    EXPECT_EQ(LastDialogCaption(), "New Project");
    // The mode went from 1 to 0 and the old 1 was remembered, although the dialog was cancelled.
    EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0);
    EXPECT_EQ(CvlOpenMode::IsPrevModeTemplate(), 1);
}

TEST_F(FileCommandsTest, AStoredProjectIsOpenedSavedAndClosedThroughTheFileMenu)
{
    // Project A is a copy of an installed template's scenario, placed where Stored("A") points.
    // The open below needs it, so a failed copy ends the test.
    ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                                   Stored("A")));
    CMainFrame& frame = Start();
    for (UINT id : kStartCommands)
        EXPECT_TRUE(Enabled(id)) << id;
    for (UINT id : kProjectCommands)
        EXPECT_FALSE(Enabled(id)) << id << " needs a project";

    // Starting in template mode makes the switch visible: Open must leave 0 as the mode and 1 as
    // the previous one.
    CvlOpenMode::SetTemplateMode(1);
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(D::IDC_LOCATION, projmodel::ArchiveDir().c_str())
                                   .Type(D::IDC_PROJECT, "A")
                                   .Type(D::IDC_SCENARIO, "BaseCase")
                                   .Click(IDOK),
                               D::IDD);
    frame.SendMessage(WM_COMMAND, ID_PROJECT_OPEN);
    ASSERT_TRUE(Shell().IsProjectOpen());
    EXPECT_EQ(Shell().GetProjectName(), "A");
    EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0);
    EXPECT_EQ(CvlOpenMode::IsPrevModeTemplate(), 1);
    for (UINT id : kProjectCommands)
        EXPECT_TRUE(Enabled(id)) << id;

    frame.SendMessage(WM_COMMAND, ID_PROJECT_SAVE);
    // Looks in the archive folder, not in the working folder checked after Close.
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Stored("A"), "BaseCase.vzp")));

    // Save As Template asks in template mode; a cancelled one leaves the mode as it was.
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDCANCEL), D::IDD);
    frame.SendMessage(WM_COMMAND, ID_PROJECT_SAVE_AS_TEMPLATE);
    EXPECT_EQ(LastDialogCaption(), "Save As Template");
    EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0);
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDCANCEL), D::IDD);
    frame.SendMessage(WM_COMMAND, ID_PROJECT_SAVE_AS);
    EXPECT_EQ(LastDialogCaption(), "Save Project As");
    // This was 1 after Open; the save commands since then started from mode 0. The cancelled
    // dialogs also leave the project name unchanged.
    EXPECT_EQ(CvlOpenMode::IsPrevModeTemplate(), 0);
    EXPECT_EQ(Shell().GetProjectName(), "A");

    // Close asks while its setting is missing; Yes stores the project and ends the session.
    m_dialogs->AnswerNextBox(IDYES);
    frame.SendMessage(WM_COMMAND, ID_PROJECT_CLOSE);
    EXPECT_FALSE(Shell().IsProjectOpen());
    // Closing removes the working folder as well, and the four project commands return to their
    // disabled state.
    EXPECT_FALSE(std::filesystem::exists(projmodel::WorkingFolder("A", "BaseCase")));
    for (UINT id : kProjectCommands)
        EXPECT_FALSE(Enabled(id)) << id;
}

} // namespace
