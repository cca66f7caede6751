// The workbook reader: every kind of cell value as a producer writes it, sheets found by name
// through the package's relationships, and hostile packages refused with a reason.
#include "platform/xlsxreader.h"
#include "tests/imports/handmade_zip.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::XlsxCell;
using platform::XlsxWorkbook;

// Builds small workbook packages in memory, writes them to a scratch folder and checks what the
// reader makes of them. The Xlsx helpers wrap pieces of XML into parts, XlsxPackage joins the
// parts into a workbook with two sheets, and the fixture's Open and ReadFirst pack it and read it
// back. Tables of cases pair the XML with the expected cells or with the expected reason for a
// refusal. A refusal is an empty result plus a text in error, and it can come from opening the
// package or from reading a sheet.
constexpr const char* kXlsxMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kXlsxRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The type is only the last piece of the type's full name, such as "worksheet". The target is
// pasted in unescaped, so it must not hold quotes, ampersands or angle brackets.
std::string XlsxRelationship(const char* id, const char* type, const std::string& target)
{
    return std::string("<Relationship Id=\"") + id + "\" Type=\"" + kXlsxRelNs + "/" + type + "\" Target=\"" + target + "\"/>";
}

// Takes the joined Relationship elements. The namespace of this list is the package's own and
// differs from kXlsxRelNs, which serves the relationship types and the r:id attributes.
std::string XlsxRelationships(const std::string& items)
{
    return "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           items + "</Relationships>";
}

// Pastes the rows in unchecked, so a case can pass rows that break the rules. An empty text gives
// a well-formed sheet without rows.
std::string XlsxWorksheet(const std::string& sheetData)
{
    return std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kXlsxMainNs + "\"><sheetData>" + sheetData +
           "</sheetData></worksheet>";
}

// A package as a producer writes it: two sheets, the second under a name with a blank, and the
// shared strings "alpha" and a rich "beta " with a phonetic run that is not part of the text.
std::vector<HandMadeEntry> XlsxPackage(const std::string& firstSheet, const std::string& secondTarget = "worksheets/sheet2.xml")
{
    // A sheet name leads to its part in two steps: the r:id in workbook.xml names a relationship,
    // and that relationship's target names the part. The default sheet targets are relative to
    // xl/, while the one for the shared strings starts with a slash and counts from the package
    // root. Sheet2 must stay the last entry, because WithoutLastXlsxPart removes whatever comes
    // last.
    return {
        {"_rels/.rels", XlsxRelationships(XlsxRelationship("rId1", "officeDocument", "xl/workbook.xml"))},
        {"xl/workbook.xml", std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kXlsxMainNs + "\" xmlns:r=\"" + kXlsxRelNs +
                                "\"><sheets><sheet name=\"Inputs\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "<sheet name=\"Out put\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         XlsxRelationships(XlsxRelationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                       XlsxRelationship("rId2", "worksheet", secondTarget) +
                       XlsxRelationship("rId3", "sharedStrings", "/xl/sharedStrings.xml"))},
        {"xl/sharedStrings.xml", std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + kXlsxMainNs +
                                     "\"><si><t>alpha</t></si><si><r><t>be</t></r><r><rPr><b/></rPr>"
                                     "<t xml:space=\"preserve\">ta </t></r><rPh sb=\"0\" eb=\"1\"><t>BETA</t></rPh></si></sst>"},
        {"xl/worksheets/sheet1.xml", firstSheet},
        {"xl/worksheets/sheet2.xml", XlsxWorksheet("<row r=\"2\"><c r=\"C2\"><v>42</v></c></row>")},
    };
}

// Both helpers use the one file name book.xlsx, so a later call replaces the package of an earlier
// one.
class XlsxReaderTest : public ScratchFolderTest
{
protected:
    std::unique_ptr<XlsxWorkbook> Open(const std::vector<HandMadeEntry>& entries, std::string* error)
    {
        MakeHandMadeArchive(at("book.xlsx"), entries);
        return XlsxWorkbook::Open(at("book.xlsx"), error);
    }

    // The first sheet, or the reason it (or the package) was refused.
    std::optional<platform::XlsxSheet> ReadFirst(const std::string& sheetXml, std::string* error)
    {
        // The book is gone when this returns, yet callers go on to read shared strings from the
        // sheet, so a sheet has to remain usable without its workbook.
        const std::unique_ptr<XlsxWorkbook> book = Open(XlsxPackage(sheetXml), error);
        return book ? book->ReadSheet("Inputs", error) : std::nullopt;
    }
};

