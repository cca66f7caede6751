// Starting and waiting for companion programs, the evaluation dialogs worked by control id, and
// the report viewer's command line.
#include "controller/evalfiles.h"
#include "imports/app_utility/app_utils.h"
#include "imports/dialogs/evaldialogs.h"
#include "platform/processwait.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "tools/report_viewer/options.h"

#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

using platform::DialogActions;

// Checks parts used around an evaluation that need no open project: starting companion programs
// and waiting for them, the evaluation dialogs, the error list and the viewer's switches. The
// process tests start real programs and compare the result with the error text or exit code. A
// dialog test queues its script before the call that opens the dialog, because that call returns
// only once the dialog is closed. The error list is the exception: it stays open after its call
// and has to be closed separately.
TEST(LaunchProcessWait, CancelAndTimeOutAnswerFailureAndLeaveTheProgramRunning)
{
    velmar_test::EnsureGui();
    std::string error;
    platform::SetProcessWaitAutoCancel(100);
    EXPECT_EQ(CvlAppUtils::LaunchProcessWait("sleep", {"30"}, 0, nullptr, &error), 0);
    EXPECT_EQ(error, "the wait was cancelled");
    platform::SetProcessWaitAutoCancel(0);

    EXPECT_EQ(CvlAppUtils::LaunchProcessWait("sleep", {"30"}, 150, nullptr, &error), 0);
    EXPECT_EQ(error, "the wait timed out");

    int exitCode = -1;
    EXPECT_EQ(CvlAppUtils::LaunchProcessWait("sh", {"-c", "exit 3"}, 10000, &exitCode), 1);
    EXPECT_EQ(exitCode, 3);
}

TEST(LaunchProcess, AMissingProgramIsNamedWithItsFolder)
{
    std::string error;
    EXPECT_EQ(CvlAppUtils::LaunchProcess("/no/such/folder/VLEDIT32.EXE", {"-R"}, {}, &error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(CvlAppUtils::LaunchProcessWait("/no/such/folder/tool", {}, 0, nullptr, &error), 0);
    // Built from the path alone: the last part becomes the program name and the rest the folder,
    // each in its own quotes.
    const CString text = CvlAppUtils::MissingProgramText("/no/such/folder/VLEDIT32.EXE");
    EXPECT_NE(text.Find("\"VLEDIT32.EXE\""), -1);
    EXPECT_NE(text.Find("\"/no/such/folder\""), -1);
}

// Gives each dialog test a GUI environment, a sandbox for its message files and a script that
// answers dialogs.
class EvaluationDialogs : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }
    // The error list outlives the call that opened it, so it is closed here even when a test stops
    // early.
    void TearDown() override { zov_dlgs_close_errors(nullptr); }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
};

TEST_F(EvaluationDialogs, OptionsComeBackInTheRecordAndTheReportName)
{
    char selection[ZOV_DLGS_TEXT_SIZE] = "";
    char report[ZOV_DLGS_TEXT_SIZE] = "CAP_REP";
    // Starts with choice1 and choice3 at 1 and comes back as 0, 0, 1: choosing view only drops the
    // first choice, and with the investment box checked the third stays at 1.
    EvalChoiceRecord record{1, 0, 1, 0, 0};
    m_dialogs->DriveNextDialog(DialogActions()
                                   .Then([](CObject*, platform::DialogDriver& driver) {
                                       // Taken before any input is sent, so it shows what the
                                       // dialog read from the record and the report name.
                                       const auto shown = driver.Snapshot();
                                       EXPECT_EQ(shown.Find(CEvalProcessDlg::kRun)->check, 1);
                                       EXPECT_EQ(shown.Find(CEvalProcessDlg::kReportName)->text, "CAP_REP");
                                       EXPECT_TRUE(shown.Find(CEvalProcessDlg::kViewOnly)->enabled);
                                   })
                                   .Click(CEvalProcessDlg::kViewOnly)
                                   .Check(CEvalProcessDlg::kInvestment)
                                   .Type(CEvalProcessDlg::kReportName, "OTHER")
                                   .Enter(),
                               CEvalProcessDlg::IDD);
    EXPECT_EQ(zov_dlgs_eval_process(nullptr, selection, report, &record), 1);
    EXPECT_EQ(std::vector<int>({record.choice1, record.choice2, record.choice3}), std::vector<int>({0, 0, 1}));
    EXPECT_STREQ(report, "OTHER");

    // The name is typed and then dropped with Escape: the call answers 0 and the caller's report
    // name is still "OTHER".
    m_dialogs->DriveNextDialog(DialogActions().Type(CEvalProcessDlg::kReportName, "IGNORED").Escape(), CEvalProcessDlg::IDD);
    EXPECT_EQ(zov_dlgs_eval_process(nullptr, selection, report, &record), 0);
    EXPECT_STREQ(report, "OTHER");
}

