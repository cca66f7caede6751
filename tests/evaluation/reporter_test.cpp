// The reporter's mode and start, the viewer's arguments, the report page names and the
// reporter's search path.
#include "controller/evaluationops.h"
#include "controller/reportlaunch.h"
#include "imports/dialogs/standin_dialog.h"
#include "project/reporterlock.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks how the reporter and the report viewer are started: the mode chosen, the refusals and the
// exact arguments. Fake programs record their arguments for RecordedArguments to read back, and
// m_dialogs answers message boxes from a queue, so AnswerNextBox comes before the call that shows
// the box. LaunchReporter goes on only when the project folder holds "BPROJID", which the tests
// write themselves. Page names and the search path are checked by calling their functions without
// the fixture.
TEST_F(EvaluationTest, ReporterModeFollowsTheTable)
{
    struct Case
    {
        const char* requested;
        int startCheckPassed;
        DWORD showReporter, autoRun;
        const char* passed;
    };
    // The risk modes come back as requested. A manual request becomes REPORTER_PROJ even with
    // ShowReporter off. For REPORTER_PROJ a failed start check gives REPORTER_UPDATE although both
    // settings are on. Once the check has passed, ShowReporter gives REPORTER_PROJ, AutoRunReports
    // gives REPORTER_AUTORUN, both are joined with "|", and neither gives REPORTER_UPDATE.
    const Case cases[] = {
        {"REPORTER_RISK", 0, 0, 0, "REPORTER_RISK"},
        {"REPORTER_QTYRISK", 1, 1, 1, "REPORTER_QTYRISK"},
        {"REPORTER_PROJ", 0, 1, 1, "REPORTER_UPDATE"},
        {"REPORTER_PROJ", 1, 1, 1, "REPORTER_PROJ|REPORTER_AUTORUN"},
        {"REPORTER_MANUAL", 1, 1, 1, "REPORTER_PROJ"},
        {"REPORTER_MANUAL", 1, 0, 1, "REPORTER_PROJ"},
        {"REPORTER_PROJ", 1, 1, 0, "REPORTER_PROJ"},
        {"REPORTER_PROJ", 1, 0, 1, "REPORTER_AUTORUN"},
        {"REPORTER_PROJ", 1, 0, 0, "REPORTER_UPDATE"},
    };
    for (const Case& c : cases) {
        SetSetting("ShowReporter", c.showReporter);
        SetSetting("AutoRunReports", c.autoRun);
        EXPECT_EQ(ZovShell::EvaluationOps::ChooseReporterMode(c.requested, c.startCheckPassed), c.passed)
            << c.requested << " " << c.startCheckPassed << " " << c.showReporter << c.autoRun;
    }
}

TEST_F(EvaluationTest, ReporterStartNeedsTheEngineRunAndAFreeProjectForManualReports)
{
    // Without "BPROJID" the start is refused silently: no box and no program run.
    ASSERT_FALSE(Exists("BPROJID"));
    EXPECT_EQ(ZovShell::EvaluationOps::LaunchReporter(*m_shell, "REPORTER_PROJ"), 0);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_FALSE(Ran("Reporter"));

    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "BPROJID"), "VELMAR-RUN 1\n"));
    {
        // Stands for a reporter already open on this project, and is held through both starts in
        // this block.
        const auto lock = HoldReporterLock(kProject, "BaseCase");
        ASSERT_TRUE(lock);
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(ZovShell::EvaluationOps::LaunchReporter(*m_shell, "REPORTER_MANUAL"), 0);
        ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
        EXPECT_EQ(LastBoxText(), "Only one instance of Reporter may be opened.");

        // The lock blocks only the manual request. The automatic one still starts the program, but
        // with the mode lowered to REPORTER_UPDATE.
        EXPECT_EQ(ZovShell::EvaluationOps::LaunchReporter(*m_shell, "REPORTER_PROJ"), 1);
        EXPECT_EQ(RecordedArguments("Reporter").at(1), "REPORTER_UPDATE");
    }
}

TEST_F(EvaluationTest, AMissingReporterIsToldOnlyWhenTheUserAskedForIt)
{
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "BPROJID"), "VELMAR-RUN 1\n"));
    // Both the registered path and the install folder point at a folder that does not exist, so
    // neither can supply the program.
    ASSERT_TRUE(VlRegSetUserInfo("Tarvo-VELMAR Reporter", "AppPath", "/no/such/folder/Reporter"));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ReporterDir", "/no/such/folder"));
    // The same failure returns 0 in both modes; only the manual request also shows a box, which
    // names the program and the folder.
    EXPECT_EQ(ZovShell::EvaluationOps::LaunchReporter(*m_shell, "REPORTER_PROJ"), 0);
    EXPECT_TRUE(m_dialogs->Boxes().empty());

    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::EvaluationOps::LaunchReporter(*m_shell, "REPORTER_MANUAL"), 0);
    EXPECT_NE(LastBoxText().find("\"Reporter\""), std::string::npos);
    EXPECT_NE(LastBoxText().find("\"/no/such/folder\""), std::string::npos);
}

