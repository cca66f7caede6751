// The program's start-up and shut-down, run in-process through the platform's entry.
#include "app/mainfrm.h"
#include "app/zovtest.h"
#include "automation/coserver.h"
#include "controller/zovshell.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The application with the instance count under the test's control.
class TestApp : public CZovtestApp
{
public:
    int m_instances = 1;

protected:
    int CountRunningInstances() const override { return m_instances; }
};

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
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
        arguments.insert(arguments.begin(), "velmar");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        (void)app;
        return AfxWinMain(static_cast<int>(arguments.size()), argv.data());
    }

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
        char text[256] = {};
        VlRegGetUserInfo(subkey, value, text, sizeof text);
        return CString(text);
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
};

constexpr const char* kRecentListKey = "Software\\TarvoTech\\Tarvo VELMAR Products\\Recent File List";

TEST_F(StartupTest, WithoutProductSwitchItStopsBeforeAnyWindowOrKey)
{
    TestApp app;
    m_dialogs->AnswerNextBox(IDOK);
    Run(app, {R"(/IP"Alpha")"});

    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    const auto& box = m_dialogs->Boxes()[0];
    EXPECT_EQ(box.text, "Error initializing Tarvo - 'Plexo'");
    EXPECT_EQ(box.caption, "Tarvo");
    EXPECT_EQ(box.icon, platform::MessageBoxIcon::Error);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetTemplate(0), nullptr);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kRecentListKey));
    EXPECT_EQ(UserText("Settings", "Class"), "");
}

TEST_F(StartupTest, StartsToTheMainWindowAndShutsDownCleanly)
{
    const std::string doomed = m_sandbox.Path("doomed.tmp");
    std::ofstream(doomed) << "x";

    TestApp app;
    Run(app, {R"(/IA"Plexo")", "/ID\"" + doomed + "\"", "/IM"});

    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the main window closed itself";
    EXPECT_EQ(UserText("Settings", "Class"), "Tarvo - Velmar 40.0");
    EXPECT_EQ(status_last_text(), "Ready");
    EXPECT_TRUE(CoServerIsAttached());
    EXPECT_EQ(CoServerProductCode(), "Plexo");
    EXPECT_EQ(GetCode(1), '1');
    EXPECT_EQ(GetCode(3), '0');
    EXPECT_EQ(GetCode(18), '1');
    EXPECT_FALSE(platform::FileExists(doomed)) << "switch D's file is deleted at exit";
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kRecentListKey)) << "the recent list lives in the framework's profile";
    EXPECT_TRUE(app.GetHelpFilePath().str().ends_with("/Velmar_CSH.htm"));
}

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
    const Row rows[kDocumentTemplateCount] = {
        {129, "CZovtestDoc", "CZovtestView", "YQWPRJ", "VELMAR Plexo Workstation (*.yqw)", ".yqw", "PlexoW.Document",
         "VELMAR Plexo Workstation Document"},
        {130, "CZOVBlockDoc", "CZOVBlockView", "Block", "Block Diagram (*.blk)", ".blk", "Block.Document", "Block Document"},
        {138, "CvlGXGridSpecHtmlDoc", "CvlGXGridSpecHtmlView", "HTM", "", ".htm", "HTM.Document", "Report Document"},
        {137, "CZOVPFDDoc", "CZOVPFDView", "PFD", "Process Flow Diagram (*.pfd)", ".pfd", "PFD.Document",
         "Process Flow Document"},
        {139, "CZOVPPDoc", "CZOVPPView", "PPD", "Plot Plan Diagram (*.ppd)", ".ppd", "PPD.Document", "Plot Plan Document"},
        {142, "CStrGridDoc", "CStrGridView", "Stream", "Stream List (*.slt)", ".slt", "Stream.Document",
         "Stream List Document"},
        {161, "CVlsGridDoc", "CVlsGridView", "Vls", "VELMAR Spreadsheet (*.vls)", ".vls", "VLS.Document",
         "VELMAR Spreadsheet Document"},
        {7001, "CZOVTreeDoc", "CZOVTreeView", "Scd", "VELMAR Schedule (*.scd)", ".scd", "Schedule.Document",
         "VELMAR Schedule Document"},
        {353, "CZOVSpbTreeDoc", "CZOVSpbTreeView", "Spb", "VELMAR Schedule (*.spb)", ".spb", "Schedule.Document",
         "VELMAR Schedule Document"},
        {7002, "CZOVSpcTreeDoc", "CZOVSpcTreeView", "Spc", "VELMAR Schedule (*.spc)", ".spc", "Schedule.Document",
         "VELMAR Schedule Document"},
        {7003, "CZOVSpdTreeDoc", "CZOVSpdTreeView", "Spd", "VELMAR Schedule (*.spd)", ".spd", "Schedule.Document",
         "VELMAR Schedule Document"},
        {7004, "CZOVScsTreeDoc", "CZOVScsTreeView", "Scs", "VELMAR Schedule (*.scs)", ".scs", "Schedule.Document",
         "VELMAR Schedule Document"},
        {167, "CStdBasisDoc", "CStdBasisLeftView", "StdBasis", "Standard Basis files (*.sbs)", ".sbs",
         "StandardBasis.Document", "Standard Basis Document"},
        {352, "CPIDDoc", "CPIDView", "PID", "PID (*.pid)", ".pid", "PID.Document", "PID Document"},
    };

    TestApp app;
    Run(app, {R"(/IA"Zov")"});

    POSITION pos = app.GetFirstDocTemplatePosition();
    for (const Row& row : rows) {
        CDocTemplate* docTemplate = app.GetNextDocTemplate(pos);
        ASSERT_NE(docTemplate, nullptr) << row.id;
        EXPECT_EQ(docTemplate->GetResourceID(), row.id);
        EXPECT_STREQ(docTemplate->GetDocClass()->m_lpszClassName, row.doc);
        EXPECT_STREQ(docTemplate->GetViewClass()->m_lpszClassName, row.view);
        CString field;
        EXPECT_FALSE(docTemplate->GetDocString(field, CDocTemplate::windowTitle)) << row.id;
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
    EXPECT_EQ(app.GetTemplateServer().GetTemplate(), app.GetTemplate(6)) << "the seventh is the server's template";
    EXPECT_EQ(app.GetTemplateServer().GetClassId(), "{E7A09A95-AEBC-11D0-98F5-0020AF3964A6}");
    EXPECT_EQ(app.GetTemplate(7)->m_pAttachedFactory, nullptr);
    EXPECT_EQ(app.GetTemplate(0)->GetServerEmbeddingResourceID(), 5u);
    EXPECT_EQ(app.GetTemplate(1)->GetContainerResourceID(), 131u);
    EXPECT_EQ(GetCode(1), '1');
    EXPECT_EQ(GetCode(18), '0');
}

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
        EXPECT_EQ(platform::FileExists(leftover), instances == 2) << instances << " instances";
        VlRegClearAllCaches();
    }
}

