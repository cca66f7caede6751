/*
 * Turns lines of text into scrambled 320-character records and back, and keeps the one open block
 * file in module-wide state. Creating a file writes filler, a time stamp and a fresh key block;
 * opening one reads the key block and its permutation back. Encoding and decoding each use up one
 * key row per record, so both must handle the records in file order from the first. The whole-file
 * calls are built from these steps. A written file is kept by blkf_close, whereas CloseState
 * abandons it.
 */
#include "imports/block_file/blkf.h"

#include "platform/atomicfile.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kPrintableFirst = 32;
constexpr int kPrintableCount = 96;
constexpr int kKeyBlockRows = BLKF_KEY_SIZE / BLKF_RECORD_SIZE; // 25
constexpr int kKeyTextRows = 3;
constexpr int kGroup = 10;
// The ten permutation digits sit at bytes 3, 6, 9 and so on up to 30 of the key block.
constexpr int kPermutationFirstByte = 3;
constexpr int kPermutationStride = 3;
constexpr int kStampFirstPlace = 7;
constexpr int kStampStride = 31;
constexpr int kStampDigitShift = 17; // '0' + 17 = 'A'
constexpr char kStampMissingDigit = 'z';
constexpr int kEncodePieceSize = 330;  // a piece of at most 329 characters and its terminator

using Permutation = std::array<int, kGroup>;

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// The module-wide state of the one block file that is open.
struct BlockFileState
{
    InputFile reader;
    platform::AtomicFileWriter writer;
    std::unique_ptr<char[]> keyBlock;
    Permutation permutation{};
    int keyBlockRow = 0;
    int keyTextRow = 0;
    std::vector<std::string> lines;
};

BlockFileState& State()
{
    static BlockFileState state;
    return state;
}

std::mt19937& Random()
{
    static std::mt19937 generator = [] {
        std::mt19937 g(std::random_device{}());
        // Advance by a clock-dependent number of draws, so two generators seeded alike part ways.
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        g.discard(static_cast<unsigned long long>(ticks) % 997);
        return g;
    }();
    return generator;
}

char RandomPrintable()
{
    std::uniform_int_distribution<int> draw(0, kPrintableCount - 1);
    return static_cast<char>(kPrintableFirst + draw(Random()));
}

int PrintableIndex(unsigned char c)
{
    // Adding 192 keeps the left side of % positive for characters below 32, where C++ would give a
    // negative remainder. For 'A' this is 65 - 32 + 192 = 225, and 225 % 96 = 33.
    return (static_cast<int>(c) - kPrintableFirst + 2 * kPrintableCount) % kPrintableCount;
}

// The built-in key text: kKeyTextRows rows of 320 printable characters, defined by a formula so
// that any reader of block files can rebuild it.
char KeyTextAt(int row, int place)
{
    // Row 1, place 8 gives 8 * 53 + 211 + 17 = 652, and 652 % 96 = 76, so the character is 108,
    // 'l'. With other constants, files already written would no longer decode.
    return static_cast<char>(kPrintableFirst + (place * 53 + row * 211 + (place / 7) * 17) % kPrintableCount);
}

// The key row that serves the next record: key block row a combined with key text row b.
std::array<char, BLKF_RECORD_SIZE> NextKeyRow(BlockFileState& s)
{
    std::array<char, BLKF_RECORD_SIZE> row{};
    const char* blockRow = s.keyBlock.get() + s.keyBlockRow * BLKF_RECORD_SIZE;
    for (int i = 0; i < BLKF_RECORD_SIZE; ++i) {
        const int sum = PrintableIndex(blockRow[i]) + PrintableIndex(KeyTextAt(s.keyTextRow, i));
        row[i] = static_cast<char>(kPrintableFirst + sum % kPrintableCount);
    }
    // The text row moves fastest: as (block row, text row), the records use (0,0), (0,1), (0,2),
    // (1,0) and so on. After 25 * 3 = 75 records the sequence starts again.
    if (++s.keyTextRow == kKeyTextRows) {
        s.keyTextRow = 0;
        if (++s.keyBlockRow == kKeyBlockRows)
            s.keyBlockRow = 0;
    }
    return row;
}

void ResetKeyStream(BlockFileState& s)
{
    s.keyBlockRow = 0;
    s.keyTextRow = 0;
}

