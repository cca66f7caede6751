// The utility models' shell operations on an open project: the evaluation results each model
// needs, the "$Status" cells of its output workbook, and the loader configured for the chosen
// utility's own output, with recording fakes for the loader's two programs.
#include "controller/zovshell.h"
#include "controller/toolops.h"
#include "controller/zovshell_utility.h"
#include "exchange/utilitydlgs.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/vlregistry.h"
#include "resources/dialogs.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "platform/framewnd.h"
#include "tests/controller/companion_project_fixture.h"
#include "tests/exchange/sp3d_workbooks.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// This name and the next are the exact strings the shell operations take to choose a model. They
// are also the chooser's list items, in this order, and the keys under "_Utility_Models", so a
// changed spelling breaks all three uses.
constexpr const char* kCoolingWater = "Cooling Water";
constexpr const char* kInstrumentAir = "Air - Instrument, Plant";

// Runs the operations directly, without their dialogs. The command tests further down derive from
// it and reuse its workbook writer and its project folder.
class UtilityModelOps : public CompanionProjectTest
{
protected:
    // The values land in cells B2 and B4 of "$Status". The empty third row is needed to keep the
    // "Area" line in row 4.
    void WriteStatus(const char* output, const std::string& b2, const std::string& b4)
    {
        ASSERT_TRUE(sp3dtest::WriteWorkbook(At(output), {{"$Status", 1, {{"Status"}, {"OK", b2}, {}, {"Area", b4}}}}));
    }
    // The text stays set between calls, so a test clears it with ErrMsgDll_SetLastError(0, "")
    // before the operation it wants to judge.
    static std::string LastError()
    {
        CString text;
        ErrMsgDll_GetLastError(text);
        return text.str();
    }
};

// Both models need ANA_UTIL.tmp. Cooling water also needs the two "_DA" files and instrument air
// the two without that suffix, so neither model can run on the other's results.
TEST_F(UtilityModelOps, EachModelNeedsItsOwnThreeResultFiles)
{
    // The second row gives cooling water the complete set of the air model and must fail. The
    // fourth leaves out only ANA_UTIL.tmp, which shows that the two result files are not enough.
    const struct
    {
        const char* utility;
        std::vector<const char*> present;
        int answer;
    } cases[] = {
        {kCoolingWater, {"ANA_UTIL.tmp", "UTILRES_DA.txt", "UTILRES2_DA.txt"}, 1},
        {kCoolingWater, {"ANA_UTIL.tmp", "UTILRES.txt", "UTILRES2.txt"}, 0},
        {kInstrumentAir, {"ANA_UTIL.tmp", "UTILRES.txt", "UTILRES2.txt"}, 1},
        {kInstrumentAir, {"UTILRES.txt", "UTILRES2.txt"}, 0},
        {kInstrumentAir, {}, 0},
    };
    for (const auto& c : cases) {
        // All five names are deleted, not just those of the row at hand. Otherwise the "_DA" files
        // of the first row would still be there in the second, which would then answer 1.
        for (const char* file : {"ANA_UTIL.tmp", "UTILRES_DA.txt", "UTILRES2_DA.txt", "UTILRES.txt", "UTILRES2.txt"})
            ::DeleteFile(At(file).c_str());
        for (const char* file : c.present) {
            ASSERT_TRUE(platform::WriteFileAtomically(At(file), "1"));
        }
        // A successful check is expected to leave the text empty, which can only be seen if the
        // message of an earlier failing row is gone.
        ErrMsgDll_SetLastError(0, "");
        EXPECT_EQ(ZovShell::ToolOps::CheckUtilityResults(*m_shell, c.utility), c.answer) << c.utility << " " << c.present.size();
        EXPECT_EQ(LastError(), c.answer ? "" : "Failed to run utility model. You must run evaluation first.");
    }
    // A name that belongs to neither model is refused here, while the workbook check below answers
    // 1 for the same name.
    EXPECT_EQ(ZovShell::ToolOps::CheckUtilityResults(*m_shell, "Steam"), 0);
}

