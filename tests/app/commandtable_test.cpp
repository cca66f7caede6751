// The main frame's command table: every id of the menus, the tool bar and the shortcut keys
// reaches an operation or says it is not available yet; the enable and tick rules by state; the
// framework's own commands; the estimate plan; the documentation request; and the controller's
// timed-recovery settings and security commands.
#include "app/commandtable.h"
#include "app/mainfrm.h"
#include "app/startpage.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/base_object/genericobject.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/cmdtarget.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

using namespace resources;

namespace {

// Ids the frame leaves to the active view or document, or that do nothing by design.
const std::set<UINT> kInertIds = {ID_FILE_PRINT, ID_FILE_PRINT_SETUP, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CUT,
                                  ID_EDIT_UNDO, ID_CANCEL_EDIT_CNTR, ID_NEXT_PANE, ID_PREV_PANE,
                                  ID_SHORTCUT_CTRL_ALT_B, ID_VIEW_SETTINGS, ID_EDIT_CONNECTIVITY, ID_ADD_STREAM,
                                  ID_DRAW_DISCONNECTED_STREAM, ID_ZOOM_IN, ID_ZOOM_OUT, ID_PORTS_VISIBLE,
                                  ID_WINDOW_COMMAND_1, ID_WINDOW_COMMAND_2, ID_LIST_MODE_COMBO};
// The framework handles these itself, so the table test does not look for a row. An id found in a
// menu, the tool bar or the shortcuts that is in neither this set nor kInertIds must have a table
// row, or that test fails.
const std::set<UINT> kFrameworkIds = {ID_APP_EXIT, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_WINDOW_NEW,
                                      ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE,
                                      ID_WINDOW_TILE_HORZ, ID_WINDOW_WORKBOOKMODE};
// Shortcut table 128.
const std::vector<UINT> kAcceleratorIds = {
    ID_VIEW_PROJECT_EXPLORER, ID_VIEW_PALETTE, ID_VIEW_PROPERTIES_WINDOW, ID_SHORTCUT_CTRL_ALT_B, ID_EDIT_COPY,
    ID_PROJECT_NEW, ID_PROJECT_OPEN, ID_FILE_PRINT, ID_PROJECT_SAVE, ID_VIEW_SETTINGS, ID_EDIT_PASTE, ID_HELP_WHATS_NEW,
    ID_EDIT_UNDO, ID_EDIT_CUT, ID_CANCEL_EDIT_CNTR, ID_HELP_CONTENTS, ID_NEXT_PANE, ID_PREV_PANE, ID_EDIT_COPY,
    ID_EDIT_PASTE, ID_EDIT_CUT, ID_EDIT_UNDO};

// Walks the menu depth first and appends command ids in menu order. A popup adds only the items
// below it; separators (id 0) and items without an id (-1) are left out. Ids that occur twice are
// kept, so the caller has to filter them.
void CollectMenuIds(CMenu& menu, std::vector<UINT>& ids)
{
    const UINT count = menu.GetMenuItemCount();
    // GetMenuItemCount reports failure as -1, which is 4294967295 as a UINT. Testing for it keeps
    // a failed menu from being walked that many times.
    for (UINT i = 0; count != static_cast<UINT>(-1) && i < count; ++i) {
        if (CMenu* sub = menu.GetSubMenu(static_cast<int>(i)))
            CollectMenuIds(*sub, ids);
        else if (const UINT id = menu.GetMenuItemID(static_cast<int>(i)); id != 0 && id != static_cast<UINT>(-1))
            ids.push_back(id);
    }
}

// Gives each test a main frame on demand, scripted answers for message boxes and dialogs, and a
// record of the operations that the command table reports. Tests call Start themselves, so they
// can choose the product and prepare folders or settings first.
class CommandTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
        // The observer is kept outside the fixture and writes into m_ran through this, so TearDown
        // has to remove it before the fixture is gone.
        frame_commands::SetOperationObserver([this](UINT id, const char* operation) {
            m_ran.emplace_back(id, operation);
        });
    }
    // Puts back the state that outlives a test: the observer, template mode, the product, the
    // registry caches and two environment variables. Without this, a later test in the same
    // process would start with the values left by an earlier one.
    void TearDown() override
    {
        frame_commands::SetOperationObserver({});
        // Tests that close the frame themselves set m_frame to null, because a frame object
        // deletes itself with its window and could not be asked for its handle here.
        if (m_frame && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        CvlOpenMode::SetTemplateMode(0);
        VlRegTerminateProduct();
        VlRegClearAllCaches();
        unsetenv("VELMAR_COMPANION_DIR");
        unsetenv("VELMAR_OPENER");
    }

    // Loads the frame for a product and brings it up to the point where its bars are docked. A
    // test may call it again, but only after destroying the earlier frame, clearing m_frame and
    // ending the product; otherwise the earlier frame would be lost to TearDown.
    CMainFrame& Start(const char* product = "Plexo")
    {
        m_frame = LoadMainFrame(m_app, product);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
        m_frame->DockControlBars();
        return *m_frame;
    }
    // Reaches through m_frame, so it works only between Start and the destruction of the frame.
    ZovShell& Shell() { return *m_frame->GetShell(); }
    platform::CommandState State(UINT id) { return platform::QueryCommandState(*m_frame, id); }

    // Declared first, so it is built before the other members and destroyed after them; the
    // application object and the dialogs live entirely within it.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
    std::vector<std::pair<UINT, std::string>> m_ran;
};

