/*
 * Checks the temporary list files byte for byte and through their reading functions. Two helpers
 * build the expected header and items on their own, so a written file can be compared whole
 * without trusting the reader. The title, count and item size are reached without a file handle:
 * they are shared state, which a read through one handle replaces for all callers. Reading
 * therefore goes in the file's order, header, size, then bytes, with the results fetched before
 * the next read.
 */
#include "palettes/tmpf.h"

#include "dialog_script.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A header is 130 bytes: the title filled with zeros to 128, then the count in two bytes, low byte
// first, so 2 becomes 02 00. Titles passed here must be at most 127 characters to keep a
// terminating zero.
std::string Header(const std::string& title, int count)
{
    std::string header = title;
    header.resize(128, '\0');
    header += static_cast<char>(count & 0xFF);
    header += static_cast<char>(count >> 8);
    return header;
}

// The four length bytes, low byte first, count the terminating zero as well: "B" has length 2 and
// an empty text has length 1, not 0.
std::string Item(const std::string& text)
{
    const std::size_t length = text.size() + 1;
    std::string item;
    for (int i = 0; i < 4; ++i)
        item += static_cast<char>((length >> (8 * i)) & 0xFF);
    return item + text + '\0';
}

class TempListFile : public ::testing::Test
{
protected:
    UniqueTempFolder temp{"velmar-palettes"};
};

TEST_F(TempListFile, ListPairFileIsWrittenFromTheLastPairWithMissingValuesEmpty)
{
    const std::string path = temp.Path("TQNSTRM1.TMP");
    // There are two names but only one value, so B is paired with an empty text. Within a pair the
    // name comes before its value, although the pairs run backwards.
    ASSERT_EQ(sysutil_write_list_pair_file(path.c_str(), "Pump slots", {"A", "B"}, {"1"}), 1);
    EXPECT_EQ(ReadBytes(path), Header("Pump slots", 2) + Item("B") + Item("") + Item("A") + Item("1"));
    // The same bytes spelled out for the second pair: length 2, "B", zero; length 1, zero.
    EXPECT_EQ(ReadBytes(path).substr(130, 11), "\x02\0\0\0B\0\x01\0\0\0\0"s);
}

TEST_F(TempListFile, ReplacingAListFileKeepsItsMode)
{
    namespace fs = std::filesystem;
    const std::string path = temp.Path("private.tmp");
    ASSERT_EQ(sysutil_write_list_pair_file(path.c_str(), "One", {"A"}, {"1"}), 1);
    // The mode is narrowed between the two writes. A file made anew would take its mode from the
    // process defaults and could become readable by others.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(sysutil_write_list_pair_file(path.c_str(), "Two", {}, {}), 1);
    EXPECT_EQ(ReadBytes(path), Header("Two", 0));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TempListFile, EmptyListGivesTheHeaderAlone)
{
    const std::string path = temp.Path("empty.tmp");
    ASSERT_EQ(sysutil_write_list_pair_file(path.c_str(), "Nothing", {}, {}), 1);
    EXPECT_EQ(ReadBytes(path), Header("Nothing", 0));
    EXPECT_EQ(ReadBytes(path).size(), 130u);
}

TEST_F(TempListFile, TitleIsCutTo127Characters)
{
    const std::string path = temp.Path("long.tmp");
    ASSERT_EQ(sysutil_write_list_pair_file(path.c_str(), std::string(300, 'T').c_str(), {}, {}), 1);
    EXPECT_EQ(ReadBytes(path), Header(std::string(127, 'T'), 0));
}