// One cell that must be found: its row and column, both counted from 1, and what the reader should
// report there. Number is 0 for strings and errors.
struct XlsxCellCase
{
    const char* what;
    long row;
    int column;
    XlsxCell::Type type;
    const char* text;
    double number;
};

// Describes the cells of kXlsxEveryKindSheet, so the two change together, as does the list of rows
// in the test. A number's text is the reader's own form and not the producer's spelling: -3E-2 in
// the sheet is expected as -0.03.
const XlsxCellCase kXlsxCellCases[] = {
    {"shared string", 1, 1, XlsxCell::Type::String, "alpha", 0},
    {"rich shared string without its phonetic run", 1, 2, XlsxCell::Type::String, "beta ", 0},
    {"inline string", 1, 3, XlsxCell::Type::String, "gamma", 0},
    {"inline string of blanks", 1, 4, XlsxCell::Type::String, "  ", 0},
    {"number", 1, 5, XlsxCell::Type::Number, "1.25", 1.25},
    {"number in exponent form", 1, 6, XlsxCell::Type::Number, "-0.03", -0.03},
    {"boolean", 1, 7, XlsxCell::Type::Boolean, "1", 1},
    {"error", 1, 8, XlsxCell::Type::Error, "#N/A", 0},
    {"formula's number result", 1, 9, XlsxCell::Type::Number, "2.5", 2.5},
    {"formula's text result", 1, 10, XlsxCell::Type::String, "alpha", 0},
    {"formula's boolean result", 1, 11, XlsxCell::Type::Boolean, "0", 0},
    {"escaped text", 1, 12, XlsxCell::Type::String, "a<b & \"c\"", 0},
    {"row after a gap", 7, 2, XlsxCell::Type::Number, "3", 3},
    {"cell without a reference follows the one before", 9, 1, XlsxCell::Type::Number, "10", 10},
    {"... and the next", 9, 2, XlsxCell::Type::Number, "11", 11},
    {"row without a number follows the one before", 10, 1, XlsxCell::Type::String, "alpha", 0},
    {"last cell of a sheet", 1048576, 16384, XlsxCell::Type::String, "last", 0},
};

// M1, N1 and A3 have no value and must not become cells; N1 has a formula, but the reader does not
// work it out. The cells of row 9 have no references and count from column 1, and the row after it
// has no number and becomes row 10. The last cell stands at both limits, row 1048576 and column
// XFD.
const char* kXlsxEveryKindSheet =
    "<row r=\"1\" spans=\"1:12\">"
    "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"3\"><v>1</v></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><t>gamma</t></is></c>"
    "<c r=\"D1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">  </t></is></c>"
    "<c r=\"E1\"><v>1.25</v></c><c r=\"F1\" t=\"n\"><v>-3E-2</v></c>"
    "<c r=\"G1\" t=\"b\"><v>1</v></c><c r=\"H1\" t=\"e\"><v>#N/A</v></c>"
    "<c r=\"I1\"><f>E1*2</f><v>2.5</v></c><c r=\"J1\" t=\"str\"><f>A1</f><v>alpha</v></c>"
    "<c r=\"K1\" t=\"b\"><f>FALSE()</f><v>0</v></c>"
    "<c r=\"L1\" t=\"inlineStr\"><is><t>a&lt;b &amp; \"c\"</t></is></c>"
    "<c r=\"M1\" s=\"2\"/><c r=\"N1\"><f>E1+1</f></c>"
    "</row>"
    "<row r=\"3\"><c r=\"A3\" s=\"1\"/></row>"
    "<row r=\"7\"><c r=\"B7\"><v>3</v></c></row>"
    "<row r=\"9\"><c><v>10</v></c><c><v>11</v></c></row>"
    "<row><c t=\"s\"><v>0</v></c></row>"
    "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>last</t></is></c></row>";

