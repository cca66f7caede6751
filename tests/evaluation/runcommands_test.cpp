// The Run menu's commands beside the evaluation: the message file, the risk workbook and the
// custom tasks with their dialog.
#include "controller/evaluationops.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/object_tree/objtree.h"
#include "imports/user_task/usertask.h"
#include "platform/controls.h"
#include "tests/evaluation/eval_fixture.h"

namespace {

// Adds a user data folder inside the sandbox to the evaluation fixture. The registry caches are
// cleared after the folder is registered, so that a setting read earlier during the base SetUp
// cannot hide the new one.
class RunCommands : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        m_userData = platform::PathJoin(m_sandbox.Root().string(), "user data");
        ASSERT_TRUE(platform::MakeFolders(m_userData));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UserDataDir", m_userData.c_str()));
        VlRegClearAllCaches();
    }
    // A custom task of the kind whose program is a fake recording its arguments.
    void AddTask(const char* kind, const char* name, const char* program, const char* suffix = "")
    {
        // Reads the whole table, appends and writes it back, so repeated calls add up and tasks of
        // other kinds survive. The name is not checked for duplicates.
        CustomTaskTable tasks = ReadCustomTasks(0, ZovShell::CustomTasksFile().c_str());
        // The suffix becomes part of the stored program text. With "\nyes" the entry is the
        // program's path, a line break and the word yes.
        tasks[kind].push_back({name, std::string(program) + suffix});
        ASSERT_TRUE(WriteCustomTasks(0, ZovShell::CustomTasksFile().c_str(), tasks));
    }
    std::string m_userData;
};

TEST_F(RunCommands, TheMessageFileFollowsTheCapitalReportFile)
{
    // Only the extension changes: "Run 7.ccp" leads to "Run 7.mg1", with the blank in the name
    // kept.
    m_shell->SetProjectInfoValue("Capital Report File", "Run 7.ccp");
    EXPECT_EQ(ZovShell::EvaluationOps::GetMessageFileName(*m_shell).str(), "Run 7.mg1");
    EXPECT_EQ(m_shell->HasMessageFile(), 0);
    EXPECT_EQ(m_shell->ShowErrorMessages(), 0);
    EXPECT_TRUE(zov_dlgs_error_list_lines().empty());

    // The file appears while the project is already open, so the next HasMessageFile must look at
    // the folder again and not repeat its earlier 0.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "Run 7.mg1"), "Error: Drum V-201 needs a height\n"));
    EXPECT_EQ(m_shell->HasMessageFile(), 1);
    m_shell->ShowErrorMessages();
    const std::vector<CString> lines = zov_dlgs_error_list_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].str().find("Drum V-201 needs a height"), std::string::npos);
}

TEST_F(RunCommands, DeletingTheRiskWorkbookAsksFirstAndNeverWithoutOne)
{
    const std::string workbook = platform::PathJoin(m_folder, "CostRiskReport.xlsm");
    EXPECT_EQ(m_shell->DeleteRiskInput(), 0);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << "no workbook, no question";

    ASSERT_TRUE(platform::WriteFileAtomically(workbook, "workbook"));
    // Cancel and a missing workbook both return 0, so the test looks at the file itself to see
    // that it was kept.
    m_dialogs->AnswerNextBox(IDCANCEL);
    EXPECT_EQ(m_shell->DeleteRiskInput(), 0);
    EXPECT_TRUE(platform::FileExists(workbook));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->DeleteRiskInput(), 1);
    EXPECT_FALSE(platform::FileExists(workbook));
    // Two boxes for three calls: the first call, made without a workbook, asked nothing.
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Risk analysys: Delete file");
}

TEST_F(RunCommands, RiskCommandsWithoutAWorkbookSayWhatIsMissing)
{
    // One answer for each of the two commands below. They are used up in order, so Boxes()[0]
    // belongs to OpenRiskInput and Boxes()[1] to RunRiskAnalysis.
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->OpenRiskInput(), 0);
    EXPECT_EQ(m_shell->RunRiskAnalysis(), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes()[0].caption.str(), "Risk analysys: Open file");
    EXPECT_EQ(m_dialogs->Boxes()[1].caption.str(), "Risk analysys");
    EXPECT_EQ(m_dialogs->Boxes()[1].text.str(),
              "Risk analysis input file doesn't exist in this project. Please create risk analysis input file.");
}

