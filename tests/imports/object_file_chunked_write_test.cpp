// Writing an object file piece by piece gives exactly the text written whole, for files of many
// pieces with escapes, and stops at the first piece that cannot be written.
#include "imports/object_file/object_records.h"
#include "imports/object_file/object_text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

objfile::RecordSet Records(int count)
{
    objfile::RecordSet records;
    for (int i = 0; i < count; ++i) {
        objfile::Record& record = records.Ensure("record " + std::to_string(i));
        record.SetSlot("plain", "c", std::string(200, 'x'));
        record.SetSlot("lines\tand tabs", "c", "first\nsecond\r\\third");
        record.SetSlot("number", "f", std::to_string(i));
    }
    return records;
}

} // namespace

TEST(ObjectFilePieces, PiecesJoinToTheWholeTextAndAFailedPieceStopsTheWriting)
{
    for (int count : {0, 1, 20000}) {
        const objfile::RecordSet records = Records(count);
        const std::string whole = objfile::FormatObjectFile(records);
        std::string joined;
        int pieces = 0;
        ASSERT_TRUE(objfile::FormatObjectFile(records, [&](std::string_view piece) {
            joined.append(piece);
            ++pieces;
            return true;
        }));
        EXPECT_EQ(joined, whole) << count;
        EXPECT_EQ(pieces, static_cast<int>(whole.size() / objfile::kFormatPieceBytes) + 1) << count;
    }
    int calls = 0;
    EXPECT_FALSE(objfile::FormatObjectFile(Records(20000), [&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}