// Letter case is ignored but the rest of the cell must match: "YES " with a trailing blank is
// refused, and so is an empty cell.
TEST_F(UtilityModelOps, TheStatusCellReadsYesInAnyCase)
{
    const struct
    {
        const char* b2;
        int answer;
    } cases[] = {{"YES", 1}, {"yes", 1}, {"Yes", 1}, {"NO", 0}, {"YES ", 0}, {"", 0}};
    for (const auto& c : cases) {
        // Writes the air model's output again for each row, so the check has to read the cell
        // afresh and cannot repeat an earlier answer.
        WriteStatus("ZQT_air_OUT.xlsx", c.b2, "Air Area");
        ErrMsgDll_SetLastError(0, "");
        EXPECT_EQ(ZovShell::ToolOps::CheckUtilityWorkbookStatus(*m_shell, kInstrumentAir), c.answer) << '"' << c.b2 << '"';
        EXPECT_EQ(LastError(), c.answer ? "" : "There are error(s) in the utility model workbook. Please look at "
                                               "spreadsheet \"Status\" for details.");
    }
    // The cooling-water model reads its own workbook, which is missing.
    EXPECT_EQ(ZovShell::ToolOps::CheckUtilityWorkbookStatus(*m_shell, kCoolingWater), 0);
    // A name with no model has no workbook to object to, so the answer is 1. A caller can't use
    // this check to find out whether a name is known.
    EXPECT_EQ(ZovShell::ToolOps::CheckUtilityWorkbookStatus(*m_shell, "Steam"), 1);
}

// The same 300-character name is read into a large and a small buffer, then two failing reads show
// that the buffer is emptied and not left with old text.
TEST_F(UtilityModelOps, TheAreaNameIsCutOnlyToTheCallersBuffer)
{
    const std::string longName(300, 'a');
    WriteStatus("ZQT_cw_OUT.xlsx", "YES", longName);
    // 613 bytes hold the 300 characters and the terminator with room to spare, so a shorter result
    // would mean a limit inside the operation itself.
    char area[613];
    EXPECT_EQ(ZovShell::ToolOps::GetUtilityArea(*m_shell, kCoolingWater, area, sizeof area), 1);
    EXPECT_EQ(std::string(area), longName);
    // Five bytes take four characters and the terminator, so "aaaa" is expected. The answer is
    // still 1, because a cut name does not count as a failure.
    char small[5] = "zzzz";
    EXPECT_EQ(ZovShell::ToolOps::GetUtilityArea(*m_shell, kCoolingWater, small, sizeof small), 1);
    EXPECT_STREQ(small, "aaaa");
    // The buffer still holds the long name from the first read, so finding "" afterwards proves
    // that the failing call cleared it.
    EXPECT_EQ(ZovShell::ToolOps::GetUtilityArea(*m_shell, kInstrumentAir, area, sizeof area), 0);   // no workbook
    EXPECT_STREQ(area, "");
    // The call before has emptied the buffer. Without new text in it, the next check would pass
    // even if the call for an unknown utility wrote nothing.
    std::strcpy(area, "left");
    EXPECT_EQ(ZovShell::ToolOps::GetUtilityArea(*m_shell, "Steam", area, sizeof area), 0);
    EXPECT_STREQ(area, "");
}

