// BMP data and packed DIBs: what is written for each depth, what reading refuses, round trips
// through files and archives, and the palette and system-colour records.
#include "diagram/SKDIB.h"
#include "diagram/SKSYSCLR.h"

#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/dc.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks that bitmaps turn into BMP data and back without loss, and that damaged data is refused
// before a bitmap is made of it. Small helpers build and inspect the bytes by field offset: a
// 14-byte file header, the DIB header, the colour table and the rows. One group of tests writes a
// patterned bitmap at several depths and compares the picture read back; another breaks sound data
// one field at a time. The rest look at packed DIBs in memory, at loading by archive and by path,
// and at the starting values of the system colours.
template <typename T>
T At(const std::vector<BYTE>& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Copies byte by byte, since fields such as the total size at offset 2 are not aligned for their
// type. The caller must keep the field inside the vector.
template <typename T>
void Put(std::vector<BYTE>& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

std::vector<BYTE> WriteToMemory(CBitmap& bitmap)
{
    CMemFile file;
    EXPECT_TRUE(sk_dib_write_file(&bitmap, &file));
    const auto length = static_cast<std::size_t>(file.GetLength());
    std::vector<BYTE> bytes(length);
    // Writing leaves the position at the end, so without going back the read would deliver
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(length));
    return bytes;
}

// BMP data of an info-header DIB: width x height at the bit count, with table entries and
// zeroed bits, the file header's total size as given (0: the real one).
std::vector<BYTE> MakeBmp(LONG width, LONG height, WORD bits, DWORD tableEntries, DWORD clrUsed = 0, DWORD total = 0)
{
    // Rows are padded to four bytes: 4 pixels at 24 bits are 96 bits, or 12 bytes, while 3 pixels
    // at 4 bits are 12 bits and still take 4 bytes. The sign is dropped so that negative sizes get
    // their pixel data as well.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width < 0 ? -width : width) * bits + 31) / 32) * 4;
    const std::size_t image = rowBytes * static_cast<std::size_t>(height < 0 ? -height : height);
    std::vector<BYTE> bytes(14 + 40 + tableEntries * 4 + image, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // A total given by the caller replaces the true one without changing the data, which lets a
    // test make the two disagree.
    Put<DWORD>(bytes, 2, total ? total : static_cast<DWORD>(bytes.size()));
    Put<DWORD>(bytes, 14, 40);
    Put<LONG>(bytes, 18, width);
    Put<LONG>(bytes, 22, height);
    Put<WORD>(bytes, 26, 1);
    Put<WORD>(bytes, 28, bits);
    // Written separately from the real number of table entries, so 0 can stand beside a full
    // table. The offset of the bits, at 10, is left 0, and the tests below still expect the
    // pictures to be read.
    Put<DWORD>(bytes, 46, clrUsed);
    return bytes;
}

// Takes the bytes by value because the memory file works on a writable buffer; the caller's data
// stays as it was.
SK_DibBlock ReadPacked(std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return sk_dib_read_packed(&file);
}

// A bitmap of the depth with a few distinct pixels.
void MakePattern(CBitmap& bitmap, UINT bits)
{
    // A width of 5 fills no whole number of bytes at 1 or 4 bits, so the padding of the rows is
    // exercised too.
    constexpr int width = 5, height = 3;
    // CreateBitmap wants rows padded to two bytes, unlike the four of a DIB: at 1 bit a row takes
    // 2 bytes here and 4 in the file.
    const int rowBytes = ((width * static_cast<int>(bits) + 15) / 16) * 2;
    std::vector<BYTE> pixels(static_cast<std::size_t>(rowBytes) * height, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i * 37 + 11);
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, 1, bits, pixels.data()));
}

COLORREF BitmapPixel(CBitmap& bitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const COLORREF colour = dc.GetPixel(x, y);
    // The bitmap is selected out again before the DC goes, because it can be in one DC at a time
    // and the next call selects it into another.
    dc.SelectObject(old);
    return colour;
}

// The number of colour table entries expected in the data written for a depth.
struct DepthCase
{
    UINT bits;
    DWORD tableEntries;
};

class WrittenDepth : public testing::TestWithParam<DepthCase>
{
};