// The capital costs view offers the interactive reports first, whether or not the reporter is
// installed, and a reporter asked for by hand is named as this system names it.
TEST_F(EvaluationTest, CapitalCostsViewOffersTheInteractiveReportsFirst)
{
    // The destructor takes the variable away again even when an ASSERT leaves the test early, so
    // later tests do not see this folder.
    struct CompanionFolder
    {
        explicit CompanionFolder(const std::string& folder) { ::setenv("VELMAR_COMPANION_DIR", folder.c_str(), 1); }
        ~CompanionFolder() { ::unsetenv("VELMAR_COMPANION_DIR"); }
    } companions(m_install);
    for (const bool reporterInstalled : {false, true}) {
        SCOPED_TRACE(reporterInstalled ? "reporter installed" : "no reporter");
        ASSERT_TRUE(VlRegSetUserInfo("Tarvo-VELMAR Reporter", "AppPath", reporterInstalled ? FakeProgram("Reporter").c_str() : ""));
        CString current;
        platform::DialogActions actions;
        // Reads the selected entry while the dialog is open. Escape then closes it, which is why
        // ShowCapitalCosts returns 0.
        actions.Then([&](CObject* dialog, platform::DialogDriver&) { current = static_cast<CStandInDialog*>(dialog)->Get("current"); });
        m_dialogs->DriveNextDialog(actions.Escape());
        EXPECT_EQ(m_shell->ShowCapitalCosts(), 0);
        EXPECT_EQ(current.str(), "Interactive Reports (On-Screen, *.pdf, *.doc, *.xls\\*.xlsm)");
    }

    // Neither registered nor in an install folder that is there: it is looked for beside the
    // program.
    ASSERT_TRUE(VlRegSetUserInfo("Tarvo-VELMAR Reporter", "AppPath", ""));
    // This folder is never made. With no registered path either, the search ends at the companion
    // folder set above, and the message names "velmar-reporter" there, not "Reporter" as it does
    // for a registered path.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ReporterDir", platform::PathJoin(m_install, "no reporter").c_str()));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "BPROJID"), "VELMAR-RUN 1\n"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::EvaluationOps::LaunchReporter(*m_shell, "REPORTER_MANUAL"), 0);
    EXPECT_NE(LastBoxText().find("\"velmar-reporter\""), std::string::npos) << LastBoxText();
    EXPECT_NE(LastBoxText().find(m_install), std::string::npos) << LastBoxText();
}

TEST_F(EvaluationTest, ViewerArgumentsFollowSwitchesTitleAndFile)
{
    const std::string viewer = platform::PathJoin(m_install, "VLEDIT32.EXE");
    using Args = std::vector<std::string>;
    // A null report or title counts the same as an empty one: no argument is added for it.
    EXPECT_EQ(m_shell->ReportViewerCommand(nullptr, 0, 0, nullptr), (Args{viewer, "-A:Plexo"}));
    EXPECT_EQ(m_shell->ReportViewerCommand("", 0, 0, ""), (Args{viewer, "-A:Plexo"}));
    // The order is fixed: "-R" for the first switch, "-L" for the second, then the title and last
    // the file with its full path. The title is joined to "-T" as one argument, so its spaces and
    // quotes need no escaping.
    EXPECT_EQ(m_shell->ReportViewerCommand("CAP_REP.ccp", 1, 1, "Costs \"A\""),
              (Args{viewer, "-A:Plexo", "-R", "-L", "-TCosts \"A\"", platform::PathJoin(m_folder, "CAP_REP.ccp")}));
    EXPECT_EQ(m_shell->ReportViewerCommand("x.SCN", 0, 1, nullptr),
              (Args{viewer, "-A:Plexo", "-L", platform::PathJoin(m_folder, "x.SCN")}));

    EXPECT_GT(m_shell->RunReportEditor(), 0);
    // The recorded list leaves out the program itself, unlike ReportViewerCommand, whose first
    // item is the viewer's path.
    EXPECT_EQ(RecordedArguments("VLEDIT32"), (Args{"-A:Plexo"}));
}

