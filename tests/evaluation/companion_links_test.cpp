// The companion programs an evaluated project is handed to: the custom-model tracking program,
// the reporter's single-item report, and the scheduling module with its settings file.
#include "controller/evaluationops.h"
#include "controller/itemops.h"
#include "controller/zovshell_lifecycle.h"
#include "controller/schedulelinks.h"
#include "exchange/enginedb.h"
#include "imports/app_utility/app_utils.h"
#include "imports/engine_startup/schedule_import.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/config.h"
#include "imports/registry/installpath.h"
#include "platform/registry.h"
#include "tests/evaluation/eval_fixture.h"

#include <cstdlib>

namespace {

// ---- Pieces without a project ----

TEST(ScheduleSettingsLine, FieldsAreRightAlignedInTheirWidthsAndEndInCrLf)
{
    // Each field is padded on the left to its column's width, so "1" becomes " 1" and "Detail"
    // becomes " Detail". An empty field still fills its column with two or three blanks, which
    // keeps all eleven columns in place.
    const schedulelinks::SettingsFields defaults = {"DFLT", "1", "Detail", "Monday", "5", "", "", "", "", "", ""};
    EXPECT_EQ(schedulelinks::SettingsLine(defaults), "DFLT\t 1\t Detail\t Monday\t5\t  \t   \t  \t  \t   \t  \r\n");
    // The widths are minimums. The last column is two blanks when empty, yet "2026" is written
    // whole, and so is "PLANT_01" in the first.
    const schedulelinks::SettingsFields all = {"PLANT_01", "12", "Crew A1", "Tuesday", "6", "15",
                                               "Jan",      "26", "01",      "Feb",     "2026"};
    EXPECT_EQ(schedulelinks::SettingsLine(all), "PLANT_01\t12\tCrew A1\tTuesday\t6\t15\tJan\t26\t01\tFeb\t2026\r\n");
}

TEST(ScheduleSettingsLine, PrimaveraNamesArePaddedToFourCharacters)
{
    // Padding is added on the right with underscores and stops at four, so a longer name is not
    // cut. An empty name becomes "DFLT" instead of four underscores.
    EXPECT_EQ(schedulelinks::PrimaveraName("AB"), "AB__");
    EXPECT_EQ(schedulelinks::PrimaveraName("ABCDEFGHIJ"), "ABCDEFGHIJ");
    EXPECT_EQ(schedulelinks::PrimaveraName(""), "DFLT");
}

TEST(ScheduleApplication, TheProgramIsTheFirstWordOfTheOpenCommand)
{
    ASSERT_EQ(::setenv("VELMAR_TEST_SCHEDULER", "/opt/scheduler", 1), 0);
    const struct
    {
        const char* command;
        const char* program;
    } cases[] = {
        {"\"/opt/p6 tools/PM.exe\" /open \"%1\"", "/opt/p6 tools/PM.exe"},
        {"PM.exe %1", "PM.exe"},
        {"%VELMAR_TEST_SCHEDULER%/bin/pm -x", "/opt/scheduler/bin/pm"},
        {"%VELMAR_NOT_SET%/pm", "%VELMAR_NOT_SET%/pm"},
        {"", ""},
    };
    // Variables are expanded before the program is split off. A quoted path keeps its blank, an
    // unquoted one ends at the first blank, and a variable that is not set stays in the text as
    // written.
    for (const auto& c : cases)
        EXPECT_EQ(schedulelinks::ProgramOfCommand(schedulelinks::ExpandVariables(c.command)), c.program) << c.command;
    ::unsetenv("VELMAR_TEST_SCHEDULER");
}

// ---- With the evaluation project ----

class CompanionLinksTest : public EvaluationTest
{
protected:
    // A program in the install folder that records its arguments, one a line, then exits with
    // the code.
    std::string Program(const char* name, int exitCode)
    {
        const std::string path = platform::PathJoin(m_install, name);
        // The script's ">" empties the .args file at each start, so it holds the arguments of the
        // latest run only. An empty argument still leaves an empty line and is counted.
        EXPECT_TRUE(platform::WriteFileAtomically(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                            path + ".args\"\nexit " + std::to_string(exitCode) + "\n"));
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Leaves the two files in the project folder that make EngineDb_Exists answer 1, so that a
    // test can pass the evaluation check without evaluating. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    void MarkEvaluated()
    {
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "BPROJID"), "RUN_ID|1\n"));
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "ZPROJID"), "ITEMS_COSTED||||2\n"));
    }
    // The texts of the boxes shown since the test began, oldest first. The list grows over a test,
    // so later checks count the earlier boxes too.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_dialogs->Boxes())
            texts.push_back(box.text.str());
        return texts;
    }
    // The fallback text turns an absent document into an ordinary mismatch that the failed
    // comparison prints.
    std::string CustomModelDocument() const
    {
        return platform::ReadWholeFile(platform::PathJoin(vlreg::InstallFolder("ClipboardDir"), "CustomModel.xml"))
            .value_or("<missing>");
    }
    DWORD_PTR Area(const char* name) const { return m_shell->GetObjTree()->GetAreaId("PROJ", name); }
};

