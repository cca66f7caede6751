// The whole-project evaluation run on a small project through the cost engine: the command with
// its options dialog, the scan and its dialog, the files the run writes and removes, the marker,
// the engine's identifiers, the reporter and the viewer it starts, and the failures.
#include "controller/evaluationops.h"
#include "controller/itemlistinfo.h"
#include "controller/evalfiles.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

namespace {

using platform::DialogActions;

// The Plexo edition with bulks not suppressed: the reporter starts, then the capital cost report
// shows in the viewer when DisplayResults is set.
TEST_F(EvaluationTest, EvaluateProjectRunsScanEvaluationReporterAndViewerPerSettings)
{
    // The first two fields are settings to store, the others what the run should then show.
    struct Case
    {
        DWORD displayResults, scanFirst;
        bool optionsDialog, scanDialog, viewer;
    };
    // The options dialog and the viewer follow DisplayResults, the scan dialog follows ScanFirst.
    // The scan dialog has something to show because the drum is incomplete. The rows run one after
    // another in the same project.
    for (const Case c : {Case{1, 1, true, true, true}, Case{0, 1, false, true, false}, Case{1, 0, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "DisplayResults " << c.displayResults << ", ScanFirst " << c.scanFirst);
        SetSetting("DisplayResults", c.displayResults);
        SetSetting("ScanFirst", c.scanFirst);
        // Records and the scan listing of the previous row must go, or the second row would find
        // the first row's viewer record and the third its listing.
        for (const char* record : {"VLEDIT32.args", "Reporter.args"})
            ::DeleteFile(platform::PathJoin(m_install, record).c_str());
        ::DeleteFile(platform::PathJoin(m_folder, "CAP_REP.SCN").c_str());
        // Dialogs are queued before the command runs, in the order it opens them: options first,
        // then the scan's messages.
        if (c.optionsDialog)
            m_dialogs->DriveNextDialog(DialogActions().Check(CEvalProcessDlg::kOperatingCosts).Enter(), CEvalProcessDlg::IDD);
        if (c.scanDialog)
            m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);

        EXPECT_EQ(m_shell->DoEvaluateProject(), 1);
        EXPECT_EQ(m_dialogs->Errors().size(), 0u);

        // The name is the same in every row, even where no options dialog opens. The page and the
        // scan listing take their names from it: CAP_REP_ccp.HTM and CAP_REP.SCN.
        EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File"), "CAP_REP.ccp");
        EXPECT_TRUE(Exists("CAP_REP.ccp"));
        EXPECT_TRUE(Exists("CAP_REP_ccp.HTM"));
        EXPECT_EQ(Exists("CAP_REP.SCN"), c.scanFirst == 1);
        EXPECT_TRUE(Exists("projbk.tjq"));
        // The whole text is compared, time included, so this holds only while the run sees a fixed
        // clock.
        EXPECT_EQ(File("COSTDONE.MRK"), "Evaluate Project(Cost all) Run completed.\n Mon Dec 14 09:05:07 2026");
        EXPECT_NE(File("zov_res.log").find("\n--- RESOURCES LOG [Evaluate Project]---\nMemory=1048576bytes\tCompact=0bytes\n"),
                  std::string::npos);
        EXPECT_EQ(m_shell->IsProjectEvaluated(), 1);

        // The engine's identifiers: the first and fourth fields of each line.
        const CStrList& names = m_shell->GetEngineIdNames();
        // Names and values are parallel lists: the position found in one is used in the other. The
        // assertion stops the test before a negative position could be used as an index.
        const int items = names.Find("ITEMS_COSTED");
        ASSERT_GE(items, 0);
        // Two of the three components are costed, which agrees with the drum having no direct
        // costs below.
        EXPECT_EQ(m_shell->GetEngineIdValues().GetAt(items), "2");
        EXPECT_GE(names.Find("RUN_ID"), 0);

        // The evaluated components carry their costs; the incomplete one does not.
        EXPECT_NE(ProjectSlot(m_exchanger, "DIRECT COSTS"), "<none>");
        EXPECT_EQ(ProjectSlot(m_drum, "DIRECT COSTS"), "<none>");

        const std::vector<std::string> reporter = RecordedArguments("Reporter");
        // Fatal, as the next lines index the arguments directly.
        ASSERT_EQ(reporter.size(), 5u);
        EXPECT_EQ(reporter[0], m_folder);
        EXPECT_EQ(reporter[1], "REPORTER_PROJ");
        EXPECT_EQ(std::vector<std::string>(reporter.begin() + 2, reporter.end()),
                  (std::vector<std::string>{"PROJID", "FULL", "Plexo"}));
        if (c.viewer)
            EXPECT_EQ(RecordedArguments("VLEDIT32"),
                      (std::vector<std::string>{"-A:Plexo", "-R", "-L", platform::PathJoin(m_folder, "CAP_REP.ccp")}));
        else
            EXPECT_FALSE(Ran("VLEDIT32"));
    }
}

TEST_F(EvaluationTest, ADeclinedScanEndsTheRunAndShowsTheErrorList)
{
    m_dialogs->DriveNextDialog(DialogActions().Enter(), CEvalProcessDlg::IDD);
    // The callback runs while the dialog is open and reads its message text; Cancel is pressed
    // afterwards. The incomplete drum must be named there, as it is the reason for the dialog.
    m_dialogs->DriveNextDialog(DialogActions().Then([](CObject*, platform::DialogDriver& driver) {
                                   const platform::DialogSnapshot shown = driver.Snapshot();
                                   ASSERT_TRUE(shown.Find(CScanErrorsDlg::kMessages));
                                   EXPECT_NE(shown.Find(CScanErrorsDlg::kMessages)->text.Find("V-201"), -1);
                               }).Click(IDCANCEL),
                               CScanErrorsDlg::IDD);
    EXPECT_EQ(m_shell->DoEvaluateProject(), 1);   // the command answers that it ran

    // Declining removes the scan listing and leaves no report or marker, but the scan's message
    // file stays. A failed evaluation, by contrast, removes that file too.
    EXPECT_FALSE(Exists("CAP_REP.SCN"));
    EXPECT_FALSE(Exists("CAP_REP.ccp"));
    EXPECT_FALSE(Exists("COSTDONE.MRK"));
    EXPECT_TRUE(Exists("TQNSCAN0.MG1"));
    const std::vector<CString> lines = zov_dlgs_error_list_lines();
    ASSERT_FALSE(lines.empty());
    // The severity is the first field of a line and ends with a tab, so it is looked for at
    // position 0.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const CString& l) { return l.Find("Error\t") == 0; }));
    EXPECT_FALSE(Ran("Reporter"));
    // The earlier answers are used up. Only the scan dialog is queued this time, because
    // EvaluateProject opens no options dialog, and its 0 shows the refusal that the command's
    // answer of 1 hides.
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, CScanErrorsDlg::IDD);
    EXPECT_EQ(m_shell->EvaluateProject(0, 0), 0) << "the driver alone: the scan dialog is declined again";
}

