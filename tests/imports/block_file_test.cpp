/*
 * Takes text through the block file calls and back: the fixture encodes a text file, decodes the
 * result and compares the lines, while other tests damage a file's bytes, merge two files or
 * handle single records. The record calls take no file handle, so they work on the file that
 * blkf_create or blkf_open made current, until blkf_close ends it. The sizes follow one layout: a
 * header of 40320 bytes, then 320 bytes for each record.
 */
#include "imports/block_file/blkf.h"

#include "tests/palettes/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class BlockFile : public ::testing::Test
{
protected:
    // The current file is not held by the fixture, so a test that stops at a failed assertion
    // would otherwise leave it open for the next test.
    void TearDown() override { blkf_close(); }

    // Encodes text as a block file and answers its path.
    std::string Encode(const std::string& text, const std::string& name = "card.blk")
    {
        const std::string source = temp.Path(name + ".txt");
        const std::string target = temp.Path(name);
        WriteBytes(source, text);
        // A failure here is reported but does not stop the test, which still gets the path.
        EXPECT_EQ(blkf_encode_file(source.c_str(), target.c_str()), 0);
        return target;
    }

    // The text goes beside the block file, so decoding the same file again replaces the earlier
    // text.
    std::string Decode(const std::string& blockFile)
    {
        const std::string target = blockFile + ".out";
        EXPECT_EQ(blkf_decode_file(blockFile.c_str(), target.c_str()), 0);
        return ReadBytes(target);
    }

    UniqueTempFolder temp{"velmar-palettes"};
};

TEST_F(BlockFile, EmptyTextGivesHeaderOnlyAndDecodesEmpty)
{
    const std::string file = Encode("");
    EXPECT_EQ(std::filesystem::file_size(file), 40320u);
    EXPECT_EQ(Decode(file), "");
}

TEST_F(BlockFile, HeaderAndRecordsArePrintableAndHideTheText)
{
    const std::string file = Encode("SECRET LINE ONE\nSECRET LINE TWO\n");
    const std::string bytes = ReadBytes(file);
    // Each line takes a full record however short it is: 40320 + 2 * 320 = 40960 bytes.
    ASSERT_EQ(bytes.size(), 40320u + 2 * 320u);
    for (unsigned char c : bytes)
        ASSERT_TRUE(c >= 32 && c <= 127) << int(c);
    EXPECT_EQ(bytes.find("SECRET"), std::string::npos);
    EXPECT_EQ(Decode(file), "SECRET LINE ONE\nSECRET LINE TWO\n");
}

// The 400 characters are cut into pieces of 329 and 71. The first record holds characters 0 to
// 319, so 320 to 328 are lost, and the second record starts at 329.
TEST_F(BlockFile, LongLineSplitsAtPiecesOf329AndKeeps320OfEach)
{
    std::string line;
    for (int i = 0; i < 400; ++i)
        line += static_cast<char>('A' + i % 26);
    const std::string file = Encode(line + "\n");
    EXPECT_EQ(std::filesystem::file_size(file), 40320u + 2 * 320u);
    EXPECT_EQ(Decode(file), line.substr(0, 320) + "\n" + line.substr(329) + "\n");
}

// The tab comes back as a blank and the carriage return at the end is gone, while blanks inside a
// line and bytes above 127 survive. A line of blanks alone still comes back as an empty line.
TEST_F(BlockFile, RoundTripLosesTrailingBlanksAndControlCharactersOnly)
{
    struct Case { std::string in; std::string out; };
    const std::vector<Case> cases = {
        {"Custom Flag= DRAVIK   ", "Custom Flag= DRAVIK"},
        {"      ", ""},
        {"", ""},
        {"tab\there\r", "tab here"},
        {"~`!@#$%^&*()_+{}|:\"<>?", "~`!@#$%^&*()_+{}|:\"<>?"},
        {"caf\xc3\xa9 \xc3\xa9", "caf\xc3\xa9 \xc3\xa9"},
    };
    std::string text, expected;
    for (const Case& c : cases) {
        text += c.in + "\n";
        expected += c.out + "\n";
    }
    EXPECT_EQ(Decode(Encode(text)), expected);
}

TEST_F(BlockFile, SameTextTwiceGivesDifferentBytesWithSameLines)
{
    const std::string text = "PUMP-A 100\nTANK-B 200\n";
    const std::string first = Encode(text, "first.blk");
    const std::string second = Encode(text, "second.blk");
    EXPECT_NE(ReadBytes(first), ReadBytes(second));
    // The headers alone could make the whole files differ, so the record bytes are compared
    // separately.
    EXPECT_NE(ReadBytes(first).substr(40320), ReadBytes(second).substr(40320));
    EXPECT_EQ(Decode(first), text);
    EXPECT_EQ(Decode(second), text);
}

TEST_F(BlockFile, ManyRecordsCycleTheKeyStreamConsistently)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(Decode(Encode(text)), text);
}

