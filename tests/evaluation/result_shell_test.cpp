// The controller's result-sheet operations: the standard sheets refreshed from a result file,
// the result frame found, titled and switched by label, closed with the project, and the
// spreadsheet viewing flag kept as an install setting, and the reporting assistant's sheets
// opened as tabs with the installed layout.
#include "tests/evaluation/result_sheets_fixture.h"

#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/projectops.h"
#include "imports/list/strlist.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"

#include <memory>

namespace {

class ResultShellTest : public ResultSheetsTest
{
protected:
    void SetUp() override
    {
        ResultSheetsTest::SetUp();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_shell = std::make_unique<ZovShell>(nullptr, nullptr);
        m_previousFolder = platform::CurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(m_folder));
    }
    void TearDown() override
    {
        ZovShell::EvaluationOps::CloseVlsDocuments();
        platform::SetCurrentFolder(m_previousFolder);
        m_shell.reset();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
        ResultSheetsTest::TearDown();
    }
    std::string Shown(const char* sheet) const
    {
        auto* view = ViewOf(ZovShell::EvaluationOps::FindOpenResultSheet(sheet));
        return view ? view->GetValueRowCol(1, 1).str() : "<not open>";
    }

    std::unique_ptr<ZovShell> m_shell;
    std::string m_previousFolder;
};

} // namespace

TEST_F(ResultShellTest, ResultFilesRefreshTheirSheetsAndOpenTheMissingOnes)
{
    for (const char* name : {"PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS"})
        ASSERT_NE(m_shell->OpenVlsFile(WriteSheet(name, {{1, 1, "old"}}).c_str(), 1), nullptr);
    for (const char* name : {"PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS", "EQUIP.VLS", "EQUIP3.VLS"})
        WriteSheet(name, {{1, 1, "new"}});

    // An operating result touches the project summary and the cash flow only.
    EXPECT_EQ(ZovShell::EvaluationOps::UpdateVlsSheetsFromFile(*m_shell, "/nowhere/OPERATE.FIL", 1, 0, 1), 1);
    EXPECT_EQ(Shown("PROJSUM.VLS"), "new");
    EXPECT_EQ(Shown("cashflow.vls"), "new");
    EXPECT_EQ(Shown("EXECSUM.VLS"), "old");
    EXPECT_EQ(Shown("EQUIP.VLS"), "<not open>");

    // An investment result touches all; missing sheets open as tabs, a missing numbered
    // equipment sheet is skipped, not a reason to stop.
    EXPECT_EQ(ZovShell::EvaluationOps::UpdateVlsSheetsFromFile(*m_shell, "/nowhere/INVEST.FIL", 1, 0, 1), 1);
    EXPECT_EQ(Shown("EXECSUM.VLS"), "new");
    EXPECT_EQ(Shown("EQUIP.VLS"), "new");
    EXPECT_EQ(Shown("EQUIP3.VLS"), "new");
    EXPECT_EQ(TabLabels(), (std::vector<CString>{"Project Summary", "Cashflow", "Executive Summary", "Equipment",
                                                  "Equipment3"}));

    // Without the update flag nothing is read again.
    WriteSheet("EQUIP.VLS", {{1, 1, "newer"}});
    ZovShell::EvaluationOps::UpdateVlsSheetsFromFile(*m_shell, "/nowhere/INVEST.FIL", 0, 0, 0);
    EXPECT_EQ(Shown("EQUIP.VLS"), "new");
}

TEST_F(ResultShellTest, TheResultFrameIsFoundTitledAndSwitchedByLabel)
{
    EXPECT_EQ(ZovShell::EvaluationOps::GetVlsFrame(), nullptr);
    EXPECT_EQ(ZovShell::EvaluationOps::ShowVlsTab("Executive Summary"), 0);
    EXPECT_EQ(m_shell->OpenVlsFile(nullptr, 1), nullptr);
    for (const char* name : {"EXECSUM.VLS", "PROJSUM.VLS"})
        ASSERT_NE(m_shell->OpenVlsFile(WriteGrid(name, 2, 2).c_str(), 0), nullptr);
    CFrameWnd* frame = ZovShell::EvaluationOps::GetVlsFrame();
    ASSERT_EQ(frame, Frame());
    EXPECT_EQ(ZovShell::EvaluationOps::InitialUpdateVlsFrame(nullptr, 1), 1);
    EXPECT_EQ(ZovShell::EvaluationOps::SetVlsTitles("Results"), 1);
    EXPECT_EQ(ZovShell::EvaluationOps::FindOpenResultSheet("EXECSUM.VLS")->GetTitle(), CString("Results"));

    EXPECT_EQ(ZovShell::EvaluationOps::ShowVlsTab("EXECUTIVE summary"), 1);
    int active = -1;
    ASSERT_TRUE(Frame()->GetTabWnd().GetActiveTab(active));
    EXPECT_EQ(active, 0);
    EXPECT_EQ(ZovShell::EvaluationOps::ShowVlsTab("Streams"), 0);
    EXPECT_EQ(ZovShell::EvaluationOps::ShowVlsTab(nullptr), 0);
    ASSERT_TRUE(Frame()->GetTabWnd().GetActiveTab(active));
    EXPECT_EQ(active, 0);

    // The sheets close with the project, writing no archive.
    m_dialogs->AnswerNextBox(IDOK);   // no project is open behind the sheets here
    ZovShell::ProjectOps::CloseProjectDocuments(*m_shell);
    EXPECT_EQ(ZovShell::EvaluationOps::GetVlsFrame(), nullptr);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);
    EXPECT_FALSE(platform::FileExists(Path("EXECSUM.VLT")));
}