// The evaluation writes an item's report as "TEMP.CCI"; the item menu asks for the ".cci" report
// and must open that file, not one spelled as asked for that is not there.
TEST_F(EvaluationTest, ItemReportOpensTheReportAsTheEvaluationSpelledIt)
{
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "TEMP.CCI"), "item report\n"));
    ZovShell::EvaluationOps::SelectCapitalCostReport(*m_shell, 0, -1);
    const std::vector<std::string> arguments = RecordedArguments("VLEDIT32");
    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), platform::PathJoin(m_folder, "TEMP.CCI"));

    // A file that exists is returned as spelled on disk. With no such file, the name stays as it
    // was asked for.
    EXPECT_EQ(CapitalCostReportPath("TEMP", ".cci"), "TEMP.CCI");
    EXPECT_EQ(CapitalCostReportPath("NONE", ".cci"), "NONE.cci");
}

TEST_F(EvaluationTest, AMissingViewerIsToldByNameAndFolder)
{
    ::DeleteFile(platform::PathJoin(m_install, "VLEDIT32").c_str());
    // The fake viewer's file has no extension, yet the message names the viewer as "VLEDIT32.EXE".
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->RunReportEditor(), 0);
    EXPECT_NE(LastBoxText().find("\"VLEDIT32.EXE\""), std::string::npos);
    EXPECT_NE(LastBoxText().find(m_install), std::string::npos);
}

TEST(ReportPages, PageNameIsNameAndExtensionOrNameAlone)
{
    // The folder is dropped and the dot before the extension becomes an underscore, so reports
    // that differ only in extension get different pages.
    const std::pair<const char*, const char*> cases[] = {
        {"CAP_REP.ccp", "CAP_REP_ccp.HTM"},
        {"/some/folder/Project1.cci", "Project1_cci.HTM"},
        {"TEMP", "TEMP.HTM"},
    };
    for (const auto& [report, page] : cases) {
        CString name;
        EXPECT_EQ(ZovShell::EvaluationOps::GetReportPageName(report, name), 1);
        EXPECT_EQ(name, page);
    }
    CString name = "kept";
    EXPECT_EQ(ZovShell::EvaluationOps::GetReportPageName("", name), 0);
    EXPECT_EQ(ZovShell::EvaluationOps::GetReportPageName(nullptr, name), 0);
}

TEST(ReporterSearchPath, TheFolderIsAddedOnlyWhenItFitsAndExists)
{
    // Chosen to sit right at the limit: 9990 characters, one colon and the 8 of "/usr/bin" make
    // 9999, which fits. "/usr/sbin" is one longer, makes 10000 and is refused.
    const std::string path(9990, 'p');
    std::string extended;
    ASSERT_TRUE(ExtendedSearchPath(path, "/usr/bin", extended));
    EXPECT_EQ(extended.size(), 9999u);
    EXPECT_EQ(extended.substr(9990), ":/usr/bin");
    EXPECT_FALSE(ExtendedSearchPath(path, "/usr/sbin", extended));

    // A relative or missing folder is not an error: the call returns true and gives the path back
    // unchanged. False is kept for a folder that would not fit.
    ASSERT_TRUE(ExtendedSearchPath("/bin", "relative/folder", extended));
    EXPECT_EQ(extended, "/bin");
    ASSERT_TRUE(ExtendedSearchPath("/bin", "/no/such/folder", extended));
    EXPECT_EQ(extended, "/bin");
    ASSERT_TRUE(ExtendedSearchPath(std::string(10000, 'p'), "/usr/bin", extended)) << "a path too long to read stays";
    EXPECT_EQ(extended.size(), 10000u);
}

TEST_F(EvaluationTest, TheSharedPathStartChangesOnlyTheChildsSearchPath)
{
    const std::string script = platform::PathJoin(m_install, "PathRecorder");
    // The script writes to a temporary name and then renames it, so the ".args" file appears only
    // when complete and a waiting reader cannot see half of it.
    ASSERT_TRUE(platform::WriteFileAtomically(script, "#!/bin/sh\nprintf '%s' \"$PATH\" > \"" + script + ".tmp\"\nmv \"" +
                                                          script + ".tmp\" \"" + script + ".args\"\n"));
    ::chmod(script.c_str(), 0755);
    const std::string before = std::getenv("PATH") ? std::getenv("PATH") : "";
    EXPECT_GT(LaunchReporterWithSharedPath(script.c_str(), {"a"}, "/usr/bin"), 0);
    RecordedArguments("PathRecorder");   // waits for the program to have run
    EXPECT_EQ(platform::ReadWholeFile(script + ".args").value_or(""), before + ":/usr/bin");
    // The launching process must keep its own PATH, or each start would make it longer for the
    // programs started later.
    EXPECT_EQ(std::string(std::getenv("PATH")), before);
    // An empty argument list is refused with 0, even though the script is there and can run.
    EXPECT_EQ(LaunchReporterWithSharedPath(script.c_str(), {}, "/usr/bin"), 0);
}

} // namespace