// Collects ids from the shortcuts, two menus, the tool bar and the table itself, then requires a
// table row for each id outside the two skipped sets. A row with a run function passes at once. A
// row without one must show exactly one box with its not-available text and report no operation.
TEST_F(CommandTableTest, EveryMenuToolBarShortcutAndTableIdRunsItsOperationOrSaysItIsNotAvailable)
{
    CMainFrame& frame = Start();
    std::vector<UINT> ids = kAcceleratorIds;
    for (UINT menuId : {resources::IDR_MAINFRAME, resources::IDR_PROJECT_TYPE}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        CollectMenuIds(menu, ids);
    }
    for (int i = 0; i < frame.GetToolBar().GetCount(); ++i)
        if (const UINT id = frame.GetToolBar().GetItemID(i); id != 0)
            ids.push_back(id);
    // Commands without a menu item are reached by other programs and the views.
    for (const FrameCommand& command : frame_commands::Table())
        ids.push_back(command.firstId);

    std::set<UINT> seen;
    for (UINT id : ids) {
        // The insertion comes first in the condition, so an id is marked as seen even when it is
        // skipped, and an id found in several places is checked once.
        if (!seen.insert(id).second || kInertIds.count(id) || kFrameworkIds.count(id))
            continue;
        const FrameCommand* command = frame_commands::Find(id);
        // An ASSERT rather than an EXPECT, because the next line dereferences the row.
        ASSERT_NE(command, nullptr) << "no table row for " << id;
        if (command->run)
            continue;   // runs an operation; the operations have their own tests
        m_ran.clear();
        // Comparing the box count before and after shows that this command added exactly one box,
        // which looking at the last box alone would not prove.
        const std::size_t boxes = m_dialogs->Boxes().size();
        // Straight to the table: the frame runs no command whose item is disabled.
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_TRUE(frame_commands::Run(frame, id));
        ASSERT_EQ(m_dialogs->Boxes().size(), boxes + 1) << id;
        EXPECT_EQ(m_dialogs->Boxes().back().text, frame_commands::NotAvailableText(command->name)) << id;
        EXPECT_TRUE(m_ran.empty()) << id;
    }
    EXPECT_TRUE(m_dialogs->Errors().empty());
}

TEST_F(CommandTableTest, NotAvailableTextNamesTheCommandWithoutAccessKeyOrShortcut)
{
    // The names are put into a sentence shown to the user, so the table must hold them without the
    // tab that separates a shortcut and without access key marks.
    for (const FrameCommand& command : frame_commands::Table()) {
        const std::string name = command.name;
        EXPECT_EQ(name.find('\t'), std::string::npos) << name;
        // Here the ampersand is part of the name itself, so it is the one exception to the rule.
        if (name != "P&ID Diagram") {
            EXPECT_EQ(name.find('&'), std::string::npos) << name;
        }
    }
    EXPECT_EQ(frame_commands::NotAvailableText("Evaluate Project"), "Evaluate Project is not available yet.");
    // Trailing dots are dropped before the sentence is built; otherwise the user would read "Set
    // Base Scale... is not available yet."
    EXPECT_EQ(frame_commands::NotAvailableText("Set Base Scale..."), "Set Base Scale is not available yet.");
}

