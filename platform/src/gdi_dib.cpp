// Palettes and the transfers between device bitmaps and device-independent bitmaps.
#include "platform/dib.h"

#include "dc_qt.h"
#include "gdi_qt.h"

#include <algorithm>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace platform::gdi {

// The tables are built once and live until the program ends, so callers may keep the reference.
// Depths above 8 bits get the empty table, which lets loops over it run zero times.
const std::vector<QRgb>& FixedColourTable(int bitsPerPixel)
{
    static const std::vector<QRgb> none;
    static const std::vector<QRgb> mono{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    static const std::vector<QRgb> sixteen{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    static const std::vector<QRgb> levels = [] {
        // Bits 7-5 red, 4-2 green, 1-0 blue, each spread evenly over 0..255.
        std::vector<QRgb> table;
        // Index 73 is binary 010 010 01: red 2 * 255 / 7 = 72, green 72 as well, blue 1 * 255 / 3
        // = 85. Index 0 is black and index 255 is white.
        for (int index = 0; index < 256; ++index)
            table.push_back(qRgb((index >> 5) * 255 / 7, ((index >> 2) & 7) * 255 / 7, (index & 3) * 255 / 3));
        return table;
    }();
    switch (bitsPerPixel) {
    case 1: return mono;
    case 4: return sixteen;
    case 8: return levels;
    default: return none;
    }
}

} // namespace platform::gdi

using namespace platform::gdi;

namespace {

// ReadShape enforces this for both sides, which keeps products such as width * 4 far inside an
// int.
constexpr int kMaxSide = 32767;

bool IsDibDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// DIB rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
// 32 = 4 words, so 16 bytes, one of them padding.
std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// Compares by squared distance in RGB, at most 3 * 255 * 255 = 195075. The first of equally near
// entries wins, and an empty table answers 0.
int NearestEntry(const std::vector<QRgb>& table, QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t index = 0; index < table.size(); ++index) {
        const int dr = qRed(table[index]) - qRed(colour);
        const int dg = qGreen(table[index]) - qGreen(colour);
        const int db = qBlue(table[index]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = static_cast<int>(index);
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

// Writes one pixel of a DIB row.
void PutPixel(BYTE* row, int x, int bits, QRgb colour, const std::vector<QRgb>& table)
{
    switch (bits) {
    case 1:
    case 4:
    case 8: {
        const int index = NearestEntry(table, colour);
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits. At 4 bits there are two pixels in a byte: x
        // = 0 is shifted by 4 and x = 1 by 0. At 1 bit x = 0 is shifted by 7.
        const int shift = (perByte - 1 - x % perByte) * bits;
        // The index is merged in with OR, so the row must be zero before its first pixel is
        // written.
        row[x / perByte] = static_cast<BYTE>(row[x / perByte] | (index << shift));
        break;
    }
    case 16: {
        // Keeps the top five bits of each channel and leaves bit 15 at zero. Pure red gives 31 <<
        // 10 = 0x7C00, stored low byte first as 00 7C.
        const auto value = static_cast<WORD>(((qRed(colour) >> 3) << 10) | ((qGreen(colour) >> 3) << 5) | (qBlue(colour) >> 3));
        row[x * 2] = static_cast<BYTE>(value & 0xFF);
        row[x * 2 + 1] = static_cast<BYTE>(value >> 8);
        break;
    }
    default: {
        // Covers 24 and 32 bits, both stored blue, green, red. At 32 bits the fourth byte is not
        // written and keeps the zero the row was cleared to.
        BYTE* p = row + static_cast<std::size_t>(x) * (bits / 8);
        p[0] = static_cast<BYTE>(qBlue(colour));
        p[1] = static_cast<BYTE>(qGreen(colour));
        p[2] = static_cast<BYTE>(qRed(colour));
        break;
    }
    }
}

// 5-bit channels spread to 0..255 the way the display does: 0 stays 0, 31 becomes 255.
int Expand5(int value) { return value == 31 ? 255 : (value == 0 ? 0 : value * 8 + 8); }

// The reverse of PutPixel, with the same bit and byte order; a change in one needs the same change
// in the other.
QRgb GetPixelOf(const BYTE* row, int x, int bits, const std::vector<QRgb>& table)
{
    switch (bits) {
    case 1:
    case 4:
    case 8: {
        const int perByte = 8 / bits;
        const int shift = (perByte - 1 - x % perByte) * bits;
        const auto index = static_cast<std::size_t>((row[x / perByte] >> shift) & ((1 << bits) - 1));
        // A DIB may bring fewer colours than its depth allows, for example 10 at 4 bits; a pixel
        // with index 12 then becomes black instead of reading past the table.
        return index < table.size() ? table[index] : qRgb(0, 0, 0);
    }
    case 16: {
        const int value = row[x * 2] | (row[x * 2 + 1] << 8);
        // 0x7C00 gives red 31, which becomes 255, with green and blue 0. A middle value such as 16
        // becomes 16 * 8 + 8 = 136.
        return qRgb(Expand5((value >> 10) & 31), Expand5((value >> 5) & 31), Expand5(value & 31));
    }
    default: {
        const BYTE* p = row + static_cast<std::size_t>(x) * (bits / 8);
        return qRgb(p[2], p[1], p[0]);
    }
    }
}

struct DibShape
{
    int width = 0;
    int height = 0;   // absolute
    // Taken from a negative height in the header. It tells whether the first row in memory is the
    // top or the bottom one.
    bool topDown = false;
    int bits = 0;
    // Filled only for depths up to 8 bits; deeper pixels carry their colour themselves.
    std::vector<QRgb> table;
};

// The shape of the DIB described by info; false when it is not one this layer decodes.
bool ReadShape(const BITMAPINFO* info, DibShape& shape)
{
    DWORD headerSize = 0;
    // The first field of either header is its own size, and it decides which of the two layouts
    // the rest has.
    std::memcpy(&headerSize, info, sizeof headerSize);
    const auto* base = reinterpret_cast<const BYTE*>(info);
    std::size_t entrySize = 4;
    std::size_t entries = 0;
    // This older header has no compression field, no colour count and no sign for the height. Its
    // table is therefore taken as full, with three bytes an entry instead of four, and its rows as
    // bottom-up.
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, base, sizeof core);
        shape.width = core.bcWidth;
        shape.height = core.bcHeight;
        shape.bits = core.bcBitCount;
        entrySize = 3;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER)) {
        const BITMAPINFOHEADER& header = info->bmiHeader;
        // The smallest LONG has no positive counterpart, so it is refused before the height is
        // negated below.
        if (header.biCompression != BI_RGB || header.biHeight == std::numeric_limits<LONG>::min())
            return false;
        shape.width = header.biWidth;
        shape.topDown = header.biHeight < 0;
        shape.height = shape.topDown ? -header.biHeight : header.biHeight;
        shape.bits = header.biBitCount;
        entries = header.biClrUsed;
    } else {
        return false;
    }
    // After this test the callers can rely on both sides being 1 to 32767 and on a depth that the
    // pixel functions handle.
    if (shape.width <= 0 || shape.height <= 0 || shape.width > kMaxSide || shape.height > kMaxSide ||
        !IsDibDepth(shape.bits))
        return false;
    if (shape.bits <= 8) {
        const std::size_t full = std::size_t{1} << shape.bits;
        // A count of 0 stands for the full table, and a larger one is cut: at 8 bits both 0 and
        // 300 give 256 entries.
        entries = entries == 0 ? full : std::min<std::size_t>(entries, full);
        // The table begins right behind the header, however long that header says it is. info must
        // therefore point to a block that includes the table, not just to a header.
        const BYTE* entry = base + headerSize;
        for (std::size_t index = 0; index < entries; ++index, entry += entrySize)
            shape.table.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    return true;
}

CDC::Impl* ImplOf(HDC dc)
{
    CDC* context = CDC::FromHandle(dc);
    return context ? context->GetImpl() : nullptr;
}

} // namespace

// ---- CPalette ----

BOOL CPalette::CreatePalette(const LOGPALETTE* description)
{
    // A palette without colours is refused, so one made here has at least one entry.
    if (!description || description->palNumEntries == 0)
        return FALSE;
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_PAL;
    for (WORD index = 0; index < description->palNumEntries; ++index) {
        const PALETTEENTRY& entry = description->palPalEntry[index];
        data->colours.push_back(qRgb(entry.peRed, entry.peGreen, entry.peBlue));
    }
    return AttachCreated(AddObject(std::move(data)));
}

int CPalette::GetEntryCount() const
{
    const ObjectPtr data = FindObject(m_hObject, OBJ_PAL);
    return data ? static_cast<int>(data->colours.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    const ObjectPtr data = FindObject(m_hObject, OBJ_PAL);
    // Testing start first also keeps the subtraction below from wrapping round.
    if (!data || !entries || start >= data->colours.size())
        return 0;
    // Of 16 colours, start 10 and count 20 give 6 entries; the caller learns from the answer how
    // many were written.
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(data->colours.size()) - start);
    for (UINT index = 0; index < copied; ++index) {
        const QRgb colour = data->colours[start + index];
        entries[index] = PALETTEENTRY{static_cast<BYTE>(qRed(colour)), static_cast<BYTE>(qGreen(colour)),
                                      static_cast<BYTE>(qBlue(colour)), 0};
    }
    return copied;
}

CPalette* CPalette::FromHandle(HPALETTE handle)
{
    return FindObject(handle, OBJ_PAL) ? static_cast<CPalette*>(WrapperOf(handle)) : nullptr;
}

// ---- Selecting palettes ----

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/)
{
    CDC::Impl* impl = ImplOf(dc);
    // A handle that is not a palette leaves the current selection as it was.
    if (!impl || !FindObject(palette, OBJ_PAL))
        return nullptr;
    // The earlier palette is handed back so that the caller can select it again when done.
    HPALETTE previous = impl->palette;
    impl->palette = palette;
    return previous;
}