// The tests put the expected document together from these two pieces and compare it whole, so a
// change of spacing, attribute order or line ends in the exported XML fails them.
constexpr const char* kDocumentStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plexo><Project Name=\"Plant\">"
                                       "<Scenario Name=\"BaseCase\"><Mode Name=\"Native\"/>";
constexpr const char* kDocumentEnd = "</Scenario></Project></Plexo>\n";

TEST_F(CompanionLinksTest, CustomModelOfTheProjectListsNoComponentAndAnAnswerOf1ReloadsIt)
{
    Program("velmar-custom-model", 1);
    // A change not saved yet must reach the program and survive the reload.
    ASSERT_TRUE(_vl_ld_57("proj") || _vl_ld_32("proj"));
    ASSERT_TRUE(_vl_ld_20("proj", "Unsaved Record"));
    ASSERT_TRUE(_vl_ld_13("proj", "Unsaved Record", "kept", "yes"));

    // Null in place of a list of areas means the whole project, which is written without any
    // component. The result is the exit code of the program, here the script's 1.
    EXPECT_EQ(ZovShell::ItemOps::ExportCustomModel(*m_shell, nullptr), 1);

    EXPECT_EQ(CustomModelDocument(), std::string(kDocumentStart) + kDocumentEnd);
    const std::string document = platform::PathJoin(vlreg::InstallFolder("ClipboardDir"), "CustomModel.xml");
    // The program is handed the path of the document and then the product's name, the same name
    // that is the root element of the XML.
    EXPECT_EQ(RecordedArguments("velmar-custom-model"), (std::vector<std::string>{document, "Plexo"}));
    EXPECT_EQ(ProjectSlot("Unsaved Record", "kept"), "yes");
    EXPECT_TRUE(_vl_ld_57("proj"));
    EXPECT_TRUE(m_shell->IsProjectOpen());
}

TEST_F(CompanionLinksTest, CustomModelOfAreasListsTheirComponentsInTreeOrder)
{
    Program("velmar-custom-model", 0);
    CIdList areas;
    areas.AddTail(Area("Main Area"));
    areas.AddTail(Area("Utilities Area"));

    EXPECT_EQ(ZovShell::ItemOps::ExportCustomModel(*m_shell, &areas), 0);

    // The expected order is part of the check, because the texts are joined and compared as one
    // string: E-101, then P-101, then V-201.
    const std::string components = "<Component Name=\"" + Key("EHE FIXED T S", "E-101") + "\" ClassID=\"1705\"/>" +
                                   "<Component Name=\"" + Key("DCP CENTRIF", "P-101") + "\" ClassID=\"1705\"/>" +
                                   "<Component Name=\"" + Key("DVT CYLINDER", "V-201") + "\" ClassID=\"1705\"/>";
    EXPECT_EQ(CustomModelDocument(), kDocumentStart + components + kDocumentEnd);
    EXPECT_TRUE(_vl_ld_57("proj")) << "the project file is loaded again whatever the program answered";
}

TEST_F(CompanionLinksTest, CustomModelOfAnItemThatIsNoComponentListsNothing)
{
    Program("velmar-custom-model", 1);
    // The id is that of the project's own entry in the tree. The program is started all the same,
    // as its exit code 1 coming back shows, with a document that has no component.
    EXPECT_EQ(ZovShell::ItemOps::ExportCustomModelOfItem(*m_shell, m_shell->GetObjTree()->GetSourceId("PROJ")), 1);
    EXPECT_EQ(CustomModelDocument(), std::string(kDocumentStart) + kDocumentEnd);
}

TEST_F(CompanionLinksTest, CustomModelFailuresAreToldAndStartNothing)
{
    // No product name is no XML name.
    VlRegTerminateProduct();
    // The script would answer 1, so the 0 expected below can only come from the failure before the
    // start.
    Program("velmar-custom-model", 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ItemOps::ExportCustomModel(*m_shell, nullptr), 0);
    // The product is set up again before the second half, so that the missing program is the only
    // reason left for that export to fail.
    ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Can not create custom model XML file."});
    EXPECT_FALSE(Ran("velmar-custom-model", 200));

    // A missing program is named, and the project file stays loaded.
    ::DeleteFile(platform::PathJoin(m_install, "velmar-custom-model").c_str());
    ::setenv("VELMAR_COMPANION_DIR", m_install.c_str(), 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ItemOps::ExportCustomModel(*m_shell, nullptr), 0);
    ::unsetenv("VELMAR_COMPANION_DIR");
    // The box of the first half is still in the list, so the one about the missing program is the
    // second, at index 1.
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[1],
              CvlAppUtils::MissingProgramText(platform::PathJoin(m_install, "velmar-custom-model").c_str()).str());
    EXPECT_TRUE(m_shell->IsProjectOpen());
}