TEST_F(CommandTableTest, UpdateRulesFollowProjectTemplateEditionAndProduct)
{
    struct Case
    {
        const char* product;
        bool open;
        bool templateMode;
        UINT id;
        bool enabled;
    };
    // Commands with several conditions get a row for each one that can switch them off. Plinthwork
    // Link, for example, is enabled with an open project outside template mode, then disabled once
    // by template mode and once by having no project. A new condition in the table needs a row of
    // its own here.
    const Case cases[] = {
        {"Plexo", false, false, ID_PROJECT_NEW, true},    // can start: nothing open
        {"Plexo", false, false, ID_PROJECT_CLOSE, false},   // Close needs a project
        {"Plexo", true, false, ID_PROJECT_SAVE, true},
        {"Plexo", true, false, ID_RUN_EVALUATE_PROJECT, true},    // Evaluate: open, not TQN, not template
        {"Plexo", true, true, ID_RUN_EVALUATE_PROJECT, false},
        {"Plexo", true, true, ID_VIEW_CAPITAL_COSTS, false},
        {"TQN", true, false, ID_RUN_EVALUATE_PROJECT, false},
        {"Plexo", true, false, ID_TOOLS_OPEN_ESTIMATE_PLAN, true},    // Estimate plan: product Plexo
        {"RXT", true, false, ID_TOOLS_OPEN_ESTIMATE_PLAN, false},
        {"RXT", false, false, ID_TOOLS_CUSTOM_TASKS, false},    // Custom tasks: product not exactly "RXT"
        {"Plexo", false, false, ID_TOOLS_CUSTOM_TASKS, true},
        {"Plexo", false, false, ID_TOOLS_CUSTOM_USER_ATTRIBUTES, true},   // Custom attributes: Plexo or RXT, no project
        {"Plexo", true, false, ID_TOOLS_CUSTOM_USER_ATTRIBUTES, false},
        {"Plexo", false, false, ID_SELECT_UNITS_FILE, true},    // no project, or open with simulator
        {"Plexo", false, false, ID_OPTIONS_PREFERENCES, true},
        {"Plexo", false, false, ID_VIEW_PROJECT_EXPLORER, false},  // Explorer needs a project
        {"Plexo", true, false, ID_PROJECT_SECURITY, true},
        {"Plexo", true, false, ID_RUN_PLINTHWORK_LINK, true},   // Plinthwork Link: open, not template
        {"Plexo", true, true, ID_RUN_PLINTHWORK_LINK, false},
        {"Plexo", false, false, ID_RUN_PLINTHWORK_LINK, false},
        {"Plexo", true, false, ID_FILE_IMPORT_SP3D, true},   // Import SP 3D: open, not template
        {"Plexo", true, true, ID_FILE_IMPORT_SP3D, false},
        {"Plexo", false, false, ID_FILE_IMPORT_SP3D, false},
        {"Plexo", true, false, ID_RUN_UTILITY_MODEL, true},   // Utility Model: open, not template
        {"Plexo", true, true, ID_RUN_UTILITY_MODEL, false},
        {"Plexo", false, false, ID_RUN_UTILITY_MODEL, false},
        {"Plexo", false, false, ID_DELETE_DIALOG, true},   // the Delete dialog: only without a project
        {"Plexo", true, false, ID_DELETE_DIALOG, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " open=" << c.open << " template=" << c.templateMode
                                        << " id=" << c.id);
        // The product is given when the frame is loaded, so each row needs a frame of its own.
        Start(c.product);
        Shell().SetProjectOpen(c.open ? 1 : 0);
        CvlOpenMode::SetTemplateMode(c.templateMode ? 1 : 0);
        EXPECT_EQ(State(c.id).enabled, c.enabled);
        // Returns to no project, no frame, template mode off and no product, so that no row
        // depends on the one before it. Template mode in particular is not part of the frame and
        // would survive its destruction.
        Shell().SetProjectOpen(0);
        m_frame->DestroyWindow();
        m_frame = nullptr;
        CvlOpenMode::SetTemplateMode(0);
        VlRegTerminateProduct();
    }
}

