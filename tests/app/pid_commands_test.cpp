// The P&ID commands from the main frame on the sample project: when they are enabled, the import
// of the sample export, the three mapping commands through the mapping dialog to the updated
// project, and their messages. Every dialog is answered by the scripted responder; no command
// leaves the shared connection or the proxy server behind.
#include "app/commandtable.h"
#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "exchange/pidbulkindex.h"
#include "exchange/sppidmappingdlg.h"
#include "imports/base_object/templates.h"
#include "imports/display_name/displaymapper.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/cmdtarget.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/dialogs.h"
#include "resources/resource_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/exchange/pid_fixture.h"
#include "tests/exchange/pid_sample_lines.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/sqlite_fixture.h"
#include "tests/platform/xdg_sandbox.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace resources;
using platform::DialogActions;
using PidMapDlg = CSPPIDMappingDLG;

namespace {

constexpr const char* kPidProject = "Sample";
constexpr const char* kPidScenario = "BaseCase";
// The two spaces are part of the name. DrumLines looks the drum up by exactly this text.
constexpr const char* kPidDrum = "DVT CYLINDER  FEED DRUM";
// The sample drawing's P&ID rows, as the load writes them.
constexpr const char* kPidRowsQuery =
    "SELECT group_concat(r, ';') FROM (SELECT SPPIDEquipmentUID || ',' || ItemTag AS r FROM PIDEquipment UNION ALL "
    "SELECT LineUID || ',' || LineTag || ',' || PipeLength FROM PIDLine UNION ALL SELECT IUID FROM PIDInstrument)";
// What Auto Map and Update Project say on the sample.
constexpr const char* kSampleAutoMapped = "Auto Map made 10 mappings.";
// Five equipment items here are the five PlexoEquipment rows that the import test counts in the
// database.
constexpr const char* kSampleUpdated = "Update Project wrote 5 piping lines on 5 equipment items.";

// Gives the installed sample files that the tests copy from or choose in the file dialog. The
// installed pid.accdb also serves as the reference that imported rows are compared with, so a test
// works on a copy in the project folder.
std::string InstalledPid(const char* name)
{
    return platform::PathJoin(platform::InstalledDataDir(), "pid", "sample", name);
}

// Each test gets a fresh frame with a copy of the sample project open in it. The pattern is to
// queue the answers to boxes and dialogs, send the command, then check the boxes, the database
// file and the project. Many tests end with ExpectNoConnectionLeft, because the connection and the
// proxy server are globals that would otherwise reach into the next command.
class PidCommandsTest : public ::testing::Test
{
protected:
    // The program's resources and dialogs are registered before the frame is loaded. If the
    // project copy fails, the assertion leaves SetUp early and the test body is skipped, but
    // TearDown still runs.
    void SetUp() override
    {
        PrepareMainFrameResources();
        resources::RegisterProgramDialogs();
        m_frame = LoadMainFrame(m_app);
        CvlTemplateList::Clear();
        m_folder = projmodel::WorkingFolder(kPidProject, kPidScenario);
        ASSERT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", kPidProject, kPidScenario), m_folder));
        // The current project is held in two places, the library and the shell, and both must name
        // the copied sample.
        CvlZOVLib::SetCurrentProjectScenario(kPidProject, kPidScenario);
        Shell().SetProjectName(kPidProject);
        Shell().SetScenarioName(kPidScenario);
        Shell().SetProjectOpen(1);
        // The hook turns a problem met by the scripted dialogs into a test failure. ADD_FAILURE
        // does not stop the test, so the command under way can still return normally.
        m_dialogs->SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }
    // Runs before the members are destroyed, so the sandbox folders still exist while the database
    // and the frame are let go. It must also cope with a SetUp that stopped half way.
    void TearDown() override
    {
        ResetPidDatabase();
        Shell().SetProjectOpen(0);
        // The frame is null if SetUp never got that far, and its window may already be gone if a
        // test closed it.
        if (m_frame && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        // m_app lives longer than the frame, so it must not keep a pointer to a destroyed window.
        m_app.m_pMainWnd = nullptr;
        // Template mode, the display mapper, the template list and the registry caches are shared
        // by the whole process. Without these resets one test's settings would carry over into the
        // next.
        CvlOpenMode::SetTemplateMode(0);
        DisplayMapper::Clean();
        CvlTemplateList::Clear();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    ZovShell& Shell() { return *m_frame->GetShell(); }
    std::string InFolder(const char* name) const { return platform::PathJoin(m_folder, name); }
    std::string Database() const { return InFolder("pid.accdb"); }
    // Reads the file by its path and not through the command's shared connection, so the tests see
    // what really reached the file.
    std::string Query(const char* sql) const { return QuerySqliteFile(Database(), sql); }
    // FALSE lets CopyFile overwrite, so a test can call this again to go back to the sample
    // database. A failed assertion here only leaves this helper; the calling test runs on, marked
    // as failed.
    void CopySampleDatabase() { ASSERT_TRUE(::CopyFile(InstalledPid("pid.accdb").c_str(), Database().c_str(), FALSE)); }
    bool Enabled(UINT id) { return platform::QueryCommandState(*m_frame, id).enabled; }
    // SendMessage returns only when the command has finished, dialogs included. Answers must
    // therefore be queued before this call, and results can be checked right after it.
    void Send(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }

    // The next file dialog chooses the path (empty: Cancel).
    void ChooseFile(const std::string& path)
    {
        // The path is captured by value because the lambda runs when the dialog opens, after
        // ChooseFile has returned.
        m_dialogs->AnswerNextDialog(path.empty() ? IDCANCEL : IDOK, [path](CObject* dialog) {
            if (!path.empty())
                static_cast<CFileDialog*>(dialog)->Choose({path.c_str()}, 0, platform::FolderOf(path).c_str());
        });
    }
    // The steps are tied to the mapping dialog's id.
    void DriveMapping(DialogActions actions) { m_dialogs->DriveNextDialog(std::move(actions), IDD_PID_MAPPING); }
    // Import PID Drawing of the sample drawing, then in the mapping dialog Auto Map and Update
    // Project, each of which says what it did.
    void ImportSampleWithAutoMapAndUpdate()
    {
        // These two OKs are for the messages of Auto Map and Update Project. They come late in the
        // command but have to be queued before Send, which does not return in between.
        m_dialogs->AnswerNextBox(IDOK);
        m_dialogs->AnswerNextBox(IDOK);
        ChooseFile(InstalledPid("SPPID.xml"));
        DialogActions actions;
        // Auto Map comes first because Update Project writes the mappings that it made.
        actions.Click(PidMapDlg::IDC_AUTO_MAP).Click(PidMapDlg::IDC_UPDATE_PROJECT);
        DriveMapping(actions);
        Send(ID_FILE_IMPORT_PID_DRAWING);
        EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    }
    // Every entry of the drum's piping lines as "name: description length tag stream".
    std::vector<std::string> DrumLines()
    {
        // A new project object is opened on each call, so a test can call this after each command
        // and compare the results.
        CvlProject project(0, kPidProject, kPidScenario);
        CvlProjectObject drum(kPidDrum, VL_CLASS_COMPONENT, &project);
        CvlInstallationBulkSet set(kPidPipingLineSet, drum);
        CStrList names;
        set.GetEntries(names);
        std::vector<std::string> lines;
        for (int i = 0; i < names.GetCount(); ++i) {
            // InstantiateEntry hands over ownership. An entry that cannot be made still yields its
            // name and colon, so it shows up in a failed comparison instead of vanishing.
            std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(names.GetAt(i)));
            std::string text = names.GetAt(i).str() + ":";
            // Empty slots leave no gap in the text. A line with a description and a length but no
            // tag or stream reads "VPID2: Drum inlet 10.0"; with the tag T-9 it reads "VPID2: Drum
            // inlet 10.0 T-9".
            for (const char* slot : {"CpPipingItemDescription", "CpPipeLength", "CpPipeLineTag", "CpStreamName"}) {
                CString value;
                if (entry && entry->GetValue(slot, value) && !value.IsEmpty())
                    text += " " + value.str();
            }
            lines.push_back(text);
        }
        return lines;
    }
    // Returns the texts of the boxes shown since the test began, oldest first. The list grows over
    // several commands, so later checks compare the whole list or look at its end.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_dialogs->Boxes())
            texts.push_back(box.text.str());
        return texts;
    }
    // Checks the two globals a command may leave set. The expectations are not fatal, so both are
    // reported.
    void ExpectNoConnectionLeft() const
    {
        EXPECT_FALSE(PidDatabase) << "the shared connection outlived the command";
        EXPECT_FALSE(PidDbProxy) << "the proxy server outlived the command";
    }