// A control character counts as a blank; bytes of 128 and more are left to the caller.
char Shift(unsigned char c, unsigned char key)
{
    // 'A' has index 33; with key 'p', index 80, the sum 113 wraps to 17 and gives '1'. A tab is
    // encoded as index 0, so it comes back as a blank.
    const int plain = c < kPrintableFirst ? 0 : PrintableIndex(c);
    return static_cast<char>(kPrintableFirst + (plain + PrintableIndex(key)) % kPrintableCount);
}

char Unshift(unsigned char c, unsigned char key)
{
    const int shifted = PrintableIndex(c) - PrintableIndex(key) + kPrintableCount;
    return static_cast<char>(kPrintableFirst + shifted % kPrintableCount);
}

void Permute(char* record, const Permutation& p)
{
    for (int g = 0; g < BLKF_RECORD_SIZE; g += kGroup) {
        char group[kGroup];
        // The group is gathered in a copy, since writing in place would overwrite characters still
        // to be moved. With p[0] = 4, place 0 receives character 4.
        for (int i = 0; i < kGroup; ++i)
            group[i] = record[g + p[i]];
        std::memcpy(record + g, group, kGroup);
    }
}

void Unpermute(char* record, const Permutation& p)
{
    for (int g = 0; g < BLKF_RECORD_SIZE; g += kGroup) {
        char group[kGroup];
        // The permuted index is now on the receiving side, which undoes Permute: with p[0] = 4,
        // character 0 goes back to place 4.
        for (int i = 0; i < kGroup; ++i)
            group[p[i]] = record[g + i];
        std::memcpy(record + g, group, kGroup);
    }
}

// Reads the permutation out of a key block; false when the places are not ten distinct digits.
bool ReadPermutation(const char* keyBlock, Permutation& p)
{
    bool seen[kGroup] = {};
    for (int i = 0; i < kGroup; ++i) {
        const int place = keyBlock[kPermutationFirstByte + kPermutationStride * i] - '0';
        if (place < 0 || place >= kGroup || seen[place])
            return false;
        seen[place] = true;
        p[i] = place;
    }
    return true;
}

bool IsPrintableBlock(const char* bytes, int size)
{
    for (int i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < kPrintableFirst || c >= kPrintableFirst + kPrintableCount)
            return false;
    }
    return true;
}

std::string RandomBlock(std::size_t size)
{
    std::string block(size, ' ');
    for (char& c : block)
        c = RandomPrintable();
    return block;
}

std::string TimeStampBlock()
{
    std::string block = RandomBlock(BLKF_RECORD_SIZE);
    const long long seconds = static_cast<long long>(std::time(nullptr));
    char digits[32];
    // Ten zero-padded digits, of which 0 to 9 become 'A' to 'J'. For 987654321 seconds the text is
    // 0987654321, and its leading zero is replaced by 'z'.
    std::snprintf(digits, sizeof digits, "%010lld", seconds % 10000000000LL);
    const bool nineDigits = seconds < 1000000000LL;
    for (int j = 0; j < 10; ++j) {
        const int place = kStampFirstPlace + kStampStride * j;
        block[place] = (j == 0 && nineDigits) ? kStampMissingDigit
                                              : static_cast<char>(digits[j] + kStampDigitShift);
    }
    return block;
}

bool IsGraphic(unsigned char c)
{
    return c > ' ' && c != 127;
}

void CloseState(BlockFileState& s)
{
    s.reader.reset();
    // An uncommitted file is dropped here, so a commit has to come first. The loaded lines are
    // left alone, which blkf_merge_files needs while it opens one file after another.
    s.writer.Abandon();
    s.keyBlock.reset();
    ResetKeyStream(s);
}

bool AllocateKeyBlock(BlockFileState& s)
{
    try {
        s.keyBlock = std::make_unique<char[]>(BLKF_KEY_SIZE);
        return true;
    } catch (const std::bad_alloc&) {
        blkf_out_of_memory();
        return false;
    }
}

} // namespace