TEST_F(CommandTableTest, ProjectSchedulerNeedsTheTqnEditionButNoProject)
{
    Start("TQN");
    ASSERT_TRUE(Shell().IsEdition(Edition::TQN));
    EXPECT_TRUE(State(ID_RUN_PROJECT_SCHEDULER).enabled);
    // The second half repeats the query with another product. No project is open in either half,
    // so the product alone explains the different answer.
    m_frame->DestroyWindow();
    m_frame = nullptr;
    VlRegTerminateProduct();
    Start("Plexo");
    EXPECT_FALSE(State(ID_RUN_PROJECT_SCHEDULER).enabled);
}

TEST_F(CommandTableTest, SpreadsheetFamiliesGroupTheirClasses)
{
    // The function leads a class to the head of its family: 25029 gives 25013, the head 25001
    // gives itself, and an unknown number gives 0.
    EXPECT_EQ(frame_commands::SpreadsheetFamilyOf(25029), 25013);   // Tile Chest: Vessels
    EXPECT_EQ(frame_commands::SpreadsheetFamilyOf(25041), 25016);   // Multiple: Towers
    EXPECT_EQ(frame_commands::SpreadsheetFamilyOf(25021), 25019);   // Reboilers: Heat Exchangers
    EXPECT_EQ(frame_commands::SpreadsheetFamilyOf(25001), 25001);
    EXPECT_EQ(frame_commands::SpreadsheetFamilyOf(99999), 0);
    for (const FrameCommand& command : frame_commands::Table())
        if (command.spreadsheetClass) {
            // Since 0 stands for no family, this catches a table row whose spreadsheet class was
            // never entered in the grouping.
            EXPECT_NE(frame_commands::SpreadsheetFamilyOf(command.spreadsheetClass), 0) << command.firstId;
        }
}

TEST_F(CommandTableTest, FrameworkCommandsToggleTheBarsWithTicksAndExitCloses)
{
    CMainFrame& frame = Start();
    ASSERT_EQ(State(CMainFrame::kToolBarId).check, 1);
    // The bar's window id is also its command id, so the same constant serves to send the command
    // and to query its tick.
    frame.SendMessage(WM_COMMAND, CMainFrame::kToolBarId);
    EXPECT_FALSE(frame.GetToolBar().IsVisible());
    EXPECT_EQ(State(CMainFrame::kToolBarId).check, 0);
    // Hiding the bar removes the tick but must not disable the command, or the user could not
    // bring the bar back.
    EXPECT_TRUE(State(CMainFrame::kToolBarId).enabled);
    frame.SendMessage(WM_COMMAND, CMainFrame::kStatusBarId);
    EXPECT_EQ(State(CMainFrame::kStatusBarId).check, 0);
    EXPECT_TRUE(State(ID_APP_EXIT).enabled);
    EXPECT_TRUE(State(ID_WINDOW_CASCADE).enabled);

    // The handle is copied beforehand because the frame object must not be read once the exit
    // command has destroyed it.
    const HWND window = frame.m_hWnd;
    frame.SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_FALSE(IsWindow(window));
    m_frame = nullptr;
}

TEST_F(CommandTableTest, PaletteAndExplorerCommandsToggleTheirBarsAndTick)
{
    CMainFrame& frame = Start();
    // The starting tick is read instead of assumed, so the test holds whether the palettes start
    // shown or hidden.
    const int palettes = State(ID_VIEW_PALETTE).check;
    frame.SendMessage(WM_COMMAND, ID_VIEW_PALETTE);
    EXPECT_NE(State(ID_VIEW_PALETTE).check, palettes);
    Shell().SetProjectOpen(1);
    // Brings the explorer into a known state first, so that the command below can only hide it.
    frame.ShowWorkspaceBar(TRUE);
    EXPECT_EQ(State(ID_VIEW_PROJECT_EXPLORER).check, 1);
    frame.SendMessage(WM_COMMAND, ID_VIEW_PROJECT_EXPLORER);
    EXPECT_EQ(State(ID_VIEW_PROJECT_EXPLORER).check, 0);
    Shell().SetProjectOpen(0);
    EXPECT_EQ(State(ID_VIEW_PROJECT_EXPLORER).check, 0);
    EXPECT_FALSE(State(ID_VIEW_PROJECT_EXPLORER).enabled);
}

