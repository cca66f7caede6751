// The point text of the diagrams: triplets read and written, and point lists in both layouts
// read by the lenient and the strict rule.
#include "controller/pointtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// One input with the expected return value and the coordinates expected afterwards, which are
// checked for failing input too.
struct TripletCase
{
    const char* text;
    int answer;
    int x, y, z;   // -99: left as the caller set it
};

// The return value depends on the commas and not on the numbers: both commas must be there, while
// a field without digits is passed over. Each field is stored as soon as it is read, so "100,40"
// returns 0 but has already set x and y. Numbers too large for an int stop at its limits.
TEST(PointTriplet, ReadsFieldsAfterEachCommaAndKeepsWhatWasReadBeforeAFailure)
{
    const TripletCase cases[] = {
        {"100,40,0", 1, 100, 40, 0},
        {"-5,7,0", 1, -5, 7, 0},
        {"100,40", 0, 100, 40, -99},   // the second comma is missing
        {"100", 0, 100, -99, -99},
        {"x,7,8", 1, -99, 7, 8},        // a field without a number keeps the caller's value
        {"1,,3", 1, 1, -99, 3},
        {"99999999999,-99999999999,0", 1, INT_MAX, INT_MIN, 0},
    };
    for (const TripletCase& c : cases) {
        // Reset for each case, so a coordinate still at -99 shows that the parser did not write
        // it.
        int x = -99, y = -99, z = -99;
        EXPECT_EQ(ParsePointTriplet(c.text, &x, &y, &z), c.answer) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
        EXPECT_EQ(z, c.z) << c.text;
    }
    int x = 0, y = 0, z = 0;
    EXPECT_EQ(ParsePointTriplet(nullptr, &x, &y, &z), 0);
}

TEST(PointTriplet, WritesTheLongestTripletIntoItsBufferAndRefusesNoBuffer)
{
    // The longest text has three numbers of 11 characters and two commas, 35 in all, so the buffer
    // needs at least 36 with the closing null.
    char text[kPointTripletTextSize];
    ASSERT_EQ(FormatPointTriplet(INT_MIN, INT_MIN, INT_MIN, text), 1);
    EXPECT_EQ(std::string(text), "-2147483648,-2147483648,-2147483648");
    ASSERT_EQ(FormatPointTriplet(100, -40, 0, text), 1);
    EXPECT_EQ(std::string(text), "100,-40,0");
    EXPECT_EQ(FormatPointTriplet(1, 2, 3, nullptr), 0);

    int x = 0, y = 0, z = 0;
    // The refused call above wrote nothing here, so the buffer still holds "100,-40,0".
    ASSERT_EQ(ParsePointTriplet(text, &x, &y, &z), 1);
    EXPECT_EQ((DiagramPoint{x, y, z}), (DiagramPoint{100, -40, 0}));
}

const std::vector<DiagramPoint> kThree = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}};

// Both layouts begin with the count and a semicolon. Terminated writes x and y and closes each
// point with a semicolon; Separated writes x, y and z and puts semicolons only between points, so
// nothing follows the last one.
TEST(PointList, BothLayoutsAreWrittenAsTheDiagramsKeepThem)
{
    std::string text;
    ASSERT_TRUE(FormatPointList(kThree, PointListLayout::Terminated, text));
    EXPECT_EQ(text, "3;0,0;100,0;100,50;");
    ASSERT_TRUE(FormatPointList({{10, 20, 7}}, PointListLayout::Separated, text));
    EXPECT_EQ(text, "1;10,20,7");
    ASSERT_TRUE(FormatPointList({}, PointListLayout::Terminated, text));
    EXPECT_EQ(text, "0;");
}

TEST(PointList, AWriterGivenACapacityStaysBelowItAndReportsTheShortfall)
{
    std::string text;
    // "3;0,0;100,0;" is 12 characters; the next point would reach 19.
    EXPECT_FALSE(FormatPointList(kThree, PointListLayout::Terminated, text, 19));
    // Points are added whole or not at all. The count at the front still says 3, so after a false
    // return the text does not match its own count.
    EXPECT_EQ(text, "3;0,0;100,0;");
    // The complete text has 19 characters and must stay below the capacity, so 20 is the smallest
    // that works.
    EXPECT_TRUE(FormatPointList(kThree, PointListLayout::Terminated, text, 20));
    EXPECT_EQ(text, "3;0,0;100,0;100,50;");
}

