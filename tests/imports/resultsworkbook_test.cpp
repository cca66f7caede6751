// The results workbook: read back by an independent reader it holds the result sheets' cells,
// one worksheet per sheet under its tab label; its sheet part shows the frozen panes, the width
// and bold style of column A; a failed write leaves the previous workbook whole.
#include "imports/spreadsheet_bridge/resultsworkbook.h"
#include "imports/spreadsheet_bridge/xlbridge.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/exchange/sp3d_workbooks.h"
#include "tests/platform/xdg_sandbox.h"
#include "tests/platform/zip_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Result sheets are written as small files into a private sandbox folder, and WriteResultsWorkbook
// gets just that folder and a target path, so the file names decide the worksheets. The workbook
// is then checked from two sides: ReadBack runs the xlsx2csv command for the cells, and Entry
// pulls raw XML parts out of the zip for panes, widths and styles. The plain tests after the
// fixture need no sheet files: they call the number parser and the bridge directly. The bridge
// tests change VELMAR_OPENER for the whole process, so they put it back as their last step.
class ResultsWorkbookTest : public ::testing::Test
{
protected:
    std::string At(const char* name) const { return platform::PathJoin(m_sandbox.Root().string(), name); }

    // Each cell is column, row, text, counted from 1, so {3, 4, " -12 "} lands in C4. A failed
    // ASSERT here leaves just this helper; the calling test runs on.
    void WriteSheet(const char* name, std::initializer_list<std::tuple<int, int, const char*>> cells)
    {
        sheetfile::Sheet sheet;
        for (const auto& [column, row, text] : cells)
            ASSERT_TRUE(sheet.Set(column, row, text));
        ASSERT_TRUE(sheet.Write(At(name)));
    }

    // The worksheet as the independent reader sees it, one CSV line per row.
    static std::string ReadBack(const std::string& workbook, const char* worksheet)
    {
        // The single quotes keep a label such as Executive Summary one argument, so neither string
        // may hold a single quote itself. Folding the error output into the text lets a test look
        // for the reader's complaint about a worksheet that does not exist.
        const std::string command = "xlsx2csv -n '" + std::string(worksheet) + "' '" + workbook + "' 2>&1";
        std::string text;
        // If the pipe cannot be opened the text stays empty and the caller's comparison fails.
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, n);
            ::pclose(pipe);
        }
        return text;
    }

    static std::string Entry(const std::string& archive, const char* name)
    {
        // A missing part yields a text that no expected XML equals, so the failure message shows
        // what happened.
        return ZipEntryBytes(archive, name).value_or("<no entry>");
    }

    XdgSandbox m_sandbox;
};

TEST_F(ResultsWorkbookTest, TheIndependentReaderSeesEverySheetsCellsUnderItsTabLabel)
{
    // Row 2 is skipped on purpose and has to come back as an empty line. The texts mix numbers in
    // loose spelling, such as " -12 " and ".25", with near misses such as "12a".
    WriteSheet("PROJSUM.VLS", {{1, 1, "Project Summary"}, {1, 3, "Purchased Equipment Cost"}, {3, 3, "1234567.5"},
                               {3, 4, " -12 "}, {3, 5, "12a"}, {3, 6, ".25"}});
    // The lower-case file name must be found just like the upper-case ones.
    WriteSheet("execsum.vls", {{1, 1, "Executive Summary"}, {2, 2, "1 2"}, {2, 3, "1.2.3"}});
    // The temporary string of nines lives until the end of this whole statement, so the pointer
    // stays valid while WriteSheet runs.
    WriteSheet("EQUIP2.VLS", {{1, 5, "P-101"}, {3, 5, "12000"}, {4, 5, std::string(300, '9').c_str()}});
    // Raw bytes are used so that the sheet can lack its closing part. The write below must still
    // succeed, leaving out this one sheet.
    ASSERT_TRUE(platform::WriteFileAtomically(At("CASHFLOW.VLS"), "velmar-sheet 1\nC\t1\t1\tbroken\n"));   // no end line
    const std::string workbook = At("ZOVWB.xlsx");
    std::string error;
    ASSERT_TRUE(xlbridge::WriteResultsWorkbook(m_sandbox.Root().string(), workbook, &error)) << error;

    // Rows are padded to the sheet's widest column: the title gets one trailing comma, and the
    // rows with nothing in A start with one.
    EXPECT_EQ(ReadBack(workbook, "Executive Summary"), "Executive Summary,\n,1 2\n,1.2.3\n");
    EXPECT_EQ(ReadBack(workbook, "Project Summary"),
              "Project Summary,,\n\nPurchased Equipment Cost,,1234567.5\n,,-12\n,,12a\n,,0.25\n");
    // 300 nines lie within the range of a double but far beyond its precision, so a numeric cell
    // would lose digits.
    EXPECT_EQ(ReadBack(workbook, "Equipment2"), "\n\n\n\nP-101,,12000," + std::string(300, '9') + "\n")
        << "a number longer than a double holds stays text";
    EXPECT_NE(ReadBack(workbook, "Cashflow").find("not found"), std::string::npos) << "a damaged sheet is left out";

    // Text cells are kept in the shared strings and numeric cells in the sheet part, so this part
    // tells the two apart. Finding "12a" also proves that the part exists; the absence check alone
    // would pass on a missing entry.
    const std::string shared = Entry(workbook, "xl/sharedStrings.xml");
    EXPECT_EQ(shared.find("1234567.5"), std::string::npos) << "number texts are numbers";
    EXPECT_NE(shared.find("12a"), std::string::npos);
}

