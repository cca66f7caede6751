// The stream list's label template: what is read, what is refused with which message, and the
// text each column makes of a stream's value.
#include "imports/base_object/slot.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "simulator/streamlabels.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

namespace {

const char kNoCount[] = "Number of labels is not specified";
const char kImproper[] = "A template line with improper format was detected.";

// Read writes a template into the sandbox and parses it from there; it keeps the path, from which
// Message builds the expected text.
class StreamLabelTemplateTest : public ::testing::Test
{
protected:
    StreamLabelTemplate Read(const std::string& text)
    {
        m_path = platform::PathJoin(m_sandbox.Root().string(), "STRLIST.FIL");
        EXPECT_TRUE(platform::WriteFileAtomically(m_path, text));
        return ReadStreamLabelTemplate(m_path.c_str());
    }
    // Uses the path that Read stored, so it gives a full message only after a Read.
    CString Message(const char* problem) const { return CString((m_path + ":\n\n" + problem).c_str()); }

    XdgSandbox m_sandbox;
    std::string m_path;
};

TEST_F(StreamLabelTemplateTest, CommentsAndShortLinesAnywhereAndLinesAfterTheCountAreNotRead)
{
    // The count 2 is found after a comment, an empty line and the short "ab". The "# between",
    // blank and "x" lines do not use up the count, text after the third quoted field is ignored,
    // and quoted fields may touch each other. "Extra" would be a third column and stays unread.
    const StreamLabelTemplate labels = Read("# labels\n\nab\nNumber of Labels =   2\n"
                                            "# between\n  \n\"Stream\" \"Object Name\" \"\"  trailing text\n"
                                            "x\n\"T\"\"Temperature\"\"%8.2f\"\n\"Extra\" \"X\" \"%s\"\n");
    EXPECT_FALSE(labels.failed);
    EXPECT_TRUE(labels.messages.empty()) << "the line after the second column is not read";
    ASSERT_EQ(labels.columns.size(), 2u);
    EXPECT_EQ(labels.columns[0].label, "Stream");
    EXPECT_EQ(labels.columns[0].attribute, "Object Name");
    // An empty format makes a text column.
    EXPECT_FALSE(labels.columns[0].parsed.IsNumeric());
    EXPECT_EQ(labels.columns[1].attribute, "Temperature");
    EXPECT_EQ(labels.columns[1].parsed.kind, StreamColumnFormat::Kind::real);
}

TEST_F(StreamLabelTemplateTest, TemplatesThatCannotBeUsedSayWhyAndHoldNoColumns)
{
    struct Case
    {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"\"Stream\" \"Object Name\" \"\"\n", kNoCount},                  // a column line before the count
        {"# only comments\n", kNoCount},                                   // ends before the header
        {"Number of Labels = 1001\n\"a\" \"b\" \"\"\n", kNoCount},         // count beyond 1000
        {"Number of Labels = -2\n", kNoCount},
        {"Number of Labels = 1\n\"Stream\" \"Object Name\"\n", kImproper},   // two quoted texts
        {"Number of Labels = 3\n\"a\" \"b\" \"\"\n\"c\" \"d\" \"\"\n", kImproper},   // fewer lines than the count
    };
    // Each case overwrites the same file, so the path in the expected message stays the same.
    for (const Case& c : cases) {
        const StreamLabelTemplate labels = Read(c.text);
        EXPECT_TRUE(labels.failed) << c.text;
        // The last case has two good lines before the shortage shows, and even those are dropped.
        EXPECT_TRUE(labels.columns.empty()) << c.text;
        ASSERT_EQ(labels.messages.size(), 1u) << c.text;
        EXPECT_EQ(labels.messages[0], Message(c.problem)) << c.text;
    }

    // A file that cannot be found has a message of its own, with the path inside the sentence
    // instead of in front.
    const StreamLabelTemplate none = ReadStreamLabelTemplate("/no/such/STRLIST.FIL");
    EXPECT_TRUE(none.failed);
    ASSERT_EQ(none.messages.size(), 1u);
    EXPECT_EQ(none.messages[0], "Cannot find \"/no/such/STRLIST.FIL\".");

    // A count of zero is valid: it gives no columns and is no failure, unlike the negative count
    // above.
    const StreamLabelTemplate empty = Read("Number of Labels = 0\n");
    EXPECT_FALSE(empty.failed);
    EXPECT_TRUE(empty.columns.empty());
}