TEST_F(CommandTableTest, TrainingCommandsReportTheMissingComponent)
{
    CMainFrame& frame = Start();
    for (UINT id : {33019u, 33099u, 33020u}) {
        // Queued before each command, because SendMessage returns only after the handler has
        // finished and the box appears within it.
        m_dialogs->AnswerNextBox(IDOK);
        frame.SendMessage(WM_COMMAND, id);
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        EXPECT_EQ(m_dialogs->Boxes().back().text, "Failed to create instance of BVQ Training component.");
        EXPECT_EQ(m_dialogs->Boxes().back().caption, "Error");
    }
}

TEST_F(CommandTableTest, DocumentationRequestWritesTheRequestFileAndNamesAMissingViewer)
{
    CMainFrame& frame = Start();
    const UniqueTempFolder companions("velmar-companions");
    // Points the search for companion programs at a fresh temporary folder, so the result does not
    // depend on what is installed on the machine running the test.
    setenv("VELMAR_COMPANION_DIR", companions.Root().c_str(), 1);
    char working[512] = {};
    char documents[512] = {};
    VlRegGetInstallDir("WorkingDir", working, sizeof working);
    VlRegGetInstallDir("DocumentsDir", documents, sizeof documents);
    // The folder named by the settings need not exist yet, and the request file is expected inside
    // it.
    platform::MakeFolders(working);
    m_dialogs->AnswerNextBox(IDOK);
    frame.SendMessage(WM_COMMAND, ID_HELP_DOCUMENTATION);
    const auto written = platform::ReadWholeFile(platform::PathJoin(working, "ZOV_HELP.TMP"));
    ASSERT_TRUE(written);
    // The request has three lines: the path of the help file, an empty line and the product. It is
    // there even though the viewer could not be started.
    EXPECT_EQ(*written, platform::PathJoin(documents, "zov.hpf") + "\n\nPlexo\n");
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text, "The program \"vlhelp\" is not installed.");
}

TEST_F(CommandTableTest, NewOrOpenTemplateThatFailsLeavesTemplateModeOff)
{
    CMainFrame& frame = Start();
    for (UINT id : {1077u, 1076u}) {
        // The project dialog is cancelled, so the command fails.
        m_dialogs->AnswerNextDialog(IDCANCEL);
        frame.SendMessage(WM_COMMAND, id);
        // Checked inside the loop because template mode is global: left on by the first command,
        // it would carry over into the second.
        EXPECT_EQ(CvlOpenMode::IsTemplateMode(), 0) << id;
    }
}

// ---- The estimate plan ----

class EstimatePlanTest : public CommandTableTest
{
protected:
    // Puts a small shell script in place of the program that opens documents. It appends its first
    // argument to opened.txt, so a test can read which path the command passed on without any
    // document being shown.
    void SetUp() override
    {
        CommandTableTest::SetUp();
        Start();
        m_opened = platform::PathJoin(m_scratch.Root().string(), "opened.txt");
        const std::string opener = platform::PathJoin(m_scratch.Root().string(), "opener.sh");
        platform::WriteFileAtomically(opener, "#!/bin/sh\necho \"$1\" >> '" + m_opened + "'\n");
        // The command starts the script as a program, which needs execute permission; a newly
        // written file does not have it.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        setenv("VELMAR_OPENER", opener.c_str(), 1);
    }
    // A project folder with a project record and optionally a saved plan name.
    void MakeProject(const char* savedName)
    {
        // The folder is derived from the names, so both are set before ProjectFolder is asked for
        // it.
        Shell().SetProjectName("Plan");
        Shell().SetScenarioName("Base");
        m_folder = Shell().ProjectFolder(0).str();
        platform::MakeFolders(m_folder);
        CvlGenericObject proj(0, platform::PathJoin(m_folder, "proj").c_str(), "Project File Information", 1);
        proj.Commit();
        CvlGenericObject plan(0, platform::PathJoin(m_folder, "projinfo").c_str(), "EstimatePlanDocument", 1);
        // A null name still creates the plan record but without a DEFAULT value, which is how the
        // tests express that no plan has been saved.
        if (savedName)
            plan.SetValue("DEFAULT", savedName);
        plan.Commit();
        Shell().SetProjectOpen(1);
    }
    // Creates the template outside the project folder and stores its full path in the user
    // settings. Its content, "template", lets a test tell it from a saved plan of the same name.
    void SetTemplate(const char* name)
    {
        const std::string path = platform::PathJoin(m_scratch.Root().string(), name);
        platform::WriteFileAtomically(path, "template");
        VlRegSetUserInfo("Settings\\Miscellaneous\\Tabs", "EstimatePlanDocument", path.c_str());
    }
    // The opener runs as a process of its own, so its output may come after the command has
    // returned. Events are run for up to 30 seconds until a whole line is there; after a timeout
    // without a file the result is empty and the caller's comparison fails.
    std::string Opened()
    {
        // The opener appends a line; the file exists before its line is written.
        velmar_test::RunEventsUntil([this] { return velmar_test::HoldsWholeLines(m_opened); }, 30000);
        auto text = platform::ReadWholeFile(m_opened);
        return text ? *text : std::string();
    }
    void TearDown() override
    {
        // Has to come before the base TearDown, which destroys the frame that Shell() reaches
        // through.
        Shell().SetProjectOpen(0);
        CommandTableTest::TearDown();
    }