// The sheet list from an earlier setup must be replaced and not extended, or the loader would read
// foreign workbooks along with the chosen one.
TEST_F(UtilityModelOps, TheLoaderReadsTheChosenUtilitysOwnOutput)
{
    m_fakes->Add("SP3DIconf");
    m_fakes->Add("SP3DI");
    sp3d::LocalConfig config;
    // Neither of these two sheets is the air model's output, so both have to be missing from the
    // file compared at the end.
    config.sheets = {{"old.xlsx", std::string("f.xlsx"), false}, {"other.xlsx", std::nullopt, false}};
    ASSERT_TRUE(sp3d::WriteLocalConfig(At(sp3d::kLocalConfigFile), config, nullptr));
    EXPECT_EQ(ZovShell::ToolOps::LoadUtilityModel(*m_shell, kInstrumentAir), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
    const std::string cfg = "CFG=" + m_folder;
    // The fake collects the arguments of successive runs in one flat list. "Quiet=True" closes
    // each group, which gives six groups here: the mode, then folder, project, scenario, worksheet
    // and header settings. The order is part of the check.
    EXPECT_EQ(m_fakes->Arguments("SP3DIconf"),
              (std::vector<std::string>{"CFGGLO=" + m_folder, "Quiet=True",
                                        cfg, "sFolderContainingSheets=" + m_folder, "Quiet=True",
                                        cfg, "sVelmarProject=Alpha", "Quiet=True",
                                        cfg, "sScenarioName=BaseCase", "Quiet=True",
                                        cfg, "sWorksheetName=ZQT_air_OUT.xlsx", "Quiet=True",
                                        cfg, "iColumnHeaderRow=5", "sComponentTypeInSingleCell=False", "Quiet=True"}));
    EXPECT_EQ(m_fakes->Arguments("SP3DI").size(), 2u);
    // Comparing the whole text shows both that the old items are gone and that the single new one
    // is marked for multiple sheets.
    EXPECT_EQ(Bytes(At(sp3d::kLocalConfigFile)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sections>\n  <section name=\"SP3DI\">\n"
              "    <SpreadSheets>\n"
              "      <item value=\"ZQT_air_OUT.xlsx\" multipleSheets=\"True\"/>\n"
              "    </SpreadSheets>\n  </section>\n</sections>\n");
}

// If the sheet list can't be parsed, the operation must stop before it writes the list or starts
// the loader, so that the user's file can still be repaired.
TEST_F(UtilityModelOps, ADamagedSheetListStaysAsItWasAndTheLoaderDoesNotRun)
{
    m_fakes->Add("SP3DIconf");
    m_fakes->Add("SP3DI");
    // The elements are opened but never closed, so an XML parser has to reject the text.
    const std::string damaged = "<?xml version=\"1.0\"?>\n<sections><section><SpreadSheets><item value=\"a\"/>";
    ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kLocalConfigFile), damaged));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ToolOps::LoadUtilityModel(*m_shell, kCoolingWater), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "XMLImporter");
    EXPECT_EQ(LastBoxText(), "Exception in LoadandcleanupXMLforUM");
    EXPECT_EQ(Bytes(At(sp3d::kLocalConfigFile)), damaged);
    // Two arguments are as many as the first group in the test above. The folder, project and
    // worksheet settings would have added more.
    EXPECT_EQ(m_fakes->Arguments("SP3DIconf").size(), 2u);   // only the mode's run
    EXPECT_TRUE(m_fakes->Arguments("SP3DI").empty());
}