TEST_F(XlsxReaderTest, ReadsEveryKindOfCellWhereItStands)
{
    std::string error;
    const std::optional<platform::XlsxSheet> sheet = ReadFirst(XlsxWorksheet(kXlsxEveryKindSheet), &error);
    ASSERT_TRUE(sheet) << error;
    for (const XlsxCellCase& expected : kXlsxCellCases) {
        SCOPED_TRACE(expected.what);
        const XlsxCell* cell = sheet->Cell(expected.row, expected.column);
        // Fatal, because the lines below dereference the cell.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, expected.type);
        EXPECT_EQ(sheet->TextOf(*cell), expected.text);
        EXPECT_DOUBLE_EQ(cell->number, expected.number);
    }
    // Styled empty cells, a formula without a result and a row of only those hold nothing.
    EXPECT_EQ(sheet->Cell(1, 13), nullptr);
    EXPECT_EQ(sheet->Cell(1, 14), nullptr);
    // Text gives an empty string where no cell stands, so callers need no null check.
    EXPECT_EQ(sheet->Text(2, 1), "");
    std::vector<std::pair<long, std::size_t>> rows;   // number, cells
    for (const platform::XlsxRow& row : sheet->Rows())
        rows.emplace_back(row.number, row.cells.size());
    // Row 1 is written with 14 cells but keeps 12, as M1 and N1 hold nothing. Row 3 drops out
    // because its only cell is empty.
    EXPECT_EQ(rows, (std::vector<std::pair<long, std::size_t>>{{1, 12}, {7, 1}, {9, 2}, {10, 1}, {1048576, 1}}));
    // This is the number of the last row, not the count of rows, which is 5.
    EXPECT_EQ(sheet->LastRow(), 1048576);
}

TEST_F(XlsxReaderTest, FindsSheetsByNameThroughTheirRelationships)
{
    std::string error;
    const std::unique_ptr<XlsxWorkbook> book = Open(XlsxPackage(XlsxWorksheet("")), &error);
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(book->SheetNames(), (std::vector<std::string>{"Inputs", "Out put"}));
    const std::optional<platform::XlsxSheet> second = book->ReadSheet("Out put", &error);
    ASSERT_TRUE(second) << error;
    // C2 is row 2, column 3; the value 42 exists only in the second sheet's part, so the name led
    // to the right one.
    EXPECT_EQ(second->Text(2, 3), "42");
    const std::optional<platform::XlsxSheet> first = book->ReadSheet("Inputs", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(first->Rows().empty());

    // Names are compared with their case, so "inputs" does not find "Inputs", and the reason
    // repeats the name as it was asked for.
    EXPECT_FALSE(book->ReadSheet("inputs", &error));
    EXPECT_EQ(error, "the workbook has no sheet named inputs");
}

TEST(XlsxColumnTest, LettersCountFromAToTheLastColumn)
{
    // The letters count in base 26 without a zero: AA is 26 + 1 = 27, and XFD is 24 * 676 + 6 * 26
    // + 4 = 16384.
    EXPECT_EQ(platform::XlsxColumnOf("A1"), 1);
    EXPECT_EQ(platform::XlsxColumnOf("Z9"), 26);
    EXPECT_EQ(platform::XlsxColumnOf("AA1"), 27);
    EXPECT_EQ(platform::XlsxColumnOf("XFD1048576"), 16384);
    // XFE would be 16385, one past the last column. 0 is the answer for a reference that names no
    // valid column.
    EXPECT_EQ(platform::XlsxColumnOf("XFE1"), 0);
    // Eight letters would count to over 200 billion, more than a 32-bit int holds, so the limit
    // has to take effect before the sum overflows.
    EXPECT_EQ(platform::XlsxColumnOf("ZZZZZZZZ1"), 0);
    EXPECT_EQ(platform::XlsxColumnOf("12"), 0);
}

// The reason is a fragment to look for in the error and not the whole message. The XML is a
// std::string because most cases assemble it at run time.
struct XlsxRefusedSheetCase
{
    const char* what;
    std::string sheetXml;
    const char* reason;
};

// A depth of 2 gives two opening tags and then two closing ones. The result is well formed, so
// only its depth is left to refuse.
std::string NestedInlineStrings(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<is>";
    for (int i = 0; i < depth; ++i)
        text += "</is>";
    return text;
}

TEST_F(XlsxReaderTest, RefusesSheetsBeyondTheLimitsOrOutOfShape)
{
    // Limits are tested one step past the edge: row 1048577, column XFE, and shared string 2 where
    // the package has only 0 and 1. Both document type cases expect the declaration itself to be
    // the reason, whether it defines an entity inside or names an outside document.
    const XlsxRefusedSheetCase cases[] = {
        {"row beyond the last", XlsxWorksheet("<row r=\"1048577\"><c><v>1</v></c></row>"), "has a row beyond the sheet's rows"},
        {"column beyond XFD", XlsxWorksheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), "outside its row or the sheet's columns"},
        {"cell of another row", XlsxWorksheet("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>"), "outside its row"},
        {"rows out of order", XlsxWorksheet("<row r=\"5\"/><row r=\"4\"/>"), "has row 4 out of order"},
        {"cells out of order", XlsxWorksheet("<row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"A1\"><v>1</v></c></row>"), "out of order"},
        {"shared string that does not exist", XlsxWorksheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>"),
         "cell A1 whose value does not fit its type"},
        {"boolean that is neither", XlsxWorksheet("<row r=\"1\"><c r=\"B1\" t=\"b\"><v>2</v></c></row>"), "cell B1 whose value"},
        {"number that is not one", XlsxWorksheet("<row r=\"1\"><c r=\"A1\"><v>1,5</v></c></row>"), "whose value does not fit"},
        {"external entity naming a local file",
         "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&x;</t></is></c></row></sheetData></worksheet>",
         "document type declaration"},
        {"network document type", "<?xml version=\"1.0\"?><!DOCTYPE worksheet SYSTEM \"http://192.0.2.1/w.dtd\"><worksheet/>",
         "document type declaration"},
        {"deep nesting", XlsxWorksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\">" + NestedInlineStrings(100) + "</c></row>"), "nests too deep"},
        {"malformed XML", "<worksheet><sheetData><row r=\"1\"></sheetData></worksheet>", "is malformed at line 1"},
    };
    for (const XlsxRefusedSheetCase& refused : cases) {
        SCOPED_TRACE(refused.what);
        std::string error;
        EXPECT_FALSE(ReadFirst(refused.sheetXml, &error));
        // The message must name the sheet's part, which shows that the sheet was refused and not
        // the package around it.
        EXPECT_NE(error.find("the part xl/worksheets/sheet1.xml"), std::string::npos) << error;
        EXPECT_NE(error.find(refused.reason), std::string::npos) << error;
    }
}