    UniqueTempFolder m_scratch{"velmar-commands"};
    std::string m_opened;
    std::string m_folder;
};

TEST_F(EstimatePlanTest, TemplateOnlyIsCopiedIntoTheProjectAndOpened)
{
    MakeProject(nullptr);
    SetTemplate("plan.xlsx");
    m_frame->SendMessage(WM_COMMAND, ID_TOOLS_OPEN_ESTIMATE_PLAN);
    // The expected path lies in the project folder, not in the scratch folder where the template
    // was made, so this shows that the copy was opened.
    EXPECT_EQ(Opened(), platform::PathJoin(m_folder, "plan.xlsx") + "\n");
}

TEST_F(EstimatePlanTest, SavedOnlyOpensTheSavedFile)
{
    MakeProject("saved.pdf");
    platform::WriteFileAtomically(platform::PathJoin(m_folder, "saved.pdf"), "x");
    m_frame->SendMessage(WM_COMMAND, ID_TOOLS_OPEN_ESTIMATE_PLAN);
    EXPECT_EQ(Opened(), platform::PathJoin(m_folder, "saved.pdf") + "\n");
}

TEST_F(EstimatePlanTest, NeitherShowsTheNoDocumentMessage)
{
    MakeProject(nullptr);
    m_dialogs->AnswerNextBox(IDOK);
    m_frame->SendMessage(WM_COMMAND, ID_TOOLS_OPEN_ESTIMATE_PLAN);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text,
              "No Estimate Plan Document found.\n\nPlease specify Estimate Plan Document in Tools->Options->Preferences");
}

TEST_F(EstimatePlanTest, DifferentNamesAskAndNoOpensTheCopiedTemplate)
{
    MakeProject("saved.pdf");
    platform::WriteFileAtomically(platform::PathJoin(m_folder, "saved.pdf"), "x");
    SetTemplate("new.docx");
    // The saved plan is saved.pdf and the template new.docx, and this difference brings up the
    // question. No turns down the saved file in favour of the template.
    m_dialogs->AnswerNextBox(IDNO);
    m_frame->SendMessage(WM_COMMAND, ID_TOOLS_OPEN_ESTIMATE_PLAN);
    EXPECT_EQ(m_dialogs->Boxes().back().caption, "Tarvo Velmar Products");
    EXPECT_EQ(Opened(), platform::PathJoin(m_folder, "new.docx") + "\n");
}

TEST_F(EstimatePlanTest, SameNameOpensTheSavedFileWithoutAsking)
{
    MakeProject("plan.odt");
    platform::WriteFileAtomically(platform::PathJoin(m_folder, "plan.odt"), "saved");
    SetTemplate("plan.odt");
    m_frame->SendMessage(WM_COMMAND, ID_TOOLS_OPEN_ESTIMATE_PLAN);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_EQ(Opened(), platform::PathJoin(m_folder, "plan.odt") + "\n");
    // The saved file and the template have the same name but different contents, so this shows
    // that the template was not copied over the user's plan.
    EXPECT_EQ(*platform::ReadWholeFile(platform::PathJoin(m_folder, "plan.odt")), "saved");
}