    // Members are built in this order and destroyed in reverse. The sandbox comes first so that
    // its folders are there for the whole life of the dialogs and the application object.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    // Null until LoadMainFrame returns. TearDown ends the frame through DestroyWindow, and nothing
    // here deletes it.
    CMainFrame* m_frame = nullptr;
    std::string m_folder;
};

// ---- Enabling ----

TEST_F(PidCommandsTest, EachCommandIsEnabledByItsOwnRule)
{
    struct Case
    {
        // Shown by SCOPED_TRACE, so a failure names the row of the table.
        const char* state;
        UINT id;
        bool open;
        bool templateMode;
        std::vector<const char*> files;   // put into the project folder
        bool enabled;
    };
    // Mapping P&ID needs an open project and both files, while interconnecting needs only the open
    // project. Each refused row differs from an allowed state in one or two conditions, so a wrong
    // rule points to the condition at fault.
    const std::vector<Case> cases = {
        {"import: open", ID_FILE_IMPORT_PID_DRAWING, true, false, {}, true},
        {"import: template mode", ID_FILE_IMPORT_PID_DRAWING, true, true, {}, false},
        {"import: closed", ID_FILE_IMPORT_PID_DRAWING, false, false, {}, false},
        {"map: no files", ID_RUN_MAP_PID_TO_DVXE, true, false, {}, false},
        {"map: only the database", ID_RUN_MAP_PID_TO_DVXE, true, false, {"pid.accdb"}, false},
        {"map: only the export", ID_RUN_MAP_PID_TO_DVXE, true, false, {"SPPID.xml"}, false},
        {"map: both", ID_RUN_MAP_PID_TO_DVXE, true, false, {"pid.accdb", "SPPID.xml"}, true},
        {"map: both, closed", ID_RUN_MAP_PID_TO_DVXE, false, false, {"pid.accdb", "SPPID.xml"}, false},
        {"interconnect: open", ID_RUN_INTERCONNECT_PIPING_LINES, true, false, {}, true},
        {"interconnect: closed", ID_RUN_INTERCONNECT_PIPING_LINES, false, false, {}, false},
        {"streams: the sample has four", ID_RUN_MAP_STREAM_TO_LINES, true, false, {}, true},
        {"streams: closed", ID_RUN_MAP_STREAM_TO_LINES, false, false, {}, false},
        {"plinthwork: template mode", ID_RUN_PLINTHWORK_LINK, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Files of the previous row would enable the mapping command by mistake. The result of
        // DeleteFile is ignored because the files are often not there.
        for (const char* name : {"pid.accdb", "SPPID.xml"})
            ::DeleteFile(InFolder(name).c_str());
        // A single "x" is neither a database nor XML, yet the row with both files expects the
        // command enabled: the rule asks for the files, not for their contents.
        for (const char* name : c.files)
            ASSERT_TRUE(platform::WriteFileAtomically(InFolder(name), "x"));
        Shell().SetProjectOpen(c.open ? 1 : 0);
        CvlOpenMode::SetTemplateMode(c.templateMode ? 1 : 0);
        EXPECT_EQ(Enabled(c.id), c.enabled);
        CvlOpenMode::SetTemplateMode(0);
    }
}

TEST_F(PidCommandsTest, MapStreamToLinesIsDisabledForAProjectWithoutStreams)
{
    // The new project lies beside the sample under the same scenario name, so only the project
    // name has to change in the shell.
    const std::string empty = projmodel::WorkingFolder("Empty", kPidScenario);
    ASSERT_TRUE(platform::CopyTree(
        platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", kPidScenario), empty));
    Shell().SetProjectName("Empty");
    CvlProject project(0, "Empty", kPidScenario);
    // Without this check the command could be disabled merely because the project did not open,
    // and the test would pass for the wrong reason.
    ASSERT_TRUE(project.IsValid()) << "a project to look at";
    EXPECT_FALSE(Enabled(ID_RUN_MAP_STREAM_TO_LINES));
    // The interconnect command needs an open project but no streams, so its being enabled leaves
    // the missing streams as the reason for the other.
    EXPECT_TRUE(Enabled(ID_RUN_INTERCONNECT_PIPING_LINES));
}

// ---- Import PID Drawing ----

TEST_F(PidCommandsTest, CancellingTheFileDialogTouchesNothingAndShowsNoProgress)
{
    std::vector<std::string> steps;
    // Records each status step as text and percent, such as "Loading@40". The callback holds a
    // reference to the local vector, so it is taken off again below before the vector goes out of
    // scope.
    status_follow_steps([&steps](const CString& text, int percent, int) {
        steps.push_back(text.str() + "@" + std::to_string(percent));
    });
    ChooseFile("");
    Send(ID_FILE_IMPORT_PID_DRAWING);
    status_follow_steps({});
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(platform::FileExists(InFolder("SPPID.xml")));
    EXPECT_FALSE(platform::FileExists(Database()));
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(PidCommandsTest, AMissingTemplateFileIsSaidAndNothingIsCopied)
{
    // An empty folder takes the place of the program's source folder, so the template files cannot
    // be found there.
    const UniqueTempFolder emptySource("velmar-pid-source");
    VlRegSetUserInfo("InstallDir", "SourceDir", emptySource.Root().c_str());
    // The source folder may already have been read and cached, and the new setting counts only
    // once the caches are dropped.
    VlRegClearAllCaches();
    ChooseFile(InstalledPid("SPPID.xml"));
    m_dialogs->AnswerNextBox(IDOK);
    Send(ID_FILE_IMPORT_PID_DRAWING);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Can't find mdb/XSLT/XSD files in program/sys"});
    EXPECT_FALSE(platform::FileExists(InFolder("SPPID.xml")));
    EXPECT_FALSE(platform::FileExists(Database()));
    // The command stopped early, but its progress text must not stay on the status bar.
    EXPECT_EQ(status_last_text(), "Ready");
    ExpectNoConnectionLeft();
}

// The import loads the sample drawing into a new database and goes on to the mapping: Auto Map
// and Update Project write the drawing's lines into the project.
TEST_F(PidCommandsTest, ImportingTheSampleDrawingLoadsItAndMapsItIntoTheProject)
{
    ImportSampleWithAutoMapAndUpdate();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kSampleAutoMapped, kSampleUpdated}));
    for (const char* name : {"SPPID.xml", "ExportSPPID.xml", "XSLTFile.xslt", "pid.xsd"})
        EXPECT_TRUE(platform::FileExists(InFolder(name))) << name;
    // The installed database holds the same drawing already loaded, so equal text means the
    // equipment, lines with their lengths, and instruments all arrived.
    EXPECT_EQ(Query(kPidRowsQuery), QuerySqliteFile(InstalledPid("pid.accdb"), kPidRowsQuery));
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoEquipment"), "5");
    // The drum gets one line with a description and a length. The drawing gives it no tag or
    // stream here, so the text ends after 35.000000.
    EXPECT_EQ(DrumLines(), std::vector<std::string>{"VPID1: Drum to pump 35.000000"});
    ExpectNoConnectionLeft();
    // The import left both pid.accdb and SPPID.xml in the project folder, which is what the
    // enabling rule asks for.
    EXPECT_TRUE(Enabled(ID_RUN_MAP_PID_TO_DVXE)) << "a first import enables Map PID to DVXE";
}

// When the road to the database is the proxy server (the program's own connection could not
// open it), the server does the transform, the load and the preparation, and the command still
// ends in the updated project.
TEST_F(PidCommandsTest, OverTheProxyServerTheImportRunsToTheUpdatedProject)
{
    // Stands in for the proxy server until the end of the test and records in proxy.made whether
    // it was asked for.
    FakeProxyInstalled proxy;
    CopySampleDatabase();
    // The copied database already holds the expected rows. They are deleted first, so that finding
    // them afterwards proves that the load wrote them.
    ASSERT_TRUE(MakeSqliteFile(Database(), {"DELETE FROM PIDEquipment", "DELETE FROM PIDLine", "DELETE FROM PIDInstrument"}));
    // The road is opened on this project's own database before the command starts, so the command
    // finds it there and goes on over the proxy.
    ASSERT_EQ(ConnectOver(PidRoad::Proxy, Database()), kPidModeProxy);
    ImportSampleWithAutoMapAndUpdate();
    EXPECT_TRUE(proxy.made) << "the proxy server was asked";
    EXPECT_EQ(Query(kPidRowsQuery), QuerySqliteFile(InstalledPid("pid.accdb"), kPidRowsQuery));
    EXPECT_EQ(DrumLines(), std::vector<std::string>{"VPID1: Drum to pump 35.000000"});
    ExpectNoConnectionLeft();
}

TEST_F(PidCommandsTest, AnImportIntoAnExistingDatabaseKeepsItsMappings)
{
    CopySampleDatabase();
    // The deleted lines must come back with the load, while the added mapping of EQ-V101 to index
    // 3 must survive it. One run thus checks both what is replaced and what is kept.
    ASSERT_TRUE(MakeSqliteFile(Database(), {"DELETE FROM PIDLine",
                                            "INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, "
                                            "PlexoEquipmentIndex) VALUES (1, 'EQ-V101', 3)"}));
    ChooseFile(InstalledPid("SPPID.xml"));
    DialogActions actions;
    actions.Escape();   // Cancel puts back the database as the dialog found it: loaded
    DriveMapping(actions);
    Send(ID_FILE_IMPORT_PID_DRAWING);
    EXPECT_EQ(Query("SELECT SPPIDEquipmentUID || '>' || PlexoEquipmentIndex FROM PIDMapping"), "EQ-V101>3");
    EXPECT_EQ(Query(kPidRowsQuery), QuerySqliteFile(InstalledPid("pid.accdb"), kPidRowsQuery));
    EXPECT_TRUE(DrumLines().empty()) << "Cancel updates nothing";
    ExpectNoConnectionLeft();
}

TEST_F(PidCommandsTest, AHostileOrBrokenExportIsRefusedByStepAndChangesNothing)
{
    const UniqueTempFolder exports("velmar-pid-exports");
    // The first export refers to this file. Its text is a marker: if it ever turned up in a
    // message, the file would have been read.
    const std::string secret = exports.Path("secret.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(secret, "EQ-SECRET"));
    struct Case
    {
        const char* name;
        std::string text;
        const char* step;
    };
    // The first two exports must already fail in the transform. The third is well-formed and gets
    // through it, but its length "long" cannot be loaded as a number, so it fails one step later.
    const std::vector<Case> cases = {
        {"an external entity naming a local file",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE PIDExport [<!ENTITY s SYSTEM \"file://" + secret +
             "\">]>\n<PIDExport version=\"1\"><Equipment UID=\"&s;\" Tag=\"T\" Description=\"\" Class=\"\"/></PIDExport>\n",
         "the transform failed"},
        {"a network document type",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE PIDExport SYSTEM \"http://example.invalid/pid.dtd\">\n<PIDExport "
         "version=\"1\"/>\n",
         "the transform failed"},
        {"a length that is no number",
         "<?xml version=\"1.0\"?>\n<PIDExport version=\"1\"><Equipment UID=\"E\" Tag=\"T\" Description=\"\" "
         "Class=\"\"/><PipingLine UID=\"L\" Tag=\"T\" Description=\"\" Equipment=\"E\" NominalDiameter=\"2\" "
         "Length=\"long\" Spec=\"CS\" Insulation=\"0\"/></PIDExport>\n",
         "the load failed"},
    };
    CopySampleDatabase();
    // The whole file is kept as bytes, so a change to any table would show, not only one to the
    // rows the other tests query.
    const std::optional<std::string> before = platform::ReadWholeFile(Database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = exports.Path("export.xml");
        ASSERT_TRUE(platform::WriteFileAtomically(path, c.text));
        ChooseFile(path);
        m_dialogs->AnswerNextBox(IDOK);
        // Boxes from earlier cases stay in the list, so the count before the command is needed to
        // tell that this case added exactly one.
        const std::size_t boxes = m_dialogs->Boxes().size();
        Send(ID_FILE_IMPORT_PID_DRAWING);
        // Fatal, because the next line takes the last box and must have one to take.
        ASSERT_EQ(m_dialogs->Boxes().size(), boxes + 1);
        const std::string said = m_dialogs->Boxes().back().text.str();
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(said.rfind("The PID drawing was not loaded: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.step), std::string::npos) << said;
        EXPECT_EQ(said.find("EQ-SECRET"), std::string::npos) << said;
        EXPECT_EQ(platform::ReadWholeFile(Database()), before);
        EXPECT_TRUE(m_dialogs->AllAnswersUsed()) << "no mapping dialog after a failed load";
        ExpectNoConnectionLeft();
    }
}

// ---- The mapping commands ----

TEST_F(PidCommandsTest, MapPidRunsTheUpdateOnlyWhenTheDialogEndsWithOk)
{
    struct Case
    {
        const char* ending;
        int button;
        std::vector<std::string> drumLines;
    };
    // Cancel keeps neither mapping nor lines, saving keeps the mapping only, and updating keeps
    // both. Update Project has to be last: the project is not restored between cases, and its
    // VPID1 would show up in any case after it.
    const std::vector<Case> cases = {
        {"Cancel", IDCANCEL, {}},
        {"Save Mapping && Exit", PidMapDlg::IDC_SAVE_AND_EXIT, {}},
        {"Update Project", PidMapDlg::IDC_UPDATE_PROJECT, {"VPID1: Drum to pump 35.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // Overwrites the database of the previous case, whose saved mappings would otherwise be
        // counted again.
        CopySampleDatabase();
        // The text is no XML. It only enables the command, which maps from the rows already in the
        // database.
        ASSERT_TRUE(platform::WriteFileAtomically(InFolder("SPPID.xml"), "kept"));
        DialogActions actions;
        actions.Click(PidMapDlg::IDC_AUTO_MAP).Click(c.button);
        DriveMapping(actions);
        // Auto Map shows its box in all three cases; only Update Project brings a second one.
        m_dialogs->AnswerNextBox(IDOK);
        if (c.button == PidMapDlg::IDC_UPDATE_PROJECT)
            m_dialogs->AnswerNextBox(IDOK);
        Send(ID_RUN_MAP_PID_TO_DVXE);
        EXPECT_TRUE(m_dialogs->AllAnswersUsed());
        EXPECT_EQ(DrumLines(), c.drumLines);
        // Two conditions are compared as true or false: mappings are found exactly when the button
        // was not Cancel.
        EXPECT_EQ(Query("SELECT count(*) FROM PIDMapping") != "0", c.button != IDCANCEL) << "the mapping kept";
        ExpectNoConnectionLeft();
        EXPECT_TRUE(platform::FileExists(InFolder("XSLTFile.xslt")));
    }
    // Three runs give three Auto Map messages, and only the last run adds an update message, four
    // in all.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{kSampleAutoMapped, kSampleAutoMapped, kSampleAutoMapped, kSampleUpdated}))
        << "only Update Project updates, and says what it wrote";
}

TEST_F(PidCommandsTest, MapPidSaysWhatIsMissingAndStops)
{
    m_dialogs->AnswerNextBox(IDOK);
    m_frame->OnMapPidToDvxe();   // greyed in the menu; the message is the command's own
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Can't find database file pid.accdb for this project."});
    EXPECT_FALSE(platform::FileExists(Database()));

    // The line-size scan cannot write its output where a folder stands.
    CopySampleDatabase();
    // The inner folder keeps SIZING.OUT from being empty, so it cannot simply be removed like an
    // empty folder to make room for the file.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(InFolder("SIZING.OUT"), "kept")));
    m_dialogs->AnswerNextBox(IDOK);
    m_frame->OnMapPidToDvxe();
    EXPECT_EQ(BoxTexts().back(), "ScanPIDSize failed.");
    EXPECT_TRUE(m_dialogs->AllAnswersUsed()) << "no mapping dialog";
    ExpectNoConnectionLeft();
}

// The preparation cannot write the piping lines into a database that refuses them: the command
// stops before the dialog, says why, and its "Failed" outlasts the frame's "Ready" after commands.
TEST_F(PidCommandsTest, AFailedPreparationStaysOnTheStatusBarAndSaysWhy)
{
    // The preparation writes the project's piping lines into the database, so the project needs
    // some before one can be refused.
    GiveSampleProjectItsPipingLines(InstalledPid("pid.accdb"), kPidProject, kPidScenario);
    CopySampleDatabase();
    ASSERT_TRUE(platform::WriteFileAtomically(InFolder("SPPID.xml"), "kept"));
    // A column of ours that every new line leaves empty and that must not be.
    ASSERT_TRUE(MakeSqliteFile(Database(), {"DELETE FROM PlexoPipingLine",
                                            "ALTER TABLE PlexoPipingLine ADD COLUMN Locked INTEGER CHECK (Locked IS NOT NULL)"}));
    m_dialogs->AnswerNextBox(IDOK);
    Send(ID_RUN_MAP_PID_TO_DVXE);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed()) << "no mapping dialog";
    // Fatal, because the checks below index the first box.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].rfind("The P&ID mapping was not prepared.\n\n", 0), 0u) << BoxTexts()[0];
    EXPECT_NE(BoxTexts()[0].find("refused a piping line"), std::string::npos) << BoxTexts()[0];
    EXPECT_EQ(status_last_text(), "Failed");
    ExpectNoConnectionLeft();
    // The next command ends in "Ready" again.
    Send(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(status_last_text(), "Ready");
}

TEST_F(PidCommandsTest, InterconnectOnAProjectWithoutADatabaseMakesOneAndWritesTheConnection)
{
    // Gives the project the piping lines that the dialog will list. The database itself must still
    // be missing, which the next line makes sure of.
    GiveSampleProjectItsPipingLines(InstalledPid("pid.accdb"), kPidProject, kPidScenario);
    ASSERT_FALSE(platform::FileExists(Database()));
    DialogActions actions;
    // Indexes count from 0, so the first line is joined to the second one. Both selections and the
    // tag have to be set before the action button, which makes the connection from them.
    actions.Select(PidMapDlg::IDC_LEFT_LINES, 0).Select(PidMapDlg::IDC_RIGHT_LINES, 1).Type(PidMapDlg::IDC_LINE_TAG, "T-9");
    actions.Click(PidMapDlg::IDC_ACTION).Click(PidMapDlg::IDC_UPDATE_PROJECT);
    DriveMapping(actions);
    m_dialogs->AnswerNextBox(IDOK);
    Send(ID_RUN_INTERCONNECT_PIPING_LINES);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update Project wrote connections into 2 piping lines."});
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoPipingLine"), "8") << "the lines prepared from the project";
    // The connection has two ends, VPID1 and VPID2, and the tag T-9 is written into both. That
    // makes the 2 piping lines of the message.
    EXPECT_EQ(DrumLines(), (std::vector<std::string>{"VPID1: Drum outlet 20.0 T-9", "VPID2: Drum inlet 10.0 T-9"}));
    EXPECT_FALSE(platform::FileExists(InFolder("XSLTFile.xslt"))) << "no stylesheet copied";
    ExpectNoConnectionLeft();
}

// A road left open on another project's database (a command of that project that ended
// early) is neither used nor kept by the commands of this one.
TEST_F(PidCommandsTest, ARoadLeftOpenOnAnotherProjectsDatabaseIsNeitherUsedNorKept)
{
    // The other database has the same file name and differs only by its folder, so the commands
    // must tell the two apart by the full path.
    const UniqueTempFolder other("velmar-pid-other-project");
    const std::string otherDatabase = other.Path("pid.accdb");
    ASSERT_TRUE(::CopyFile(InstalledPid("pid.accdb").c_str(), otherDatabase.c_str(), FALSE));
    const std::optional<std::string> otherBefore = platform::ReadWholeFile(otherDatabase);

    // Map PID to DVXE stops early: this project has no database.
    ASSERT_EQ(ConnectPidDatabase(CString(otherDatabase)), kPidModeAdo);
    m_dialogs->AnswerNextBox(IDOK);
    m_frame->OnMapPidToDvxe();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Can't find database file pid.accdb for this project."});
    // Even a command that stops before using a database must drop the road it found open.
    ExpectNoConnectionLeft();

    // Interconnect runs to the end on this project's own new database.
    ASSERT_EQ(ConnectPidDatabase(CString(otherDatabase)), kPidModeAdo);
    GiveSampleProjectItsPipingLines(InstalledPid("pid.accdb"), kPidProject, kPidScenario);
    DialogActions actions;
    actions.Select(PidMapDlg::IDC_LEFT_LINES, 0).Select(PidMapDlg::IDC_RIGHT_LINES, 1).Type(PidMapDlg::IDC_LINE_TAG, "T-9");
    actions.Click(PidMapDlg::IDC_ACTION).Click(PidMapDlg::IDC_UPDATE_PROJECT);
    DriveMapping(actions);
    m_dialogs->AnswerNextBox(IDOK);
    Send(ID_RUN_INTERCONNECT_PIPING_LINES);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoPipingLine"), "8");
    // The new connection is in this project's database; together with the unchanged bytes of the
    // other one, this shows which file was written.
    EXPECT_EQ(Query("SELECT LineTag FROM InterConnect_Plexo_Line"), "T-9");
    // Comparing inside EXPECT_TRUE prints only the message on failure, not the bytes of two
    // database files.
    EXPECT_TRUE(platform::ReadWholeFile(otherDatabase) == otherBefore) << "the other project's database was written";
    ExpectNoConnectionLeft();
}

TEST_F(PidCommandsTest, MapStreamToLinesExportsTheStreamsAndWritesTheMappedStream)
{
    GiveSampleProjectItsPipingLines(InstalledPid("pid.accdb"), kPidProject, kPidScenario);
    DialogActions actions;
    // For this command the left list holds streams and the right one piping lines. Index 0 on both
    // sides maps S1-LINE to VPID1.
    actions.Select(PidMapDlg::IDC_LEFT_LINES, 0).Select(PidMapDlg::IDC_RIGHT_LINES, 0).Click(PidMapDlg::IDC_ACTION);
    actions.Click(PidMapDlg::IDC_UPDATE_PROJECT);
    DriveMapping(actions);
    m_dialogs->AnswerNextBox(IDOK);
    Send(ID_RUN_MAP_STREAM_TO_LINES);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update Project wrote streams into 1 piping line."});
    // All four streams of the sample are exported, although only one of them is mapped.
    EXPECT_EQ(Query("SELECT group_concat(StreamName) FROM PlexoStreams"), "S1-LINE,S2-LINE,S3-LINE,S4-LINE");
    // Only the mapped line gains a stream. VPID2 keeps its description and length and nothing
    // more.
    EXPECT_EQ(DrumLines(), (std::vector<std::string>{"VPID1: Drum outlet 20.0 S1-LINE", "VPID2: Drum inlet 10.0"}));
    ExpectNoConnectionLeft();
}

} // namespace