TEST_F(StartupTest, RegistrationSwitchesActAndEnd)
{
    constexpr const char* kServerKey = "TarvoVelmar.Application.40.0";
    struct Case
    {
        std::vector<std::string> arguments;
        const char* box;  // null: no box
        bool registered;
    };
    const Case cases[] = {
        {{"-UNREGSERVER"}, "Failed to unregister type library.", false},
        {{"/regserver", "/q"}, nullptr, true},
        {{"/?", "/REGSERVER", R"(/IA"Plexo")"}, "Flags:\n-REGSERVER\tregister COM Server\n-UNREGSERVER\tunregister COM Server\n-Q\t\tquiet", true},
        {{"/UnRegServer"}, "Unregistration succeeded.", false},
    };
    for (const Case& c : cases) {
        velmar_test::ScriptedDialogs dialogs;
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
    std::multiset<int> periods;
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* child : QCoreApplication::instance()->children())
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(child))
            periods.insert(timer.interval);
    return periods;
}

class TimedBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "backup"));
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        VlRegClearAllCaches();
    }
    bool TimerRuns() { return m_frame->KillTimer(kTimedBackupTimer) != FALSE; }

    XdgSandbox m_sandbox;
    TestApp m_app;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(TimedBackupTest, LongIntervalsAreCappedAtADay)
{
    constexpr int kDayInMilliseconds = 1440 * 60000;
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 1);
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackupInterval", 2000);
    const std::multiset<int> before = RunningTimerPeriods();
    m_app.ArmTimedBackup();
    EXPECT_EQ(m_app.GetBackupInterval(), 1440u);
    EXPECT_EQ(RunningTimerPeriods().count(kDayInMilliseconds), before.count(kDayInMilliseconds) + 1)
        << "the backup timer ticks once a day";
    EXPECT_TRUE(TimerRuns());
    EXPECT_EQ(RunningTimerPeriods(), before) << "the day-long timer was the backup timer";
}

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

    m_frame->SetTimer(kTimedBackupTimer, 600000);
    VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 0);
    m_app.ArmTimedBackup();
    EXPECT_FALSE(TimerRuns());
}

} // namespace