TEST_F(EstimatePlanTest, ASavedNameThatIsNoDocumentIsRefused)
{
    // The two names fail for different reasons: the first is a script, while the second has a type
    // that is accepted elsewhere but leads out of the project folder.
    for (const char* name : {"run.sh", "../outside.pdf"}) {
        MakeProject(name);
        m_dialogs->AnswerNextBox(IDOK);
        m_frame->SendMessage(WM_COMMAND, ID_TOOLS_OPEN_ESTIMATE_PLAN);
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        EXPECT_NE(m_dialogs->Boxes().back().text.Find("is not a document"), -1) << name;
    }
    // An opener started by mistake would need a moment to write its file, so checking at once
    // could pass for the wrong reason.
    velmar_test::RunEventsFor(100);
    EXPECT_FALSE(platform::FileExists(m_opened));
}

TEST_F(CommandTableTest, OperatingCostsWaitForAnEvaluatedProjectAndTheTreeBrowserToggles)
{
    const UniqueTempFolder folder("velmar-commands");   // brings the current folder back when it goes
    // The marker files of a finished evaluation are looked for in the current folder, so the test
    // works in a folder where it controls them.
    ASSERT_TRUE(platform::SetCurrentFolder(folder.Root().string()));
    CMainFrame& frame = Start();
    Shell().SetProjectOpen(1);
    Shell().SetInputFileRead(1);
    // An open project whose input has been read is not enough: the command stays disabled until
    // the marker files below exist.
    EXPECT_FALSE(State(ID_VIEW_OPERATING_COSTS).enabled);
    for (const char* marker : {"COSTDONE.MRK", "BPROJID"})
        ASSERT_TRUE(platform::WriteFileAtomically(folder.Path(marker), "x"));
    EXPECT_TRUE(State(ID_VIEW_OPERATING_COSTS).enabled);

    // The start value is read and the expectations are derived from it: a start of 1 must end in 0
    // and "Off", a start of 0 in 1 and "On".
    const int before = Shell().GetUseVLEdit32ForCC();
    EXPECT_EQ(State(ID_USE_TREE_BROWSER).check, before);
    EXPECT_TRUE(frame_commands::Run(frame, ID_USE_TREE_BROWSER));
    EXPECT_EQ(Shell().GetUseVLEdit32ForCC(), before ? 0 : 1);
    EXPECT_EQ(State(ID_USE_TREE_BROWSER).check, before ? 0 : 1);
    char setting[16] = {};
    VlRegGetInstallSetting("Use VLEdit32 for CC", setting, sizeof setting);
    EXPECT_STREQ(setting, before ? "Off" : "On");
    Shell().SetProjectOpen(0);
}

TEST_F(CommandTableTest, ViewSpreadsheetsInExcelTogglesItsTickAndSetting)
{
    CMainFrame& frame = Start();
    const int before = Shell().GetViewSpreadsheetsInExcel();
    EXPECT_EQ(State(ID_OPTIONS_SPREADSHEETS_IN_EXCEL).check, before);
    EXPECT_TRUE(frame_commands::Run(frame, ID_OPTIONS_SPREADSHEETS_IN_EXCEL));
    EXPECT_EQ(State(ID_OPTIONS_SPREADSHEETS_IN_EXCEL).check, before ? 0 : 1);
    char setting[16] = {};
    VlRegGetInstallSetting("View Spreadsheets in Excel", setting, sizeof setting);
    EXPECT_STREQ(setting, before ? "Off" : "On");
    // A second run must lead back to the start value, which shows a real toggle and not a command
    // that only sets one state.
    EXPECT_TRUE(frame_commands::Run(frame, ID_OPTIONS_SPREADSHEETS_IN_EXCEL));
    EXPECT_EQ(Shell().GetViewSpreadsheetsInExcel(), before);
}

} // namespace

