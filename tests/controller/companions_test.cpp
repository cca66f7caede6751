// The companion programs of the Tools menu and the launcher beneath them, run against fake
// programs that record the arguments they get.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/toolops.h"
#include "controller/zovshell_lifecycle.h"
#include "exchange/piddatabase.h"
#include "imports/dialogs/zov_dlgs_version.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/registry/installpath.h"
#include "platform/framewnd.h"
#include "platform/processwait.h"
#include "platform/registry.h"
#include "platform/systime.h"
#include "tests/controller/companion_fakes.h"
#include "tests/controller/lifecycle_fixture.h"

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// Runs the shell's companion commands against shell scripts and checks the answer, the arguments
// each script received and whether the project was reloaded. The fixture points "SourceDir" at the
// scripts' folder and opens the project "Alpha". A test then adds a script, calls the command and
// reads back what the script wrote. Commands that return before their program ends are polled for
// their output. Registry settings, environment variables and the main window are shared state, put
// back after use. The last part looks up a registered server's folder in the classes root.
class Companions : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        m_fakes.emplace((m_sandbox.Root() / "programs").string());
        m_fakes->MakeSourceDir();
        StoreWithMainArea("Alpha");
        ASSERT_EQ(Open("Alpha"), 1);
    }
    void TearDown() override
    {
        // The shell lets go of the window handle before the window is destroyed, so it never holds
        // the handle of a dead window.
        m_shell->SetMainWindow(nullptr);
        if (m_frame)
            m_frame->DestroyWindow();
        // One test shortens the wait to 1, so the setting goes back to 0 for whatever runs next.
        VlRegSetUserInfoDW("Settings", "ProgramWaitSeconds", 0);
        LifecycleTest::TearDown();
    }
    // A hidden main window for the record, as the frame would be while a program runs.
    CFrameWnd& HiddenMainWindow()
    {
        m_frame = new CFrameWnd;   // frees itself when destroyed
        EXPECT_TRUE(m_frame->Create(nullptr, "Main"));
        // Hidden on purpose: a later IsWindowVisible() can then be true only because the command
        // showed the window.
        m_frame->ShowWindow(SW_HIDE);
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
        return *m_frame;
    }
    // Writes one slot in the BaseCase scenario of "Alpha"; the country base is written with a null
    // object. A failed ASSERT leaves only this helper, and the calling test goes on.
    void SetGeneralSpec(const char* object, const char* slot, const char* value)
    {
        CvlProject project(m_shell->GetUserInstance(), "Alpha", "BaseCase");
        CvlProjectConfig config(&project, 2326, object, 1);
        ASSERT_TRUE(config.IsValid());
        ASSERT_TRUE(config.SetValue(slot, value));
    }

    // Optional because the fakes need their folder path when constructed, and SetUp supplies it.
    std::optional<CompanionFakes> m_fakes;
    // Stays null unless a test calls HiddenMainWindow().
    CFrameWnd* m_frame = nullptr;
};

