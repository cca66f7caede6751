/*
 * Checks two text helpers through tables of inputs and expected results. One takes an entry out of
 * a newline-separated list by its suffix, changing the list in place; the other cuts trailing
 * blanks in a character buffer and returns the index of the last character kept.
 */
#include "palettes/cutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FindOption, TakesTheEntryEndingInTheSuffix)
{
    struct Case { const char* list; const char* name; int answer; const char* entry; const char* rest; };
    // Only the first "-" plus name in the list is looked at, and it must end its entry. What
    // follows the taken entry moves to the front: taking TWO-Y leaves THREE-Z, then ONE-X.
    const std::vector<Case> cases = {
        {"PUMP-A\nTANK-B", "B", 1, "TANK-B", "PUMP-A"},
        {"PUMP-A\nTANK-B", "A", 1, "PUMP-A", "TANK-B"},
        {"X-A-B", "A", 0, "", "X-A-B"},          // the first -A is not at the end
        {"P-AB-A", "A", 0, "", "P-AB-A"},        // the first -A is mid-entry
        {"ONE-X\nTWO-Y\nTHREE-Z", "Q", 0, "", "ONE-X\nTWO-Y\nTHREE-Z"},
        {"ONE-X\nTWO-Y\nTHREE-Z", "Y", 1, "TWO-Y", "THREE-Z\nONE-X"},
        {"", "A", 0, "", ""},
        {"EXCH-HOT", "hot", 0, "", "EXCH-HOT"},  // case matters
    };
    for (const Case& c : cases) {
        CString list = c.list;
        CString entry;
        EXPECT_EQ(cutil_find_option(list, c.name, entry), c.answer) << c.list << " / " << c.name;
        EXPECT_EQ(entry.str(), c.entry) << c.list << " / " << c.name;
        EXPECT_EQ(list.str(), c.rest) << c.list << " / " << c.name;
    }
}

TEST(FindOption, RepeatedCallsCollectWantedNames)
{
    CString list = "FEED-IN\nPUMP-A\nTANK-B\nDRUM-C";
    CString found, entry;
    for (const char* name : {"C", "A"}) {
        ASSERT_EQ(cutil_find_option(list, name, entry), 1);
        found += entry + "\n";
    }
    EXPECT_EQ(found.str(), "DRUM-C\nPUMP-A\n");
    // Taking DRUM-C from the end keeps the order; taking PUMP-A then puts TANK-B before FEED-IN.
    EXPECT_EQ(list.str(), "TANK-B\nFEED-IN");
}

TEST(TrimRight, CutsAfterTheLastGraphicCharacter)
{
    struct Case { const char* text; int length; const char* result; int last; };
    // A length of zero, below zero or beyond the end means the whole text. Bytes above ASCII count
    // as graphic, so the last case keeps index 3.
    const std::vector<Case> cases = {
        {"abc  \t\r\n", 0, "abc", 2},
        {"    ", 0, "", -1},
        {"", 0, "", -1},
        {"abc def   ", 4, "abc", 2},     // a short length also cuts what follows it
        {"abcdef", 4, "abcd", 3},
        {"abc", 99, "abc", 2},
        {"x \xc3\xa9 ", -1, "x \xc3\xa9", 3},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(cutil_trim_right(text.data(), c.length), c.last) << c.text;
        EXPECT_STREQ(text.c_str(), c.result) << c.text;
    }
}

} // namespace