TEST_F(CompanionLinksTest, SingleItemReportPassesTheReferenceFourWideWithoutDecimals)
{
    MarkEvaluated();
    // The reference is rounded, not cut: 1234.6 gives "1235". A short one is filled with blanks on
    // the left, so 7 gives three blanks and the digit. The .args file is deleted in each pass so
    // that the second cannot read the arguments of the first.
    for (const auto& [reference, text] : {std::pair{7.0, "   7"}, std::pair{1234.6, "1235"}}) {
        ::DeleteFile(platform::PathJoin(m_install, "Reporter.args").c_str());
        EXPECT_EQ(ZovShell::EvaluationOps::RunReporterSingleItem(*m_shell, reference), 0);
        const std::vector<std::string> arguments = RecordedArguments("Reporter");
        ASSERT_EQ(arguments.size(), 5u);
        EXPECT_EQ(arguments[0], m_folder);
        EXPECT_EQ(arguments[1], text);
        EXPECT_EQ(arguments[2], "PROJID");
        EXPECT_EQ(arguments[3], "FULL");
        EXPECT_EQ(arguments[4], "");
    }
}

TEST_F(CompanionLinksTest, SingleItemReportCopiesTheReportersPageAndNamesAMissingReporter)
{
    MarkEvaluated();
    const std::string output = platform::PathJoin(m_folder, "Output", "html");
    ASSERT_TRUE(platform::MakeFolders(output));
    // A page left from an earlier report under another SingleItem name; the run has to remove it.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(output, "SingleItem-old.htm"), "stale"));
    const std::string reporter = platform::PathJoin(m_install, "Reporter");
    // This reporter writes its page as SingleItem.html below the folder in its first argument and
    // puts the second argument in the text. Its exit code 3 shows that the result is passed
    // through and that the page is copied even when it is not 0.
    ASSERT_TRUE(platform::WriteFileAtomically(
        reporter, "#!/bin/sh\nprintf '<html>item %s</html>' \"$2\" > \"$1/Output/html/SingleItem.html\"\nexit 3\n"));
    ::chmod(reporter.c_str(), 0755);

    EXPECT_EQ(ZovShell::EvaluationOps::RunReporterSingleItem(*m_shell, 42), 3);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(output, "SingleItem-old.htm")));
    // The page is expected under the extension .htm. The three blanks before 42 are the script's
    // own one and the two that pad the reference to four characters.
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(output, "SingleItem.htm")),
              std::optional<std::string>("<html>item   42</html>"));

    // The registered path takes the place of the reporter in the install folder, so it is set only
    // after the run above.
    ASSERT_TRUE(VlRegSetUserInfo("Tarvo-VELMAR Reporter", "AppPath", platform::PathJoin(m_install, "gone").c_str()));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::EvaluationOps::RunReporterSingleItem(*m_shell, 42), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], CvlAppUtils::MissingProgramText(platform::PathJoin(m_install, "gone").c_str()).str());
}

TEST_F(CompanionLinksTest, TheSchedulingModuleGetsItsModeAndTheProjectFolder)
{
    MarkEvaluated();
    Program("schedule.exe", 0);
    {
        // Both objects end with this block, so the command below works from what Commit stored and
        // not from values still held here.
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectConfig setup(&project, 2227);
        ASSERT_TRUE(setup.IsValid());
        ASSERT_TRUE(setup.SetValue("Primavera Project Name", "AB"));
        ASSERT_TRUE(setup.SetValue("Calendar Duration", 2.7));
        ASSERT_TRUE(setup.SetValue("First Day of the Week", 3.0));
        ASSERT_TRUE(setup.SetValue("Start of Construction, Month", "Jan"));
        ASSERT_TRUE(setup.Commit());
    }

    // The 1 is not the module's exit code, since the script exits with 0. The module's first
    // argument is the mode: "1" for the schedule only, "0" with cost reporting.
    EXPECT_EQ(ZovShell::EvaluationOps::ScheduleOnly(*m_shell), 1);
    EXPECT_EQ(RecordedArguments("schedule.exe"), (std::vector<std::string>{"1", m_folder}));
    // The duration 2.7 is cut to 2, unlike the reporter's reference, which is rounded. "AB" is
    // padded to "AB__", the month lands in the seventh column, and the columns without a setting
    // keep their default or their blanks.
    EXPECT_EQ(File("sch0000.tmp"), "AB__\t 2\t Detail\t Monday\t5\t  \tJan\t  \t  \t   \t  \r\n");
    EXPECT_TRUE(Exists("sch0001.tmp"));

    EXPECT_EQ(ZovShell::EvaluationOps::ScheduleAndCostReporting(*m_shell), 1);
    EXPECT_EQ(RecordedArguments("schedule.exe"), (std::vector<std::string>{"0", m_folder}));

    // "Schedule Only" hands the schedule on after the module ran: without the integration set
    // up, the hand-over asks for it.
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->DoScheduleOnly();
    // The run before this one left "0" in the file, so the "1" proves that the module was started
    // again before the box appeared.
    EXPECT_EQ(RecordedArguments("schedule.exe"), (std::vector<std::string>{"1", m_folder}));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts().back(), "Primavera Integration API Root not found.\nPlease specify Primavera Integration API "
                                 "Root in Schedule tab under Preferences and then perform this feature.");
}