// The command through its dialogs, with the cooling-water workbooks in the reference folder and
// a desktop that opens workbooks.
class UtilityModelCommand : public UtilityModelOps
{
protected:
    // The base class goes first because the sandbox, the fakes and the project folder used below
    // come from it.
    void SetUp() override
    {
        UtilityModelOps::SetUp();
        resources::RegisterProgramDialogs();
        // The value is copied into a string at once, since setenv may invalidate the pointer
        // getenv returned. The optional keeps "not set" apart from "set to nothing".
        const char* opener = std::getenv("VELMAR_OPENER");
        m_opener = opener ? std::optional<std::string>(opener) : std::nullopt;
        // /bin/true ends at once with success, so opening a workbook starts no desktop program.
        setenv("VELMAR_OPENER", "/bin/true", 1);
        m_reference = (m_sandbox.Root() / "reference").string();
        ASSERT_TRUE(platform::MakeFolders(m_reference));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "VLSRefDir", m_reference.c_str()));
        // Has to follow the new "VLSRefDir" value, so that the command looks it up and does not
        // use a folder cached before.
        VlRegClearAllCaches();
        for (const char* book : {"ZQT_cw_IN.xlsx", "ZQT_cw_DSG.xlsx", "ZQT_cw_SPECS.xlsx"}) {
            ASSERT_TRUE(sp3dtest::WriteWorkbook(platform::PathJoin(m_reference, book), {{"Inputs", 1, {{book}}}}));
        }
        // B2 says "YES" and B4 names an area, so a project that receives this workbook unchanged
        // passes the status check and loads as "CW Area".
        ASSERT_TRUE(sp3dtest::WriteWorkbook(platform::PathJoin(m_reference, "ZQT_cw_OUT.xlsx"),
                                            {{"$Status", 1, {{"Status"}, {"OK", "YES"}, {}, {"Area", "CW Area"}}}}));
        m_fakes->Add("SP3DIconf");
        m_fakes->Add("SP3DI");
    }
    // The environment belongs to the whole process and outlives the test, so the variable gets its
    // old value back, or is removed if there was none.
    void TearDown() override
    {
        if (m_opener)
            setenv("VELMAR_OPENER", m_opener->c_str(), 1);
        else
            unsetenv("VELMAR_OPENER");
        UtilityModelOps::TearDown();
    }
    // Writes just the three files cooling water needs. A test that skips this call gets the "run
    // evaluation first" error.
    void WriteResults()
    {
        for (const char* file : {"ANA_UTIL.tmp", "UTILRES_DA.txt", "UTILRES2_DA.txt"}) {
            ASSERT_TRUE(platform::WriteFileAtomically(At(file), "1"));
        }
    }
    // Index 0 is cooling water and 1 is instrument air. The answer is only queued here, so this
    // must be called before RunUtilityModel opens the dialog.
    void ChooseUtility(int index)
    {
        m_dialogs->DriveNextDialog(platform::DialogActions().Select(CSelectUtilityDlg::IDC_UTILITY_LIST, index).Click(IDOK),
                                   resources::IDD_SELECT_UTILITY);
    }
    // IDOK presses the button labelled "Load" and IDCANCEL the one labelled "Cancel". Each showing
    // of the message uses up one queued answer.
    void AnswerMessage(int button) { m_dialogs->DriveNextDialog(platform::DialogActions().Click(button), resources::IDD_UTILITY_MESSAGE); }
    // Gives the raw record text, or an empty string for a utility that has none yet.
    std::string Slot(const char* utility)
    {
        CString text;
        _vl_ld_10("proj", "_Utility_Models", utility, text);
        return text.str();
    }

    std::optional<std::string> m_opener;
    std::string m_reference;
};