int blkf_create(const char* path)
{
    BlockFileState& s = State();
    CloseState(s);
    if (!path || !s.writer.Open(path))
        return -1;
    if (!AllocateKeyBlock(s)) {
        s.writer.Abandon();
        return -1;
    }
    std::string head = RandomBlock(BLKF_FILLER_SIZE);
    head += TimeStampBlock();
    const std::string key = RandomBlock(BLKF_KEY_SIZE);
    std::memcpy(s.keyBlock.get(), key.data(), BLKF_KEY_SIZE);
    for (int i = 0; i < kGroup; ++i)
        s.permutation[i] = i;
    std::shuffle(s.permutation.begin(), s.permutation.end(), Random());
    // The digits go into the key block before it is written and before the first key row is taken,
    // because those same bytes also feed the key stream and must match what a reader loads.
    for (int i = 0; i < kGroup; ++i)
        s.keyBlock[kPermutationFirstByte + kPermutationStride * i] = static_cast<char>('0' + s.permutation[i]);
    if (!s.writer.Write(head) || !s.writer.Write(std::string_view(s.keyBlock.get(), BLKF_KEY_SIZE))) {
        CloseState(s);
        return -1;
    }
    return 0;
}

int blkf_open(const char* path)
{
    BlockFileState& s = State();
    CloseState(s);
    if (!path)
        return -1;
    s.reader.reset(std::fopen(path, "rb"));
    if (!s.reader || !AllocateKeyBlock(s)) {
        CloseState(s);
        return -1;
    }
    std::FILE* f = s.reader.get();
    // After the read the position is 32320 + 8000 = 40320, where the first record starts, so no
    // second seek is needed.
    const bool keyRead = std::fseek(f, BLKF_KEY_OFFSET, SEEK_SET) == 0
        && std::fread(s.keyBlock.get(), 1, BLKF_KEY_SIZE, f) == static_cast<std::size_t>(BLKF_KEY_SIZE);
    if (!keyRead || !IsPrintableBlock(s.keyBlock.get(), BLKF_KEY_SIZE)
        || !ReadPermutation(s.keyBlock.get(), s.permutation)) {
        CloseState(s);
        return -1;
    }
    return 0;
}

int blkf_close()
{
    BlockFileState& s = State();
    // Commit comes before CloseState, which would abandon the file. For a reader there is nothing
    // to save and the answer is 0.
    const bool saved = !s.writer.IsOpen() || s.writer.Commit();
    CloseState(s);
    return saved ? 0 : -1;
}

int blkf_write_text(const char* record)
{
    BlockFileState& s = State();
    if (!record || !s.writer.IsOpen() || std::strlen(record) != BLKF_RECORD_SIZE)
        return -1;
    return s.writer.Write(std::string_view(record, BLKF_RECORD_SIZE)) ? 0 : -1;
}

int blkf_read_record(char* buffer)
{
    BlockFileState& s = State();
    if (!buffer || !s.reader)
        return -1;
    if (std::fread(buffer, 1, BLKF_RECORD_SIZE, s.reader.get()) != static_cast<std::size_t>(BLKF_RECORD_SIZE))
        return -1;
    buffer[BLKF_RECORD_SIZE] = '\0';
    return 0;
}

int blkf_encode_record_s(const char* line, char* record, std::size_t size)
{
    BlockFileState& s = State();
    // A refused call returns before NextKeyRow, so it does not move the key stream on for later
    // records.
    if (!line || !record || size <= static_cast<std::size_t>(BLKF_RECORD_SIZE) || !s.keyBlock)
        return -1;
    std::size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        --length;
    length = std::min<std::size_t>(length, BLKF_RECORD_SIZE);
    std::memset(record, ' ', BLKF_RECORD_SIZE);
    std::memcpy(record, line, length);
    const auto key = NextKeyRow(s);
    for (int i = 0; i < BLKF_RECORD_SIZE; ++i) {
        const auto c = static_cast<unsigned char>(record[i]);
        // Bytes of 128 and more keep their value and are merely moved by Permute; decoding skips
        // them by the same test, since shifted characters stay below 128.
        if (c < 128)
            record[i] = Shift(c, static_cast<unsigned char>(key[i]));
    }
    Permute(record, s.permutation);
    record[BLKF_RECORD_SIZE] = '\0';
    return BLKF_RECORD_SIZE;
}

int blkf_encode_record(const char* line, char* record)
{
    return blkf_encode_record_s(line, record, BLKF_RECORD_SIZE + 1);
}