TEST_F(EvaluationTest, AScanWithOnlyInformationOpensNoDialog)
{
    // A project of complete components: the scan's messages are at most informational.
    CvlProject project(0, kProject, "BaseCase");
    // Completing the drum removes the scan's one cause for a dialog. The commit must come before
    // the run, which works on the stored project.
    CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(drum.SetValue("CpHeight", "3\nM"));
    ASSERT_TRUE(drum.Commit());
    SetSetting("DisplayResults", 0);
    EXPECT_EQ(m_shell->EvaluateProject(0, 0), 1);
    // No dialog was queued either, and the marker below shows that the run went through to its end
    // and did not stop at the scan.
    EXPECT_EQ(m_dialogs->Dialogs().size(), 0u);
    EXPECT_TRUE(Exists("COSTDONE.MRK"));
}

TEST_F(EvaluationTest, AFailedEvaluationRemovesItsFilesAndTheMarker)
{
    SetSetting("DisplayResults", 0);
    // The older marker, page and work files are planted so that their absence afterwards proves
    // removal, and not just that the failed run never wrote them.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "COSTDONE.MRK"), "an older run"));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "Plant_ccp.HTM"), "old page"));
    for (const char* work : {"DESIGN.U000", "TEMPOR.U000"})
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, work), "work"));
    // Tables that cannot be read stop the engine with a fatal message.
    costing::SetTablesFolderForTesting(platform::PathJoin(m_sandbox.Root().string(), "no-tables"));
    // The scan fails on the missing tables as well; OK lets the run go on to the evaluation, which
    // then fails by itself.
    m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);

    EXPECT_EQ(m_shell->EvaluateProject(0, 0), 0);

    for (const char* gone : {"Plant.ccp", "Plant_ccp.HTM", "DESIGN.U000", "TEMPOR.U000", "COSTDONE.MRK", "TQNSCAN0.MG1"})
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_EQ(m_shell->IsProjectEvaluated(), 0);
    // The message file is the one that survives. Its order is the evaluation's messages from
    // position 0, the banner, then the scan's, so the second search starts at the banner to avoid
    // finding the first message again.
    const std::string messages = File("Plant.mg1");
    const std::size_t banner = messages.find(evalfiles::ScanErrorsBanner());
    ASSERT_NE(banner, std::string::npos);
    EXPECT_EQ(evalfiles::ScanErrorsBanner(),
              "\n\n****************************************\n**********      SCAN ERRORS   **********\n"
              "****************************************\n");
    EXPECT_EQ(messages.find("Fatal: "), 0u) << "the evaluation's own messages come first";
    EXPECT_NE(messages.find("Fatal: ", banner), std::string::npos) << "then the scan's";
    EXPECT_FALSE(zov_dlgs_error_list_lines().empty());
    EXPECT_FALSE(Ran("Reporter"));
}

