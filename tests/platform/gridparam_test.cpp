#include "archive_bytes.h"

#include "platform/dc.h"
#include "platform/gridparam.h"

#include <gtest/gtest.h>

#include <memory>

using namespace archive_test;

namespace {

// Two rows, two columns: column 1 bold and 50 wide, one frozen row and column, a base style
// with a text colour that cell (2,2) refers to, and one value.
void FillSmallGrid(CGXGridParam& param)
{
    param.SetRowCount(2);
    param.SetColCount(2);
    param.SetColWidth(1, 50);
    param.SetFrozenRows(1);
    param.SetFrozenCols(1);
    param.SetReadOnly(TRUE);
    param.SetPrintMargins(25, 62, 25, 25);
    param.GetStylesMap().RegisterStyle("Red", CGXStyle().SetTextColor(RGB(255, 0, 0)));
    param.SetStyleRange(CGXRange(1, 1, 2, 1), CGXStyle().SetFont(CGXFont().SetBold(TRUE)));
    param.SetStyleRange(CGXRange(2, 2), CGXStyle().SetBaseStyle("Red").SetHorizontalAlignment(DT_RIGHT));
    param.SetValue(1, 2, "12");
}

Bytes SmallGridBytes()
{
    return Hex("FFFF 0100 0C00") + Ascii("CGXGridParam") +
           Hex("02000000 02000000 01000000 01000000 00000000 00000000 01") +  // sizes, read-only
           Hex("19000000 3E000000 19000000 19000000 40000000") +            // margins, default width
           Hex("0100 01000000 32000000") +                                   // column 1 is 50
           Hex("0100 03") + Ascii("Red") + Hex("4000 FF000000") +            // base style
           Hex("0400") +                                                     // four cell styles
           Hex("01000000 01000000 1000 01") +                                // (1,1) bold
           Hex("01000000 02000000 0100 02") + Ascii("12") +                 // (1,2) value
           Hex("02000000 01000000 1000 01") +                                // (2,1) bold
           Hex("02000000 02000000 2200 03") + Ascii("Red") + Hex("02");     // (2,2) base, right
}

} // namespace

TEST(GridParamArchive, WritesTheDocumentedFormAndReadsItBack)
{
    CGXGridParam param;
    FillSmallGrid(param);
    const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&param); });
    EXPECT_EQ(bytes, SmallGridBytes());

    std::unique_ptr<CObject> read;
    Load(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CGXGridParam))); });
    auto* back = dynamic_cast<CGXGridParam*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->SameContent(param));
    EXPECT_EQ(back->GetResolvedStyle(2, 2).m_textColor, RGB(255, 0, 0));
}

TEST(GridParamArchive, RefusesDamagedRecords)
{
    struct Damage
    {
        const char* what;
        std::size_t offset;
        BYTE byte;
    };
    const std::size_t body = 2 + 2 + 2 + 12;  // object record header
    const Damage cases[] = {
        {"frozen rows beyond the rows", body + 8, 0x05},
        {"rows beyond the limit", body + 3, 0x7F},
        {"read-only not 0 or 1", body + 24, 0x02},
        {"unknown style bit", body + 62, 0x80},
    };
    for (const Damage& damage : cases) {
        Bytes bytes = SmallGridBytes();
        bytes[damage.offset] = damage.byte;
        int cause = CArchiveException::none;
        try {
            Load(bytes, [](CArchive& ar) { std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CGXGridParam))); });
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, CArchiveException::badSchema) << damage.what;
    }
    Bytes truncated = SmallGridBytes();
    truncated.erase(truncated.end() - 3, truncated.end());
    EXPECT_THROW(Load(truncated, [](CArchive& ar) {
        std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CGXGridParam)));
    }), CArchiveException);
}

TEST(GridParam, StylesResolveThroughBaseChainsAndShrinkingDropsCells)
{
    CGXGridParam param;
    param.SetRowCount(3);
    param.SetColCount(3);
    param.GetStylesMap().RegisterStyle("A", CGXStyle().SetBaseStyle("B").SetTextColor(1));
    param.GetStylesMap().RegisterStyle("B", CGXStyle().SetBaseStyle("A").SetInterior(2).SetTextColor(9));
    param.SetStyleRange(CGXRange(3, 3), CGXStyle().SetBaseStyle("A").SetValue("x"));

    // The cell's own and nearer base settings win; the cycle A -> B -> A ends the chain.
    const CGXStyle resolved = param.GetResolvedStyle(3, 3);
    EXPECT_EQ(resolved.m_textColor, 1u);
    EXPECT_EQ(resolved.m_interior, 2u);
    EXPECT_EQ(resolved.GetValue(), CString("x"));

    // applyNew keeps what is set; override replaces it.
    param.SetStyleRange(CGXRange(3, 3), CGXStyle().SetValue("y"), CGXStyle::Change::applyNew);
    EXPECT_EQ(param.GetValue(3, 3), CString("x"));
    param.SetStyleRange(CGXRange(1, 1, 5, 5), CGXStyle().SetValue("z"));
    EXPECT_EQ(param.GetValue(3, 3), CString("z"));

    param.SetFrozenRows(3);
    param.SetRowCount(2);
    EXPECT_EQ(param.GetValue(3, 3), CString());
    EXPECT_EQ(param.GetFrozenRows(), 2u);
    param.SetRowCount(3);
    EXPECT_EQ(param.GetValue(3, 3), CString()) << "a dropped row comes back empty";
}