TEST_F(TempListFile, WrittenItemsReadBack)
{
    const std::string path = temp.Path("items.tmp");
    TmpFile* out = tmpf_create(path.c_str());
    ASSERT_NE(out, nullptr);
    tmpf_set_header("Title", 1);
    EXPECT_EQ(tmpf_write_header(out), 1);
    EXPECT_EQ(tmpf_write_item(out, "value"), 1);
    EXPECT_EQ(tmpf_write_marker(out), 1);
    ASSERT_EQ(tmpf_close(out), 1);

    TmpFile* in = tmpf_open(path.c_str());
    ASSERT_NE(in, nullptr);
    // The shared header is overwritten first, so the values checked below can only have come from
    // the file.
    tmpf_set_header("other", 9);
    ASSERT_EQ(tmpf_read_header(in), 1);
    EXPECT_STREQ(tmpf_header_title(), "Title");
    EXPECT_EQ(tmpf_header_count(), 1);
    ASSERT_EQ(tmpf_read_size(in), 1);
    // Five characters and the terminator.
    EXPECT_EQ(tmpf_item_size(), 6u);
    char buffer[16];
    // The last argument is the room in the buffer, not the number of bytes wanted: 16 are offered
    // and the item takes 6.
    ASSERT_EQ(tmpf_read_bytes(in, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "value");
    EXPECT_EQ(tmpf_check_marker(in), 1);
    EXPECT_EQ(tmpf_check_marker(in), 0); // end of file
    tmpf_close(in);
}

TEST_F(TempListFile, ShortOrDamagedInputIsRefused)
{
    DialogScript script;
    // One answer is queued for each of the six messages expected at the end. The two short headers
    // fail without a message.
    for (int i = 0; i < 6; ++i)
        script.AnswerBox(IDOK);
    const std::string path = temp.Path("short.tmp");
    char buffer[8];

    // Thirteen bytes do not fill the title, so the whole title is cleared and no part of it is
    // kept.
    WriteBytes(path, "partial title");
    TmpFile* in = tmpf_open(path.c_str());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(tmpf_read_header(in), 0);
    EXPECT_EQ(std::string(tmpf_header_title(), 128), std::string(128, '\0'));
    tmpf_close(in);

    // With 129 bytes the title is complete but the count lacks its second byte. The title is kept
    // and the count becomes 0, not 3.
    WriteBytes(path, Header("T", 3).substr(0, 129));
    in = tmpf_open(path.c_str());
    EXPECT_EQ(tmpf_read_header(in), 0);
    EXPECT_STREQ(tmpf_header_title(), "T");
    EXPECT_EQ(tmpf_header_count(), 0);
    tmpf_close(in);

    // An item longer than the caller's buffer is not read into it.
    WriteBytes(path, Item("far too long for eight"));
    in = tmpf_open(path.c_str());
    // Reading the size succeeds, since the 23 bytes are no error in themselves. The refusal comes
    // when they are to go into 8.
    ASSERT_EQ(tmpf_read_size(in), 1);
    EXPECT_EQ(tmpf_read_bytes(in, buffer, sizeof buffer), 0);
    tmpf_close(in);

    // A length that promises more bytes than the file holds.
    WriteBytes(path, "\x07\0\0\0abc"s);
    in = tmpf_open(path.c_str());
    ASSERT_EQ(tmpf_read_size(in), 1);
    // Seven bytes would fit the buffer, but only three follow. Those three are still delivered
    // with a terminator, and the message quotes them.
    EXPECT_EQ(tmpf_read_bytes(in, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "abc");
    // Nothing is left to read, so the size stays at the earlier 7, which the message then shows.
    EXPECT_EQ(tmpf_read_size(in), 0);
    tmpf_close(in);

    EXPECT_EQ(tmpf_open(temp.Path("missing.tmp").c_str()), nullptr);
    EXPECT_EQ(tmpf_create(temp.Path("no/such/folder.tmp").c_str()), nullptr);
    EXPECT_EQ(sysutil_write_list_pair_file(temp.Path("no/such/folder.tmp").c_str(), "T", {"A"}, {}), 0);

    std::vector<std::string> messages;
    for (const auto& box : script.Responder().Boxes())
        messages.push_back(box.text.str());
    const std::vector<std::string> expected = {
        "Cannot read data item.\n",
        "Cannot read data item.\nabc",
        "Cannot read data size.\n7",  // the length last read
        "Can't open temporary file \"" + temp.Path("missing.tmp") + "\".",
        "Can't create temporary file \"" + temp.Path("no/such/folder.tmp") + "\".",
        "Can't create temporary file \"" + temp.Path("no/such/folder.tmp") + "\".",
    };
    // The whole list is compared, so the order of the messages and the absence of others are
    // checked too.
    EXPECT_EQ(messages, expected);
}

} // namespace