TEST_F(EvaluationTest, TheAutomatedModeShowsNothingAndStartsNothingButMarksTheRun)
{
    // DisplayResults is left as the fixture has it, so it is this mode, set before the run, that
    // keeps the reporter and the viewer from starting. The drum is completed so that the scan
    // gives no error that would end or question the run.
    ErrMsgDll_SetUserMode(1);
    CvlProject project(0, kProject, "BaseCase");
    CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(drum.SetValue("CpHeight", "3\nM"));
    ASSERT_TRUE(drum.Commit());
    EXPECT_EQ(m_shell->EvaluateProject(0, 0), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 0u);
    EXPECT_TRUE(zov_dlgs_error_list_lines().empty());
    EXPECT_TRUE(Exists("COSTDONE.MRK"));
    EXPECT_FALSE(Ran("Reporter"));
    EXPECT_FALSE(Ran("VLEDIT32"));
}

TEST_F(EvaluationTest, SuppressedBulksGoStraightToTheDriverWithoutTheOptionsDialog)
{
    {
        // The block commits the basis and closes it before the setting is read back from the
        // stored project.
        CvlProjectConfig basis(0, 2205, nullptr, nullptr, kProject, "BaseCase");
        ASSERT_TRUE(basis.IsValid());
        ASSERT_TRUE(basis.SetValue("Bulks Suppressed", "Yes"));
        ASSERT_TRUE(basis.Commit());
    }
    // Checks the setup itself: were the value not stored, the command would take the route through
    // the options dialog and the rest would test the wrong thing.
    ASSERT_EQ(CvlZOVLib::IsBulksSuppressed(kProject, "BaseCase"), 1);
    // Only the scan dialog gets an answer, as this route must not open the options dialog.
    m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);
    EXPECT_EQ(m_shell->DoEvaluateProject(), 1);
    EXPECT_EQ(m_dialogs->Errors().size(), 0u);
    // Here the name comes from the project, Plant, and not the CAP_REP that the route with
    // unsuppressed bulks uses.
    EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File"), "Plant.ccp");
    // Uses at(), so a reporter that never ran fails the test with an exception and not with a read
    // past the end.
    EXPECT_EQ(RecordedArguments("Reporter").at(1), "REPORTER_PROJ");
    // The third row: the report is shown only when the reporter did not start.
    EXPECT_FALSE(Ran("VLEDIT32"));
}

// Templates store the report slot empty: the run still writes files named after the project.
TEST_F(EvaluationTest, AnEmptyReportSlotIsProposedTheProjectsName)
{
    {
        // Bulks are suppressed again so that no options dialog can supply a file name; the empty
        // slot reaches the driver as it is.
        CvlProjectConfig basis(0, 2205, nullptr, nullptr, kProject, "BaseCase");
        ASSERT_TRUE(basis.IsValid());
        ASSERT_TRUE(basis.SetValue("Bulks Suppressed", "Yes"));
        ASSERT_TRUE(basis.Commit());
    }
    // Emptied through the shell, after the block above has closed its own project object.
    m_shell->SetProjectInfoValue("Capital Report File", "");
    m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);
    EXPECT_EQ(m_shell->DoEvaluateProject(), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File"), "Plant.ccp");
    EXPECT_TRUE(Exists("Plant.ccp"));
    // An empty name would leave files that consist of the extension alone, so their absence is
    // checked as well as the presence of Plant.ccp.
    for (const char* nameless : {".ccp", ".SCN", ".mg1"})
        EXPECT_FALSE(Exists(nameless)) << nameless;
}

