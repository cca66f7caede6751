// The program's start-up and shut-down, run in-process through the platform's entry.
#include "app/mainfrm.h"
#include "app/startpage.h"
#include "app/zovtest.h"
#include "automation/coserver.h"
#include "controller/zovshell.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/project_model/startpagehost.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/appidentity.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/src/icons_qt.h"
#include "platform/src/wnd_qt.h"
#include "project/useradmin.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "tests/palettes/dialog_script.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace resources;

namespace {

// The application with the instance count under the test's control.
class TestApp : public CZovtestApp
{
public:
    // Start-up sees this number instead of the real count, so a run does not depend on other
    // copies on the machine; 2 plays a second copy.
    int m_instances = 1;

protected:
    int CountRunningInstances() const override { return m_instances; }
};

// Every test gets its own sandbox and dialog script: as members they are built before SetUp and go
// away after TearDown, so both outlast the program run between them.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // All tests share one process, so registry values cached by an earlier test would
        // otherwise be seen by this one. TearDown clears them again before the sandbox goes.
        VlRegClearAllCaches();
        // AfxWinMain returns only after the message loop has ended. With this variable set the
        // main window closes by itself, so a successful start comes back without a user. The last
        // argument replaces a value already in the environment.
        setenv("VELMAR_AUTOCLOSE_MS", "50", 1);
    }
    void TearDown() override
    {
        unsetenv("VELMAR_AUTOCLOSE_MS");
        VlRegClearAllCaches();
    }

    // Runs the program with the arguments after its name; answers its exit code.
    int Run(CZovtestApp& app, std::vector<std::string> arguments)
    {
        // The program name has to go in before any pointer is taken, since an insertion moves the
        // strings.
        arguments.insert(arguments.begin(), "velmar");
        std::vector<char*> argv;
        // Taken by reference: the pointers must lead into the strings of the vector, which live
        // until AfxWinMain has returned. A loop copy would be gone after its round.
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        // The closing null is not part of the count: for "/?" argc is 2 and argv holds three
        // entries.
        argv.push_back(nullptr);
        (void)app;
        // The entry is not handed the application; it works with the object that exists when it is
        // called. The parameter makes the caller construct one first.
        return AfxWinMain(static_cast<int>(arguments.size()), argv.data());
    }

    // Opens the key for reading only, so the question does not create it. An open that fails for
    // whatever reason counts as "no such key".
    static bool KeyExists(HKEY root, const char* path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    static CString UserText(const char* subkey, const char* value)
    {
        // Zeroed first, so a read that writes nothing gives "". The tests rely on this when they
        // compare with "" to show that a value was not set.
        char text[256] = {};
        VlRegGetUserInfo(subkey, value, text, sizeof text);
        return CString(text);
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
};

// Serves as a marker of how far start-up came: absent after a start that was stopped early,
// present after a full one.
constexpr const char* kRecentListKey = "Software\\TarvoTech\\Tarvo VELMAR Products\\Recent File List";

// Runs the program once per row and checks that one box was shown and nothing else was left
// behind: no window, no template, no recent list and no "Class" setting. The usage text is an
// answer rather than an error, so that row ends with 0.
TEST_F(StartupTest, StartUpErrorsShowTheirTextAndEndWithAnExitStatus)
{
    constexpr const char* kProductError = "Error initializing Tarvo - 'Plexo'";
    constexpr const char* kUsage = "Flags:\n-REGSERVER\tregister COM Server\n-UNREGSERVER\tunregister COM Server\n-Q\t\tquiet";
    struct Case
    {
        std::vector<std::string> arguments;
        const char* box;
        // Null leaves both the caption and the icon unchecked.
        const char* caption;
        int exitCode;
    };
    // The raw strings keep the quotation marks, which belong to the switch: the program receives
    // /IA"Nope" with both marks. An unknown product ends with the same box as no product at all.
    const Case cases[] = {
        {{}, kProductError, "Tarvo", kStartupFailedExitCode},
        {{R"(/IP"Alpha")"}, kProductError, "Tarvo", kStartupFailedExitCode},
        {{R"(/IA"Nope")"}, kProductError, "Tarvo", kStartupFailedExitCode},
        {{"/?"}, kUsage, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The first row has no arguments, so taking element 0 without the test would read past an
        // empty vector.
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0]);
        // A new script for each row, so that the count of boxes below starts from zero. The answer
        // must be queued before Run, because the box comes up inside it.
        velmar_test::ScriptedDialogs dialogs;
        dialogs->AnswerNextBox(IDOK);
        TestApp app;
        EXPECT_EQ(Run(app, c.arguments), c.exitCode);

        // Has to stop the test here, since the next line takes the first box.
        ASSERT_EQ(dialogs->Boxes().size(), 1u);
        const auto& box = dialogs->Boxes()[0];
        EXPECT_EQ(box.text, c.box);
        if (c.caption) {
            EXPECT_EQ(box.caption, c.caption);
            EXPECT_EQ(box.icon, platform::MessageBoxIcon::Error);
        }
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(app.GetTemplate(0), nullptr) << "stopped before any template";
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kRecentListKey));
        EXPECT_EQ(UserText("Settings", "Class"), "");
    }
}