// The fields value is the number of coordinates read per point, 2 or 3. The points value is how
// many are in the list afterwards, also when the reader reports failure.
struct ListCase
{
    const char* text;
    int fields;
    PointListRule rule;
    bool good;
    std::size_t points;
};

// The lenient reader takes points up to the count and fails if there are fewer. The strict reader
// goes through the whole text, checks each separator and only then compares with the count, which
// is why four points under a count of 3 fail with all four in the list.
TEST(PointList, ReadersFollowTheirRule)
{
    constexpr auto Lenient = PointListRule::Lenient;
    constexpr auto Strict = PointListRule::Strict;
    const ListCase cases[] = {
        {"3;0,0;100,0;100,50;", 2, Lenient, true, 3},
        {"3;0,0,0;100,0,0;100,50,0", 3, Lenient, true, 3},
        {"3;0,0,0;100,0,0;100,50,0", 2, Lenient, true, 3},   // a pair reader skips z
        {"2;10,20;30,40", 2, Lenient, true, 2},               // no ';' after the last point
        {"0;", 2, Lenient, true, 0},
        {"0", 3, Lenient, true, 0},
        {"3;0,0;100,0;", 2, Lenient, false, 2},               // fewer points than the count
        {"2;10;30,40;", 2, Lenient, false, 0},                // a point without its comma
        {"-1;", 2, Lenient, false, 0},
        {"", 2, Lenient, false, 0},
        {"3;0,0;100,0;100,50;", 2, Strict, true, 3},
        {"0;", 2, Strict, true, 0},
        {"1;5,7", 2, Strict, false, 0},                       // the strict rule wants the last ';'
        {"2;5;7;", 2, Strict, false, 0},                      // an x must end at ','
        {"2,5,7;", 2, Strict, false, 0},                      // the count must end at ';'
        {"1;5,7,9;", 2, Strict, false, 0},
        {"1;5,7,9;", 3, Strict, true, 1},
        {"3;0,0;1,1;2,2;3,3;", 2, Strict, false, 4},          // more points than the count
    };
    for (const ListCase& c : cases) {
        std::vector<DiagramPoint> points;
        EXPECT_EQ(ReadPointList(c.text, c.fields, c.rule, points), c.good) << c.text;
        EXPECT_EQ(points.size(), c.points) << c.text;
    }
}

TEST(PointList, WhatIsWrittenReadsBackTheSame)
{
    // The terminated layout stores no z, so these points have z 0, or they could not come back
    // equal. The extreme values show that no digit is lost.
    const std::vector<DiagramPoint> points = {{-5, 7, 0}, {INT_MAX, INT_MIN, 0}};
    std::string text;
    std::vector<DiagramPoint> read;
    ASSERT_TRUE(FormatPointList(points, PointListLayout::Terminated, text));
    ASSERT_TRUE(ReadPointList(text.c_str(), 2, PointListRule::Strict, read));
    EXPECT_EQ(read, points);
    const std::vector<DiagramPoint> triplets = {{1, 2, 3}, {-4, -5, -6}};
    ASSERT_TRUE(FormatPointList(triplets, PointListLayout::Separated, text));
    // The vector still holds the points of the first read; equality below shows that a read
    // replaces the contents instead of adding to them.
    ASSERT_TRUE(ReadPointList(text.c_str(), 3, PointListRule::Lenient, read));
    EXPECT_EQ(read, triplets);
}

TEST(PointList, AHugeCountIsBoundedByTheMaximum)
{
    std::vector<DiagramPoint> points;
    // The count is only a claim made by the text. Here the maximum of 1 ends the reading, and in
    // the strict call the text itself does, after its two points. Both fail, as the count is not
    // met.
    EXPECT_FALSE(ReadPointList("2000000000;1,2;3,4;", 2, PointListRule::Lenient, points, 1));
    EXPECT_EQ(points.size(), 1u);
    EXPECT_FALSE(ReadPointList("2000000000;1,2;3,4;", 2, PointListRule::Strict, points));
    EXPECT_EQ(points.size(), 2u);
}

} // namespace