TEST_F(ResultShellTest, ViewingInTheSpreadsheetProgramIsAnInstallSetting)
{
    char value[16] = {};
    m_shell->SetViewSpreadsheetsInExcel(1);
    EXPECT_EQ(m_shell->GetViewSpreadsheetsInExcel(), 1);
    ASSERT_TRUE(VlRegGetInstallSetting("View Spreadsheets in Excel", value, sizeof value));
    EXPECT_STREQ(value, "On");
    m_shell->SetViewSpreadsheetsInExcel(0);
    EXPECT_EQ(m_shell->GetViewSpreadsheetsInExcel(), 0);
    ASSERT_TRUE(VlRegGetInstallSetting("View Spreadsheets in Excel", value, sizeof value));
    EXPECT_STREQ(value, "Off");
}

// The installed layout of a reporting-assistant sheet: the archive a new two-by-two sheet gets
// from its first view (first column bold and 50 wide, one frozen row and column), written by the
// sheet document itself. The shipped file must stay what the program writes.
TEST_F(ResultShellTest, TheInstalledReportingAssistantLayoutIsWhatANewSheetArchives)
{
    const std::string shipped = platform::PathJoin(platform::InstalledDataDir(), "templates", "RepAsst.vlt");
    CDocument* document = m_shell->OpenVlsFile(WriteSheet("RepAsst.vls", {{2, 2, ""}}).c_str(), 0);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->OnSaveDocument(Path("RepAsst.vls").c_str()));
    const auto written = platform::ReadWholeFile(Path("RepAsst.vlt"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(platform::ReadWholeFile(shipped), written) << "regenerate " << shipped << " from " << Path("RepAsst.vlt");
}

TEST_F(ResultShellTest, ReportingAssistantSheetsOpenAsTabsWithTheInstalledLayoutAndReloadWhenOpen)
{
    const std::string templates = platform::PathJoin(platform::InstalledDataDir(), "templates");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "TemplatesDir", templates.c_str()));
    ASSERT_NE(m_shell->OpenVlsFile(WriteSheet("PROJSUM.VLS", {{1, 1, "summary"}}).c_str(), 1), nullptr);
    WriteGrid("Costs.vls", 5, 4);
    CStrList sheets;
    sheets.AddTail(Path("Costs.vls").c_str());
    sheets.AddTail(Path("NOTES.VLS").c_str());   // only lower-case ".vls" names a sheet here
    sheets.AddTail("");
    ASSERT_EQ(ZovShell::EvaluationOps::OpenReportingAssistantSheets(*m_shell, &sheets), 1);
    EXPECT_EQ(TabLabels(), (std::vector<CString>{"Project Summary", "Costs.vls"}));
    EXPECT_EQ(platform::ReadWholeFile(Path("Costs.vlt")),
              platform::ReadWholeFile(platform::PathJoin(templates, "RepAsst.vlt")));

    // The sheet has grown past the two archived rows and columns: the first column stays bold
    // and 50 wide, the others plain, and every value is the sheet's.
    CVlsGridView* view = ViewOf(ZovShell::EvaluationOps::FindOpenResultSheet("Costs.vls"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetRowCount(), 5u);
    EXPECT_EQ(view->GetColCount(), 4u);
    EXPECT_EQ(view->GetValueRowCol(5, 4), CString("r5c4"));
    EXPECT_EQ(view->GetColWidth(1), 50);
    EXPECT_EQ(view->ComposeStyleRowCol(5, 1).m_font.m_bold, std::optional<bool>(true));
    EXPECT_FALSE(view->ComposeStyleRowCol(5, 3).m_font.m_bold.value_or(false));
    EXPECT_EQ(view->GetParam()->GetFrozenCols(), 1u);
    EXPECT_TRUE(view->GetParam()->IsReadOnly());

    // Open already: read again, no second tab.
    WriteSheet("Costs.vls", {{1, 1, "again"}});
    ASSERT_EQ(ZovShell::EvaluationOps::OpenReportingAssistantSheets(*m_shell, &sheets), 1);
    EXPECT_EQ(TabLabels().size(), 2u);
    EXPECT_EQ(Shown("Costs.vls"), "again");
}