UINT RealizePalette(HDC dc)
{
    // No colours are mapped for the device; the answer is just the size of the selected palette,
    // or 0 without one.
    CDC::Impl* impl = ImplOf(dc);
    const ObjectPtr data = impl ? FindObject(impl->palette, OBJ_PAL) : nullptr;
    return data ? static_cast<UINT>(data->colours.size()) : 0;
}

CPalette* SelectPalette(CDC& dc, CPalette* palette, BOOL forceBackground)
{
    return palette ? CPalette::FromHandle(SelectPalette(dc.GetSafeHdc(), palette->m_hObject, forceBackground)) : nullptr;
}

// ---- Transfers ----

int GetDIBits(HDC /*dc*/, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT /*usage*/)
{
    const ObjectPtr data = FindObject(bitmap, OBJ_BITMAP);
    // The older, shorter header is refused here, because the fields set below exist only in the
    // longer one.
    if (!data || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    const QImage& image = *data->image;
    const int depth = header.biBitCount;
    if (!IsDibDepth(depth) || header.biCompression != BI_RGB)
        return 0;
    // From here the header describes the bitmap. As a request it supplies only its own size, the
    // depth, the compression and the sign of the height, which selects the row order and is kept.
    header.biWidth = image.width();
    const bool topDown = header.biHeight < 0;
    header.biHeight = topDown ? -image.height() : image.height();
    header.biPlanes = 1;
    const std::size_t rowBytes = RowBytes(image.width(), depth);
    header.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<std::size_t>(image.height()));
    // Without a buffer this is a query: the header is now filled, with the size to allocate in
    // biSizeImage, and no colours are written.
    if (!bits)
        return 1;

    // The bitmap's own colours serve only when their number fits the depth exactly, for example 16
    // at 4 bits; otherwise the fixed table does. Above 8 bits that table is empty and the loop
    // below writes nothing.
    const std::vector<QRgb>& table =
        depth <= 8 && data->colours.size() == (std::size_t{1} << depth) ? data->colours : FixedColourTable(depth);
    // The caller must leave room for the whole table behind the header: at 8 bits 256 entries of
    // four bytes, 1024 bytes.
    auto* entries = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + header.biSize);
    for (std::size_t index = 0; index < table.size(); ++index)
        entries[index] = RGBQUAD{static_cast<BYTE>(qBlue(table[index])), static_cast<BYTE>(qGreen(table[index])),
                                 static_cast<BYTE>(qRed(table[index])), 0};
    // 0 stands for a full table, which is what was just written.
    if (depth <= 8)
        header.biClrUsed = 0;

    const UINT height = static_cast<UINT>(image.height());
    if (start >= height)
        return 0;
    const UINT count = std::min(lines, height - start);
    auto* out = static_cast<BYTE*>(bits);
    for (UINT line = 0; line < count; ++line) {
        // DIB row r of a bottom-up DIB is image row height - 1 - r.
        const UINT dibRow = start + line;
        // In a bottom-up DIB of 100 rows, row 0 comes from image row 99 and row 99 from image row
        // 0.
        const int imageRow = static_cast<int>(topDown ? dibRow : height - 1 - dibRow);
        BYTE* row = out + static_cast<std::size_t>(line) * rowBytes;
        // PutPixel adds palette indexes with OR and so needs zeros; this also gives the padding
        // bytes a defined value.
        std::memset(row, 0, rowBytes);
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(imageRow));
        for (int x = 0; x < image.width(); ++x)
            PutPixel(row, x, depth, pixels[x], table);
    }
    return static_cast<int>(count);
}