char* blkf_decode_record(const char* record, char* line)
{
    BlockFileState& s = State();
    if (!line)
        return line;
    line[0] = '\0';
    if (!record || !s.keyBlock)
        return line;
    std::memcpy(line, record, BLKF_RECORD_SIZE);
    // Encoding shifts first and permutes last, so the order is reversed here: the characters must
    // be back in their places before each meets its key character.
    Unpermute(line, s.permutation);
    const auto key = NextKeyRow(s);
    for (int i = 0; i < BLKF_RECORD_SIZE; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 128)
            line[i] = Unshift(c, static_cast<unsigned char>(key[i]));
    }
    int end = BLKF_RECORD_SIZE;
    while (end > 0 && !IsGraphic(static_cast<unsigned char>(line[end - 1])))
        --end;
    line[end] = '\0';
    return line;
}

namespace {

// Decodes every record of the block file at path and hands each line to take; false when the
// file cannot be opened or take refuses a line. Leaves no block file open.
template <typename Take>
bool ForEachDecodedLine(const char* path, Take take)
{
    if (blkf_open(path) != 0)
        return false;
    char record[BLKF_RECORD_SIZE + 1];
    char line[BLKF_RECORD_SIZE + 1];
    bool ok = true;
    while (ok && blkf_read_record(record) == 0)
        ok = take(blkf_decode_record(record, line));
    blkf_close();
    return ok;
}

bool EncodeAndWrite(const char* line)
{
    char record[kEncodePieceSize];
    return blkf_encode_record_s(line, record, sizeof record) == BLKF_RECORD_SIZE && blkf_write_text(record) == 0;
}

} // namespace

int blkf_encode_file(const char* source, const char* target)
{
    InputFile text(source ? std::fopen(source, "r") : nullptr);
    if (!text || blkf_create(target) != 0)
        return -1;
    char piece[kEncodePieceSize];
    bool ok = true;
    // A 400-character line arrives as 329 characters and then the remaining 71 with the line
    // break, which makes two records.
    while (ok && std::fgets(piece, sizeof piece, text.get()))
        ok = EncodeAndWrite(piece);
    // fgets answers null at the end and on a read error alike, so ferror tells them apart. On
    // failure the target is abandoned, not saved.
    if (!ok || std::ferror(text.get())) {
        CloseState(State());
        return -1;
    }
    return blkf_close();
}

int blkf_decode_file(const char* source, const char* target)
{
    platform::AtomicFileWriter text;
    if (!target || !text.Open(target))
        return -1;
    const bool ok = ForEachDecodedLine(source, [&](const char* line) {
        return text.Write(line) && text.Write("\n");
    });
    return ok && text.Commit() ? 0 : -1;
}

int blkf_load_lines(const char* path)
{
    std::vector<std::string>& lines = State().lines;
    const bool ok = ForEachDecodedLine(path, [&](const char* line) {
        // Running out of memory becomes a refusal, which ends the loop and lets the block file be
        // closed. Lines added before it stay in the list.
        try {
            lines.emplace_back(line);
            return true;
        } catch (const std::bad_alloc&) {
            blkf_out_of_memory();
            return false;
        }
    });
    return ok ? 0 : -1;
}

int blkf_merge_files(const char* first, const char* second, const char* result)
{
    std::vector<std::string>& lines = State().lines;
    // Both inputs are read to the end before result is created, because blkf_create closes
    // whatever is open and a single key state serves reading and writing.
    bool ok = blkf_load_lines(first) == 0 && blkf_load_lines(second) == 0 && blkf_create(result) == 0;
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        ok = EncodeAndWrite(lines[i].c_str());
        // Swapping with an empty string gives up each line's storage once it has been handled,
        // instead of holding the whole text until the end.
        std::string().swap(lines[i]);
    }
    lines.clear();
    if (!ok) {
        CloseState(State());
        return -1;
    }
    return blkf_close();
}

void blkf_out_of_memory()
{
    // The warning box sounds the desktop's alert where it plays one: that is the beep. It
    // belongs to the window the user is working in.
    const CWnd* focus = CWnd::GetFocus();
    MessageBox(focus ? focus->GetSafeHwnd() : nullptr, "Out of Memory!!!\n\nPlease terminate program and restart your computer.", "ERROR",
               MB_OK | MB_ICONWARNING);
}