// A refused format is milder than a bad template: one message is given, but the template does not
// fail and the column stays, shown as text.
TEST_F(StreamLabelTemplateTest, FormatsThatWouldReachTheFormatterUncheckedAreRefusedAndShowText)
{
    // Among these are a conversion that takes no number, two conversions in one format, a width of
    // 500, a precision of 31, a length modifier and formats that end before their conversion
    // letter.
    for (const char* format : {"%s", "%n", "%d%d", "%500d", "%8.31f", "%ld", "Standard", "%", "%8.2"}) {
        const StreamLabelTemplate labels = Read(std::string("Number of Labels = 1\n\"T\" \"Temperature\" \"") + format + "\"\n");
        EXPECT_FALSE(labels.failed) << format;
        ASSERT_EQ(labels.messages.size(), 1u) << format;
        EXPECT_EQ(labels.messages[0], Message(kImproper)) << format;
        ASSERT_EQ(labels.columns.size(), 1u) << format;
        EXPECT_FALSE(labels.columns[0].parsed.IsNumeric()) << format;
    }
    struct Accepted
    {
        const char* format;
        StreamColumnFormat::Kind kind;
    };
    // A precision of 30 passes where 31 was refused above, and "%%" is a literal percent sign that
    // does not count as a second conversion.
    for (const Accepted& ok : {Accepted{"%8.2f", StreamColumnFormat::Kind::real}, Accepted{"%-+064.30e", StreamColumnFormat::Kind::real},
                               Accepted{"%5d %%", StreamColumnFormat::Kind::integer}, Accepted{"%i", StreamColumnFormat::Kind::integer},
                               Accepted{"", StreamColumnFormat::Kind::text}, Accepted{"Phase", StreamColumnFormat::Kind::text}}) {
        // The parser is called directly here, without a template file around it.
        const StreamColumnFormat parsed = ParseStreamColumnFormat(ok.format);
        EXPECT_FALSE(parsed.improper) << ok.format;
        EXPECT_EQ(parsed.kind, ok.kind) << ok.format;
    }
}

// A newline in a value parts the number or text from its unit, and the cell shows the two with two
// blanks between them.
TEST(StreamCellText, ColumnsFormatNumbersShowTextAndAddUnits)
{
    struct Case
    {
        const char* attribute;
        const char* format;
        const char* value;
        const char* expected;
    };
    // With "%8.2f", 12.5 fills eight places as three blanks and "12.50". A numeric column drops
    // the unit along with a value that is no number, while "Object Name" shows its value as it is,
    // whatever the format. The bound for -1e300 lies just inside the signed 64-bit range.
    const Case cases[] = {
        {"Temperature", "%8.2f", "12.5", "   12.50"},
        {"Temperature", "%8.2f", "12.5\nF", "   12.50  F"},
        {"Temperature", "%8.2f", "hot", ""},               // text in a numeric column stays empty
        {"Temperature", "%8.2f", "hot\nF", ""},
        {"Object Name", "%8.2f", "17", "17"},
        {"Object Name", "", "S-17", "S-17"},
        {"Flow", "%d", "2.6", "3"},                         // whole numbers are rounded
        {"Flow", "%d", "-1e300", "-9200000000000000000"},   // and held within range
        {"Flow", "%5d %%", "42", "   42 %"},
        {"Phase", "", "Vapor", "Vapor"},
        {"Pressure", "", "14.7\npsia", "14.7  psia"},
        {"Pressure", "%s", "14.7", "14.7"},                 // a refused format shows text
    };
    for (const Case& c : cases) {
        // The parsed format is made from the same text as the column's format, as the two have to
        // agree.
        const StreamLabel column{"H", c.attribute, c.format, ParseStreamColumnFormat(c.format)};
        EXPECT_EQ(FormatStreamCell(column, CvlSlot(c.attribute, c.value)), c.expected) << c.attribute << " " << c.format
                                                                                       << " " << c.value;
    }
    // A slot made without a value gives an empty cell, not "0.00".
    EXPECT_EQ(FormatStreamCell(StreamLabel{"H", "T", "%8.2f", ParseStreamColumnFormat("%8.2f")}, CvlSlot()), "");
}

} // namespace