// Works on its own copy and needs at least one entry. With XlsxPackage it removes sheet2.xml,
// while the workbook and its relationships still name that part.
std::vector<HandMadeEntry> WithoutLastXlsxPart(std::vector<HandMadeEntry> entries)
{
    entries.pop_back();
    return entries;
}

TEST_F(XlsxReaderTest, RefusesHostilePackages)
{
    // A sheet of 16 MB of blanks packs to some kilobytes.
    const std::string bomb = XlsxWorksheet(std::string(16u * 1024 * 1024, ' '));
    // Sheet is the one to ask for if the package opens. An empty list of entries marks the case
    // whose file is no archive at all.
    struct Case
    {
        const char* what;
        std::vector<HandMadeEntry> entries;
        const char* sheet;
        const char* reason;
    } cases[] = {
        {"zip bomb", XlsxPackage(bomb), "Inputs", "the part xl/worksheets/sheet1.xml unpacks far beyond its packed size"},
        {"part outside the package", XlsxPackage(XlsxWorksheet(""), "../../x.xml"), "Out put",
         "names a part outside the package: ../../x.xml"},
        {"missing sheet part", WithoutLastXlsxPart(XlsxPackage(XlsxWorksheet(""))), "Out put",
         "the workbook has no part xl/worksheets/sheet2.xml"},
        {"not a package", {}, "Inputs", "it is not a workbook"},
    };
    for (Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        std::string error;
        std::unique_ptr<XlsxWorkbook> book;
        if (refused.entries.empty()) {
            // The text begins with PK, as a zip archive does, so looking at the first two bytes
            // would not be enough to refuse it.
            ASSERT_TRUE(platform::WriteFileAtomically(at("book.xlsx"), "PK not really"));
            book = XlsxWorkbook::Open(at("book.xlsx"), &error);
        } else {
            book = Open(refused.entries, &error);
        }
        // A package may be refused when it is opened or only when the sheet is read. Both are
        // accepted here, and the reason is checked either way.
        if (book) {
            EXPECT_FALSE(book->ReadSheet(refused.sheet, &error));
        }
        EXPECT_NE(error.find(refused.reason), std::string::npos) << error;
    }
}

} // namespace