// The product's identity as the running main window shows it.
struct ShownIdentity
{
    // Copies, not references to the window: by the time AfxWinMain returns the main window has
    // closed.
    std::string title;
    std::string startPageHeading;
    QImage windowIcon;
};

// The application, recording what its main window shows once start-up is done.
class IdentityApp : public TestApp
{
public:
    ShownIdentity shown;

    // The framework calls Run after a successful InitInstance and before the first message is
    // handled. The window therefore exists and has not closed yet; the base Run then goes through
    // the loop to its end. If start-up fails, the fields stay empty.
    int Run() override
    {
        if (m_pMainWnd) {
            shown.title = m_pMainWnd->GetWindowText().str();
            // Drawn at 48 by 48, the size at which the test also draws the application's icon.
            shown.windowIcon = m_pMainWnd->WndImpl().widget->windowIcon().pixmap(48, 48).toImage();
        }
        if (CvlStartPageHost* host = GetStartPageHost())
            shown.startPageHeading = host->GetCaption().str();
        return TestApp::Run();
    }
};

// Starts the program once per product and compares what IdentityApp recorded during the run with
// the row. The application-wide icon and desktop file name outlive the window, so they are read
// afterwards.
TEST_F(StartupTest, TitleIconAndStartPageNameTheProduct)
{
    struct Case
    {
        const char* product;
        const char* title;
        const char* heading;
        UINT icon;
    };
    const Case cases[] = {
        {"Plexo", "Tarvo Velmar Plexo 40.0 (Release 40.0 2024) - Plexo Edition", "Tarvo Velmar Plexo", 372},
        {"Zov", "Tarvo Velmar Zov 40.0 (Release 40.0 2024) - Zov Edition", "Tarvo Velmar Zov", 373},
        {"RXT", "Tarvo Velmar RXT 40.0 (Release 40.0 2024) - RXT Edition", "Tarvo Velmar RXT", 375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        IdentityApp app;
        // Builds the switch with its quotation marks, such as /IA"Plexo".
        EXPECT_EQ(Run(app, {std::string("/IA\"") + c.product + "\""}), 0);

        EXPECT_EQ(app.shown.title, c.title);
        EXPECT_EQ(app.shown.startPageHeading, c.heading);
        const QImage drawn = platform::IconImage(platform::LoadIconResource(c.icon));
        // Two null images compare equal, so without this check a missing drawing on both sides
        // would pass.
        ASSERT_FALSE(drawn.isNull());
        // QImage comparison takes the pixel format into account, and a pixmap may come back in
        // another format than the drawing. Both sides are brought to ARGB32 so that only the
        // picture decides.
        EXPECT_EQ(app.shown.windowIcon.convertToFormat(QImage::Format_ARGB32),
                  drawn.convertToFormat(QImage::Format_ARGB32))
            << "the window shows the product's own drawing";
        EXPECT_EQ(QGuiApplication::windowIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32),
                  drawn.convertToFormat(QImage::Format_ARGB32))
            << "so does the task bar";
        EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), kDesktopEntryName);
        // The next row names another product in the same process and must not see values cached
        // for this one.
        VlRegClearAllCaches();
    }
}

