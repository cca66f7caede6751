// The decision analysis command: its steps' decisions, the dialog on the project's areas and the
// last decision, the history it keeps, the refusals of its dialog, and what a confirmed decision
// scales, relocates, rescales and writes.
#include "imports/project_dialog/decisiondlg.h"
#include "controller/decisionsteps.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/hosted_tools/hostedtools.h"
#include "imports/project_model/costing/slotvalue.h"
#include "imports/project_relocation/relocation.h"
#include "platform/dialogservice.h"
#include "resources/dialogs.h"
#include "tests/evaluation/eval_fixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using platform::DialogActions;

// Clears every byte, padding included, so a test fills in just the fields it is about and the
// others read as 0 or as empty text.
std::unique_ptr<DECISION_TESSARY> ZeroedDecision()
{
    auto record = std::make_unique<DECISION_TESSARY>();
    std::memset(record.get(), 0, sizeof *record);
    return record;
}

// Copies at most size - 1 characters into a zeroed field, so the last byte stays 0 and the text
// ends inside the field at any length; longer text is cut without an error.
void SetField(char* field, std::size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

TEST(DecisionSteps, CostsEscalateUnlessTheEngineeringLocationIsKeptOrTheRelocationFailed)
{
    // Costs escalate only for a location that is filled in, is not the retain phrase and was
    // relocated without failure. The phrase is compared without regard to case but with its exact
    // spacing: with one space instead of two after "_Original_" it counts as an ordinary location
    // and gives 1. The last row shows that a failed relocation outweighs a real location.
    const struct
    {
        const char* engineering;
        bool failed;
        int escalates;
    } cases[] = {
        {"Netherlands", false, 1},
        {"_Original_  Retain Unrelocated", false, 0},
        {"_ORIGINAL_  retain unrelocated", false, 0},
        {"_Original_ Retain Unrelocated", false, 1},
        {"", false, 0},
        {"Netherlands", true, 0},
    };
    for (const auto& c : cases) {
        auto record = ZeroedDecision();
        SetField(record->engineeringLocation, sizeof record->engineeringLocation, c.engineering);
        EXPECT_EQ(decisionsteps::Escalates(*record, c.failed), c.escalates) << "'" << c.engineering << "' " << c.failed;
    }
}

TEST(DecisionSteps, MilestonesMoveOnlyForAFactorAwayFromOneAndTheReportNamesTheProjectKind)
{
    // The factor is compared with a tolerance: 1.00009 is 0.00009 away from one and still counts
    // as no move, while 1.0002 is 0.0002 away and moves the milestones. A factor below one, such
    // as 0.61, moves them as well.
    EXPECT_FALSE(decisionsteps::MilestonesMove(1.0));
    EXPECT_FALSE(decisionsteps::MilestonesMove(1.00009));
    EXPECT_TRUE(decisionsteps::MilestonesMove(1.0002));
    EXPECT_TRUE(decisionsteps::MilestonesMove(0.61));

    auto record = ZeroedDecision();
    SetField(record->capitalReportBase, sizeof record->capitalReportBase, "SITE_B");
    // The flag changes only the extension, .ccp or .ppp; the base name is taken from the record as
    // it stands.
    EXPECT_EQ(decisionsteps::CapitalReportFile(*record, false), "SITE_B.ccp");
    EXPECT_EQ(decisionsteps::CapitalReportFile(*record, true), "SITE_B.ppp");
}

TEST(DecisionSteps, TheCurrencyLineTakesTheBasisLocationOrElseThePlantLocation)
{
    auto record = ZeroedDecision();
    record->exchangeRate = 0.92;
    SetField(record->currencySymbol, sizeof record->currencySymbol, "EUR");
    SetField(record->plantLocation, sizeof record->plantLocation, "Netherlands");
    // The line holds the rate with six decimals, the record's currency symbol, the basis currency
    // and a location, parted by commas. A basis location that is given wins over the record's
    // plant location.
    EXPECT_EQ(decisionsteps::CurrencyLine(*record, "USD", "US Gulf Coast"), "0.920000,EUR,USD,US Gulf Coast");
    // An empty basis currency keeps its place between two commas, so the location remains the
    // fourth item; the empty basis location is replaced by the plant location.
    EXPECT_EQ(decisionsteps::CurrencyLine(*record, "", ""), "0.920000,EUR,,Netherlands");
    // Of the 200 characters 127 reach the line. The plant location is still set from above, yet
    // the given "X" is used.
    SetField(record->currencySymbol, sizeof record->currencySymbol, std::string(200, 'C').c_str());
    EXPECT_EQ(decisionsteps::CurrencyLine(*record, "", "X"), "0.920000," + std::string(127, 'C') + ",,X");
}

class DecisionAnalysisTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        // The base class has to go first: it fills m_install and m_drum, which are used below, and
        // it sets the tables folder to an empty path, which would undo the folder set here.
        EvaluationTest::SetUp();
        resources::RegisterProgramDialogs();
        costing::SetTablesFolderForTesting(platform::PathJoin(m_install, "costing"));
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
        // Slot values are a number and its unit on two lines. The shared project leaves the drum
        // without a height, so it is filled in here to let the evaluation succeed; the test of a
        // failed evaluation empties it again.
        ASSERT_TRUE(drum.SetValue("CpHeight", "3\nM"));
        ASSERT_TRUE(drum.Commit());
        SetSetting("DisplayResults", 0);
    }
    // Opens the project anew for each reading, so the answer does not depend on an object a test
    // still holds. A slot without a number answers -1, which then fails the comparison in the test
    // as a plainly wrong value.
    double SlotNumber(const std::string& component, const char* slot)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        return costing::ReadSlotValue(object, slot).number.value_or(-1);
    }
    // The dialog worked by the steps, ended with OK.
    void Decide(DialogActions actions) { m_dialogs->DriveNextDialog(actions.Click(IDOK), resources::IDD_DECISION_TESSARY); }
};

