// The results in the desktop's spreadsheet program: with the Excel view on, the results go to the
// workbook "ZOVWB.xlsx", which a scripted opener receives; without a program the user is told;
// with the view off no workbook is written. The version check reads the classes root.
#include "controller/evaluationops.h"
#include "controller/viewops.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/registry.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Puts one small sheet, PROJSUM.VLS, into the project folder so that DisplayResults has results to
// export. It also guards VELMAR_OPENER, the environment variable through which the tests swap the
// desktop's opener for a fake or for a path that does not exist.
class ResultsWorkbookControllerTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        const char* saved = std::getenv("VELMAR_OPENER");
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, which is different from set to an empty
        // text.
        m_savedOpener = saved ? std::optional<std::string>(saved) : std::nullopt;
        sheetfile::Sheet sheet;
        ASSERT_TRUE(sheet.Set(1, 1, "Project Summary"));
        ASSERT_TRUE(sheet.Set(3, 2, "1500.25"));
        ASSERT_TRUE(sheet.Write(platform::PathJoin(m_folder, "PROJSUM.VLS")));
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left here would reach tests
        // that run later.
        if (m_savedOpener)
            ::setenv("VELMAR_OPENER", m_savedOpener->c_str(), 1);
        else
            ::unsetenv("VELMAR_OPENER");
        EvaluationTest::TearDown();
    }

    std::optional<std::string> m_savedOpener;
};

TEST_F(ResultsWorkbookControllerTest, TheExcelViewWritesTheWorkbookAndHandsItToTheDesktopsProgram)
{
    ::setenv("VELMAR_OPENER", FakeProgram("opener").c_str(), 1);
    m_shell->SetViewSpreadsheetsInExcel(1);
    char stored[16] = {};
    ASSERT_TRUE(VlRegGetInstallSetting("View Spreadsheets in Excel", stored, sizeof stored));
    EXPECT_STREQ(stored, "On");

    velmar_test::ScriptedDialogs dialogs;
    ZovShell::EvaluationOps::DisplayResults(*m_shell, 1, 1);
    const std::string workbook = platform::PathJoin(m_folder, "ZOVWB.xlsx");
    // Comparing with a one-element vector also proves that the opener got no argument besides the
    // workbook's full path.
    EXPECT_EQ(RecordedArguments("opener"), std::vector<std::string>{workbook});
    EXPECT_TRUE(Exists("ZOVWB.xlsx"));
    EXPECT_TRUE(Exists("PROJSUM.TXT")) << "the text exports are written first";
    EXPECT_TRUE(dialogs->Boxes().empty());

    // The link is released with the project's files.
    EXPECT_EQ(ZovShell::ViewOps::ExcelUnloadWorkbook(*m_shell), 1);
    // The first call gave up the link, so the second finds none and returns 0.
    EXPECT_EQ(ZovShell::ViewOps::ExcelUnloadWorkbook(*m_shell), 0);
}

TEST_F(ResultsWorkbookControllerTest, WithoutASpreadsheetProgramTheUserIsToldAndTheResultsGoOn)
{
    ::setenv("VELMAR_OPENER", "/no/such/opener", 1);
    m_shell->SetViewSpreadsheetsInExcel(1);
    velmar_test::ScriptedDialogs dialogs;
    // The answer must be queued before the call, since the message box is raised inside it.
    dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::EvaluationOps::OpenResultsWorkbookInExcel(*m_shell), 0);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text, "Failed to open Excel.");
    EXPECT_EQ(dialogs->Boxes()[0].caption, "Error");
    EXPECT_EQ(dialogs->Boxes()[0].icon, platform::MessageBoxIcon::Error);
    EXPECT_FALSE(Exists("ZOVWB.xlsx"));
}

TEST_F(ResultsWorkbookControllerTest, WithTheExcelViewOffNoWorkbookIsWritten)
{
    ::setenv("VELMAR_OPENER", FakeProgram("opener").c_str(), 1);
    m_shell->SetViewSpreadsheetsInExcel(0);
    char stored[16] = {};
    ASSERT_TRUE(VlRegGetInstallSetting("View Spreadsheets in Excel", stored, sizeof stored));
    EXPECT_STREQ(stored, "Off");
    ZovShell::EvaluationOps::DisplayResults(*m_shell, 1, 1);
    EXPECT_FALSE(Exists("ZOVWB.xlsx"));
    EXPECT_FALSE(Ran("opener", 300));
}

TEST_F(ResultsWorkbookControllerTest, TheVersionCheckReadsTheRegisteredProgramsVersion)
{
    EXPECT_EQ(IsExcelNewerThan11(), 0) << "no key";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    // The number after the last point decides: 11 gives 0, while 12 and 16 give 1. "Excel" carries
    // no number and counts as not newer.
    for (const auto& [text, newer] : {std::pair{"Excel.Application.11", 0}, std::pair{"Excel.Application.12", 1},
                                      std::pair{"Excel.Application.16", 1}, std::pair{"Excel", 0}}) {
        // The null name writes the key's default value. The size is strlen plus one because REG_SZ
        // data includes its terminating zero.
        ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1),
                  ERROR_SUCCESS);
        EXPECT_EQ(IsExcelNewerThan11(), newer) << text;
    }
    RegCloseKey(key);
}

} // namespace
