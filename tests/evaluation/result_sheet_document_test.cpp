// Result sheets as documents: a new sheet's layout, its values with grouped numbers, the ".vlt"
// archive that keeps the layout between openings (byte for byte), a grown sheet inheriting the
// formatting of its last archived row and column, and the sheets that cannot be opened.
#include "tests/evaluation/result_sheets_fixture.h"

#include "platform/carchive.h"
#include "platform/cfile.h"

namespace {

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

TEST_F(ResultSheetsTest, NewSheetsGetTheStandardLayoutAndGroupedNumbers)
{
    struct Case
    {
        const char* name;
        ROWCOL frozenRows;
    };
    for (const Case& c : {Case{"PROJSUM.VLS", 1}, Case{"equip.vls", 4}, Case{"EQUIP7.VLS", 4}, Case{"EQUIPX.VLS", 1}}) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSheet(
            c.name, {{1, 1, "Item"}, {2, 1, "Cost"}, {2, 2, "1234567.5"}, {2, 3, "12a"}, {3, 3, " -4500"}, {1, 6, "x"}});
        CDocument* document = m_template->OpenVlsFile(path.c_str(), TRUE);
        ASSERT_NE(document, nullptr);
        CVlsGridView* view = ViewOf(document);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetRowCount(), 6u);
        EXPECT_EQ(view->GetColCount(), 3u);
        EXPECT_EQ(view->GetColWidth(1), 50);
        EXPECT_EQ(view->GetFrozenRows(), c.frozenRows);
        EXPECT_EQ(view->GetFrozenCols(), 1u);
        EXPECT_EQ(view->ComposeStyleRowCol(6, 1).m_font.m_bold, std::optional<bool>(true));
        EXPECT_FALSE(view->ComposeStyleRowCol(1, 2).m_font.m_bold.value_or(false));
        EXPECT_EQ(view->GetValueRowCol(2, 2), CString("1,234,567.5"));
        EXPECT_EQ(view->GetValueRowCol(3, 2), CString("12a"));
        EXPECT_EQ(view->GetValueRowCol(3, 3), CString(" -4,500"));
        EXPECT_TRUE(view->IsReadOnly());
        m_template->CloseAllDocuments(FALSE);
        std::string archive = c.name;
        archive.back() = archive.back() == 'S' ? 'T' : 't';
        EXPECT_FALSE(platform::FileExists(Path(archive)))
            << "closing with the project writes no archive";
    }
}

TEST_F(ResultSheetsTest, ClosingTheFrameWritesTheArchiveWhichTheNextOpeningUses)
{
    const std::string sheet = WriteGrid("CASHFLOW.VLS", 3, 3);
    CVlsGridView* view = ViewOf(m_template->OpenVlsFile(sheet.c_str(), TRUE));
    ASSERT_NE(view, nullptr);
    view->SetColWidth(2, 2, 120);
    view->SetStyleRange(CGXRange(2, 3), CGXStyle().SetInterior(RGB(200, 10, 10)));
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);
    ASSERT_TRUE(platform::FileExists(Path("CASHFLOW.VLT")));

    // The values come from the sheet as it is now; the layout from the archive.
    WriteSheet("CASHFLOW.VLS", {{1, 1, "new"}, {3, 3, "9999"}});
    view = ViewOf(m_template->OpenVlsFile(Path("CASHFLOW.VLT").c_str(), TRUE));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetColWidth(2), 120);
    EXPECT_EQ(view->ComposeStyleRowCol(2, 3).m_interior, std::optional<COLORREF>(RGB(200, 10, 10)));
    EXPECT_EQ(view->GetValueRowCol(1, 1), CString("new"));
    EXPECT_EQ(view->GetValueRowCol(3, 3), CString("9,999"));
    EXPECT_EQ(view->GetValueRowCol(2, 2), CString(""));
    EXPECT_TRUE(view->IsReadOnly());
}

TEST_F(ResultSheetsTest, TheArchiveHoldsExactlyTheGridParameterObject)
{
    const std::string sheet = WriteSheet("EXECSUM.VLS", {{1, 1, "A"}, {2, 2, "5"}});
    CDocument* document = m_template->OpenVlsFile(sheet.c_str(), TRUE);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->OnSaveDocument(sheet.c_str()));
    const std::string bytes = platform::ReadWholeFile(Path("EXECSUM.VLT")).value_or("");
    const std::string golden = "ffff0100"                      // new class record, schema 1
                               "0c0043475847726964506172616d"  // "CGXGridParam"
                               "02000000" "02000000"           // rows, columns
                               "01000000" "01000000"           // frozen rows, frozen columns
                               "00000000" "00000000" "01"      // header rows, header columns, read-only
                               "19000000" "3f000000" "19000000" "19000000"   // margins 0.25, 0.625, 0.25, 0.25 in
                               "40000000"                      // default column width
                               "0100" "01000000" "32000000"                   // one width: column 1 is 50 wide
                               "0000"                          // no base styles
                               "0400"                          // four cells:
                               "01000000" "01000000" "1100" "0141" "01"       // (1,1) "A", bold
                               "01000000" "02000000" "0100" "00"              // (1,2) ""
                               "02000000" "01000000" "1100" "00" "01"         // (2,1) "", bold
                               "02000000" "02000000" "0100" "0135";           // (2,2) "5"
    EXPECT_EQ(Hex(bytes), golden);
}