HBITMAP CreateDIBitmap(HDC /*dc*/, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT /*usage*/)
{
    if (!header)
        return nullptr;
    DibShape shape;
    if (!ReadShape(info ? info : reinterpret_cast<const BITMAPINFO*>(header), shape))
        return nullptr;
    // The bitmap has 32 bits a pixel whatever the depth of the DIB; the source is converted once,
    // here.
    QImage image(shape.width, shape.height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    // Without CBM_INIT, bits or info nothing is decoded, and the bitmap stays black rather than
    // undefined.
    image.fill(Qt::black);
    if ((init & CBM_INIT) && bits && info) {
        const std::size_t rowBytes = RowBytes(shape.width, shape.bits);
        const auto* in = static_cast<const BYTE*>(bits);
        for (int dibRow = 0; dibRow < shape.height; ++dibRow) {
            const BYTE* row = in + static_cast<std::size_t>(dibRow) * rowBytes;
            const int imageRow = shape.topDown ? dibRow : shape.height - 1 - dibRow;
            auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(imageRow));
            for (int x = 0; x < shape.width; ++x)
                pixels[x] = GetPixelOf(row, x, shape.bits, shape.table);
        }
    }
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_BITMAP;
    data->image = std::make_shared<QImage>(std::move(image));
    data->bitmap.bmWidth = shape.width;
    data->bitmap.bmHeight = shape.height;
    // Describes the converted image, not the source DIB: four bytes a pixel need no padding.
    data->bitmap.bmWidthBytes = shape.width * 4;
    data->bitmap.bmPlanes = 1;
    data->bitmap.bmBitsPixel = 32;
    return AddObject(std::move(data));
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    CDC* target = CDC::FromHandle(dc);
    DibShape shape;
    if (!target || !bits || !info || !ReadShape(info, shape))
        return 0;
    CBitmap picture;
    // picture takes over the new bitmap. The whole DIB is decoded, even when only a part of it is
    // drawn.
    if (!picture.Attach(CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, usage)))
        return 0;
    CDC memory;
    if (!memory.CreateCompatibleDC(target))
        return 0;
    CBitmap* old = memory.SelectObject(&picture);
    // The bitmap holds the rows top first; a bottom-up DIB counts its source rows from the bottom.
    const int top = shape.topDown ? ySource : shape.height - ySource - sourceHeight;
    // In a bottom-up DIB of 100 rows, ySource 10 and sourceHeight 20 give top = 100 - 10 - 20 =
    // 70: image rows 70 to 89 are DIB rows 29 to 10.
    const BOOL drawn = target->StretchBlt(x, y, width, height, &memory, xSource, top, sourceWidth, sourceHeight, rop);
    // Puts the earlier bitmap back, so that picture is no longer selected when it is destroyed at
    // the end.
    memory.SelectObject(old);
    return drawn ? sourceHeight : 0;
}

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT /*usage*/, void** bits, HANDLE section, DWORD offset)
{
    // Cleared before the tests, so the caller finds null there after each failure below.
    if (bits)
        *bits = nullptr;
    DibShape shape;
    // The caller writes straight into the image's memory and nothing is converted later, so only
    // the layout that QImage itself uses is accepted: 32 bits, top row first. Sections backed by a
    // file mapping are refused too.
    if (!bits || !info || section || offset || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        !ReadShape(info, shape) || shape.bits != 32 || !shape.topDown)
        return nullptr;
    auto image = std::make_shared<QImage>(shape.width, shape.height, QImage::Format_RGB32);
    if (image->isNull())
        return nullptr;
    image->fill(Qt::black);
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_BITMAP;
    data->bitmap.bmWidth = shape.width;
    data->bitmap.bmHeight = shape.height;
    data->bitmap.bmWidthBytes = shape.width * 4;
    data->bitmap.bmPlanes = 1;
    data->bitmap.bmBitsPixel = 32;
    // The image is never shared by value, so its pixels stay where the caller was told.
    *bits = image->bits();
    // Moves only the shared pointer; the QImage and its pixels stay at the address just handed
    // out. That memory belongs to the bitmap object, and the caller must not free it.
    data->image = std::move(image);
    return AddObject(std::move(data));
}
