// The export library: a transfer file written as cards into a block file comes back byte for
// byte from "-rxt" and "-vl2"; damaged cards and formats without a converter write nothing.
#include "imports/block_file/blkf.h"
#include "imports/export/tqn_export.h"
#include "imports/export/transfercards.h"
#include "tests/palettes/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, and with it a new folder object, so tests can
// reuse names such as "out". The last test counts on "out" not existing when it starts.
class TransferExport : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return temp.Path(name); }
    // The block file of a card text.
    std::string BlockOfCards(const std::string& cards, const std::string& name = "cards.blk")
    {
        // A second call with the same name replaces both files. The encoding is checked with
        // EXPECT because ASSERT macros do not compile in a function that returns a value.
        WriteBytes(Path(name + ".txt"), cards);
        EXPECT_EQ(blkf_encode_file(Path(name + ".txt").c_str(), Path(name).c_str()), 0);
        return Path(name);
    }
    int Export(const char* format, const std::string& cardFile, const std::string& output)
    {
        return tqn_export("-w", format, "-ed", cardFile.c_str(), output.c_str(), "");
    }

    UniqueTempFolder temp{"velmar-export"};
};

std::string EveryByteTwice()
{
    std::string bytes;
    // Both counters are int: a char cannot reach 256, so the inner loop would never end. The
    // result is 512 bytes, with byte 0 once right behind byte 255.
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>(b);
    return bytes;
}

TEST_F(TransferExport, TransferBytesComeBackExactlyThroughCardsAndBlockFile)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"transfer lines with tabs", "VELMAR-TRANSFER 1\nPROJECT\tPlant\nV\tname\tvalue \\t tab\nEND\t0\t0\t0\n"},
        {"trailing blanks and CR LF", "line   \r\n   \r\n\r\n"},
        {"escape mark and blanks", "100% of  %41 and %%\n"},
        {"a line far longer than a record", std::string(2000, 'x') + "\t" + std::string(700, 'y') + "\n"},
        {"every byte value", EveryByteTwice()},
    };
    for (const auto& [what, bytes] : cases) {
        WriteBytes(Path("transfer.vl2"), bytes);
        ASSERT_EQ(tqn_write_cards(Path("transfer.vl2").c_str(), Path("cards.txt").c_str()), 0) << what;
        // Every card survives the block file: printable, no trailing blank, inside a record.
        std::string card;
        // A card is checked when its '\n' arrives, and the newline itself is not part of it.
        for (const char c : ReadBytes(Path("cards.txt"))) {
            if (c != '\n') {
                card += c;
                continue;
            }
            ASSERT_LE(card.size(), 320u) << what;
            ASSERT_GT(static_cast<unsigned char>(card.back()), ' ') << what;
            // Only cards starting with 'D' must be free of blanks, since the header "TQN-CARDS 1"
            // holds one. A byte above 0x7F fails whether char is signed (it is then negative) or
            // unsigned.
            for (const char d : card)
                ASSERT_TRUE(card[0] != 'D' || (d > ' ' && d < 0x7F)) << what << int(d);
            card.clear();
        }
        ASSERT_EQ(blkf_encode_file(Path("cards.txt").c_str(), Path("cards.blk").c_str()), 0) << what;
        for (const char* format : {"-rxt", "-vl2"}) {
            ASSERT_EQ(Export(format, Path("cards.blk"), Path("out")), TQN_EXPORT_DONE) << what << format;
            EXPECT_EQ(ReadBytes(Path("out")), bytes) << what << format;
        }
    }
    // The writer may turn a transfer file into its cards in place.
    WriteBytes(Path("same"), "a\tb\n");
    // This holds only if the source is read whole before the same path is written.
    ASSERT_EQ(tqn_write_cards(Path("same").c_str(), Path("same").c_str()), 0);
    EXPECT_EQ(ReadBytes(Path("same")), tqnexport::CardsOfTransfer("a\tb\n"));
    EXPECT_EQ(tqn_write_cards(Path("missing").c_str(), Path("cards.txt").c_str()), -1);
}