// One full start and shut-down with a real product. What is checked afterwards is what the run
// leaves: settings, the last status text, the attached server, the product codes and the file it
// was told to delete.
TEST_F(StartupTest, StartsToTheMainWindowAndShutsDownCleanly)
{
    const std::string doomed = m_sandbox.Path("doomed.tmp");
    // The unnamed stream is closed at the end of the statement, so the file is on disk before the
    // program starts.
    std::ofstream(doomed) << "x";

    TestApp app;
    EXPECT_EQ(Run(app, {R"(/IA"Plexo")", "/ID\"" + doomed + "\"", "/IM"}), 0);

    // A box shown here would mean that start-up had something to report, so none may come.
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the main window closed itself";
    EXPECT_EQ(UserText("Settings", "Class"), "Tarvo - Velmar 40.0");
    EXPECT_EQ(status_last_text(), "Ready");
    EXPECT_TRUE(CoServerIsAttached());
    EXPECT_EQ(CoServerProductCode(), "Plexo");
    // Code 18 tells this run from the one with "Zov" in the next test, which expects '0' there;
    // code 1 is '1' in both.
    EXPECT_EQ(GetCode(1), '1');
    EXPECT_EQ(GetCode(3), '0');
    EXPECT_EQ(GetCode(18), '1');
    EXPECT_FALSE(platform::FileExists(doomed)) << "switch D's file is deleted at exit";
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kRecentListKey)) << "the recent list lives in the framework's profile";
    // Only the end is compared, because the folder in front depends on where the program is
    // installed.
    EXPECT_TRUE(app.GetHelpFilePath().str().ends_with("/Velmar_CSH.htm"));
}

// The order is part of the contract: templates are also fetched by index, as at the end of this
// test, so a template put in between would shift all later ones. The list is walked next to the
// table and must end with it.
TEST_F(StartupTest, TheFourteenTemplatesAreRegisteredInOrder)
{
    struct Row
    {
        UINT id;
        const char* doc;
        const char* view;
        const char* docName;
        const char* filter;
        const char* extension;
        const char* typeId;
        const char* typeName;
    };
    // Sized by the program's own constant. Too many rows do not compile; a missing row would be
    // filled with id 0 and null texts and fail the comparison. The five schedule rows share one
    // type id and differ in classes, extension and filter, and the report row has an empty filter.
    const Row rows[kDocumentTemplateCount] = {
        {IDR_PROJECT_TYPE, "CZovtestDoc", "CZovtestView", "YQWPRJ", "VELMAR Plexo Workstation (*.yqw)", ".yqw",
         "PlexoW.Document", "VELMAR Plexo Workstation Document"},
        {IDR_BLOCK_TYPE, "CZOVBlockDoc", "CZOVBlockView", "Block", "Block Diagram (*.blk)", ".blk", "Block.Document",
         "Block Document"},
        {IDR_HTML_REPORT_TYPE, "CvlGXGridSpecHtmlDoc", "CvlGXGridSpecHtmlView", "HTM", "", ".htm", "HTM.Document",
         "Report Document"},
        {IDR_PFD_TYPE, "CZOVPFDDoc", "CZOVPFDView", "PFD", "Process Flow Diagram (*.pfd)", ".pfd", "PFD.Document",
         "Process Flow Document"},
        {IDR_PLOT_PLAN_TYPE, "CZOVPPDoc", "CZOVPPView", "PPD", "Plot Plan Diagram (*.ppd)", ".ppd", "PPD.Document",
         "Plot Plan Document"},
        {IDR_STREAM_LIST_TYPE, "CStrGridDoc", "CStrGridView", "Stream", "Stream List (*.slt)", ".slt",
         "Stream.Document", "Stream List Document"},
        {IDR_SPREADSHEET_TYPE, "CVlsGridDoc", "CVlsGridView", "Vls", "VELMAR Spreadsheet (*.vls)", ".vls",
         "VLS.Document", "VELMAR Spreadsheet Document"},
        {IDR_SCHEDULE_SCD_TYPE, "CZOVTreeDoc", "CZOVTreeView", "Scd", "VELMAR Schedule (*.scd)", ".scd",
         "Schedule.Document", "VELMAR Schedule Document"},
        {IDR_SCHEDULE_SPB_TYPE, "CZOVSpbTreeDoc", "CZOVSpbTreeView", "Spb", "VELMAR Schedule (*.spb)", ".spb",
         "Schedule.Document", "VELMAR Schedule Document"},
        {IDR_SCHEDULE_SPC_TYPE, "CZOVSpcTreeDoc", "CZOVSpcTreeView", "Spc", "VELMAR Schedule (*.spc)", ".spc",
         "Schedule.Document", "VELMAR Schedule Document"},
        {IDR_SCHEDULE_SPD_TYPE, "CZOVSpdTreeDoc", "CZOVSpdTreeView", "Spd", "VELMAR Schedule (*.spd)", ".spd",
         "Schedule.Document", "VELMAR Schedule Document"},
        {IDR_SCHEDULE_SCS_TYPE, "CZOVScsTreeDoc", "CZOVScsTreeView", "Scs", "VELMAR Schedule (*.scs)", ".scs",
         "Schedule.Document", "VELMAR Schedule Document"},
        {IDR_STANDARD_BASIS_TYPE, "CStdBasisDoc", "CStdBasisLeftView", "StdBasis", "Standard Basis files (*.sbs)",
         ".sbs", "StandardBasis.Document", "Standard Basis Document"},
        {IDR_PID_TYPE, "CPIDDoc", "CPIDView", "PID", "PID (*.pid)", ".pid", "PID.Document", "PID Document"},
    };

    TestApp app;
    Run(app, {R"(/IA"Zov")"});

    // GetNextDocTemplate moves the position on and leaves it null after the last template. The
    // check for null after the loop thus shows that no further template follows the table.
    POSITION pos = app.GetFirstDocTemplatePosition();
    for (const Row& row : rows) {
        CDocTemplate* docTemplate = app.GetNextDocTemplate(pos);
        ASSERT_NE(docTemplate, nullptr) << row.id;
        EXPECT_EQ(docTemplate->GetResourceID(), row.id);
        EXPECT_STREQ(docTemplate->GetDocClass()->m_lpszClassName, row.doc);
        EXPECT_STREQ(docTemplate->GetViewClass()->m_lpszClassName, row.view);
        CString field;
        // The templates carry no window title, so this lookup has to answer FALSE.
        EXPECT_FALSE(docTemplate->GetDocString(field, CDocTemplate::windowTitle)) << row.id;
        // The document name is expected twice, as docName and as fileNewName.
        const std::pair<CDocTemplate::DocStringIndex, const char*> fields[] = {
            {CDocTemplate::docName, row.docName},       {CDocTemplate::fileNewName, row.docName},
            {CDocTemplate::filterName, row.filter},     {CDocTemplate::filterExt, row.extension},
            {CDocTemplate::regFileTypeId, row.typeId}, {CDocTemplate::regFileTypeName, row.typeName}};
        for (const auto& [index, expected] : fields) {
            docTemplate->GetDocString(field, index);
            EXPECT_EQ(field, expected) << row.id << " field " << index;
        }
    }
    EXPECT_EQ(pos, nullptr);
    // Index 6 is the spreadsheet row, counted from zero. The schedule template right after it has
    // no factory attached.
    EXPECT_EQ(app.GetTemplateServer().GetTemplate(), app.GetTemplate(6)) << "the seventh is the server's template";
    EXPECT_EQ(app.GetTemplateServer().GetClassId(), "{E7A09A95-AEBC-11D0-98F5-0020AF3964A6}");
    EXPECT_EQ(app.GetTemplate(7)->m_pAttachedFactory, nullptr);
    EXPECT_EQ(app.GetTemplate(0)->GetServerEmbeddingResourceID(), 5u);
    EXPECT_EQ(app.GetTemplate(1)->GetContainerResourceID(), 131u);
    EXPECT_EQ(GetCode(1), '1');
    EXPECT_EQ(GetCode(18), '0');
}

