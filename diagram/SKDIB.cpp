/*
 * Converts bitmaps to device-independent bitmaps and back, and moves them through files and
 * archives as BMP data. Reading takes the 14-byte file header, loads the packed DIB behind it
 * (header, colour table and bits in one block), and builds a bitmap only after sk_dib_is_sound has
 * accepted the block. Writing runs the other way: sk_dib_get yields a header block and a bits
 * block, and WriteBmp puts a new file header before them. The size functions read fields without
 * bounds checks, so unchecked data must pass the soundness test first.
 */
#include "diagram/SKDIB.h"

#include "diagram/Grbitm.h"
#include "diagram/SKSYSCLR.h"

#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/dc.h"

#include <cstring>
#include <limits>
#include <array>
#include <algorithm>

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = sizeof(BITMAPCOREHEADER);
constexpr std::size_t kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);
// At 32 bits a pixel, a picture of this size on both sides takes 131068 bytes a row and 4294705156
// in all, which still fits an unsigned 32-bit size.
constexpr int kMaxSide = 32767;
constexpr WORD kSignature = 0x4D42;   // "BM"

// Copies the bytes instead of casting the pointer, since a field may lie at an offset that is not
// aligned for its type.
template <typename T>
T ReadField(const BYTE* bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

template <typename T>
void PutField(BYTE* bytes, std::size_t offset, T value)
{
    std::memcpy(bytes + offset, &value, sizeof value);
}

DWORD HeaderSize(const BYTE* dib) { return ReadField<DWORD>(dib, 0); }
// The first field of a DIB is its own header's size, and that tells the two layouts apart: a core
// header has 16-bit sides and 3-byte colours, an info header 32-bit sides and 4-byte colours.
bool IsCore(const BYTE* dib) { return HeaderSize(dib) == kCoreHeaderBytes; }
int BitCount(const BYTE* dib) { return ReadField<WORD>(dib, IsCore(dib) ? 10 : 14); }

struct Dimensions
{
    std::int64_t width = 0;
    std::int64_t height = 0;   // absolute
};

Dimensions DimensionsOf(const BYTE* dib)
{
    if (IsCore(dib))
        return {ReadField<WORD>(dib, 4), ReadField<WORD>(dib, 6)};
    // A negative height marks a picture stored from the top row down. Widening to 64 bits first
    // lets even the lowest 32-bit value be negated without overflow.
    const std::int64_t height = ReadField<LONG>(dib, 8);
    return {ReadField<LONG>(dib, 4), height < 0 ? -height : height};
}

// Each row is padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
// gives 4 units, so the row takes 16 bytes.
std::uint64_t PaddedImageBytes(std::int64_t width, std::int64_t height, int bits)
{
    return ((static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 31) / 32) * 4 *
           static_cast<std::uint64_t>(height);
}

int RoundUpToDibDepth(int bits)
{
    // Picks the first depth that is large enough, so 2 becomes 4 and 15 becomes 16.
    for (const int depth : {1, 4, 8, 16, 24})
        if (bits <= depth)
            return depth;
    return 32;
}

// The 14-byte file header of BMP data whose header and bits blocks have the sizes given.
std::array<BYTE, kFileHeaderBytes> MakeFileHeader(std::size_t headerBytes, std::size_t bitsBytes)
{
    std::array<BYTE, kFileHeaderBytes> header{};
    PutField<WORD>(header.data(), 0, kSignature);
    PutField<DWORD>(header.data(), 2, static_cast<DWORD>(kFileHeaderBytes + headerBytes + bitsBytes));
    // Where the bits start, counted from the file header. An info header of 40 bytes with 256
    // colours of 4 bytes gives 14 + 40 + 1024 = 1078.
    PutField<DWORD>(header.data(), 10, static_cast<DWORD>(kFileHeaderBytes + headerBytes));
    return header;
}

// The byte count the file header announces for the packed DIB after it; 0 when the header is
// not BMP data or announces less than the smallest header.
std::size_t AnnouncedDibBytes(const BYTE* fileHeader)
{
    if (ReadField<WORD>(fileHeader, 0) != kSignature)
        return 0;
    const DWORD total = ReadField<DWORD>(fileHeader, 2);
    // Also keeps the subtraction below from wrapping round.
    if (total < kFileHeaderBytes + kCoreHeaderBytes)
        return 0;
    return total - kFileHeaderBytes;
}

// Releases the screen context's palette choice when the conversion is done.
class ScreenContext
{
public:
    ScreenContext() { m_dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr); }
    CDC& Get() { return m_dc; }
    void Realise(CPalette* palette)
    {
        if (palette && palette->GetSafeHandle()) {
            SelectPalette(m_dc, palette, FALSE);
            RealizePalette(m_dc.GetSafeHdc());
        }
    }

private:
    CDC m_dc;
};

} // namespace