namespace {

TEST_F(CommandTableTest, TheExcelViewCommandTogglesTicksAndIsKeptAsASetting)
{
    CMainFrame& frame = Start();
    // Repeats the toggle with a project open, as the test above runs it without one, and compares
    // the shell's own value besides the tick.
    Shell().SetProjectOpen(1);
    const int before = Shell().GetViewSpreadsheetsInExcel();
    EXPECT_TRUE(frame_commands::Run(frame, ID_OPTIONS_SPREADSHEETS_IN_EXCEL));
    EXPECT_EQ(Shell().GetViewSpreadsheetsInExcel(), before ? 0 : 1);
    EXPECT_EQ(State(ID_OPTIONS_SPREADSHEETS_IN_EXCEL).check, before ? 0 : 1);
    char setting[16] = {};
    VlRegGetInstallSetting("View Spreadsheets in Excel", setting, sizeof setting);
    EXPECT_STREQ(setting, before ? "Off" : "On");
    Shell().SetProjectOpen(0);
}

} // namespace

namespace {

// The plot plan draws the open project's areas: without one there is nothing to draw, and a tree
// left over without an open project does not count.
TEST_F(CommandTableTest, ThePlotPlanNeedsAnOpenProjectWithAnArea)
{
    Start();
    CZOVObjTree tree;
    ASSERT_NE(tree.AddSource("PROJ", "Project", ZOV_ORIGIN_USER), 0u);
    Shell().SetObjTree(&tree);
    Shell().SetProjectOpen(1);
    EXPECT_FALSE(State(ID_VIEW_PLOT_PLAN).enabled) << "a project without areas";
    // The area is added under "PROJ", so that node has to exist first. Nothing else changes
    // between the two queries, so the area alone enables the command.
    ASSERT_NE(tree.AddArea("PROJ", "AREA 1", "Area 1", ZOV_ORIGIN_USER), 0u);
    EXPECT_TRUE(State(ID_VIEW_PLOT_PLAN).enabled);
    Shell().SetProjectOpen(0);
    EXPECT_FALSE(State(ID_VIEW_PLOT_PLAN).enabled) << "areas of a tree whose project is closed";
    // Also detaches the shell from the tree, a local variable that goes at the end of the test
    // while the shell lives on until TearDown.
    Shell().SetObjTree(nullptr);
    Shell().SetProjectOpen(1);
    EXPECT_FALSE(State(ID_VIEW_PLOT_PLAN).enabled) << "no tree";
    Shell().SetProjectOpen(0);
}

TEST_F(CommandTableTest, PlinthworkLinkWithoutTheCostMapperFolderSaysSoAndRunsNothing)
{
    CMainFrame& frame = Start();
    Shell().SetProjectOpen(1);
    // Unset (the installed default), then set but empty.
    for (const char* folder : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(folder ? "empty" : "unset");
        if (folder)
            VlRegSetUserInfo("InstallDir", "CostMapperDir", folder);
        // Drops cached values, so that the command reads the setting as this pass left it and not
        // as an earlier read found it.
        VlRegClearAllCaches();
        m_dialogs->AnswerNextBox(IDOK);
        frame.SendMessage(WM_COMMAND, ID_RUN_PLINTHWORK_LINK);
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        EXPECT_EQ(m_dialogs->Boxes().back().text,
                  "Unable to get path to Cost Mapper interface. Check if Tarvo Plinthwork is installed.");
        // Boxes add up over both passes, one after the unset case and two after the empty one, so
        // each pass showed exactly one.
        EXPECT_EQ(m_dialogs->Boxes().size(), folder ? 2u : 1u);
    }
    Shell().SetProjectOpen(0);
}

// Import SP 3D shows the sheets dialog; Cancel ends the command with nothing run or said.
TEST_F(CommandTableTest, ImportSp3dShowsTheSheetsDialogAndCancelRunsNothing)
{
    // Comes first so that the program's dialogs are known by their ids when the command shows one.
    resources::RegisterProgramDialogs();
    CMainFrame& frame = Start();
    Shell().SetProjectOpen(1);
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, resources::IDD_ADD_SP3D_SHEETS);
    frame.SendMessage(WM_COMMAND, ID_FILE_IMPORT_SP3D);
    ASSERT_EQ(m_dialogs->Dialogs().size(), 1u);
    EXPECT_EQ(m_dialogs->Dialogs().back().dialogId, resources::IDD_ADD_SP3D_SHEETS);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    // Confirms that the queued Cancel was used, so the command ended because of it and not before
    // reaching the dialog.
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    Shell().SetProjectOpen(0);
}

} // namespace