TEST_F(EvaluationTest, ViewOnlyShowsResultsOnlyForAnExistingReportAndAChoice)
{
    // No report exists yet, so the view-only choice must be disabled; Escape then ends the command
    // with 0.
    m_dialogs->DriveNextDialog(DialogActions().Then([](CObject*, platform::DialogDriver& driver) {
                                   EXPECT_FALSE(driver.Snapshot().Find(CEvalProcessDlg::kViewOnly)->enabled);
                               }).Escape(),
                               CEvalProcessDlg::IDD);
    EXPECT_EQ(ZovShell::EvaluationOps::EvaluateProjectCommand(*m_shell), 0);

    // Any existing file of the report's name enables the choice; its content plays no part here.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "CAP_REP.ccp"), "report"));
    m_dialogs->DriveNextDialog(DialogActions().Click(CEvalProcessDlg::kViewOnly).Enter(), CEvalProcessDlg::IDD);
    EXPECT_EQ(ZovShell::EvaluationOps::EvaluateProjectCommand(*m_shell), 0) << "no display choice";
    // The same clicks as before plus one report to display, which alone turns the answer from 0 to
    // 1.
    m_dialogs->DriveNextDialog(
        DialogActions().Click(CEvalProcessDlg::kViewOnly).Check(CEvalProcessDlg::kInvestment).Enter(),
        CEvalProcessDlg::IDD);
    EXPECT_EQ(ZovShell::EvaluationOps::EvaluateProjectCommand(*m_shell), 1);
    EXPECT_FALSE(Exists("COSTDONE.MRK")) << "nothing was evaluated";
}

TEST_F(EvaluationTest, ScanForErrorsShowsTheListingReadOnly)
{
    EXPECT_EQ(m_shell->ScanProject(), 1);
    EXPECT_TRUE(Exists("Plant.SCN"));
    // Shown without "-L", which the report's viewer call in the evaluation test does carry.
    EXPECT_EQ(RecordedArguments("VLEDIT32"), (std::vector<std::string>{"-A:Plexo", "-R", platform::PathJoin(m_folder, "Plant.SCN")}));
    EXPECT_FALSE(zov_dlgs_error_list_lines().empty()) << "the incomplete drum is listed";
    // The same incomplete drum that opens the scan dialog during an evaluation only fills the
    // error list here.
    EXPECT_EQ(m_dialogs->Dialogs().size(), 0u);
}

// A compressor below its correlation's range (300 hp = 224 kW; the range starts at 450 kW) in a
// project that is otherwise complete: the scan and the evaluation both find it, the error list
// shows the warning once, and the compressor's list row carries it after either run.
TEST_F(EvaluationTest, ARangeWarningIsListedOnceAndMarksTheComponentsRow)
{
    // Declared outside the block because the name is needed after the project object is closed.
    std::string compressor;
    {
        CvlProject project(0, kProject, "BaseCase");
        // The drum is completed so that the compressor's warning is not mixed with errors of
        // another component.
        CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(drum.SetValue("CpHeight", "3\nM"));
        ASSERT_TRUE(drum.Commit());
        compressor = AddComponent(project, "Main Area", "DGC CENTRIF", "K-101",
                                  {{"CpActualGasFlowRate", "1\nM3/S"}, {"CpDriverPower", "300\nHP"}});
    }
    // The compressor was added to the stored project only. The tree is made anew and loaded again
    // so that it has an id for it.
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    const DWORD_PTR id = m_shell->FindComponentId(compressor.c_str());
    // The program's tree callback builds the row through the main window, which this test has not.
    ASSERT_EQ(m_shell->RebuildItemListInfo(id), 1);
    // This pointer is used across both runs, so a run has to update the row in place and not
    // replace it.
    CZOVItemListInfo* row = m_shell->GetItemListInfo(id);
    ASSERT_NE(row, nullptr);
    // The row must start without a message, or the later check could not tell that the scan set
    // the warning.
    ASSERT_EQ(row->GetErrInfo().GetSeverity(), CZOVCompErrInfo::kNone);
    // Fetches the list anew at each call and counts lines that both begin with the severity and
    // name the compressor.
    const auto listedWarnings = [&compressor] {
        const std::vector<CString> lines = zov_dlgs_error_list_lines();
        return std::count_if(lines.begin(), lines.end(), [&](const CString& line) {
            return line.Find("Warning\t") == 0 && line.Find(compressor.c_str()) >= 0;
        });
    };

    ASSERT_EQ(m_shell->ScanProject(), 1);
    EXPECT_EQ(listedWarnings(), 1);
    EXPECT_EQ(row->GetErrInfo().GetSeverity(), CZOVCompErrInfo::kWarning);
    EXPECT_EQ(row->GetStatus(), "OK") << "the status column tells whether the card is complete";

    // Clears the scan's warning, so that the one found after the evaluation was set by that run.
    row->GetErrInfo().RemoveAll();
    SetSetting("DisplayResults", 0);
    // A warning is enough to open the scan dialog, unlike messages that are only informational.
    m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);
    ASSERT_EQ(m_shell->EvaluateProject(0, 0), 1);
    EXPECT_EQ(listedWarnings(), 1) << "the scan's messages follow the evaluation's, which found it too";
    EXPECT_EQ(row->GetErrInfo().GetSeverity(), CZOVCompErrInfo::kWarning);
}