// ---- Sizes ----

std::uint64_t sk_color_table_bytes(int bitCount, int entrySize)
{
    if (bitCount == 24)
        return 0;
    return static_cast<std::uint64_t>(entrySize) << (static_cast<unsigned>(bitCount) % 32);
}

std::uint64_t sk_dib_color_table_bytes(const BYTE* header)
{
    if (IsCore(header))
        return sk_color_table_bytes(BitCount(header), 3);
    // The count of colours used occupies bytes 32 to 35, so the header must reach 36 bytes before
    // it can be read. A count of zero falls through to the full table for the depth.
    if (HeaderSize(header) >= 36) {
        if (const DWORD used = ReadField<DWORD>(header, 32))
            return std::uint64_t{4} * used;
    }
    return sk_color_table_bytes(BitCount(header), 4);
}

std::uint64_t sk_dib_size(const BYTE* dib)
{
    // The image size field may be zero, in which case the size is worked out from the dimensions;
    // a core header has no such field.
    const std::uint64_t imageField = IsCore(dib) ? 0 : ReadField<DWORD>(dib, 20);
    const Dimensions size = DimensionsOf(dib);
    const std::uint64_t image = imageField ? imageField : PaddedImageBytes(size.width, size.height, BitCount(dib));
    return HeaderSize(dib) + sk_dib_color_table_bytes(dib) + image;
}

