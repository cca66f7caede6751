// The shared text tests and the FNV-1a hash: each blank set keeps its own rules, the case-blind
// compare folds ASCII letters only, and the hash gives the published values.
#include "platform/fnv1a.h"
#include "platform/textrules.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRules, BlankAndTrimFollowTheCallersBlankSet)
{
    struct Case
    {
        std::string_view text;
        std::string_view blanks;
        bool blank;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"", platform::kBlanks, true, ""},
        {" \t\r\n", platform::kBlanks, true, ""},
        {" \t\r\n", platform::kLineBlanks, false, "\r\n"},
        {"\v\f", platform::kBlanks, false, "\v\f"},
        {"\v\f", platform::kAllSpaces, true, ""},
        {"\r key = value \r", platform::kLineBlanksAndReturn, false, "key = value"},
        {"  a b  ", platform::kLineBlanks, false, "a b"},
        {std::string_view("\0 ", 2), platform::kBlanks, false, std::string_view("\0", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(platform::IsBlank(c.text, c.blanks), c.blank);
        EXPECT_EQ(platform::Trimmed(c.text, c.blanks), c.trimmed);
    }
}

TEST(TextRules, EqualNoCaseFoldsAsciiLettersOnly)
{
    EXPECT_TRUE(platform::EqualNoCase("Metric", "METRIC"));
    EXPECT_TRUE(platform::EqualNoCase("", ""));
    EXPECT_FALSE(platform::EqualNoCase("METRIC", "METRICS"));
    EXPECT_FALSE(platform::EqualNoCase("[", "{"));   // 0x5B and 0x7B differ by the case bit
    EXPECT_FALSE(platform::EqualNoCase("\xC9", "\xE9"));
    EXPECT_FALSE(platform::EqualNoCase(std::string_view("ab\0x", 4), "ab"));
}

TEST(Fnv1a, GivesThePublishedValuesAndChains)
{
    static_assert(platform::Fnv1a64("") == 0xcbf29ce484222325ull);
    static_assert(platform::Fnv1a64("a") == 0xaf63dc4c8601ec8cull);
    static_assert(platform::Fnv1a64("foobar") == 0x85944171f73967e8ull);
    EXPECT_EQ(platform::Fnv1a64("bar", platform::Fnv1a64("foo")), platform::Fnv1a64("foobar"));
}

} // namespace
