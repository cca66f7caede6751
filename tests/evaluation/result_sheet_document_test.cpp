// Result sheets as documents: a new sheet's layout, its values with grouped numbers, the ".vlt"
// archive that keeps the layout between openings (byte for byte), a grown sheet inheriting the
// formatting of its last archived row and column, and the sheets that cannot be opened.
#include "tests/evaluation/result_sheets_fixture.h"

#include "platform/atomicfile.h"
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

TEST_F(ResultSheetsTest, AGrownSheetTakesTheStylesOfItsLastArchivedRowAndColumn)
{
    const std::string sheet = WriteGrid("PROJSUM.VLS", 3, 3);
    CDocument* document = m_template->OpenVlsFile(sheet.c_str(), TRUE);
    CVlsGridView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    view->SetStyleRange(CGXRange(3, 1, 3, 3), CGXStyle().SetInterior(RGB(0, 0, 255)));
    view->SetStyleRange(CGXRange(1, 3, 3, 3), CGXStyle().SetTextColor(RGB(0, 128, 0)));
    ASSERT_TRUE(document->OnSaveDocument(sheet.c_str()));
    m_template->CloseAllDocuments(FALSE);

    WriteGrid("PROJSUM.VLS", 5, 4);
    view = ViewOf(m_template->OpenVlsFile(sheet.c_str(), TRUE));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetRowCount(), 5u);
    ASSERT_EQ(view->GetColCount(), 4u);
    for (ROWCOL row : {4u, 5u}) {
        EXPECT_EQ(view->ComposeStyleRowCol(row, 1).m_interior, std::optional<COLORREF>(RGB(0, 0, 255)));
        EXPECT_EQ(view->ComposeStyleRowCol(row, 1).m_font.m_bold, std::optional<bool>(true));
        EXPECT_EQ(view->ComposeStyleRowCol(row, 3).m_interior, std::optional<COLORREF>(RGB(0, 0, 255)));
    }
    // The last column takes no row style; in the last row nothing reaches it from column 3.
    EXPECT_FALSE(view->ComposeStyleRowCol(5, 4).m_interior);
    // The new column takes the style of column 3 in every row but the last.
    EXPECT_EQ(view->ComposeStyleRowCol(1, 4).m_textColor, std::optional<COLORREF>(RGB(0, 128, 0)));
    EXPECT_FALSE(view->ComposeStyleRowCol(5, 4).m_textColor);
    // Values are the sheet's own, never copied along with a style.
    EXPECT_EQ(view->GetValueRowCol(5, 3), CString("r5c3"));
    EXPECT_EQ(view->GetValueRowCol(2, 4), CString("r2c4"));
}

TEST_F(ResultSheetsTest, SheetsThatCannotBeOpenedAndADamagedArchive)
{
    // An archive whose sheet is missing, a file of another kind, a sheet too wide to show.
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_TRUE(platform::WriteFileAtomically(Path("LOST.VLT"), "x"));
    EXPECT_EQ(m_template->OpenVlsFile(Path("LOST.VLT").c_str(), TRUE), nullptr);
    EXPECT_EQ(m_template->OpenVlsFile(WriteGrid("SHEET.TXT", 1, 1).c_str(), TRUE), nullptr);
    EXPECT_EQ(m_template->OpenVlsFile(WriteSheet("WIDE.VLS", {{16385, 1, "x"}}).c_str(), TRUE), nullptr);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.str().find("16384 columns"), std::string::npos);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);

    // A damaged archive is set aside; the sheet opens as a new one with its values.
    const std::string sheet = WriteSheet("EQUIP.VLS", {{1, 1, "Item"}, {2, 5, "1000"}});
    ASSERT_TRUE(platform::WriteFileAtomically(Path("EQUIP.VLT"), std::string("\xff\xff\x01\x00\x0c\x00CGXGridPa", 15)));
    CVlsGridView* view = ViewOf(m_template->OpenVlsFile(sheet.c_str(), TRUE));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_NE(m_dialogs->Boxes()[1].text.str().find("EQUIP.VLT.damaged"), std::string::npos);
    EXPECT_TRUE(platform::FileExists(Path("EQUIP.VLT.damaged")));
    EXPECT_FALSE(platform::FileExists(Path("EQUIP.VLT")));
    EXPECT_EQ(view->GetFrozenRows(), 4u);
    EXPECT_EQ(view->GetColWidth(1), 50);
    EXPECT_EQ(view->GetValueRowCol(5, 2), CString("1,000"));
}

TEST_F(ResultSheetsTest, AReloadKeepsTheShownValuesWhenTheSheetCannotBeReadAgain)
{
    const std::string sheet = WriteSheet("CASHFLOW.VLS", {{1, 1, "Year"}, {2, 2, "2500"}});
    auto* document = dynamic_cast<CVlsGridDoc*>(m_template->OpenVlsFile(sheet.c_str(), TRUE));
    ASSERT_NE(document, nullptr);
    CVlsGridView* view = ViewOf(document);

    WriteSheet("CASHFLOW.VLS", {{1, 1, "Year"}, {2, 2, "7500"}, {2, 3, "1"}});
    document->ReloadFromSheet();
    EXPECT_EQ(view->GetRowCount(), 3u);
    EXPECT_EQ(view->GetValueRowCol(2, 2), CString("7,500"));
    EXPECT_TRUE(view->IsReadOnly());

    ASSERT_TRUE(platform::WriteFileAtomically(sheet, "damaged"));
    document->ReloadFromSheet();
    EXPECT_EQ(document->GetReader(), nullptr);
    EXPECT_EQ(view->GetValueRowCol(2, 2), CString("7,500"));
    EXPECT_EQ(view->GetRowCount(), 3u);
}