// Puts a marked file into the clipboard folder, starts the program, and looks whether the mark is
// still there: with two instances it must be, since another copy may be using the folder, with one
// it must not.
TEST_F(StartupTest, OnlyTheFirstInstanceEmptiesTheClipboardFolder)
{
    for (const int instances : {2, 1}) {
        char folder[260] = {};
        ASSERT_TRUE(VlRegGetInstallDir("ClipboardDir", folder, sizeof folder));
        const std::string leftover = platform::PathJoin(folder, "CLIPBRD.tjq");
        std::ofstream(leftover) << "x";

        TestApp app;
        app.m_instances = instances;
        Run(app, {R"(/IA"Plexo")"});

        EXPECT_TRUE(platform::FolderExists(folder));
        // Emptied, the clipboard starts again as a fresh, empty object file.
        EXPECT_EQ(platform::ReadWholeFile(leftover).value_or("") == "x", instances == 2) << instances << " instances";
        VlRegClearAllCaches();
    }
}

// With "Login" on, start-up asks for the user three times at most: a third wrong password ends
// it, a right one within the three goes on to the main window.
TEST_F(StartupTest, ThreeWrongSignInsEndStartUp)
{
    // The setting has to be there before the program starts, so the product is opened by hand just
    // to write it.
    ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
    ASSERT_TRUE(VlRegSetUserInfo("Settings", "Login", "on"));
    {
        // The script has a block of its own, so it is gone before the rows below set up theirs.
        // This sign-in gives the password twice and acknowledges one box; afterwards "right" is
        // the password the program accepts.
        DialogScript script;
        script.Answer(1, {{"user", "ALICE"}, {"password", "right"}});
        script.Answer(1, {{"password", "right"}});
        script.AnswerBox(IDOK);
        CString user, password, installation;
        ASSERT_EQ(admin_login(user, password, installation), 1);
    }
    // Closes the product and drops the caches, so that the run below has to open it itself and
    // read "Login" and the user from the stored settings.
    VlRegTerminateProduct();
    VlRegClearAllCaches();

    struct Case
    {
        std::vector<const char*> passwords;
        int exitCode;
    };
    // Both rows use up all three tries and differ in the last: a wrong third password ends
    // start-up, a right one still gets in.
    const Case cases[] = {
        {{"wrong", "wrong", "wrong"}, kStartupFailedExitCode},
        {{"wrong", "wrong", "right"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passwords.back());
        DialogScript script;
        for (const char* password : c.passwords) {
            script.Answer(1, {{"user", "ALICE"}, {"password", password}});
            // A refused password brings up a box that needs its own answer; an accepted one does
            // not.
            if (CString(password) != "right")
                script.AnswerBox(IDOK);
        }
        TestApp app;
        EXPECT_EQ(Run(app, {R"(/IA"Plexo")"}), c.exitCode);
        // Three dialogs in both rows, so a fourth try is not offered after the third refusal.
        EXPECT_EQ(script.DialogsShown(), c.passwords.size());
        std::size_t refusals = 0;
        for (const auto& box : script.Responder().Boxes())
            refusals += box.text == "Invalid password" ? 1 : 0;
        // For wrong, wrong, right the exit code is 0 and 3 - 1 = 2 refusals are expected; for
        // three wrong ones it is 3.
        EXPECT_EQ(refusals, c.exitCode == 0 ? c.passwords.size() - 1 : c.passwords.size());
        VlRegClearAllCaches();
    }
}

// Registration switches do their work and end the program before a main window appears. The rows
// also show that "-" and "/" and different letter cases are accepted.
TEST_F(StartupTest, RegistrationSwitchesActAndEnd)
{
    constexpr const char* kServerKey = "TarvoVelmar.Application.40.0";
    struct Case
    {
        std::vector<std::string> arguments;
        const char* box;  // null: no box
        bool registered;
    };
    // The rows build on each other, as they share one sandbox: the first fails with nothing
    // registered, the second registers without a box, the third finds the key already there, and
    // the last removes it. Changing their order changes the expected results.
    const Case cases[] = {
        {{"-UNREGSERVER"}, "Failed to unregister type library.", false},
        {{"/regserver", "/q"}, nullptr, true},
        {{"/?", "/REGSERVER", R"(/IA"Plexo")"}, "Flags:\n-REGSERVER\tregister COM Server\n-UNREGSERVER\tunregister COM Server\n-Q\t\tquiet", true},
        {{"/UnRegServer"}, "Unregistration succeeded.", false},
    };
    for (const Case& c : cases) {
        velmar_test::ScriptedDialogs dialogs;
        // An answer is queued only where a box is expected; the row with "/q" must stay without
        // one.
        if (c.box)
            dialogs->AnswerNextBox(IDOK);
        TestApp app;
        Run(app, c.arguments);
        ASSERT_EQ(dialogs->Boxes().size(), c.box ? 1u : 0u) << c.arguments[0];
        if (c.box) {
            EXPECT_EQ(dialogs->Boxes()[0].text, c.box);
        }
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(KeyExists(HKEY_CLASSES_ROOT, kServerKey), c.registered) << c.arguments[0];
    }
    EXPECT_EQ(UserText("Settings", "Class"), "") << "no start-up ran";
}

// The periods, in milliseconds, of the window timers now running: the platform runs them as
// event-loop timers of one object below the application.
std::multiset<int> RunningTimerPeriods()
{
    // A multiset, because several timers may have the same period and the tests count them.
    std::multiset<int> periods;
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* child : QCoreApplication::instance()->children())
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(child))
            periods.insert(timer.interval);
    return periods;
}