TEST_F(Companions, AMissingProgramIsNamedWithItsFolderAndNothingIsReloaded)
{
    // The answer is queued first, since the message box opens inside the call below.
    m_dialogs->AnswerNextBox(IDOK);
    const std::string missing = platform::PathJoin(m_fakes->Folder(), "VLCoaMgr");
    EXPECT_EQ(m_shell->RunHelperProgram(missing.c_str(), {}, 1), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(LastBoxText().find("\"VLCoaMgr\""), std::string::npos);
    EXPECT_NE(LastBoxText().find(m_fakes->Folder()), std::string::npos);
    EXPECT_EQ(m_shell->IsCommitted(), 1) << "the object files are committed but not reloaded";
}

// The program sleeps 4 seconds against a wait of 1, so the wait ends while the program still runs.
// The answer is 0, as for a missing program; only IsCommitted() tells the two apart, being 1 when
// nothing started and 0 after the reload.
TEST_F(Companions, TheTimeOutGivesUpTheWaitReloadsAndShowsTheMainWindow)
{
    CFrameWnd& frame = HiddenMainWindow();
    VlRegSetUserInfoDW("Settings", "ProgramWaitSeconds", 1);
    const std::string sleeper = m_fakes->Add("Sleeper", "sleep 4");
    EXPECT_EQ(m_shell->RunHelperProgram(sleeper.c_str(), {}, 1), 0);
    EXPECT_EQ(m_shell->IsCommitted(), 0) << "a started program's files are reloaded";
    EXPECT_TRUE(frame.IsWindowVisible());
}

TEST_F(Companions, CancelShowsTheHiddenMainWindowAgain)
{
    CFrameWnd& frame = HiddenMainWindow();
    const std::string sleeper = m_fakes->Add("UserAttributes", "sleep 3");
    // Stands in for the user pressing Cancel. The script would end normally after its sleep and
    // the command would answer 1, so the 0 below comes from the cancel. The setting is not part of
    // the fixture and must be cleared straight after the call.
    platform::SetProcessWaitAutoCancel(100);
    EXPECT_EQ(m_shell->UpdateCustomUserAttributes(), 0);
    platform::SetProcessWaitAutoCancel(0);
    EXPECT_TRUE(frame.IsWindowVisible());
}

// One row of the argument table: the file name the fake must have, the command that starts it, and
// the arguments expected. The expectation is a function, called only after the command has run.
struct ArgumentCase
{
    const char* program;
    std::function<int(ZovShell&)> run;
    std::function<std::vector<std::string>(const Companions&)> expected;
};

TEST_F(Companions, EachProgramGetsItsArgumentsWholeInOrder)
{
    // Folder names with blanks, a quote and a leading '-' must arrive as one argument each.
    const std::string odd = (m_sandbox.Root() / "-odd \"user\" data").string();
    ASSERT_TRUE(platform::MakeFolders(odd));
    VlRegSetUserInfo("InstallDir", "UserDataDir", odd.c_str());
    // Without this, a folder setting cached earlier could hide the one just written.
    VlRegClearAllCaches();
    SetGeneralSpec(nullptr, "Country Base", "ME");
    const CString help = CString(vlreg::InstallFolder("HelpDir"));
    const CString source = CString(vlreg::InstallFolder("SourceDir"));
    const std::string folder = platform::PathJoin(vlreg::InstallFolder("ProjectsDir"), "Alpha", "BaseCase");
    ZovVersionInfo info{};
    zov_dlgs_GetVersionInfo(&info);
    const std::string version = info.versionText;

    const ArgumentCase cases[] = {
        {"VLCoaMgr", [](ZovShell& s) { return s.RunCoaManager(); },
         [](const Companions&) { return std::vector<std::string>{"-IA\"Plexo\""}; }},
        {"SpreadsheetApp", [](ZovShell& s) { return s.RunSpreadsheetApp(); },
         [&](const Companions&) {
             // The empty string counts as an argument: the fake writes it as a blank line, which
             // reads back as an empty entry. Dropping it would move "Plexo" and "N" forward by
             // one.
             return std::vector<std::string>{"Alpha", "BaseCase", folder, odd, help.str(), version, "", "Plexo", "N"};
         }},
        {"DetailedEstimatingApp", [](ZovShell& s) { return s.RunDetailedEstimating(0); },
         [&](const Companions&) {
             // "ME" is the country base set above, and "DisplayReport=False" comes from the 0
             // passed to the command.
             return std::vector<std::string>{version, "Alpha", "BaseCase", "METRIC", "ME", "USD", "", "", "A", folder,
                                             vlreg::InstallFolder("SystemCacheDir"), help.str(),
                                             "DisplayReport=False"};
         }},
        {"UserAttributes", [](ZovShell& s) { return s.UpdateCustomUserAttributes(); },
         [&](const Companions&) { return std::vector<std::string>{odd, help.str(), source.str()}; }},
    };
    for (const ArgumentCase& c : cases) {
        // The fake must exist before its command runs, since a missing program brings up a message
        // box.
        m_fakes->Add(c.program);
        EXPECT_EQ(c.run(*m_shell), 1) << c.program;
        EXPECT_EQ(m_fakes->Arguments(c.program), c.expected(*this)) << c.program;
    }
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

// The electrical specification wins over the input units, and these win over the country base. For
// "UK" the unit is "M" with both empty, "MCM" with only the input units set, and "AWG" once the
// electrical slot is filled too.
TEST_F(Companions, TheWireUnitFollowsTheSpecificationsThenTheCountryBase)
{
    const struct
    {
        const char* country;
        const char* electrical;
        // A list of name and value pairs: "#$!$#" parts a name from its value and "#@!@#" parts
        // the pairs. In the longer example the wire size comes second, so taking the first value
        // would wrongly give "MM".
        const char* inputUnits;
        const char* wireUnit;
    } cases[] = {
        {"ME", "", "", "A"},
        {"US", "", "", "A"},
        {"UK", "", "", "M"},
        {"UK", "", "UmPipeDiameterInputUnits#$!$#MM#@!@#UmWireSizeInputUnits#$!$#MCM", "MCM"},
        {"UK", "AWG", "UmWireSizeInputUnits#$!$#MCM", "AWG"},
    };
    // Counted from 0, so this is the ninth argument, where the full list above has "A".
    constexpr std::size_t kWireArgument = 8;
    for (const auto& c : cases) {
        // Each case writes all three slots, empty ones included, so no value is left over from the
        // case before.
        SetGeneralSpec(nullptr, "Country Base", c.country);
        SetGeneralSpec("Electrical Specs", "GpElectricalWireUnitsReported", c.electrical);
        SetGeneralSpec("Standard Basis Input Units Specifications", "Special Units", c.inputUnits);
        const std::vector<std::string> arguments = ZovShell::ToolOps::DetailedEstimatingArguments(*m_shell, 0);
        // Must stop the test on a mismatch, because the next line indexes the list.
        ASSERT_EQ(arguments.size(), 13u);
        EXPECT_EQ(arguments[kWireArgument], c.wireUnit) << c.country << " " << c.inputUnits;
    }
}

TEST_F(Companions, TheUnitRateReportReturnsWhileItsProgramRuns)
{
    // The fake waits for a file that the test makes only after the command returned; had the
    // command waited for it, the fake would have given up and said so.
    const std::string release = platform::PathJoin(m_fakes->Folder(), "release");
    // The arguments are recorded before this loop starts. The loop gives up after 300 sleeps of
    // 0.1 seconds, about 30 seconds, and then adds "gave-up" as an extra line, which breaks the
    // checks on the count and the last argument.
    m_fakes->Add("DetailedEstimatingApp",
                 "i=0; while [ ! -f '" + release + "' ]; do i=$((i+1)); [ $i -gt 300 ] && { echo gave-up >> '" +
                     m_fakes->ArgsFile("DetailedEstimatingApp") + "'; exit 1; }; sleep 0.1; done");
    EXPECT_EQ(m_shell->RunDetailedEstimating(1), 1);
    // The script tests only that the file exists, so empty content is enough.
    ASSERT_TRUE(platform::WriteFileAtomically(release, ""));
    std::vector<std::string> arguments;
    // The program may still be starting when the command returns, so its output is polled, for 600
    // times 50 ms or about 30 seconds at most.
    for (int poll = 0; poll < 600 && arguments.size() < 13; ++poll) {
        Sleep(50);
        arguments = m_fakes->Arguments("DetailedEstimatingApp");
    }
    ASSERT_EQ(arguments.size(), 13u);
    EXPECT_EQ(arguments.back(), "DisplayReport=True");
}

TEST_F(Companions, TheDashboardOpensOnlyWebAddresses)
{
    const std::string opened = platform::PathJoin(m_fakes->Folder(), "opener.args");
    const std::string opener = m_fakes->Add("opener");
    setenv("VELMAR_OPENER", opener.c_str(), 1);
    const struct
    {
        const char* setting;
        int answer;
        // Tells the two kinds of 0 apart: a blank setting is passed over silently, while an
        // address that is not a web address brings up a message.
        bool refused;
    } cases[] = {
        {"   ", 0, false},
        {"file:///etc/passwd", 0, true},
        {"/usr/bin/xterm", 0, true},
        {"  https://dashboard.example/plant  ", 1, false},
    };
    for (const auto& c : cases) {
        VlRegSetUserInfo("Settings\\Miscellaneous", "DUQDashboardURL", c.setting);
        // Boxes pile up over the cases, so each case compares with the count before its own call.
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (c.refused)
            m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(m_shell->ShowInsightsDashboard(), c.answer) << c.setting;
        EXPECT_EQ(m_dialogs->Boxes().size() - boxes, c.refused ? 1u : 0u) << c.setting;
    }
    for (int poll = 0; poll < 600 && m_fakes->Arguments("opener").empty(); ++poll)
        Sleep(50);
    unsetenv("VELMAR_OPENER");
    // One entry in all: the refused settings never reached the opener, and the blanks around the
    // accepted address were trimmed.
    EXPECT_EQ(m_fakes->Arguments("opener"), std::vector<std::string>{"https://dashboard.example/plant"});
}

TEST_F(Companions, ReportAdditionalDataIsKeptAsTheInstallSetting)
{
    char value[16] = {};
    m_shell->SetReportAdditionalData(0);
    EXPECT_EQ(m_shell->GetReportAdditionalData(), 0);
    // The setter takes a number but the setting is stored as a word, so the registry is read
    // directly to check "Off" and "On".
    ASSERT_TRUE(VlRegGetInstallSetting("Report Additional Process Data", value, sizeof value));
    EXPECT_STREQ(value, "Off");
    m_shell->SetReportAdditionalData(1);
    ASSERT_TRUE(VlRegGetInstallSetting("Report Additional Process Data", value, sizeof value));
    EXPECT_STREQ(value, "On");
}

} // namespace

namespace {

void SetClassesRootDefault(const std::string& key, const std::string& value)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    // The empty name addresses the key's default value. The size of a REG_SZ includes the closing
    // zero, hence the + 1.
    RegSetValueEx(opened, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(opened);
}

class ProgIdLookup : public ShellTest
{
};

// The lookup takes two steps: the program's "CLSID" key gives the class, and that class's
// "InprocServer32" key gives the server path. The answer is 1 once the class is found, even with
// no server, so callers must also check the folder for empty.
TEST_F(ProgIdLookup, TheFolderOfARegisteredServerComesFromTheClassesRoot)
{
    // Filled beforehand to show that a failed lookup clears the caller's string.
    CString folder = "stale";
    EXPECT_EQ(ZovShell::ProjectOps::GetDllFolderOfProgId("Nobody.Registered.1", folder), 0);
    EXPECT_TRUE(folder.IsEmpty());

    SetClassesRootDefault("Sheets.Link.1\\CLSID", "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(ZovShell::ProjectOps::GetDllFolderOfProgId("Sheets.Link.1", folder), 1);
    EXPECT_TRUE(folder.IsEmpty()) << "the class names no server";
    SetClassesRootDefault("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "/opt/sheets/lib/link.so");
    EXPECT_EQ(ZovShell::ProjectOps::GetDllFolderOfProgId("Sheets.Link.1", folder), 1);
    EXPECT_EQ(folder.str(), "/opt/sheets/lib/");
}

// The cost mapper gets the open project's names as two arguments however they are spelt, and
// the pipe-length update that follows connects to the "pid.accdb" the program left behind and
// lets it go again. The program is named with ".exe" as the install folder spells it.
TEST_F(Companions, TheCostMapperGetsTheNamesWholeThenThePipeLengthsRun)
{
    const char* project = "Plant \"A\" 2";
    StoreWithMainArea(project);
    ASSERT_EQ(Open(project), 1);   // Alpha, unchanged, closes without a question
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    const std::size_t boxesBefore = m_dialogs->Boxes().size();
    CFrameWnd& frame = HiddenMainWindow();
    const std::string database = platform::PathJoin(Working(project), "pid.accdb");
    // A database that is no database: the update's connect refuses it with a message, which
    // tells that the update ran after the program and looked in the project folder.
    m_fakes->Add("WUXCostMapper", "printf 'not a database' > '" + database + "'");
    // The fake was added without ".exe", so the run succeeds only if the suffix is dropped when
    // the file is looked for.
    const std::string program = platform::PathJoin(m_fakes->Folder(), "WUXCostMapper.exe");
    m_dialogs->AnswerNextBox(IDOK);
    // The answer is 1 although the update that follows cannot connect.
    EXPECT_EQ(m_shell->RunPidToolAndReload(program.c_str()), 1);
    EXPECT_EQ(m_fakes->Arguments("WUXCostMapper"), (std::vector<std::string>{project, "BaseCase"}));
    EXPECT_TRUE(frame.IsWindowVisible());
    ASSERT_EQ(m_dialogs->Boxes().size(), boxesBefore + 1);
    EXPECT_NE(LastBoxText().find("pid.accdb"), std::string::npos) << LastBoxText();
    EXPECT_FALSE(PidRoadOpen()) << "the update's own connection is released";
    EXPECT_EQ(PidDatabase, nullptr);
}

// This fake leaves no "pid.accdb" behind. A missing database is passed over without a message,
// unlike the unreadable one in the test above, and calling the update directly answers 0.
TEST_F(Companions, WithoutADatabaseThePipeLengthsAreLeftAlone)
{
    m_fakes->Add("WUXCostMapper");
    const std::string program = platform::PathJoin(m_fakes->Folder(), "WUXCostMapper");
    EXPECT_EQ(m_shell->RunPidToolAndReload(program.c_str()), 1);
    EXPECT_EQ(m_fakes->Arguments("WUXCostMapper"), (std::vector<std::string>{"Alpha", "BaseCase"}));
    EXPECT_EQ(ZovShell::MappingOps::UpdatePidPipeLengths(*m_shell, 1), 0);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_FALSE(PidRoadOpen());
}

} // namespace