TEST_F(UtilityModelCommand, WithoutEvaluationResultsNothingOpens)
{
    ChooseUtility(0);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->RunUtilityModel(), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Error");
    EXPECT_EQ(LastBoxText(), "Failed to run utility model. You must run evaluation first.");
    // The next test finds this workbook in the project folder once the results exist. Its absence
    // here shows that the command stopped before it brought in the reference workbooks.
    EXPECT_FALSE(platform::FileExists(At("ZQT_cw_SPECS.xlsx")));
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

// The expected path is chooser, message with Cancel, warning with No, the message again with Load,
// then the closing box. The answers are queued in that order before the command starts.
TEST_F(UtilityModelCommand, CancelThenNoReturnsToTheMessageAndLoadLoads)
{
    WriteResults();
    // A workbook of this name also lies in the reference folder. The user's bytes must survive, so
    // only workbooks the project lacks may be copied.
    ASSERT_TRUE(platform::WriteFileAtomically(At("ZQT_cw_IN.xlsx"), "the user's own"));
    ASSERT_TRUE(sp3d::WriteLocalConfig(At(sp3d::kLocalConfigFile), sp3d::LocalConfig{}, nullptr));   // the tool's
    // The dialogs are gone when the command returns, so their contents are captured while they are
    // open and checked at the end.
    platform::DialogSnapshot chooser, message;
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([&](CObject*, platform::DialogDriver& d) { chooser = d.Snapshot(); })
                                   .Select(CSelectUtilityDlg::IDC_UTILITY_LIST, 0)
                                   .Click(IDOK),
                               resources::IDD_SELECT_UTILITY);
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([&](CObject*, platform::DialogDriver& d) { message = d.Snapshot(); })
                                   .Click(IDCANCEL),
                               resources::IDD_UTILITY_MESSAGE);
    // Answers the "Warning" box that the Cancel brings up. No means not to give up, which leads
    // back to the message.
    m_dialogs->AnswerNextBox(IDNO);
    AnswerMessage(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->RunUtilityModel(), 1);
    // Also proves that the message came a second time, since its "Load" answer would otherwise be
    // left in the queue.
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes()[0].caption.str(), "Warning");
    EXPECT_EQ(m_dialogs->Boxes()[1].text.str(), "It is finished loading Cooling Water data.");
    EXPECT_EQ(Bytes(At("ZQT_cw_IN.xlsx")), "the user's own");
    EXPECT_TRUE(platform::FileExists(At("ZQT_cw_SPECS.xlsx")));
    EXPECT_EQ(m_fakes->Arguments("SP3DI").size(), 2u);
    // The area's display name comes from cell B4, while the object name is written as an empty
    // field and not left out.
    EXPECT_EQ(Slot("Cooling Water"), "_AREA|CW Area\n_AREA_OBJECT|\n_STATUS|Y\n");
    EXPECT_EQ(Slot("Air - Instrument, Plant"), "");
    EXPECT_TRUE(m_frame->IsWindowVisible());

    ASSERT_NE(chooser.Find(CSelectUtilityDlg::IDC_UTILITY_LIST), nullptr);
    EXPECT_EQ(chooser.Find(CSelectUtilityDlg::IDC_UTILITY_LIST)->items,
              (std::vector<CString>{"Cooling Water", "Air - Instrument, Plant"}));
    // The snapshot was taken before the selection, so this is the state text the chooser opens
    // with.
    EXPECT_EQ(chooser.Find(CSelectUtilityDlg::IDC_UTILITY_LOADED)->text.str(), "Not loaded yet.");
    EXPECT_EQ(message.caption.str(), "Tarvo Velmar - Utility Model");
    EXPECT_EQ(message.Find(IDOK)->text.str(), "Load");
    EXPECT_EQ(message.Find(IDCANCEL)->text.str(), "Cancel");
    // Only the first 35 characters are compared, which leaves the rest of the wording free to
    // change.
    EXPECT_EQ(message.Find(CUtilityMsgDlg::IDC_UTILITY_MESSAGE)->text.str().substr(0, 35),
              "After finishing utility model sprea");
}

// Load is refused because of the status cell, the message returns, and Cancel confirmed with Yes
// ends the command without a load.
TEST_F(UtilityModelCommand, AnOutputWithErrorsIsNotLoadedAndYesCancels)
{
    WriteResults();
    // Written into the project folder before the run. If the reference output with "YES" replaced
    // it, the load would go ahead and the test would fail.
    ASSERT_TRUE(sp3dtest::WriteWorkbook(At("ZQT_cw_OUT.xlsx"), {{"$Status", 1, {{"Status"}, {"OK", "NO"}}}}));
    ChooseUtility(0);
    AnswerMessage(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    AnswerMessage(IDCANCEL);
    m_dialogs->AnswerNextBox(IDYES);
    // Giving up is not an error: the answer is 1, as after a load. Whether something was loaded
    // shows only in the loader's arguments and the slot.
    EXPECT_EQ(m_shell->RunUtilityModel(), 1);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    // The first sentence is the status check's own error text. The command adds the second line,
    // so a change to either part shows up here.
    EXPECT_EQ(m_dialogs->Boxes()[0].text.str(), "There are error(s) in the utility model workbook. Please look at "
                                                "spreadsheet \"Status\" for details.\nPlease fix the error(s) and try again.");
    EXPECT_TRUE(m_fakes->Arguments("SP3DI").empty());
    EXPECT_EQ(Slot("Cooling Water"), "");
    EXPECT_TRUE(m_frame->IsWindowVisible());
}

} // namespace