TEST_F(DecisionAnalysisTest, AFirstDecisionOffersTheAreasAndIsKeptAsActionOneToStartTheNextRun)
{
    // The actions are queued before the command runs, because the dialog opens and closes within
    // RunDecisionTessary.
    Decide(DialogActions().Check(CDecisionTessaryDlg::IDC_SCALE_CAPACITY).Type(CDecisionTessaryDlg::IDC_CAPACITY, "200"));
    m_shell->RunDecisionTessary();
    ASSERT_EQ(m_dialogs->Driven().size(), 1u);
    const platform::ControlSnapshot* areas = m_dialogs->Driven().back().shown.Find(CDecisionTessaryDlg::IDC_AREAS);
    ASSERT_NE(areas, nullptr);
    // The two items stand for the fixture's two areas, Main Area and Utilities Area.
    ASSERT_EQ(areas->items.size(), 2u);
    EXPECT_EQ(areas->items[0].str(), "Main Area: 100 %");
    EXPECT_EQ(ProjectSlot("_Tessary_Actions", "_Last_Action"), "_Action 1");
    const std::string action = ProjectSlot("_Tessary_Actions", "_Action 1");
    // Looking for both pairs as one piece also checks that they are neighbours and that each ends
    // with a line break.
    EXPECT_NE(action.find("_Check_Capacity|1\n_Value_Capacity|200\n"), std::string::npos) << action;

    // Capacity 200 %: the exchanger's area doubles, so the next evaluation prices it at 200 m2.
    EXPECT_DOUBLE_EQ(SlotNumber(m_exchanger, "CpHeatTransferArea"), 200.0);
    // A line of the report gives the slot, the old value and the new value between tabs, here 100
    // M2 times 200 % = 200 M2.
    EXPECT_NE(File("scale.rep").find("\tCpHeatTransferArea\t100 M2\t200 M2\n"), std::string::npos);

    // The next run starts from the kept decision.
    m_dialogs->DriveNextDialog(DialogActions().Click(IDCANCEL), resources::IDD_DECISION_TESSARY);
    // The latest entry of Driven() is now the second dialog, whose snapshot shows the values it
    // opened with.
    m_shell->RunDecisionTessary();
    const platform::DialogSnapshot& shown = m_dialogs->Driven().back().shown;
    EXPECT_EQ(shown.Find(CDecisionTessaryDlg::IDC_SCALE_CAPACITY)->check, 1);
    EXPECT_EQ(shown.Find(CDecisionTessaryDlg::IDC_CAPACITY)->text.str(), "200");
    EXPECT_EQ(ProjectSlot("_Tessary_Actions", "_Last_Action"), "_Action 1") << "a cancelled dialog stores nothing";
    EXPECT_DOUBLE_EQ(SlotNumber(m_exchanger, "CpHeatTransferArea"), 200.0) << "and changes nothing";
}