TEST_F(ResultsWorkbookTest, TheSheetPartFreezesHeadingsAndKeepsColumnABoldAndNarrow)
{
    // "5.50" is stored as the value 5.5; the second decimal comes back through the cell's style.
    WriteSheet("EXECSUM.VLS", {{1, 1, "Total"}, {2, 1, "5.50"}});
    WriteSheet("EQUIP.VLS", {{1, 5, "E-101"}});
    const std::string workbook = At("ZOVWB.xlsx");
    ASSERT_TRUE(xlbridge::WriteResultsWorkbook(m_sandbox.Root().string(), workbook));

    // Golden: the first sheet part (Executive Summary): frozen first row and column A, column A
    // 50 pixels wide in the bold style 1, the number in style 2 (grouped, two decimals).
    EXPECT_EQ(Entry(workbook, "xl/worksheets/sheet1.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<dimension ref=\"A1:B1\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
              "<pane xSplit=\"1\" ySplit=\"1\" topLeftCell=\"B2\" activePane=\"bottomRight\" state=\"frozen\"/>"
              "<selection pane=\"topRight\" activeCell=\"B1\" sqref=\"B1\"/>"
              "<selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/><selection pane=\"bottomRight\"/>"
              "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>"
              "<cols><col min=\"1\" max=\"1\" width=\"7.140625\" style=\"1\" customWidth=\"1\"/></cols>"
              "<sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"
              "<c r=\"B1\" s=\"2\"><v>5.5</v></c></row></sheetData>"
              "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
              "</worksheet>");
    // The equipment sheet freezes four heading rows, so its scrolling area starts at B5, the row
    // where its first item stands.
    EXPECT_NE(Entry(workbook, "xl/worksheets/sheet2.xml").find("<pane xSplit=\"1\" ySplit=\"4\" topLeftCell=\"B5\""),
              std::string::npos);
    const std::string styles = Entry(workbook, "xl/styles.xml");
    EXPECT_NE(styles.find("<numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/>"), std::string::npos) << styles;
    EXPECT_NE(styles.find("<b/>"), std::string::npos) << styles;
}

TEST_F(ResultsWorkbookTest, WithoutAReadableSheetThePreviousWorkbookStaysWhole)
{
    const std::string workbook = At("ZOVWB.xlsx");
    // The old content need not be a real workbook, since only its bytes are compared afterwards.
    // The folder holds no result sheet, so the write has to fail.
    ASSERT_TRUE(platform::WriteFileAtomically(workbook, "previous"));
    std::string error;
    EXPECT_FALSE(xlbridge::WriteResultsWorkbook(m_sandbox.Root().string(), workbook, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::ReadWholeFile(workbook), "previous");
    EXPECT_EQ(platform::ListFolder(m_sandbox.Root().string(), ".ZOVWB*"), std::vector<std::string>{}) << "no temporary file stays";
}

TEST(SheetNumberText, NumbersKeepTheirDecimalsAndEverythingElseIsText)
{
    struct Case
    {
        const char* text;
        bool number;
        double value;
        // Digits written after the point: 3 for "1234567.125", 0 for "+3.".
        int decimals;
    };
    // Blanks around a number are ignored, blanks inside it make it text, and so does an exponent.
    // Leading zeros are not significant: "0.000000000000001" has 15 decimals but one significant
    // digit and stays a number, while 16 significant digits are more than a double is sure to
    // keep.
    const Case cases[] = {
        {"1234567.125", true, 1234567.125, 3}, {"-5", true, -5, 0}, {"  12", true, 12, 0}, {"12 ", true, 12, 0},
        {".5", true, 0.5, 1}, {"+3.", true, 3, 0}, {"12a", false, 0, 0}, {"1 2", false, 0, 0}, {"1.2.3", false, 0, 0},
        {"", false, 0, 0}, {"   ", false, 0, 0}, {"-", false, 0, 0}, {"1e5", false, 0, 0},
        {"1234567890123456", false, 0, 0},   // 16 significant digits
        {"0.000000000000001", true, 1e-15, 15},
    };
    for (const Case& c : cases) {
        const auto parsed = xlbridge::ParseSheetNumber(c.text);
        // For a text row just this verdict counts; its zero value and decimals are not compared.
        ASSERT_EQ(parsed.has_value(), c.number) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->value, c.value) << c.text;
            EXPECT_EQ(parsed->decimals, c.decimals) << c.text;
        }
    }
}