TEST(EvaluationFiles, EngineIdLinesGiveTheFirstAndFourthFieldWithoutBlanks)
{
    XdgSandbox sandbox;
    const std::string file = platform::PathJoin(sandbox.Root().string(), "ZPROJID");
    // Long enough to show that a field is not cut at a buffer of 256 characters.
    const std::string longValue(300, 'x');
    // "RUN ID" becomes "RUNID" and " 42 " becomes "42": blanks go from inside a field as well as
    // from its ends. SHORT has three fields and is skipped, which leaves three names. FIVE gives
    // "cd", its fifth field and the carriage return being ignored.
    ASSERT_TRUE(platform::WriteFileAtomically(file, "RUN ID|p|s| 42 \nSHORT|a|b\nFIVE|a|b|c d|e\r\nLONG|p|s|" + longValue +
                                                        "|" + longValue + "\n"));
    CStrList names, values;
    ASSERT_TRUE(evalfiles::ReadEngineIds(file.c_str(), names, values));
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(names.GetAt(0), "RUNID");
    EXPECT_EQ(values.GetAt(0), "42");
    EXPECT_EQ(names.GetAt(1), "FIVE");
    EXPECT_EQ(values.GetAt(1), "cd");
    EXPECT_EQ(names.GetAt(2), "LONG");
    EXPECT_EQ(values.GetAt(2).str(), longValue);
    // A file that cannot be found is reported by the answer false.
    EXPECT_FALSE(evalfiles::ReadEngineIds(platform::PathJoin(sandbox.Root().string(), "none").c_str(), names, values));
}

// Evaluating is no change of the user's: a project only opened and evaluated closes without the
// save question and leaves the stored project as it was; a change made before the evaluation
// still asks, though the evaluation rewrote the files it touched.
TEST_F(EvaluationTest, AProjectOnlyOpenedAndEvaluatedClosesWithoutAsking)
{
    // With these settings the run opens the options dialog and no scan dialog, so one queued
    // dialog per pass is enough.
    SetSetting("DisplayResults", 1);
    SetSetting("ScanFirst", 0);
    for (const bool changedFirst : {false, true}) {
        SCOPED_TRACE(changedFirst ? "changed before the evaluation" : "only opened");
        if (changedFirst) {
            // The first pass uses the project the fixture left open; it ends with a close, so the
            // second has to open the project again.
            ASSERT_EQ(Open(kProject), 1);
            m_shell->SetProjectInfoValue("Brief Project Description", "changed");
        }
        // The open's lock on the stored folder goes with the close.
        auto stored = StoredFiles(StoredFolder(kProject));
        // The snapshot is taken while the project is open and so contains the lock file. It is
        // taken out here, otherwise its removal at the close would count as a change; the count of
        // 1 also proves the lock was there.
        ASSERT_EQ(stored.erase(projmodel::kArchiveLockFile), 1u);
        m_dialogs->DriveNextDialog(DialogActions().Enter(), CEvalProcessDlg::IDD);
        ASSERT_EQ(m_shell->DoEvaluateProject(), 1);
        ASSERT_TRUE(Exists("CAP_REP.ccp"));
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (changedFirst)
            m_dialogs->AnswerNextBox(IDNO);
        // Both passes answer IDNO, once because nothing needs saving and once because the user
        // said so. Only the number of boxes tells them apart.
        EXPECT_EQ(m_shell->ConfirmCloseProject(), IDNO);
        EXPECT_EQ(m_dialogs->Boxes().size(), boxes + (changedFirst ? 1 : 0));
        m_shell->CloseProject(0);
        // Holds for the changed project too: the change was made before the snapshot but never
        // saved, and the question was answered with No.
        EXPECT_EQ(ChangedFiles(stored, StoredFiles(StoredFolder(kProject))), std::vector<std::string>{});
    }
}

} // namespace