TEST_F(DecisionAnalysisTest, TheDialogRefusesTextsTheHistoryCannotKeepNamingTheField)
{
    // The answer to the refusal's message box has to be queued as well, since the box opens while
    // the dialog's OK is being handled.
    m_dialogs->AnswerNextBox(IDOK);
    // The bar parts key and value in the kept action text and a line break parts the pairs, so
    // neither can be part of a location. The first OK is refused and leaves the dialog open, which
    // the step after it checks; the Cancel then ends the dialog so that the command can return.
    m_dialogs->DriveNextDialog(DialogActions()
                                   .Check(CDecisionTessaryDlg::IDC_RELOCATE)
                                   .Type(CDecisionTessaryDlg::IDC_PLANT_LOCATION, "Netherlands|Rotterdam")
                                   .Click(IDOK)
                                   .Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); })
                                   .Click(IDCANCEL),
                               resources::IDD_DECISION_TESSARY);
    m_shell->RunDecisionTessary();
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Plant location cannot hold \"|\" or a line break.");
    EXPECT_EQ(ProjectSlot("_Tessary_Actions", "_Last_Action"), "<none>");
}

TEST_F(DecisionAnalysisTest, ARelocationRescalesTheQuotesAndWritesTheCapitalReportFlagAndCurrency)
{
    {
        // The block ends the life of the project and the pump before the command runs, so the
        // command works on the committed quote with no other object of the test open.
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("CpQuotedCost", "10000\nUSD"));
        ASSERT_TRUE(pump.Commit());
    }
    Decide(DialogActions()
               .Check(CDecisionTessaryDlg::IDC_RELOCATE)
               .Type(CDecisionTessaryDlg::IDC_PLANT_LOCATION, "Netherlands")
               .Type(CDecisionTessaryDlg::IDC_ENGINEERING_LOCATION, "_Original_  Retain Unrelocated")
               .Type(CDecisionTessaryDlg::IDC_CURRENCY, "EUR")
               .Type(CDecisionTessaryDlg::IDC_RATE, "0.92")
               .Check(CDecisionTessaryDlg::IDC_WRITE_REPORT)
               .Type(CDecisionTessaryDlg::IDC_REPORT_BASE, "SITE_B")
               .Check(CDecisionTessaryDlg::IDC_PREPARE_WORKBOOKS));
    m_shell->RunDecisionTessary();
    EXPECT_EQ(m_dialogs->Errors().size(), 0u);

    // The quote's number goes from 10000 to 11900, a factor of 1.19. The exchange rate of 0.92
    // alone would have given 9200.
    EXPECT_NEAR(SlotNumber(m_pump, "CpQuotedCost"), 11900.0, 0.01) << "the quote is the price where the plant stands";
    EXPECT_NE(File("scale.rep").find("MILESTONES\tnone in the project; nothing relocated\n"), std::string::npos);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File"), "SITE_B.ccp");
    EXPECT_TRUE(Exists("SITE_B.ccp"));
    // File answers the same "<missing>" text for any file it cannot read, so the comparison below
    // would also hold if neither file existed. This check rules that out.
    ASSERT_TRUE(Exists("EXECSUM.TXT"));
    EXPECT_EQ(File("Flag.txt"), File("EXECSUM.TXT"));
    // The line has the form that CurrencyLine builds: rate, chosen symbol, basis currency,
    // location. The basis currency is EUR here too.
    EXPECT_EQ(File("Currency.txt"), "0.920000,EUR,EUR,Netherlands");
    for (const char* workbook : {"QXM.XLS", "SPECS.XLS"})
        EXPECT_FALSE(Exists(workbook)) << "no decision workbooks ship, so none is copied";
}

TEST_F(DecisionAnalysisTest, AFailedEvaluationLeavesNoFlag)
{
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
        // An empty height makes the drum incomplete again, undoing the value from SetUp, and so
        // the evaluation cannot finish.
        ASSERT_TRUE(drum.SetValue("CpHeight", ""));
        ASSERT_TRUE(drum.Commit());
    }
    Decide(DialogActions().Check(CDecisionTessaryDlg::IDC_WRITE_REPORT).Type(CDecisionTessaryDlg::IDC_REPORT_BASE, "SITE_C"));
    // The evaluation reports the incomplete drum in the scan errors dialog; cancelling it lets the
    // command come to its end.
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, CScanErrorsDlg::IDD);
    m_shell->RunDecisionTessary();
    // The report's name is stored in the project info although the evaluation failed, while the
    // flag file is not written.
    EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File"), "SITE_C.ccp");
    EXPECT_FALSE(Exists("Flag.txt"));
}

TEST_F(DecisionAnalysisTest, OpenGridWindowsStopTheCommandBeforeTheDialog)
{
    ASSERT_TRUE(OpenGXGridSpecDoc("E-101"));
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->RunDecisionTessary();
    // The window is closed before the checks, because a failing ASSERT leaves the test at once and
    // would keep the document open for the tests that follow.
    CloseAllOpenedGXGridSpecDocs(0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "Please close the open component and project basis view windows before running Decision Tessary.");
    // No dialog was driven, so the command stopped at the message box.
    EXPECT_TRUE(m_dialogs->Driven().empty());
}

} // namespace
