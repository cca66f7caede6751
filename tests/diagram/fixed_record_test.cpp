// The fixed-size records of the diagram archive, each made from its one description: written
// and read back in both widths of values, sized as the description says, and refused when cut.

#include "../platform/archive_bytes.h"

#include "diagram/FIXEDREC.h"

#include "platform/carchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <optional>

namespace {

using archive_test::Bytes;
using archive_test::Load;
using archive_test::LoadFailure;
using archive_test::Store;

LOGFONT SampleFont()
{
    LOGFONT font;
    font.lfHeight = -13;   // sign-extended from a WORD
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = 450;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 2;
    font.lfStrikeOut = 3;
    font.lfCharSet = 4;
    font.lfOutPrecision = 5;
    font.lfClipPrecision = 6;
    font.lfQuality = 7;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

template <class Value>
bool Same(const Value& a, const Value& b)
{
    return a == b;
}
bool Same(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <class Record>
void CheckRecord(const typename Record::Value& sample, const char* name)
{
    for (const bool words : {false, true}) {
        SCOPED_TRACE(std::string(name) + (words ? " in WORDs" : " in 4-byte values"));
        const Bytes written = Store([&](CArchive& ar) { sk_write_record<Record>(ar, sample, words); });
        ASSERT_EQ(written.size(), sk_record_bytes<Record>(words));

        typename Record::Value read{};
        Load(written, [&](CArchive& ar) { read = sk_read_record<Record>(ar, words); });
        EXPECT_TRUE(Same(read, sample));

        const Bytes present = Bytes{1} + written;
        Load(present, [&](CArchive& ar) {
            const std::optional<typename Record::Value> found = sk_read_present_record<Record>(ar, words);
            ASSERT_TRUE(found.has_value());
            EXPECT_TRUE(Same(*found, sample));
        });
        Load(Bytes{0}, [&](CArchive& ar) { EXPECT_FALSE(sk_read_present_record<Record>(ar, words).has_value()); });

        for (std::size_t length = 0; length < present.size(); ++length) {
            const Bytes cut(present.begin(), present.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ(LoadFailure(cut, [&](CArchive& ar) { sk_read_present_record<Record>(ar, words); }),
                      CArchiveException::endOfFile)
                << "cut to " << length;
        }
    }
}

// Values that fit a WORD, so both widths keep them; 65535 shows a WORD coordinate is unsigned.
TEST(FixedRecords, EachRecordRoundTripsInBothWidthsAndFailsWhenCut)
{
    CheckRecord<SK_PenRecord>({2, 3, 4, 0x00112233}, "pen");
    CheckRecord<SK_BrushRecord>({2, 0x00445566, 5}, "brush");
    CheckRecord<SK_FontRecord>(SampleFont(), "font");
    CheckRecord<SK_TransformerRecord>({1.5f, 0, 0.25f, -2, 10.25f, -3}, "transformer");
    CheckRecord<SK_PointRecord>({65535, 7}, "point");
}

// The sizes the file format has, in 4-byte values and in WORDs.
TEST(FixedRecords, SizesAreThoseOfTheFileFormat)
{
    EXPECT_EQ(sk_record_bytes<SK_PenRecord>(false), 16u);
    EXPECT_EQ(sk_record_bytes<SK_PenRecord>(true), 10u);
    EXPECT_EQ(sk_record_bytes<SK_BrushRecord>(false), 12u);
    EXPECT_EQ(sk_record_bytes<SK_BrushRecord>(true), 8u);
    EXPECT_EQ(sk_record_bytes<SK_FontRecord>(false), 60u);
    EXPECT_EQ(sk_record_bytes<SK_FontRecord>(true), 50u);
    EXPECT_EQ(sk_record_bytes<SK_TransformerRecord>(false), 24u);
    EXPECT_EQ(sk_record_bytes<SK_TransformerRecord>(true), 24u);
    EXPECT_EQ(sk_record_bytes<SK_PointRecord>(false), 8u);
    EXPECT_EQ(sk_record_bytes<SK_PointRecord>(true), 4u);
}

// A WORD value is zero-extended unless its field is signed; a 4-byte value keeps its sign.
TEST(FixedRecords, WordValuesExtendAsTheirFieldSays)
{
    const Bytes words = {0xF3, 0xFF, 0xF3, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes font = words;
    font.resize(sk_record_bytes<SK_FontRecord>(true), 0);
    Load(font, [](CArchive& ar) {
        const LOGFONT read = sk_read_record<SK_FontRecord>(ar, true);
        EXPECT_EQ(read.lfHeight, -13);
        EXPECT_EQ(read.lfWidth, 0xFFF3);
    });
    Load({0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, [](CArchive& ar) {
        const SK_PointRecord read = sk_read_record<SK_PointRecord>(ar, false);
        EXPECT_EQ(read.x, -1);
        EXPECT_EQ(read.y, -2);
    });
}

} // namespace