// One good file is cut short or altered, and both opening and decoding must refuse the result.
// 40319 bytes is one short of a full header; the last two cases keep the length and change a
// single byte of the key block.
TEST_F(BlockFile, ShortOrDamagedKeyBlockIsRefused)
{
    const std::string good = ReadBytes(Encode("A\n"));
    struct Case { const char* what; std::string bytes; };
    std::string badPermutation = good;
    badPermutation[32320 + 3] = badPermutation[32320 + 6]; // a place used twice
    std::string unprintable = good;
    unprintable[32320 + 100] = '\0';
    const std::vector<Case> cases = {
        {"empty", ""},
        {"filler only", good.substr(0, 32000)},
        {"key block cut short", good.substr(0, 40319)},
        {"permutation damaged", badPermutation},
        {"key block with a zero byte", unprintable},
    };
    for (const Case& c : cases) {
        const std::string path = temp.Path("damaged.blk");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(blkf_open(path.c_str()), -1) << c.what;
        EXPECT_EQ(blkf_decode_file(path.c_str(), temp.Path("out.txt").c_str()), -1) << c.what;
    }
    EXPECT_EQ(blkf_open(temp.Path("missing.blk").c_str()), -1);
}

TEST_F(BlockFile, TrailingPartialRecordIsIgnored)
{
    const std::string file = Encode("one\ntwo\n");
    // 100 bytes are less than a record of 320, so they must not come back as a third line.
    WriteBytes(file, ReadBytes(file) + std::string(100, 'x'));
    EXPECT_EQ(Decode(file), "one\ntwo\n");
}

TEST_F(BlockFile, RecordsAreReadAndWrittenOneAtATime)
{
    const std::string path = temp.Path("direct.blk");
    ASSERT_EQ(blkf_create(path.c_str()), 0);
    char record[330];
    // The answer is the record's length without its terminator, so the buffer needs at least 321
    // bytes.
    ASSERT_EQ(blkf_encode_record_s("first", record, sizeof record), 320);
    EXPECT_EQ(blkf_write_text(record), 0);
    // A refused text adds no record: after reopening, the second read already fails.
    EXPECT_EQ(blkf_write_text("too short"), -1);
    EXPECT_EQ(blkf_encode_record_s("x", record, 320), -1); // no room for the terminator
    // The file gets its name only when it is closed, so this has to come before blkf_open.
    ASSERT_EQ(blkf_close(), 0);

    ASSERT_EQ(blkf_open(path.c_str()), 0);
    char raw[321], line[321];
    ASSERT_EQ(blkf_read_record(raw), 0);
    EXPECT_STREQ(blkf_decode_record(raw, line), "first");
    EXPECT_EQ(blkf_read_record(raw), -1);
    EXPECT_EQ(blkf_write_text(raw), -1); // opened for reading
    blkf_close();
    EXPECT_EQ(blkf_read_record(raw), -1);
    EXPECT_EQ(blkf_encode_record("x", record), -1); // no key without an open file
}

TEST_F(BlockFile, NothingAppearsUnderTheNameUntilClosed)
{
    const std::string path = temp.Path("pending.blk");
    ASSERT_EQ(blkf_create(path.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(blkf_close(), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 40320u);
    // A missing folder is reported at creation, not left for the close.
    EXPECT_EQ(blkf_create(temp.Path("no/such/folder.blk").c_str()), -1);
}

TEST_F(BlockFile, ReplacingABlockFileOrItsDecodedTextKeepsTheFileMode)
{
    namespace fs = std::filesystem;
    const fs::perms groupReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const std::string file = Encode("first\n");
    const std::string text = file + ".out";
    // Called only to make the text file exist, so that its mode can be changed below.
    Decode(file);
    fs::permissions(file, groupReadable);
    fs::permissions(text, groupReadable);
    // The default name is used again, so this replaces the file whose mode was just set.
    Encode("second\n");
    EXPECT_EQ(Decode(file), "second\n");
    EXPECT_EQ(fs::status(file).permissions(), groupReadable);
    EXPECT_EQ(fs::status(text).permissions(), groupReadable);
}

TEST_F(BlockFile, MergeWritesFirstLinesThenSecond)
{
    const std::string first = Encode("a1\na2\n", "a.blk");
    const std::string second = Encode("b1\n", "b.blk");
    const std::string result = temp.Path("merged.blk");
    ASSERT_EQ(blkf_merge_files(first.c_str(), second.c_str(), result.c_str()), 0);
    EXPECT_EQ(Decode(result), "a1\na2\nb1\n");
    // A second merge starts from an empty line list.
    ASSERT_EQ(blkf_merge_files(second.c_str(), second.c_str(), result.c_str()), 0);
    EXPECT_EQ(Decode(result), "b1\nb1\n");
    EXPECT_EQ(blkf_merge_files(first.c_str(), temp.Path("missing").c_str(), result.c_str()), -1);
}

TEST_F(BlockFile, MissingSourceFilesFail)
{
    EXPECT_EQ(blkf_encode_file(temp.Path("missing.txt").c_str(), temp.Path("x.blk").c_str()), -1);
    // A failed encode must not leave an empty or partial block file under the target's name.
    EXPECT_FALSE(std::filesystem::exists(temp.Path("x.blk")));
    EXPECT_EQ(blkf_load_lines(temp.Path("missing.blk").c_str()), -1);
}

} // namespace