// Tests ArmTimedBackup alone, without starting the program: a plain frame window stands in as the
// main window and carries the timer.
class TimedBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        // There is no matching delete: as usual in MFC, a frame window frees itself when
        // DestroyWindow ends it.
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "backup"));
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        // Taken from the application first, so that it does not hold a pointer to a destroyed
        // window.
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        VlRegClearAllCaches();
    }
    // Asks by stopping: KillTimer succeeds only if the timer was there. After a true answer the
    // timer is gone, so a test that goes on with it must set it again.
    bool TimerRuns() { return m_frame->KillTimer(kTimedBackupTimer) != FALSE; }

    XdgSandbox m_sandbox;
    TestApp m_app;
    CFrameWnd* m_frame = nullptr;
};

// The interval is given in minutes. 2000 is cut to 1440, and the timer then runs with 1440 * 60000
// = 86400000 milliseconds.
TEST_F(TimedBackupTest, LongIntervalsAreCappedAtADay)
{
    constexpr int kDayInMilliseconds = 1440 * 60000;
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 1);
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackupInterval", 2000);
    // Other timers may be running already, so the test looks for one more day-long timer than
    // before instead of exactly one.
    const std::multiset<int> before = RunningTimerPeriods();
    m_app.ArmTimedBackup();
    EXPECT_EQ(m_app.GetBackupInterval(), 1440u);
    EXPECT_EQ(RunningTimerPeriods().count(kDayInMilliseconds), before.count(kDayInMilliseconds) + 1)
        << "the backup timer ticks once a day";
    // Must come after the periods were counted, since it kills the timer. The set returning to its
    // earlier state proves that the extra timer had the backup timer's id.
    EXPECT_TRUE(TimerRuns());
    EXPECT_EQ(RunningTimerPeriods(), before) << "the day-long timer was the backup timer";
}