TEST_F(RunCommands, CreatingTheRiskFileThatTheReporterCannotMakeIsTold)
{
    // Evaluated, but the reporter that would make the file is not installed.
    m_shell->SetInputFileRead(1);
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "COSTDONE.MRK"), ""));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "BPROJID"), "RUN_ID|1\n"));
    // Checked before the command runs, so that the failure seen below comes from the reporter and
    // not from a project that does not count as evaluated.
    ASSERT_EQ(m_shell->IsProjectEvaluated(), 1);
    // Both the program's path and the reporter's folder are pointed at a place that does not
    // exist. The caches are dropped afterwards so that the command sees these values.
    ASSERT_TRUE(VlRegSetUserInfo("Tarvo-VELMAR Reporter", "AppPath", "/no/such/folder/Reporter"));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ReporterDir", "/no/such/folder"));
    VlRegClearAllCaches();

    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->CreateRiskInput(), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].caption.str(), "Risk analysys: Create file");
    const std::string text = m_dialogs->Boxes()[0].text.str();
    // rfind with start position 0 can match only at the very beginning, which makes this a test
    // for the prefix.
    EXPECT_EQ(text.rfind("The risk analysis input file was not created. ", 0), 0u) << text;
    EXPECT_NE(text.find("\"Reporter\""), std::string::npos) << "names the missing program: " << text;
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "CostRiskReport.xlsm")));
}

TEST_F(RunCommands, ACustomTaskRunsOncePerItemWithTheItemsNameAndClass)
{
    AddTask("Project Component", "Sheet", FakeProgram("Task").c_str());
    // An id of 0 means the component was not found. Both ids are asserted before they are used to
    // look up tree nodes.
    const DWORD_PTR pump = m_shell->FindComponentId(m_pump.c_str());
    const DWORD_PTR drum = m_shell->FindComponentId(m_drum.c_str());
    ASSERT_NE(pump, 0u);
    ASSERT_NE(drum, 0u);
    const CZOVObjTreeNode* pumpNode = m_shell->GetObjTree()->GetNode(pump);
    const CZOVObjTreeNode* drumNode = m_shell->GetObjTree()->GetNode(drum);
    ASSERT_TRUE(pumpNode && drumNode);
    // An id for which the tree has no node. It sits between two real ids to show that it neither
    // stops the runs nor shifts the arguments of the next item.
    constexpr DWORD_PTR kNoNode = 987654;

    // One run per id, in list order. The project and scenario names come first, then the item's
    // name and class. The id without a node still gets its run, but with the first two arguments
    // only.
    const std::vector<std::vector<std::string>> expected = {
        {"Plant", "BaseCase", pumpNode->Name(), "1705"},
        {"Plant", "BaseCase"},
        {"Plant", "BaseCase", drumNode->Name(), "1705"},
    };
    CIdList ids;
    for (DWORD_PTR id : {pump, kNoNode, drum})
        ids.AddTail(id);
    EXPECT_EQ(ZovShell::EvaluationOps::CustomTaskRuns(*m_shell, &ids), expected);
    // A null list is not the same as no work: it gives a single run for the project as a whole.
    EXPECT_EQ(ZovShell::EvaluationOps::CustomTaskRuns(*m_shell, nullptr), (std::vector<std::vector<std::string>>{{"Plant", "BaseCase"}}));

    EXPECT_EQ(ZovShell::EvaluationOps::RunCustomTask(*m_shell, "Project Component", "Sheet", &ids), 1);
    // The fake rewrites its record at every run: the last run's arguments remain.
    EXPECT_EQ(RecordedArguments("Task"), expected.back());
    // An unknown task name and an empty kind both return 0, although the ids passed are the same
    // as in the successful run.
    EXPECT_EQ(ZovShell::EvaluationOps::RunCustomTask(*m_shell, "Project Component", "No such task", &ids), 0);
    EXPECT_EQ(ZovShell::EvaluationOps::RunCustomTask(*m_shell, "", "Sheet", &ids), 0);
}