// The last argument decides the dialog's form: 1 for a scan that failed, 0 for findings the user
// may accept.
TEST_F(EvaluationDialogs, AFailedScanOnlyInformsWhileFindingsAsk)
{
    const std::string file = platform::PathJoin(m_sandbox.Root().string(), "scan.mg1");
    ASSERT_TRUE(platform::WriteFileAtomically(file, "Error: V-201 misses CpHeight\n"));
    // The zero fill supplies the terminator, since std::string::copy adds none; the path must
    // therefore be shorter than the buffer.
    char path[ZOV_DLGS_TEXT_SIZE] = {};
    file.copy(path, file.size());

    // After a failed scan there is nothing to decide. The OK button is hidden and the cancel
    // button carries its text, so closing the dialog answers 0.
    m_dialogs->DriveNextDialog(DialogActions().Then([](CObject*, platform::DialogDriver& driver) {
                                   const auto shown = driver.Snapshot();
                                   EXPECT_FALSE(shown.Find(IDOK)->visible);
                                   EXPECT_EQ(shown.Find(IDCANCEL)->text, "OK");
                                   EXPECT_NE(shown.Find(CScanErrorsDlg::kMessages)->text.Find("misses CpHeight"), -1);
                               }).Enter(),
                               CScanErrorsDlg::IDD);
    EXPECT_EQ(zov_dlgs_show_scan_errors(nullptr, path, 1), 0);

    // With findings both buttons count: IDOK answers 1 and IDCANCEL answers 0.
    m_dialogs->DriveNextDialog(DialogActions().Click(IDOK), CScanErrorsDlg::IDD);
    EXPECT_EQ(zov_dlgs_show_scan_errors(nullptr, path, 0), 1);
    m_dialogs->DriveNextDialog(DialogActions().Click(IDCANCEL), CScanErrorsDlg::IDD);
    EXPECT_EQ(zov_dlgs_show_scan_errors(nullptr, path, 0), 0);
}

TEST_F(EvaluationDialogs, TheErrorListShowsALinePerMessageUntilClosed)
{
    // The prefix becomes a column of its own and is spelled out, so "Warn: c" gives "Warning", a
    // tab and "c". Both line endings are accepted, the empty line is dropped, and a line without a
    // message prefix stays as it is.
    EXPECT_EQ(ErrorListLines("Fatal: a\nError: b\r\n\nWarn: c\nInfo: d\n**** SCAN ****\n"),
              (std::vector<std::string>{"Fatal\ta", "Error\tb", "Warning\tc", "Information\td", "**** SCAN ****"}));

    const std::string file = platform::PathJoin(m_sandbox.Root().string(), "run.mg1");
    ASSERT_TRUE(platform::WriteFileAtomically(file, "Error: one\nWarn: two\n"));
    char path[ZOV_DLGS_TEXT_SIZE] = {};
    file.copy(path, file.size());
    // No answer is scripted, because this call returns 1 with the list still open.
    EXPECT_EQ(zov_dlgs_show_errors(nullptr, path), 1);
    EXPECT_EQ(zov_dlgs_error_list_lines(), (std::vector<CString>{"Error\tone", "Warning\ttwo"}));
    EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "the list does not wait for its user";
    EXPECT_EQ(zov_dlgs_close_errors(nullptr), 1);
    // The lines go with the list, so nothing is left for the next one.
    EXPECT_TRUE(zov_dlgs_error_list_lines().empty());
}

// An evaluation's messages with its scan's behind the banner, as a run that scans first leaves them.
TEST(ErrorListLines, AMessageIsListedOnceAndAHeadingOnlyWithMessagesOfItsOwn)
{
    // Taken from evalfiles, so the messages carry the real separator; the two strings below spell
    // out how it is listed: stars, title, stars.
    const std::string banner = evalfiles::ScanErrorsBanner();
    const std::string stars(40, '*');
    const std::string bannerTitle = "**********      SCAN ERRORS   **********";
    struct Case
    {
        const char* what;
        std::string messages;
        std::vector<std::string> listed;
    };
    // In the second case the repeated K-1 warning is dropped while V-1 is new, which leaves five
    // lines: the first warning, the three of the banner and the error. In the last case equal
    // lines both stay, as neither has a message prefix.
    const Case cases[] = {
        {"every scan message found again: the banner goes too",
         "Warn: K-1 out of range\nWarn: no wage rate\n" + banner + "Warn: K-1 out of range\n",
         {"Warning\tK-1 out of range", "Warning\tno wage rate"}},
        {"a scan message of its own keeps the banner",
         "Warn: K-1 out of range\n" + banner + "Warn: K-1 out of range\nError: V-1 missing\n",
         {"Warning\tK-1 out of range", stars, bannerTitle, stars, "Error\tV-1 missing"}},
        {"a failed evaluation with the scan's fatal message",
         "Fatal: no cost tables\n" + banner + "Fatal: no cost tables\n", {"Fatal\tno cost tables"}},
        {"lines that are no messages all stay", "NOT EVALUATED\tK-1\nNOT EVALUATED\tK-1\n",
         {"NOT EVALUATED\tK-1", "NOT EVALUATED\tK-1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorListLines(c.messages), c.listed) << c.what;
}

TEST(ReportViewerOptions, SwitchesInAnyOrderAndOneFile)
{
    platform::TextViewerOptions options;
    // Quotes around the product are removed, -T takes the rest of its argument with the spaces,
    // and the one argument without a dash is the file, wherever it stands.
    ASSERT_TRUE(report_viewer::ParseArguments({"-R", "-A:\"Plexo\"", "/p/CAP_REP.ccp", "-TCosts of A", "-L"}, options));
    EXPECT_EQ(options.product, "Plexo");
    EXPECT_TRUE(options.readOnly);
    EXPECT_TRUE(options.landscape);
    EXPECT_EQ(options.title, "Costs of A");
    EXPECT_EQ(options.file, "/p/CAP_REP.ccp");

    // A fresh object shows the defaults: without -R the text can be edited, and a command line
    // without a file is still accepted.
    platform::TextViewerOptions editor;
    ASSERT_TRUE(report_viewer::ParseArguments({"-A:Plexo"}, editor));
    EXPECT_FALSE(editor.readOnly);
    EXPECT_TRUE(editor.file.empty());

    std::string error;
    platform::TextViewerOptions refused;
    EXPECT_FALSE(report_viewer::ParseArguments({"-X"}, refused, &error));
    EXPECT_EQ(error, "unknown switch -X");
    // A second file name is refused as well; only the result is compared here, not the error text.
    EXPECT_FALSE(report_viewer::ParseArguments({"a", "b"}, refused, &error));
}

} // namespace
