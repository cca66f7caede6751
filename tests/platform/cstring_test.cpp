/*
 * Checks the string class through its public results: cutting out parts, searching, replacing,
 * trimming, comparing, formatting, writing through a raw buffer and splitting into tokens. Each
 * test builds its own strings and shares nothing with the others. Most expectations sit at the
 * edges, where a count, a start or a search text is out of range or empty.
 */
#include "platform/cstring.h"

#include <gtest/gtest.h>

TEST(CString, PartsClampOutOfRangeCounts)
{
    const CString s("Project\\BaseCase");
    EXPECT_EQ(s.Left(7), "Project");
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Mid(8), "BaseCase");
    EXPECT_EQ(s.Mid(8, 4), "Base");
    EXPECT_EQ(s.Mid(99), "");
    // The start is clamped to 0 before the count is applied, so two characters still come back.
    // Taking the count from -3 would end before the string begins and give nothing.
    EXPECT_EQ(s.Mid(-3, 2), "Pr");
    EXPECT_EQ(s.Right(4), "Case");
    EXPECT_EQ(s.Right(99), s);
}

TEST(CString, FindAndReverseFind)
{
    const CString s("a\\b\\c");
    EXPECT_EQ(s.Find('\\'), 1);
    EXPECT_EQ(s.Find('\\', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("b\\c"), 2);
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find("c", 9), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 3);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CString, ReplaceIsLeftToRightAndNonOverlapping)
{
    struct Case { const char* text; const char* from; const char* to; const char* result; int count; };
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"abc", "", "x", "abc", 0},
        {"a.b.c", ".", "\\", "a\\b\\c", 2},
        {"xyz", "q", "r", "xyz", 0},
        {"ab", "ab", "", "", 1},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(s, c.result) << c.text;
    }
}

TEST(CString, TrimCaseAndCompare)
{
    CString s("  Plexo \t\n");
    s.Trim();
    EXPECT_EQ(s, "Plexo");
    CString t("xxPlexoyy");
    t.TrimLeft('x').TrimRight("y");
    EXPECT_EQ(t, "Plexo");
    EXPECT_EQ(CString("BaseCase").MakeUpper(), "BASECASE");
    EXPECT_EQ(CString("ÄbC").MakeLower(), "Äbc");  // only ASCII letters fold
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
    EXPECT_EQ(CString("a").Compare(nullptr), 1);
}

TEST(CString, FormatHasPrintfSemantics)
{
    CString s;
    // "%4.4d%2.2d" pads with zeros, so 2026 and 7 join to "202607". "%.0f" of 2.5 gives "2"
    // because the exact half rounds to the even digit.
    s.Format("%4.4d%2.2d|%8X|%s#%d#%s|%.0f|%g", 2026, 7, 255u, "p", 3, "s", 2.5, 0.125);
    EXPECT_EQ(s, "202607|      FF|p#3#s|2|0.125");
    s.AppendFormat("-%02X", 10);
    EXPECT_EQ(s.Right(3), "-0A");
    const std::string longText(5000, 'x');
    s.Format("%s", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5000);
}

TEST(CString, BufferAndTokenize)
{
    CString s;
    std::snprintf(s.GetBuffer(16), 16, "%s", "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);

    const CString list("a, b,,c");
    int pos = 0;
    std::vector<std::string> parts;
    // The position is tested after each call because -1 arrives together with the call that found
    // no token. The run ",," yields no empty part.
    for (CString tok = list.Tokenize(", ", pos); pos != -1; tok = list.Tokenize(", ", pos))
        parts.push_back(tok.str());
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", "c"}));
}