TEST_F(RunCommands, OnlyATrailingYesReloadsTheProjectAfterATask)
{
    // The task renames the pump in its area's object file: the explorer's item shows the new
    // name only when the workbench reloaded the project afterwards.
    const std::string task = platform::PathJoin(m_install, "Rename");
    // sed replaces everything from P-101 to the end of the line with "P-101 " and the shell's
    // process id. The pattern therefore still matches after an earlier rename, and each run writes
    // a name that differs from the last. The *.tjq pattern has no folder, so the script depends on
    // being started in the folder of the object files.
    ASSERT_TRUE(platform::WriteFileAtomically(
        task, "#!/bin/sh\nsed -i 's/^\\(S\tc\tDisplay Name\tDCP CENTRIF   \\)P-101.*$/\\1P-101 '\"$$\"'/' *.tjq\n"));
    ::chmod(task.c_str(), 0755);
    // The order matters. The first two cases change the object file while the explorer keeps its
    // old name. Only the third, whose text ends in a "yes" line, brings the changed file into the
    // tree.
    const struct
    {
        const char* suffix;
        bool reloads;
    } cases[] = {{"", false}, {"\nno", false}, {"\nyes", true}};
    for (const auto& c : cases) {
        // The suffix is part of the task's name too, so each case finds its own entry although all
        // three are stored under the kind "Project".
        const std::string name = std::string("Rename") + c.suffix;
        AddTask("Project", name.c_str(), task.c_str(), c.suffix);
        // Looks the node up afresh at each call, because a reload may replace the tree and leave
        // an earlier node pointer dangling. The placeholder text avoids building a string from a
        // null name.
        const auto shownName = [&] {
            const CZOVObjTreeNode* node = m_shell->GetObjTree()->GetNode(m_shell->FindComponentId(m_pump.c_str()));
            return node && node->DisplayName() ? std::string(node->DisplayName()) : std::string("<no node>");
        };
        const std::string before = shownName();
        EXPECT_EQ(ZovShell::EvaluationOps::RunCustomTask(*m_shell, "Project", name.c_str(), nullptr), 1) << c.suffix;
        // The task returns 1 in all three cases, so only the shown name tells whether a reload
        // took place.
        EXPECT_EQ(shownName() != before, c.reloads) << c.suffix << " shows " << shownName();
        EXPECT_TRUE(m_shell->IsProjectOpen());
    }
}

TEST_F(RunCommands, TheDialogAddsATaskToTheTasksFile)
{
    AddTask("Project", "Report", "/opt/tools/report");
    platform::DialogActions actions;
    // The actions run in the order given. Index 1 selects "Project Component", as the expected
    // file shows, and the entry is stored with IDC_STORE before OK closes the dialog.
    actions.Select(CCustomTasksDlg::IDC_KIND, 1)
        .Type(CCustomTasksDlg::IDC_NAME, "Pump sheet")
        .Type(CCustomTasksDlg::IDC_PROGRAM, "/opt/tools/pump sheet")
        .Check(CCustomTasksDlg::IDC_RELOAD)
        .Click(CCustomTasksDlg::IDC_STORE)
        .Click(IDOK);
    m_dialogs->DriveNextDialog(actions, CCustomTasksDlg::IDD);
    EXPECT_EQ(m_shell->ShowCustomTasks(), IDOK);
    const auto written = platform::ReadWholeFile(ZovShell::CustomTasksFile() + ".tjq");
    ASSERT_TRUE(written);
    // Each kind has its R line even without tasks, as "Unit Operation" shows. The reload choice is
    // kept as a second line "Yes" in the program text, with its line break written as a backslash
    // and an n. The closing line counts three R and two S records.
    EXPECT_EQ(*written, "tjq-object-file 1\n"
                        "R\tProject\n"
                        "S\tc\tReport\t/opt/tools/report\n"
                        "R\tProject Component\n"
                        "S\tc\tPump sheet\t/opt/tools/pump sheet\\nYes\n"
                        "R\tUnit Operation\n"
                        "end\t3\t2\n");
    EXPECT_EQ(CustomTaskNames(0, ZovShell::CustomTasksFile().c_str(), "Project Component"),
              std::vector<std::string>{"Pump sheet"});
}