// Backup is on but no interval is stored, which reads as 0. Arming then neither replaces nor kills
// the timer that is already running.
TEST_F(TimedBackupTest, NoIntervalLeavesARunningTimerAlone)
{
    m_frame->SetTimer(kTimedBackupTimer, 600000);
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 1);
    m_app.ArmTimedBackup();
    EXPECT_EQ(m_app.GetBackupInterval(), 0u);
    EXPECT_TRUE(TimerRuns());
}

TEST_F(TimedBackupTest, SwitchedOffKillsTheTimerAndMissingSettingChangesNothing)
{
    m_frame->SetTimer(kTimedBackupTimer, 600000);
    m_app.ArmTimedBackup();
    EXPECT_TRUE(TimerRuns()) << "without a TimedBackup value nothing happens";

    // Set anew, because the check above stopped it. A stored 0 means "off" and kills the timer,
    // unlike the missing value in the first half.
    m_frame->SetTimer(kTimedBackupTimer, 600000);
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 0);
    m_app.ArmTimedBackup();
    EXPECT_FALSE(TimerRuns());
}

} // namespace

namespace {

// A main window that counts the timed-backup messages it receives.
class TickCountingFrame : public CFrameWnd
{
public:
    // Never reset, so the expected numbers in the test below are running totals.
    int ticks = 0;

protected:
    afx_msg LRESULT OnTick(WPARAM, LPARAM)
    {
        ++ticks;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Connects the message to the counter; without this entry the frame would not count the ticks.
BEGIN_MESSAGE_MAP(TickCountingFrame, CFrameWnd)
ON_MESSAGE(WM_TIMED_BACKUP_TICK, &TickCountingFrame::OnTick)
END_MESSAGE_MAP()

TEST(PreTranslateMessage, TheBackupTimerBecomesTheBackupMessageAndTicksAreDispatchedNormally)
{
    velmar_test::EnsureGui();
    TestApp app;
    auto* frame = new TickCountingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "ticks"));
    app.m_pMainWnd = frame;
    struct Case
    {
        UINT message;
        WPARAM timer;
        int ticks;
    };
    // Only the first row adds a tick. The second has another timer's id and the third the right id
    // in a message that is no timer message, so the total stays at 1.
    const Case cases[] = {
        {WM_TIMER, kTimedBackupTimer, 1},
        {WM_TIMER, 20005, 1},
        {WM_COMMAND, kTimedBackupTimer, 1},
    };
    for (const Case& c : cases) {
        MSG message{};
        message.hwnd = frame->m_hWnd;
        message.message = c.message;
        message.wParam = c.timer;
        // Called directly, with no message loop running. The backup message must therefore reach
        // the frame before the call returns, as the total is read right after it.
        const BOOL consumed = app.PreTranslateMessage(&message);
        if (c.message == WM_TIMER) {
            EXPECT_FALSE(consumed) << "timer ticks are still dispatched";
        }
        EXPECT_EQ(frame->ticks, c.ticks) << c.message << " " << c.timer;
    }
    // Detached before the frame is destroyed, as the application object lives on to the end of the
    // test.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// Saves each product's icon as a PNG and reads it back; PNG loses nothing, so the picture must
// equal the drawing. The inequalities at the end make sure that the ids do not all lead to one
// drawing.
TEST(DesktopEntryIcons, AreTheProductsOwnDrawings)
{
    XdgSandbox sandbox;
    // No start-up runs here, so the icons must be registered by hand before they are loaded.
    resources::RegisterProgramIcons();
    for (UINT icon : {372u, 373u, 375u}) {
        const std::string file = sandbox.Path("icon.png");
        ASSERT_TRUE(platform::SaveIconAsPng(platform::LoadIconResource(icon), 48, file.c_str())) << icon;
        EXPECT_EQ(QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_ARGB32),
                  platform::IconImage(platform::LoadIconResource(icon)).convertToFormat(QImage::Format_ARGB32))
            << icon;
    }
    // No drawing belongs to 374, and saving has to report that with false.
    EXPECT_FALSE(platform::SaveIconAsPng(platform::LoadIconResource(374), 48, sandbox.Path("none.png").c_str()));
    const QImage plexo = platform::IconImage(platform::LoadIconResource(372));
    EXPECT_NE(plexo, platform::IconImage(platform::LoadIconResource(373))) << "each edition family has its own";
    EXPECT_NE(plexo, platform::IconImage(platform::LoadIconResource(375)));
}

TEST(HelpAddress, IsAWellFormedFileUrlWhateverThePath)
{
    struct Case
    {
        const char* file;
        DWORD topic;
        const char* address;
    };
    // In the second row the blank becomes %20, the two bytes of the umlaut %C3%9C, "#" %23 and "%"
    // %25, while the slashes stay. A bare "#" in the path would start the topic too early. Topic 0
    // is still written, as "#0".
    const Case cases[] = {
        {"/opt/velmar/help/Velmar_CSH.htm", 601, "file:///opt/velmar/help/Velmar_CSH.htm#601"},
        {"/home/a b/\xC3\x9Cn#1%/x.htm", 0, "file:///home/a%20b/%C3%9Cn%231%25/x.htm#0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZovtestApp::HelpAddress(c.file, c.topic).str(), c.address);
}

// Help pages open in the desktop's browser: VELMAR_OPENER names a script that writes the
// address it was given to a file.
class HelpTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        m_opened = m_sandbox.Path("opened.txt");
        const std::string opener = m_sandbox.Path("opener.sh");
        // The address goes to a ".part" file that is then renamed, so the file the test waits for
        // appears with its content complete.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > " << m_opened << ".part && mv " << m_opened
                              << ".part " << m_opened << "\n";
        // The script is started as a program and so needs the right to execute.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        setenv("VELMAR_OPENER", opener.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("VELMAR_OPENER");
        StartupTest::TearDown();
    }
    std::string Opened() const
    {
        // The opener appends a line; the file exists before its line is written.
        velmar_test::RunEventsUntil([this] { return velmar_test::HoldsWholeLines(m_opened); }, 30000);
        return platform::ReadWholeFile(m_opened).value_or("<nothing opened>");
    }
    // The file a file URL names, decoded.
    static std::string FileOf(const std::string& address)
    {
        const std::size_t start = std::string("file://").size();
        const std::string encoded = address.substr(start, address.find('#') - start);
        std::string path;
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            // A "%" counts as an escape only if two more characters follow, which must be
            // hexadecimal digits. "%20" gives 32, a blank; the two digits are then skipped here
            // and the "%" by the loop.
            if (encoded[i] == '%' && i + 2 < encoded.size()) {
                path += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                path += encoded[i];
            }
        }
        return path;
    }

