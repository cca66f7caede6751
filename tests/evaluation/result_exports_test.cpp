// The text exports of the result sheets of the open project, and what the user is told.
#include "tests/evaluation/eval_fixture.h"

#include "controller/zovshell.h"
#include "imports/spreadsheet_file/sheet.h"

TEST_F(EvaluationTest, ResultSheetsAreExportedAsTextAndTheFilesNamed)
{
    // No sheets yet: nothing to export.
    for (const char* name : {"EQUIP.VLS", "PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS"})
        ::unlink(platform::PathJoin(m_folder, name).c_str());
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->ExportResultSheetsToText(1), 1);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text, CString("There are no files to export."));

    sheetfile::Sheet sheet;
    sheet.Set(1, 1, "Item");
    sheet.Set(2, 2, "1500");
    ASSERT_TRUE(sheet.Write(platform::PathJoin(m_folder, "EQUIP.VLS")));
    ASSERT_TRUE(sheet.Write(platform::PathJoin(m_folder, "CASHFLOW.VLS")));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->ExportResultSheetsToText(1), 1);
    EXPECT_EQ(m_dialogs->Boxes().back().text,
              CString("The following files have been created in the '" + m_folder +
                      "' directory\n'EQUIP.TXT'\n'CASHFLOW.TXT'"));
    EXPECT_EQ(File("EQUIP.TXT"), "Item\t\n\t1500\n");

    // Without the message flag nothing is shown.
    const std::size_t boxes = m_dialogs->Boxes().size();
    EXPECT_EQ(m_shell->ExportResultSheetsToText(0), 1);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
}