int sk_dib_num_colors(const BYTE* dib)
{
    if (!IsCore(dib) && HeaderSize(dib) >= kInfoHeaderBytes) {
        // Keeps the low 16 bits, as the palette's entry count is a WORD.
        if (const DWORD used = ReadField<DWORD>(dib, 32))
            return static_cast<int>(used & 0xFFFF);
    }
    switch (BitCount(dib)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

bool sk_dib_is_sound(const BYTE* dib, std::size_t size)
{
    if (!dib || size < kCoreHeaderBytes)
        return false;
    const DWORD headerSize = HeaderSize(dib);
    // Any size other than 12 must be at least 40 and lie within the block, because the checks that
    // follow read fields of the full info header.
    if (headerSize != kCoreHeaderBytes && (headerSize < kInfoHeaderBytes || headerSize > size))
        return false;
    const Dimensions dimensions = DimensionsOf(dib);
    if (dimensions.width <= 0 || dimensions.height <= 0 || dimensions.width > kMaxSide || dimensions.height > kMaxSide)
        return false;
    const int bits = BitCount(dib);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (!IsCore(dib) && ReadField<DWORD>(dib, 16) != BI_RGB)
        return false;
    // The rows the decoder reads and the size the header claims must both lie in the block.
    const std::uint64_t beforeBits = headerSize + sk_dib_color_table_bytes(dib);
    const std::uint64_t rows = PaddedImageBytes(dimensions.width, dimensions.height, bits);
    // For 10 by 10 pixels at 24 bits the rows take 320 bytes. A size field of 100 would satisfy
    // the second test alone, but the first still asks for 40 + 320 bytes.
    return beforeBits + rows <= size && sk_dib_size(dib) <= size;
}

BOOL sk_create_dib_palette(const SK_DibBlock& dib, CPalette* palette)
{
    if (!palette || !sk_dib_is_sound(dib))
        return FALSE;
    const int count = sk_dib_num_colors(dib.data());
    if (count == 0)
        return FALSE;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(count));
    auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
    description->palVersion = 0x300;
    description->palNumEntries = static_cast<WORD>(count);
    const std::size_t entrySize = IsCore(dib.data()) ? 3 : 4;
    // The colour table follows the header directly. Its entries are stored blue, green, red, hence
    // the reversed indexes in the loop.
    const BYTE* entry = dib.data() + HeaderSize(dib.data());
    for (int index = 0; index < count; ++index, entry += entrySize)
        description->palPalEntry[index] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
    return palette->CreatePalette(description);
}

// ---- Conversions ----

namespace {

// A cached picture's own DIB, split into its header block and its bits block: saving writes
// back the bits that were loaded.
void SplitCachedDib(const SK_DibBlock& dib, SK_DibBlock& bits, SK_DibBlock& header)
{
    // Whatever follows the size computed from the header is left out of both blocks.
    const std::size_t headerBytes = static_cast<std::size_t>(HeaderSize(dib.data()) + sk_dib_color_table_bytes(dib.data()));
    const std::size_t total = static_cast<std::size_t>(sk_dib_size(dib.data()));
    header.assign(dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(headerBytes));
    bits.assign(dib.begin() + static_cast<std::ptrdiff_t>(headerBytes), dib.begin() + static_cast<std::ptrdiff_t>(total));
}

} // namespace

bool sk_dib_get(CBitmap* bitmap, SK_DibBlock& bits, SK_DibBlock& header)
{
    BITMAP description;
    if (!bitmap || !bitmap->GetBitmap(&description))
        return false;
    // Cached DIBs were checked as sound when they were attached, so both sizes lie within them.
    if (const SK_DibBlock* cached = sk_bitmap_cache_dib_of(bitmap)) {
        SplitCachedDib(*cached, bits, header);
        return true;
    }
    const int depth = RoundUpToDibDepth(description.bmPlanes * description.bmBitsPixel);
    // The header block has room for the colour table as well, because GetDIBits writes the colours
    // behind the info header.
    header.assign(kInfoHeaderBytes + sk_color_table_bytes(depth, 4), 0);
    BITMAPINFOHEADER info;
    info.biWidth = description.bmWidth;
    info.biHeight = description.bmHeight;
    info.biBitCount = static_cast<WORD>(depth);
    std::memcpy(header.data(), &info, sizeof info);

    ScreenContext screen;
    screen.Realise(sk_syscolors.m_palette.get());
    auto* infoBlock = reinterpret_cast<BITMAPINFO*>(header.data());
    const auto lines = static_cast<UINT>(static_cast<WORD>(description.bmHeight));
    // The first call passes no buffer and only has the header filled in, including the image size
    // that the buffer for the second call needs.
    if (!GetDIBits(screen.Get(), *bitmap, 0, lines, nullptr, infoBlock, DIB_RGB_COLORS))
        return false;
    std::uint64_t bitsBytes = ReadField<DWORD>(header.data(), 20);
    if (bitsBytes == 0)
        bitsBytes = PaddedImageBytes(description.bmWidth, description.bmHeight, description.bmPlanes * description.bmBitsPixel);
    bits.assign(bitsBytes, 0);
    if (!GetDIBits(screen.Get(), *bitmap, 0, lines, bits.data(), infoBlock, DIB_RGB_COLORS)) {
        // Leaves no half-filled blocks behind for a caller to use.
        bits.clear();
        header.clear();
        return false;
    }
    return true;
}

SK_DibBlock sk_dib_info_header(const SK_DibBlock& header)
{
    // An info header, or a block too short to judge, comes back unchanged.
    if (header.size() < kCoreHeaderBytes || !IsCore(header.data()))
        return header;
    BITMAPINFOHEADER info;
    info.biWidth = ReadField<WORD>(header.data(), 4);
    info.biHeight = ReadField<WORD>(header.data(), 6);
    info.biPlanes = ReadField<WORD>(header.data(), 8);
    info.biBitCount = ReadField<WORD>(header.data(), 10);
    // The number of colours follows from the block's length: 780 bytes less the 12 of the header
    // make 256 triples, which widen to a block of 40 + 1024 bytes. The fourth byte of each colour
    // stays zero.
    const std::size_t entries = (header.size() - kCoreHeaderBytes) / sizeof(RGBTRIPLE);
    SK_DibBlock wider(kInfoHeaderBytes + entries * sizeof(RGBQUAD), 0);
    std::memcpy(wider.data(), &info, sizeof info);
    for (std::size_t i = 0; i < entries; ++i)
        std::memcpy(wider.data() + kInfoHeaderBytes + i * sizeof(RGBQUAD), header.data() + kCoreHeaderBytes + i * sizeof(RGBTRIPLE),
                    sizeof(RGBTRIPLE));
    return wider;
}

HBITMAP sk_dib_to_bitmap(const SK_DibBlock& dib, CPalette* fill, CPalette* realise)
{
    if (!sk_dib_is_sound(dib))
        return nullptr;
    // The fill palette is built even when another one is realised. For the screen, the caller's
    // palette comes first, then the one in sk_syscolors, and the DIB's own only when neither
    // exists.
    const bool built = fill && sk_create_dib_palette(dib, fill);
    ScreenContext screen;
    if (realise)
        screen.Realise(realise);
    else if (sk_syscolors.m_palette)
        screen.Realise(sk_syscolors.m_palette.get());
    else if (built)
        screen.Realise(fill);
    const BYTE* bitsStart = dib.data() + HeaderSize(dib.data()) + sk_dib_color_table_bytes(dib.data());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    return CreateDIBitmap(screen.Get(), &info->bmiHeader, CBM_INIT, bitsStart, info, DIB_RGB_COLORS);
}

// ---- Writing ----

namespace {

template <typename Sink>
bool WriteBmp(CBitmap* bitmap, Sink&& write)
{
    SK_DibBlock bits;
    SK_DibBlock header;
    // The conversion is finished before the first write, so a failure here leaves the output
    // untouched.
    if (!sk_dib_get(bitmap, bits, header))
        return false;
    const auto fileHeader = MakeFileHeader(header.size(), bits.size());
    write(fileHeader.data(), fileHeader.size());
    write(header.data(), header.size());
    write(bits.data(), bits.size());
    return true;
}

} // namespace

bool sk_dib_write_file(CBitmap* bitmap, CFile* file)
{
    if (!file)
        return false;
    return WriteBmp(bitmap, [file](const BYTE* data, std::size_t count) { file->Write(data, static_cast<UINT>(count)); });
}

bool sk_dib_write_archive(CBitmap* bitmap, CArchive& ar)
{
    return WriteBmp(bitmap, [&ar](const BYTE* data, std::size_t count) { ar.Write(data, static_cast<UINT>(count)); });
}

// ---- Reading ----

SK_DibBlock sk_dib_read_packed(CFile* file)
{
    if (!file)
        return {};
    BYTE fileHeader[kFileHeaderBytes];
    if (file->Read(fileHeader, sizeof fileHeader) != sizeof fileHeader)
        return {};
    const std::size_t announced = AnnouncedDibBytes(fileHeader);
    // The min keeps the unsigned subtraction at zero when the position lies past the end. The
    // announced size is compared with what is left before any memory is taken for it.
    const ULONGLONG left = file->GetLength() - std::min(file->GetLength(), file->GetPosition());
    if (announced == 0 || announced > left)
        return {};
    SK_DibBlock dib(announced);
    if (file->Read(dib.data(), static_cast<UINT>(announced)) != announced || !sk_dib_is_sound(dib))
        return {};
    return dib;
}

HBITMAP sk_dib_read_file(CFile* file, SK_DibBlock* dib)
{
    SK_DibBlock packed = sk_dib_read_packed(file);
    if (packed.empty())
        return nullptr;
    CPalette palette;
    HBITMAP bitmap = sk_dib_to_bitmap(packed, &palette, nullptr);
    // The caller receives the DIB even when no bitmap could be made from it; after a failed read
    // its block is not touched.
    if (dib)
        *dib = std::move(packed);
    return bitmap;
}

HBITMAP sk_dib_read_archive(CArchive& ar, SK_DibBlock* dib)
{
    // Unlike the file version, which returns null for bad data, this one throws, so that loading
    // of the archive does not carry on from a wrong position.
    ar.RequireAvailable(kFileHeaderBytes);
    BYTE fileHeader[kFileHeaderBytes];
    ar.Read(fileHeader, sizeof fileHeader);
    const std::size_t announced = AnnouncedDibBytes(fileHeader);
    if (announced == 0)
        throw CArchiveException(CArchiveException::genericException);
    // Checked before the allocation, as the announced size comes straight from the data.
    ar.RequireAvailable(announced);
    SK_DibBlock packed(announced);
    ar.Read(packed.data(), static_cast<UINT>(announced));
    if (!sk_dib_is_sound(packed))
        throw CArchiveException(CArchiveException::genericException);
    CPalette palette;
    HBITMAP bitmap = sk_dib_to_bitmap(packed, &palette, nullptr);
    if (dib)
        *dib = std::move(packed);
    return bitmap;
}

HBITMAP sk_dib_read_file_with_palette(CFile* file, CPalette* fill, CPalette* realise)
{
    const SK_DibBlock packed = sk_dib_read_packed(file);
    return packed.empty() ? nullptr : sk_dib_to_bitmap(packed, fill, realise);
}

SK_DibBlock sk_dib_load(const CString& path)
{
    if (path.IsEmpty())
        return {};
    CFile file;
    // Opened for exclusive use; a file that cannot be opened this way gives the same empty result
    // as an unreadable one.
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
        return {};
    return sk_dib_read_packed(&file);
}

HBITMAP sk_dib_load_path(const CString& path, CPalette* fill, CPalette* realise)
{
    if (path.IsEmpty())
        return nullptr;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
        return nullptr;
    return sk_dib_read_file_with_palette(&file, fill, realise);
}
