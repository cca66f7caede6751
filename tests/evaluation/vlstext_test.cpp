/*
 * Pins down the text helpers for numbers and file names. Number texts are first recognised and
 * then grouped in thousands, and the two functions must agree on each entry of one table. The path
 * helpers compare, replace or ignore a three-letter extension without being misled by points in
 * folder names.
 */
#include "evaluation/vlstext.h"

#include <gtest/gtest.h>

TEST(VlsText, NumberTextsAreGroupedAndOthersLeftAlone)
{
    struct Case
    {
        const char* text;
        BOOL number;
        const char* grouped;
    };
    // Leading blanks are kept and trailing ones dropped, so "12 " becomes "12" and blanks alone
    // become empty. An empty text still counts as a number.
    const Case cases[] = {
        {"1234567.891", TRUE, "1,234,567.891"},
        {"-1234", TRUE, "-1,234"},
        {"- 123456", TRUE, "- 123,456"},
        {"  12", TRUE, "  12"},
        {".5", TRUE, ".5"},
        {"12 ", TRUE, "12"},
        {"123", TRUE, "123"},
        {"", TRUE, ""},
        {"   ", TRUE, ""},
        {"12a", FALSE, ""},
        {"1 2", FALSE, ""},
        {"1.2.3", FALSE, ""},
        {"12-", FALSE, ""},
        {"+-1", FALSE, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
        // Starts with old contents, so the rejected cases prove that the output is cleared.
        CString out("stale");
        EXPECT_EQ(FormatNumberText(c.text, out), c.number) << c.text;
        EXPECT_EQ(out, CString(c.grouped)) << c.text;
    }
    // Numbers too long to group are shown as they are.
    CString out;
    EXPECT_FALSE(FormatNumberText(CString(std::string(300, '7')), out));
    EXPECT_FALSE(FormatNumberText(CString(std::string(128, '7') + ".5"), out));
    // The limit lies in the digits before the point: 127 of them pass, 128 do not.
    EXPECT_TRUE(FormatNumberText(CString(std::string(127, '7') + ".5"), out));
}

TEST(VlsText, SheetAndArchiveNames)
{
    EXPECT_TRUE(HasFileExtension("/p/PROJSUM.VLS", "vls"));
    EXPECT_TRUE(HasFileExtension("/p/projsum.Vlt", "VLT"));
    EXPECT_FALSE(HasFileExtension(".vls", "vls")) << "not longer than four characters";
    EXPECT_FALSE(HasFileExtension("/p/a.vlsx", "vls"));
    EXPECT_FALSE(HasFileExtension("/p.vls/a", "vls")) << "a folder's point is no extension";
    EXPECT_FALSE(HasFileExtension("/p/a.vls", "vl"));

    CString path("/p/s.d/EQUIP2.VLS");
    EXPECT_TRUE(ChangeFileExtension(path, "vlt"));
    EXPECT_EQ(path, CString("/p/s.d/EQUIP2.vlt"));
    CString bare("/p/s.d/EQUIP");
    EXPECT_TRUE(ChangeFileExtension(bare, "vls"));
    EXPECT_EQ(bare, CString("/p/s.d/EQUIP.vls"));
    CString empty;
    EXPECT_FALSE(ChangeFileExtension(empty, "vls"));
    // Like the empty path, a four-letter extension is refused.
    EXPECT_FALSE(ChangeFileExtension(path, "vlst"));

    // Folder, extension and letter case are ignored; the rest of the name must match in full.
    EXPECT_TRUE(IsSameFileTitle("/a/equip.vls", "EQUIP"));
    EXPECT_FALSE(IsSameFileTitle("/a/equip2.vls", "EQUIP"));
}