TEST_F(CompanionLinksTest, ScheduleCommandsNeedAnEvaluatedProject)
{
    EXPECT_EQ(EngineDb_Exists(kProject, "BaseCase"), 0);
    // The answer has to be queued before the command runs, because the box comes up inside the
    // call. Only the last box is checked, so the helper can be used several times in one test.
    const auto evaluateFirst = [this](const std::function<void()>& command) {
        m_dialogs->AnswerNextBox(IDOK);
        command();
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        EXPECT_EQ(m_dialogs->Boxes().back().text, "Please perform a project evaluation before using this feature.");
        EXPECT_EQ(m_dialogs->Boxes().back().caption, "Error in Scheduling");
    };
    evaluateFirst([this] { m_shell->DoScheduleOnly(); });
    evaluateFirst([this] { m_shell->DoScheduleAndCostReporting(); });
    evaluateFirst([this] { m_shell->ExportScheduleToPrimavera("", "", 0); });
    // The refusal comes before the settings file is written, so a refused command leaves nothing
    // in the project folder.
    EXPECT_FALSE(Exists("sch0000.tmp"));

    MarkEvaluated();
    EXPECT_EQ(EngineDb_Exists(kProject, "BaseCase"), 1);
    m_dialogs->AnswerNextBox(IDOK);
    // The same call now gets past the evaluation check and stops at the next one, the integration
    // root that is not set.
    m_shell->ExportScheduleToPrimavera("", "", 0);
    EXPECT_EQ(BoxTexts().back(), "Primavera Integration API Root not found.\nPlease specify Primavera Integration API "
                                 "Root in Schedule tab under Preferences and then perform this feature.");
}

TEST_F(CompanionLinksTest, TheHandOverWritesTheNetworkOfTheEvaluatedProject)
{
    CvlProject project(0, kProject, "BaseCase");
    CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(drum.SetValue("CpHeight", "3\nM"));
    ASSERT_TRUE(drum.Commit());
    SetSetting("DisplayResults", 0);
    // A full evaluation instead of the two files of MarkEvaluated, because the hand-over below is
    // checked by the network it writes.
    ASSERT_EQ(m_shell->EvaluateProject(0, 0), 1);
    for (const char* value : {"IntegrationRoot", "UserName", "DataBase"})
        ASSERT_TRUE(VlRegSetUserInfo("Settings\\Schedule", value, "set"));
    // Has to come before the export, so that the last call read at the end is the one this export
    // made.
    schedule_import_forget();

    m_shell->ExportScheduleToPrimavera("", "", 0);

    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
    // A search backwards from position 0 can only match at the start, so this checks the first
    // line of the file.
    EXPECT_EQ(File("SPANNET").rfind("VELMAR-NETWORK 1\n", 0), 0u);
    EXPECT_FALSE(Exists("SPANERS"));
    EXPECT_EQ(schedule_import_last_call().function, "P3Project_Create_Schedule_Import");
    EXPECT_EQ(schedule_import_last_call().projectPath, m_folder);
}

TEST_F(CompanionLinksTest, AnExistingScheduleOpensInTheRegisteredProgram)
{
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->ViewExistingSchedule();
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Primavera Project Management application not found or installed properly.");

    // The blank in the program's name makes the quotes in the registered command necessary:
    // without them the program would end at "Scheduler".
    const std::string viewer = Program("Scheduler Viewer", 0);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "xerFile\\Shell\\open\\command", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &key, nullptr),
              ERROR_SUCCESS);
    const std::string command = "\"" + viewer + "\" /open \"%1\"";
    // A null name sets the default value of the key, where the open command of a file type is
    // kept. The size counts the closing zero, as REG_SZ expects.
    ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                            static_cast<DWORD>(command.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    m_shell->ViewExistingSchedule();
    // Only the program is taken from the registered command. Its "/open" and "%1" are dropped, and
    // the install folder is the single argument.
    EXPECT_EQ(RecordedArguments("Scheduler Viewer"), std::vector<std::string>{m_install});
}

} // namespace