// A tasks file that cannot be read holds the tasks of every kind: the dialog would show none,
// and OK would write one task over all of them.
TEST_F(RunCommands, ADamagedTasksFileIsToldAndLeftAsItIs)
{
    AddTask("Project", "Report", "/opt/tools/report");
    AddTask("Project Component", "Sheet", "/opt/tools/sheet");
    const std::string disk = ZovShell::CustomTasksFile() + ".tjq";
    const std::string whole = *platform::ReadWholeFile(disk);
    // Two kinds of damage. Cutting four characters removes both single-digit counts, the tab
    // between them and the line break, so the closing line is left as "end" and a tab. The other
    // text lacks the format's first line altogether.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 4), std::string("not an object file\n")}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(platform::WriteFileAtomically(disk, damaged));
        m_dialogs->AnswerNextBox(IDOK);
        // IDCANCEL comes back without any dialog having been shown, so a caller sees the same
        // result as when the user gives up.
        EXPECT_EQ(m_shell->ShowCustomTasks(), IDCANCEL);
        EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "no dialog of no tasks";
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        // The message must name the file by its full path in quotes. Find returns -1 when the text
        // does not contain it.
        EXPECT_NE(m_dialogs->Boxes().back().text.Find(("\"" + disk + "\"").c_str()), -1)
            << m_dialogs->Boxes().back().text.str();
        // Writing refuses as well, so code that bypasses the dialog cannot replace a damaged file.
        // The comparison below proves that its contents stayed the same.
        EXPECT_EQ(WriteCustomTasks(0, ZovShell::CustomTasksFile().c_str(), {{"Project", {{"New", "/bin/new"}}}}), 0);
        EXPECT_EQ(platform::ReadWholeFile(disk), damaged);
    }
}

} // namespace

namespace {

// Adds nothing to LifecycleTest; the name gives the test its own suite. The test stores and opens
// its project itself.
class MessageFileOfAPipelineProject : public LifecycleTest
{
};

// An empty fixture as well. It opens no project, which the test asserts before relying on it.
class RenumberWithoutAProject : public LifecycleTest
{
};

TEST_F(RenumberWithoutAProject, SaysThereIsNothingToRenumberAndAsksNothingElse)
{
    ASSERT_FALSE(m_shell->IsProjectOpen());
    // Areas alone, then components alone: either request must end at the same message and return
    // 0.
    for (const auto& [areas, components] : {std::pair{1, 0}, std::pair{0, 1}}) {
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(m_shell->RenumberProject(areas, components), 0);
        EXPECT_EQ(LastBoxText(), "No project is open: there is nothing to renumber.");
    }
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u) << "no question to save a project that is not there";
}

TEST_F(MessageFileOfAPipelineProject, IsNamedAfterTheProjectWhenTheReportSlotIsMissing)
{
    // A stored pipeline project whose information lacks "Capital Report File".
    const std::string folder = StoreWithMainArea("Line");
    const std::string info = platform::PathJoin(folder, "projinfo.tjq");
    std::string text = platform::ReadWholeFile(info).value_or("");
    const std::string slot = "S\tc\tCapital Report File\t\n";
    // Asserted first, because erasing at npos would throw instead of failing with a clear message.
    ASSERT_NE(text.find(slot), std::string::npos);
    text.erase(text.find(slot), slot.size());
    // The closing line has the form end, tab, record count, tab, slot count. Adding 4 skips "end"
    // and its tab, and the next tab leads to the slot count. One slot was removed, so the count
    // must drop by one or it would no longer agree with the file: an ending of 3 and 8 becomes 3
    // and 7.
    const std::size_t end = text.rfind("end\t");
    const std::size_t countStart = text.find('\t', end + 4) + 1;
    const int slots = std::stoi(text.substr(countStart));
    text = text.substr(0, countStart) + std::to_string(slots - 1) + "\n";
    ASSERT_TRUE(platform::WriteFileAtomically(info, text));
    const std::string standardBasis = platform::PathJoin(folder, "STD.tjq");
    std::string basis = platform::ReadWholeFile(standardBasis).value_or("");
    const std::string flag = "Pipeline Area Flag\tNO";
    ASSERT_NE(basis.find(flag), std::string::npos);
    // Turns the stored project into a pipeline project by changing its standard basis file. This
    // has to happen before Open, which reads the project from disk.
    basis.replace(basis.find(flag), flag.size(), "Pipeline Area Flag\tPIPELINE");
    ASSERT_TRUE(platform::WriteFileAtomically(standardBasis, basis));
    ASSERT_EQ(Open("Line"), 1);

    // With the slot gone, the project's own name takes over: "Line" gives "Line.mg1" here and
    // "Line.ppp" as the report file below.
    EXPECT_EQ(ZovShell::EvaluationOps::GetMessageFileName(*m_shell).str(), "Line.mg1");
    EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File").str(), "Line.ppp");
}

} // namespace