TEST_F(TransferExport, DamagedCardsAreRefusedWholeAndTheOutputStays)
{
    const std::string sound = tqnexport::CardsOfTransfer("A\tB\n");   // "D" "A%09B%0A", then the end card
    // The data card "DA%09B%0A" does not contain "END", so the first match is the end card.
    const std::size_t end = sound.find("END");
    const std::string header = "TQN-CARDS 1\n";
    const std::string endCard = sound.substr(end);
    // Each damaged text is set against the end card made for "A\tB\n". "DA%09C%0A" also decodes to
    // four bytes, so a length alone would not show the change; the extra "DA" makes five. "%0a"
    // and "%41" stand for the right bytes and are refused for their spelling alone.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no header", sound.substr(header.size())},
        {"another version", "TQN-CARDS 2\n" + sound.substr(header.size())},
        {"a changed byte", header + "DA%09C%0A\n" + endCard},
        {"a lower-case escape", header + "DA%09B%0a\n" + endCard},
        {"an escape of a plain byte", header + "D%41%09B%0A\n" + endCard},
        {"an escape cut short", header + "DA%09B%0\n" + endCard},
        {"a blank inside a data card", header + "DA %09B%0A\n" + endCard},
        {"an empty data card", header + "D\nDA%09B%0A\n" + endCard},
        {"an overlong data card", header + "D" + std::string(301, 'x') + "\n" + endCard},
        {"an unknown card", header + "XA%09B%0A\n" + endCard},
        {"no end card", sound.substr(0, end)},
        {"a card after the end", sound + "DA\n"},
        {"a wrong count", header + "DA%09B%0A\nDA\n" + endCard},
    };
    for (const auto& [what, cards] : cases) {
        // The old content is put back in each round, so a refusal that emptied or replaced the
        // output would show.
        WriteBytes(Path("out"), "kept");
        EXPECT_EQ(Export("-rxt", BlockOfCards(cards), Path("out")), TQN_EXPORT_BAD_CARDS) << what;
        EXPECT_EQ(ReadBytes(Path("out")), "kept") << what;
    }
    // The sound cards of the same cases' frame do convert, so each refusal is the damage's.
    EXPECT_EQ(Export("-rxt", BlockOfCards(sound), Path("out")), TQN_EXPORT_DONE);
    EXPECT_EQ(ReadBytes(Path("out")), "A\tB\n");

    // Not a block file, or none at all.
    WriteBytes(Path("plain.txt"), sound);
    // These cards are sound but not packed into a block file, and that gives the same code as
    // damaged cards.
    EXPECT_EQ(Export("-vl2", Path("plain.txt"), Path("out")), TQN_EXPORT_BAD_CARDS);
    EXPECT_EQ(Export("-vl2", Path("missing.blk"), Path("out")), TQN_EXPORT_BAD_CARDS);
}

TEST_F(TransferExport, OtherFormatsAndMalformedCallsWriteNothing)
{
    // Sound cards leave the format or the arguments as the only ground for refusal.
    const std::string cards = BlockOfCards(tqnexport::CardsOfTransfer("A\n"));
    for (const char* format : {"-bdl", "-cst", "-std", ""}) {
        EXPECT_EQ(Export(format, cards, Path("out")), TQN_EXPORT_NOT_AVAILABLE) << format;
        EXPECT_FALSE(std::filesystem::exists(Path("out"))) << format;
    }
    // Each call spoils one argument of a call that would otherwise convert: the first switch, the
    // third, the output path, then the card file. An unknown format is not among them, as it has
    // its own code above.
    EXPECT_EQ(tqn_export("-x", "-rxt", "-ed", cards.c_str(), Path("out").c_str(), ""), TQN_EXPORT_BAD_ARGUMENTS);
    EXPECT_EQ(tqn_export("-w", "-rxt", "-e", cards.c_str(), Path("out").c_str(), ""), TQN_EXPORT_BAD_ARGUMENTS);
    EXPECT_EQ(tqn_export("-w", "-rxt", "-ed", cards.c_str(), "", ""), TQN_EXPORT_BAD_ARGUMENTS);
    EXPECT_EQ(tqn_export("-w", "-rxt", "-ed", nullptr, Path("out").c_str(), ""), TQN_EXPORT_BAD_ARGUMENTS);
    EXPECT_FALSE(std::filesystem::exists(Path("out")));
    // A directory as the output: the write fails.
    EXPECT_EQ(Export("-rxt", cards, temp.Root().string()), TQN_EXPORT_WRITE_FAILED);
}

} // namespace