TEST_P(WrittenDepth, CarriesItsColourTableAndReadsBackTheSamePicture)
{
    const DepthCase c = GetParam();
    CBitmap bitmap;
    MakePattern(bitmap, c.bits);
    const std::vector<BYTE> bmp = WriteToMemory(bitmap);

    // The bits follow the two headers and the table: at 8 bits that is 14 + 40 + 1024 = 1078.
    const DWORD bitsOffset = 14 + 40 + c.tableEntries * 4;
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(At<DWORD>(bmp, 2), bmp.size());
    EXPECT_EQ(At<DWORD>(bmp, 10), bitsOffset);
    EXPECT_EQ(At<DWORD>(bmp, 14), 40u);
    EXPECT_EQ(At<LONG>(bmp, 18), 5);
    // A positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(At<LONG>(bmp, 22), 3);
    EXPECT_EQ(At<WORD>(bmp, 28), c.bits);
    EXPECT_EQ(At<DWORD>(bmp, 30), BI_RGB);
    // At 24 bits the 120 bits of a row become 16 bytes, one of them padding.
    const std::size_t rowBytes = ((5 * c.bits + 31) / 32) * 4;
    EXPECT_EQ(bmp.size(), bitsOffset + rowBytes * 3);

    SK_DibBlock dib;
    // The cast is there for the constructor's sake; the file is just read from.
    CMemFile file(const_cast<BYTE*>(bmp.data()), static_cast<UINT>(bmp.size()));
    CBitmap read;
    ASSERT_TRUE(read.Attach(sk_dib_read_file(&file, &dib)));
    // The block holds what follows the file header, hence 14 bytes less.
    EXPECT_EQ(dib.size(), bmp.size() - 14);
    BITMAP size;
    read.GetBitmap(&size);
    EXPECT_EQ(size.bmWidth, 5);
    EXPECT_EQ(size.bmHeight, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(BitmapPixel(read, x, y), BitmapPixel(bitmap, x, y)) << x << "," << y;
}

// The 32-bit case expects one table entry although its pixels hold their colours themselves, in
// line with the table sizes tested further down.
INSTANTIATE_TEST_SUITE_P(Depths, WrittenDepth,
                         testing::Values(DepthCase{1, 2}, DepthCase{4, 16}, DepthCase{8, 256}, DepthCase{24, 0},
                                         DepthCase{32, 1}));

TEST(BmpData, ThirtyTwoBitBitmapWrittenAgainAfterReadingGivesTheSameBytes)
{
    CBitmap bitmap;
    MakePattern(bitmap, 32);
    const std::vector<BYTE> first = WriteToMemory(bitmap);
    CMemFile file(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
    CBitmap read;
    ASSERT_TRUE(read.Attach(sk_dib_read_file(&file)));
    // If reading or writing miscounted the single table entry of this depth, the bits would move
    // and the bytes would differ.
    EXPECT_EQ(WriteToMemory(read), first);
}

struct RefusedCase
{
    const char* name;
    std::vector<BYTE> bytes;
};

// The cases start from a 4 x 4 picture and spoil one thing, so that a refusal can be traced to the
// check it is meant for.
std::vector<RefusedCase> RefusedCases()
{
    std::vector<RefusedCase> cases;
    auto signature = MakeBmp(4, 4, 24, 0);
    signature[1] = 'A';
    cases.push_back({"signature BA", signature});
    cases.push_back({"short file header", std::vector<BYTE>{'B', 'M', 60, 0, 0}});
    // The total size in the header is left alone, so it now claims one byte more than there is.
    auto missing = MakeBmp(4, 4, 24, 0);
    missing.pop_back();
    cases.push_back({"total size past the data", missing});
    cases.push_back({"total size below 14", MakeBmp(4, 4, 24, 0, 0, 10)});
    // Leaves 11 bytes after the file header, one fewer than the smallest DIB header, the 12-byte
    // core header.
    cases.push_back({"total size without a header", MakeBmp(4, 4, 24, 0, 0, 14 + 11)});
    auto claim = MakeBmp(4, 4, 24, 0);
    // 400 rows of 12 bytes would need 4800 bytes, but 48 are there.
    Put<LONG>(claim, 22, 400);
    cases.push_back({"header claims more rows than delivered", claim});
    auto image = MakeBmp(4, 4, 24, 0);
    Put<DWORD>(image, 34, 100000);
    cases.push_back({"image size past the block", image});
    auto used = MakeBmp(4, 4, 8, 256);
    // Times four bytes an entry this makes 2 to the power of 32, which wraps to 0 in 32-bit
    // arithmetic. A size check done that way would let it pass.
    Put<DWORD>(used, 46, 0x40000000);
    cases.push_back({"used colours past the block", used});
    cases.push_back({"zero width", MakeBmp(0, 4, 24, 0)});
    cases.push_back({"zero height", MakeBmp(4, 0, 24, 0)});
    cases.push_back({"negative width", MakeBmp(-4, 4, 24, 0)});
    // Table and rows are sized to match, so the depth itself is the reason for the refusal.
    cases.push_back({"bit count 2", MakeBmp(4, 4, 2, 4)});
    auto rle = MakeBmp(4, 4, 8, 256);
    Put<DWORD>(rle, 30, BI_RLE8);
    cases.push_back({"compressed", rle});
    auto headerSize = MakeBmp(4, 4, 24, 0);
    // Neither the 12 bytes of a core header nor the 40 of an info header.
    Put<DWORD>(headerSize, 14, 20);
    cases.push_back({"header size 20", headerSize});
    return cases;
}

TEST(BmpData, RefusesDataItCannotTrust)
{
    for (const RefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        // The two ways in report the same failure differently: the packed reader returns an empty
        // block, the archive reader throws.
        EXPECT_TRUE(ReadPacked(c.bytes).empty());
        std::vector<BYTE> bytes = c.bytes;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(sk_dib_read_archive(ar), CArchiveException);
    }
}

TEST(BmpData, WrongSignatureReadsNothingPastTheFileHeader)
{
    auto bytes = MakeBmp(4, 4, 24, 0);
    bytes[1] = 'A';
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_TRUE(sk_dib_read_packed(&file).empty());
    // The position shows how much was consumed: the 14 bytes of the file header and nothing of
    // what follows.
    EXPECT_EQ(file.GetPosition(), 14u);
}

TEST(BmpData, TopDownPictureIsReadByItsAbsoluteHeight)
{
    auto bytes = MakeBmp(2, -2, 24, 0);
    // Pixels are stored as blue, green, red, so the third byte is the red one. With a negative
    // height the first stored row is the top one; read from the bottom up, the red pixel would
    // appear at (0, 1).
    bytes[14 + 40 + 2] = 0xFF;   // red of the top-left pixel
    const SK_DibBlock dib = ReadPacked(bytes);
    ASSERT_FALSE(dib.empty());
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(sk_dib_to_bitmap(dib, nullptr, nullptr)));
    EXPECT_EQ(BitmapPixel(bitmap, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixel(bitmap, 0, 1), RGB(0, 0, 0));
}

TEST(PackedDib, UsedColoursSizeTheTableAndPlaceTheBits)
{
    auto bytes = MakeBmp(4, 2, 8, 16, 16);
    const SK_DibBlock dib = ReadPacked(bytes);
    ASSERT_FALSE(dib.empty());
    // The 16 used colours count, not the 256 that the depth allows: 16 times 4 is 64. The bits
    // then begin at 104, and two rows of 4 bytes bring the block to 112.
    EXPECT_EQ(sk_dib_color_table_bytes(dib.data()), 64u);
    EXPECT_EQ(40 + sk_dib_color_table_bytes(dib.data()), 104u);
    EXPECT_EQ(sk_dib_size(dib.data()), 104u + 8u);
    EXPECT_EQ(sk_dib_num_colors(dib.data()), 16);
}

TEST(PackedDib, ColourTableSizesByDepth)
{
    // The second argument is the size of one entry: 2 entries of 4 bytes give 8, 16 entries of 3
    // bytes give 48.
    EXPECT_EQ(sk_color_table_bytes(1, 4), 8u);
    EXPECT_EQ(sk_color_table_bytes(4, 3), 48u);
    EXPECT_EQ(sk_color_table_bytes(8, 4), 1024u);
    EXPECT_EQ(sk_color_table_bytes(16, 4), 262144u);
    EXPECT_EQ(sk_color_table_bytes(24, 4), 0u);
    EXPECT_EQ(sk_color_table_bytes(32, 4), 4u);
}

TEST(PackedDib, CoreHeaderReadsThreeByteColours)
{
    // A 2 x 1 one-bit DIB with a core header: entry 0 blue, entry 1 red; pixels 0, 1.
    std::vector<BYTE> dib(12 + 6 + 4, 0);
    // The core header is 12 bytes long with 16-bit fields, so the two 3-byte colours lie at 12 and
    // 15 and the single row, padded to four bytes, at 18.
    Put<DWORD>(dib, 0, 12);
    Put<WORD>(dib, 4, 2);
    Put<WORD>(dib, 6, 1);
    Put<WORD>(dib, 8, 1);
    Put<WORD>(dib, 10, 1);
    dib[12] = 0xFF;        // blue of entry 0
    dib[15 + 2] = 0xFF;    // red of entry 1
    // The leftmost pixel is the highest bit, so 0100 0000 gives pixel 0 entry 0 and pixel 1 entry
    // 1.
    dib[18] = 0x40;        // pixel 1 set
    ASSERT_TRUE(sk_dib_is_sound(dib));
    CPalette palette;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(sk_dib_to_bitmap(dib, &palette, nullptr)));
    EXPECT_EQ(BitmapPixel(bitmap, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(BitmapPixel(bitmap, 1, 0), RGB(255, 0, 0));
    ASSERT_EQ(palette.GetEntryCount(), 2);
    PALETTEENTRY entries[2];
    palette.GetPaletteEntries(0, 2, entries);
    // Reading the entries as four bytes, or in red, green, blue order, would miss this red.
    EXPECT_EQ(entries[1].peRed, 255);
    EXPECT_EQ(entries[1].peBlue, 0);
}

TEST(PackedDib, DibWithoutColourTableLeavesThePaletteEmpty)
{
    const SK_DibBlock dib = ReadPacked(MakeBmp(2, 2, 24, 0));
    CPalette palette;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(sk_dib_to_bitmap(dib, &palette, nullptr)));
    // No palette is created at all, so a caller can tell this case by the null handle.
    EXPECT_EQ(palette.GetSafeHandle(), nullptr);
}

TEST(BmpData, ArchiveRoundTripKeepsTheRecordInStep)
{
    CBitmap bitmap;
    MakePattern(bitmap, 8);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(sk_dib_write_archive(&bitmap, ar));
        // A marker behind the picture: it reads back correctly just when the reader consumes
        // exactly the bytes that the writer produced. The archive's scope ends after it, which
        // flushes the data into the file before the rewind.
        ar << DWORD{0xC0FFEE};
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CBitmap read;
    ASSERT_TRUE(read.Attach(sk_dib_read_archive(ar)));
    DWORD after = 0;
    ar >> after;
    EXPECT_EQ(after, 0xC0FFEEu);
    EXPECT_EQ(BitmapPixel(read, 2, 1), BitmapPixel(bitmap, 2, 1));
}

TEST(BmpData, LoadingByPath)
{
    // An empty path or an absent file gives an empty block or a null bitmap, not an exception.
    EXPECT_TRUE(sk_dib_load("").empty());
    EXPECT_EQ(sk_dib_load_path("", nullptr, nullptr), nullptr);
    EXPECT_EQ(sk_dib_load_path("/nonexistent/fixcolor.bmp", nullptr, nullptr), nullptr);

    const UniqueTempFolder folder("velmar-dib");
    const std::string path = folder.Path("load.bmp");
    const auto bytes = MakeBmp(3, 2, 4, 16);
    {
        // Closed at the end of this scope, so the data is on disk before it is loaded by path.
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    EXPECT_EQ(sk_dib_load(path.c_str()).size(), bytes.size() - 14);
    CPalette palette;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(sk_dib_load_path(path.c_str(), &palette, nullptr)));
    // The header leaves the number of used colours at 0, so the 16 entries follow from the depth
    // of 4 bits.
    EXPECT_EQ(palette.GetEntryCount(), 16);
}

TEST(SysColors, StartsWithTheSwitchesAndTheFixedVersionFlags)
{
    // A separate object rather than the shared one, whose switches other tests change.
    SK_SysColors colours;
    EXPECT_EQ(colours.m_pinsVisible, 1);
    EXPECT_EQ(colours.m_transparentBitmaps, 0);
    EXPECT_EQ(colours.m_palette, nullptr);
    EXPECT_EQ(colours.m_version4, 1);
    EXPECT_EQ(colours.m_beforeVersion4, 0);
    EXPECT_EQ(colours.m_smallCaptions, 1);
    EXPECT_EQ(colours.m_win32s, 0);
    EXPECT_EQ(colours.m_borderX, 2);
    EXPECT_EQ(colours.m_pixelsPerInchX, platform::GetScreenDpi());
    LOGBRUSH brush;
    ASSERT_TRUE(colours.m_lightGreyBrush.GetLogBrush(&brush));
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
    LOGPEN pen;
    ASSERT_TRUE(colours.m_buttonShadowPen.GetLogPen(&pen));
    // The pen must agree with the colour field beside it, whatever shade that is.
    EXPECT_EQ(pen.lopnColor, colours.m_buttonShadow);
}

} // namespace