TEST(SpreadsheetBridge, AProgramIsReachedOnlyWhenTheDesktopHasOne)
{
    const char* saved = std::getenv("VELMAR_OPENER");
    // The text is copied because setenv may invalidate the pointer from getenv. After that, saved
    // serves only to tell whether the variable was set at all.
    const std::string keep = saved ? saved : "";
    ::setenv("VELMAR_OPENER", "/no/such/opener", 1);
    HXLAPP handle = nullptr;
    EXPECT_EQ(xlBringExcelToTop(&handle), 0);
    EXPECT_EQ(handle, nullptr);
    ::setenv("VELMAR_OPENER", "/bin/true", 1);
    EXPECT_EQ(xlBringExcelToTop(&handle), 1);
    ASSERT_NE(handle, nullptr);
    HXLAPP held = handle;
    EXPECT_EQ(xlBringExcelToTop(&handle), 1);
    EXPECT_EQ(handle, held) << "a held link is kept";
    EXPECT_EQ(xlUnload(handle), 1);
    EXPECT_EQ(xlUnload(nullptr), 0);
    // A variable that was not set is removed again, since an empty value is not the same as none
    // for later tests in this process.
    if (saved)
        ::setenv("VELMAR_OPENER", keep.c_str(), 1);
    else
        ::unsetenv("VELMAR_OPENER");
}

// A session saves only what it opened, and what counts is the file the user saved; the status
// cells are read from that file, cut to the caller's buffer.
TEST(SpreadsheetBridge, ASessionSavesItsOwnWorkbookAndReadsItsStatusCells)
{
    XdgSandbox sandbox;
    const char* saved = std::getenv("VELMAR_OPENER");
    const std::string keep = saved ? saved : "";
    ::setenv("VELMAR_OPENER", "/bin/true", 1);
    const std::string workbook = sandbox.Path("ZQT_cw_OUT.xlsx");
    // The empty third row keeps "CW Area" in B4.
    ASSERT_TRUE(sp3dtest::WriteWorkbook(workbook, {{"$Status", 1, {{"Status"}, {"Errors", "yes"}, {}, {"Area", "CW Area"}}},
                                                   {"Loads", 1, {{"Area"}}}}));
    const int session = xlSynInitialize();
    ASSERT_NE(session, 0);
    EXPECT_EQ(xlSynSave(session, "ZQT_cw_OUT.xlsx"), 0) << "not opened in the session";
    // The workbook is opened by its full path but saved by its bare file name, which matches in
    // any letter case.
    ASSERT_EQ(xlSynReload(session, workbook.c_str(), 1), 1);
    EXPECT_EQ(xlSynSave(session, "zqt_CW_out.XLSX"), 1);

    // A size of 3 leaves room for two characters and the terminator, hence "CW". An empty cell
    // such as C9 is a success with empty text, while an unknown sheet or a malformed cell name is
    // refused.
    const struct
    {
        const char* sheet;
        const char* cell;
        int size;
        int answer;
        const char* text;
    } cases[] = {
        {"$Status", "B2", 100, 1, "yes"},      {"$Status", "B4", 100, 1, "CW Area"}, {"$Status", "B4", 3, 1, "CW"},
        {"$Status", "C9", 100, 1, ""},         {"$Missing", "B2", 100, 0, ""},       {"$Status", "2B", 100, 0, ""},
        {"$Status", "B0", 100, 0, ""},         {"$Status", "B2x", 100, 0, ""},
    };
    for (const auto& c : cases) {
        // The old text shows that a refused call empties the buffer too.
        char buffer[100] = "old";
        EXPECT_EQ(xlSynGetCellText(workbook.c_str(), c.sheet, c.cell, buffer, c.size), c.answer) << c.cell;
        EXPECT_STREQ(buffer, c.text) << c.sheet << " " << c.cell;
    }
    // The workbook was readable until now, so a 0 below shows that the cells come from the file as
    // it is on disk.
    ASSERT_TRUE(platform::WriteFileAtomically(workbook, "damaged"));
    char buffer[100] = "old";
    EXPECT_EQ(xlSynGetCellText(workbook.c_str(), "$Status", "B2", buffer, sizeof buffer), 0);
    ::DeleteFile(workbook.c_str());
    // The session still has this workbook open, yet a save needs the file to exist. Releasing the
    // session succeeds all the same.
    EXPECT_EQ(xlSynSave(session, "ZQT_cw_OUT.xlsx"), 0) << "the file is gone";
    EXPECT_EQ(xlSynRelease(session), 1);
    if (saved)
        ::setenv("VELMAR_OPENER", keep.c_str(), 1);
    else
        ::unsetenv("VELMAR_OPENER");
}

} // namespace