    std::string m_opened;
};

// The application, pressing the start page's Help button once start-up is done.
class HelpButtonApp : public TestApp
{
public:
    int Run() override
    {
        // Comes before the base Run, because the main window is closed when that returns.
        StartPageCallback(2);
        return TestApp::Run();
    }
};

// Follows the help request to its end: the opener receives the address, the address is turned back
// into a path, and the file there must contain the topic.
TEST_F(HelpTest, StartPageHelpOpensTheShippedPageAtTheEditionsTopic)
{
    HelpButtonApp app;
    EXPECT_EQ(Run(app, {R"(/IA"Plexo")"}), 0);

    const std::string address = Opened();
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // address begins with the text.
    ASSERT_EQ(address.rfind("file:///", 0), 0u) << address;
    EXPECT_NE(address.rfind("file:////", 0), 0u) << "one slash before the path, not two";
    EXPECT_EQ(address.substr(address.find('#')), "#601");
    const std::string page = platform::ReadWholeFile(FileOf(address)).value_or("");
    EXPECT_NE(page.find("id=\"601\""), std::string::npos) << "the shipped page has the topic";
}

// Help > Contents and Help > What's New? once start-up is done; the program runs on until the
// boxes they may give have been answered.
class HelpCommandsApp : public TestApp
{
public:
    explicit HelpCommandsApp(std::function<bool()> answered) : m_answered(std::move(answered)) {}
    int Run() override
    {
        constexpr UINT kHelpContents = ID_HELP_CONTENTS;
        constexpr UINT kWhatsNew = ID_HELP_WHATS_NEW;
        for (const UINT command : {kHelpContents, kWhatsNew})
            m_pMainWnd->SendMessage(WM_COMMAND, command);
        // The openers end at once; the bound only stops a run whose boxes never come.
        constexpr int kBoxesComeWithinMs = 30 * 1000;
        // A box can come only after the opener has failed, so events must be handled here until
        // both were answered. When the time is up the program simply goes on, and the test then
        // finds too few boxes.
        velmar_test::RunEventsUntil(m_answered, kBoxesComeWithinMs);
        return TestApp::Run();
    }

private:
    std::function<bool()> m_answered;
};

// Tries two kinds of failure: an opener that starts and ends with status 3, and one that does not
// exist. Both commands must name the page in a box, and the program must still end with 0.
TEST_F(HelpTest, APageThatCannotBeShownIsNamedInABox)
{
    const std::string failing = m_sandbox.Path("failing-opener.sh");
    std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
    for (const std::string& opener : {failing, m_sandbox.Path("no-such-opener")}) {
        SCOPED_TRACE(opener);
        setenv("VELMAR_OPENER", opener.c_str(), 1);
        // The fixture's script serves both rounds and keeps its boxes, so each round counts from
        // where the last one ended.
        const std::size_t before = m_dialogs->Boxes().size();
        m_dialogs->AnswerNextBox(IDOK);
        m_dialogs->AnswerNextBox(IDOK);
        HelpCommandsApp app([&] { return m_dialogs->Boxes().size() >= before + 2; });
        EXPECT_EQ(Run(app, {R"(/IA"Plexo")"}), 0);

        char folder[260] = {};
        ASSERT_TRUE(VlRegGetInstallDir("HelpDir", folder, sizeof folder));
        const std::string expected = "The help page \"" + platform::PathJoin(folder, "Velmar_CSH.htm") +
                                     "\" could not be shown: no program on this computer opened it.";
        ASSERT_EQ(m_dialogs->Boxes().size(), before + 2);
        EXPECT_EQ(m_dialogs->Boxes()[before].text, expected) << "Contents";
        EXPECT_EQ(m_dialogs->Boxes()[before + 1].text, expected) << "What's New?";
    }
}

// The help pages that ship: a page per menu of the main menus, each reached from the start
// page, and every link between them leads to a page that exists.
TEST_F(StartupTest, HelpPagesShipForEveryMenuAndTheirLinksLead)
{
    char folder[260] = {};
    ASSERT_TRUE(VlRegGetInstallDir("HelpDir", folder, sizeof folder));
    const std::string start = platform::ReadWholeFile(platform::PathJoin(folder, "Velmar_CSH.htm")).value_or("");
    ASSERT_FALSE(start.empty());
    // No start-up runs here, so LoadMenu would have no menus to find without this.
    resources::RegisterProgramMenus();
    for (UINT menuId : {resources::IDR_MAINFRAME, resources::IDR_PROJECT_TYPE}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString label;
            menu.GetMenuString(i, label, MF_BYPOSITION);
            std::string page;
            // The page name is the menu's label without "&" and in small letters, so a label
            // "&File" asks for "file.htm". The cast keeps tolower from receiving a negative value.
            for (char c : label.str())
                if (c != '&')
                    page += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            page += ".htm";
            EXPECT_NE(start.find("href=\"" + page + "\""), std::string::npos) << page << " is linked";
        }
    }
    // Looks at the pages directly in the folder, not in folders below it.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".htm")
            continue;
        const std::string text = platform::ReadWholeFile(entry.path().string()).value_or("");
        for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
            // Six is the length of the text searched for, so the target starts right after the
            // opening quotation mark.
            const std::size_t from = at + 6;
            const std::string target = text.substr(from, text.find('"', from) - from);
            // The topic is cut off first: "a.htm#601" is looked up as "a.htm". Targets are taken
            // as file names in the help folder, so a link to a web address would fail here.
            EXPECT_TRUE(platform::FileExists(platform::PathJoin(folder, target.substr(0, target.find('#')))))
                << entry.path().filename() << " links to " << target;
        }
    }
}

} // namespace
