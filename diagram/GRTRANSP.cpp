#include "diagram/GRTRANSP.h"

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/printpreview.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr std::size_t kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);

// ---------------------------------------------------------------- recoloured copies

// What a recoloured copy needs to know of a DIB, read from a header block that was checked.
struct DibLayout
{
    int width = 0;
    int height = 0;   // absolute
    int bits = 0;
    int stride = 0;
    const RGBQUAD* table = nullptr;
    int tableEntries = 0;   // entries present in the header block
};

// The layout when the header block and the bits block hold what the header describes: an info
// header, no compression, a bit count the copy knows, the colour table within the header block
// and every row within the bits block.
bool ReadLayout(const BYTE* bits, std::size_t bitsSize, const BYTE* header, std::size_t headerSize, DibLayout& layout)
{
    if (!bits || !header || headerSize < kInfoHeaderBytes)
        return false;
    BITMAPINFOHEADER info;
    std::memcpy(&info, header, sizeof info);
    if (info.biSize < kInfoHeaderBytes || info.biSize > headerSize || info.biCompression != BI_RGB)
        return false;
    constexpr LONG kMaxSide = 32767;
    const long long height = info.biHeight < 0 ? -static_cast<long long>(info.biHeight) : info.biHeight;
    if (info.biWidth <= 0 || info.biWidth > kMaxSide || height <= 0 || height > kMaxSide)
        return false;
    const int bitCount = info.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    layout.width = info.biWidth;
    layout.height = static_cast<int>(height);
    layout.bits = bitCount;
    layout.stride = sk_align4(static_cast<int>((static_cast<long long>(info.biWidth) * bitCount + 7) / 8));
    if (static_cast<std::uint64_t>(layout.stride) * static_cast<std::uint64_t>(height) > bitsSize)
        return false;
    if (bitCount <= 8) {
        const std::size_t present = (headerSize - info.biSize) / sizeof(RGBQUAD);
        const std::size_t described = info.biClrUsed ? info.biClrUsed : (std::size_t{1} << bitCount);
        layout.tableEntries = static_cast<int>(std::min(present, described));
        layout.table = reinterpret_cast<const RGBQUAD*>(header + info.biSize);
    }
    return true;
}

// One pixel's new value in a copy: the key's replacement, black for the rest of a mask, or
// unchanged.
template <typename Pixel>
void Recolour(Pixel& pixel, bool isKey, int mode, Pixel white, Pixel black)
{
    if (isKey)
        pixel = mode == kSkMaskCopy ? white : black;
    else if (mode == kSkMaskCopy)
        pixel = black;
}

void RecolourIndexed(SK_DibBlock& copy, const DibLayout& layout, COLORREF key, int mode)
{
    const int keyIndex = sk_color_table_find(layout.table, layout.tableEntries, key);
    const int whiteIndex = sk_color_table_find(layout.table, layout.tableEntries, kWhite);
    const int blackIndex = sk_color_table_find(layout.table, layout.tableEntries, kBlack);
    const int replacement = mode == kSkMaskCopy ? whiteIndex : blackIndex;
    if (keyIndex < 0 || replacement < 0)
        return;
    for (int row = 0; row < layout.height; ++row) {
        BYTE* pixel = copy.data() + static_cast<std::size_t>(row) * layout.stride;
        for (int x = 0; x < layout.width; ++x, ++pixel) {
            if (*pixel == keyIndex)
                *pixel = static_cast<BYTE>(replacement);
            else if (mode == kSkMaskCopy && blackIndex >= 0)
                *pixel = static_cast<BYTE>(blackIndex);
        }
    }
}

void Recolour16(SK_DibBlock& copy, const DibLayout& layout, COLORREF key, int mode)
{
    for (int row = 0; row < layout.height; ++row) {
        BYTE* line = copy.data() + static_cast<std::size_t>(row) * layout.stride;
        for (int x = 0; x < layout.width; ++x) {
            WORD pixel;
            std::memcpy(&pixel, line + 2 * x, sizeof pixel);
            Recolour<WORD>(pixel, sk_rgb555_to_color(pixel) == key, mode, 0xFFFF, 0);
            std::memcpy(line + 2 * x, &pixel, sizeof pixel);
        }
    }
}

void RecolourDirect(SK_DibBlock& copy, const DibLayout& layout, COLORREF key, int mode)
{
    const int bytes = layout.bits / 8;
    for (int row = 0; row < layout.height; ++row) {
        BYTE* pixel = copy.data() + static_cast<std::size_t>(row) * layout.stride;
        for (int x = 0; x < layout.width; ++x, pixel += bytes) {
            const bool isKey = RGB(pixel[2], pixel[1], pixel[0]) == key;
            if (!isKey && mode != kSkMaskCopy)
                continue;
            const BYTE level = isKey && mode == kSkMaskCopy ? 0xFF : 0;
            pixel[0] = pixel[1] = pixel[2] = level;
        }
    }
}

// ---------------------------------------------------------------- the printer's region

// Rectangles in the form region data keeps them, made into a region in batches.
class RegionBuilder
{
public:
    void Add(const RECT& rect)
    {
        if (m_rects.size() == m_rects.capacity())
            m_rects.reserve(m_rects.size() + kGrowth);
        m_rects.push_back(rect);
        m_bound.left = std::min(m_bound.left, rect.left);
        m_bound.top = std::min(m_bound.top, rect.top);
        m_bound.right = std::max(m_bound.right, rect.right);
        m_bound.bottom = std::max(m_bound.bottom, rect.bottom);
        if (m_rects.size() == kBatch)
            Flush();
    }

    // The region of everything added; null when nothing was.
    std::unique_ptr<CRgn> Finish()
    {
        Flush();
        return std::move(m_result);
    }

private:
    static constexpr std::size_t kGrowth = 1000;
    static constexpr std::size_t kBatch = 2000;

    void Flush()
    {
        if (m_rects.empty())
            return;
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        RGNDATAHEADER header;
        header.nCount = static_cast<DWORD>(m_rects.size());
        header.nRgnSize = static_cast<DWORD>(m_rects.size() * sizeof(RECT));
        header.rcBound = m_bound;
        std::memcpy(data.data(), &header, sizeof header);
        std::memcpy(data.data() + sizeof header, m_rects.data(), m_rects.size() * sizeof(RECT));
        auto batch = std::make_unique<CRgn>();
        if (batch->CreateFromData(nullptr, static_cast<int>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()))) {
            if (m_result)
                m_result->CombineRgn(m_result.get(), batch.get(), RGN_OR);
            else
                m_result = std::move(batch);
        }
        m_rects.clear();
        m_bound = kEmptyBound;
    }

    static constexpr RECT kEmptyBound{std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max(), 0, 0};
    std::vector<RECT> m_rects;
    RECT m_bound = kEmptyBound;
    std::unique_ptr<CRgn> m_result;
};

// A rectangle in logical units as device units of the context's output: a preview's printer
// units become its screen units.
RECT ToOutputUnits(CDC* dc, const RECT& logical)
{
    POINT corners[2] = {{logical.left, logical.top}, {logical.right, logical.bottom}};
    dc->LPtoDP(corners, 2);
    if (auto* preview = dynamic_cast<CPreviewDC*>(dc)) {
        preview->PrinterDPtoScreenDP(&corners[0]);
        preview->PrinterDPtoScreenDP(&corners[1]);
        const CPoint origin = preview->GetOutputViewportOrg();
        for (POINT& corner : corners) {
            corner.x += origin.x;
            corner.y += origin.y;
        }
    }
    return RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
}

struct ColourRange
{
    BYTE low[3];    // red, green, blue
    BYTE high[3];

    ColourRange(COLORREF lowColour, COLORREF tolerance)
    {
        const BYTE lows[3] = {GetRValue(lowColour), GetGValue(lowColour), GetBValue(lowColour)};
        const BYTE widths[3] = {GetRValue(tolerance), GetGValue(tolerance), GetBValue(tolerance)};
        for (int channel = 0; channel < 3; ++channel) {
            low[channel] = lows[channel];
            high[channel] = static_cast<BYTE>(std::min(255, lows[channel] + widths[channel]));
        }
    }

    // A 32-bit DIB pixel: blue, green, red, reserved.
    bool Contains(const BYTE* pixel) const
    {
        return pixel[2] >= low[0] && pixel[2] <= high[0] && pixel[1] >= low[1] && pixel[1] <= high[1] &&
               pixel[0] >= low[2] && pixel[0] <= high[2];
    }
};

// The picture stretched to the destination's size in a 32-bit top-down DIB section.
struct StretchedPicture
{
    CDC memory;
    CBitmap section;
    BITMAPINFO info;
    const BYTE* bits = nullptr;
    CBitmap* previous = nullptr;

    ~StretchedPicture()
    {
        if (previous)
            memory.SelectObject(previous);
    }

    bool Make(HBITMAP bitmap, int width, int height)
    {
        BITMAP description{};
        if (!bitmap || width <= 0 || height <= 0 || !GetObject(bitmap, sizeof description, &description) ||
            !memory.CreateCompatibleDC(nullptr))
            return false;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;   // rows from the top, as they are scanned
        info.bmiHeader.biBitCount = 32;
        void* pixels = nullptr;
        HBITMAP made = CreateDIBSection(memory.GetSafeHdc(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (!made || !section.Attach(made))
            return false;
        bits = static_cast<const BYTE*>(pixels);
        previous = memory.SelectObject(&section);
        CDC source;
        if (!source.CreateCompatibleDC(&memory))
            return false;
        CBitmap* old = source.SelectObject(CBitmap::FromHandle(bitmap));
        memory.StretchBlt(0, 0, width, height, &source, 0, 0, description.bmWidth, description.bmHeight, SRCCOPY);
        source.SelectObject(old);
        return true;
    }
};

} // namespace

// ---------------------------------------------------------------- small operations

int sk_color_table_find(const RGBQUAD* table, int count, COLORREF colour)
{
    if (!table)
        return -1;
    for (int index = 0; index < count; ++index)
        if (RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue) == colour)
            return index;
    return -1;
}

int sk_align4(int value) { return (value + 3) & ~3; }

COLORREF sk_rgb555_to_color(WORD pixel)
{
    const auto widen = [](int k) { return static_cast<BYTE>(k == 0 ? 0 : k == 31 ? 255 : 8 * k + 8); };
    return RGB(widen((pixel >> 10) & 31), widen((pixel >> 5) & 31), widen(pixel & 31));
}

COLORREF sk_rgb32_to_color(DWORD pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool sk_dib_mask_copy(SK_DibBlock& copy, const BYTE* bits, std::size_t bitsSize, const BYTE* header,
                      std::size_t headerSize, COLORREF key, int mode)
{
    copy.clear();
    DibLayout layout;
    if ((mode != kSkMaskCopy && mode != kSkImageCopy) || !ReadLayout(bits, bitsSize, header, headerSize, layout))
        return false;
    copy.assign(bits, bits + bitsSize);
    switch (layout.bits) {
    case 8: RecolourIndexed(copy, layout, key, mode); break;
    case 16: Recolour16(copy, layout, key, mode); break;
    case 24:
    case 32: RecolourDirect(copy, layout, key, mode); break;
    default: break;   // 1 and 4 bits are drawn as they are
    }
    return true;
}

// ---------------------------------------------------------------- the three targets

namespace {

// Whether the picture stretched into a bitmap of its own and then copied pixel for pixel onto
// the target lands on the same pixels as stretched straight onto it: a colour picture on a
// colour target without a palette whose rectangle covers as many device pixels as logical units.
bool StretchesStraightOnto(CDC& dc, int x, int y, int width, int height, HBITMAP bitmap)
{
    BITMAP picture{};
    if (width <= 0 || height <= 0 || dc.GetDeviceCaps(BITSPIXEL) == 1 || (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) ||
        !GetObject(bitmap, sizeof picture, &picture) || picture.bmBitsPixel == 1)
        return false;
    CRect covered(x, y, x + width, y + height);
    dc.LPtoDP(&covered);
    covered.NormalizeRect();
    return covered.Width() == width && covered.Height() == height;
}

} // namespace

void sk_transparent_stretch_blt(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int xSource,
                                int ySource, int sourceWidth, int sourceHeight, COLORREF key, HPALETTE palette)
{
    CDC* dc = CDC::FromHandle(target);
    CDC image, source;
    if (!dc || !bitmap || !image.CreateCompatibleDC(dc) || !source.CreateCompatibleDC(dc))
        return;
    if (StretchesStraightOnto(*dc, x, y, width, height, bitmap)) {
        // One keyed copy does the work of the stretch and the copy below, with the same pixels.
        CBitmap* oldSource = source.SelectObject(CBitmap::FromHandle(bitmap));
        dc->TransparentBlt(x, y, width, height, &source, xSource, ySource, sourceWidth, sourceHeight, key);
        dc->SetBkColor(kWhite);
        dc->SetTextColor(kBlack);
        source.SelectObject(oldSource);
        return;
    }
    CBitmap imageBits;
    if (!imageBits.CreateCompatibleBitmap(dc, width, height))
        return;
    CBitmap* oldImage = image.SelectObject(&imageBits);
    if ((dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && palette) {
        SelectPalette(target, palette, FALSE);
        RealizePalette(target);
        image.SetStretchBltMode(COLORONCOLOR);
    }
    CBitmap* oldSource = source.SelectObject(CBitmap::FromHandle(bitmap));
    image.StretchBlt(0, 0, width, height, &source, xSource, ySource, sourceWidth, sourceHeight, SRCCOPY);

    // The stretched picture goes onto the target pixel for pixel, as BitBlt takes it, with the
    // key pixels left out.
    CSize size(width, height);
    dc->LPtoDP(&size);
    image.DPtoLP(&size);
    dc->TransparentBlt(x, y, width, height, &image, 0, 0, size.cx, size.cy, key);
    // The target keeps the colours a masked copy leaves it with; what is drawn next without its
    // own set-up has always seen these.
    dc->SetBkColor(kWhite);
    dc->SetTextColor(kBlack);

    image.SelectObject(oldImage);
    source.SelectObject(oldSource);
}

void sk_draw_transparent_preview(CDC* dc, int x, int y, int width, int height, CBitmap* bitmap, COLORREF key)
{
    SK_DibBlock bits, header;
    if (!dc || !bitmap || !sk_dib_get(bitmap, bits, header))
        return;
    // A picture loaded with the older, 12-byte header keeps it; the copies need the newer one.
    header = sk_dib_info_header(header);
    BITMAPINFOHEADER info;
    if (header.size() < sizeof info)
        return;
    std::memcpy(&info, header.data(), sizeof info);
    dc->SetStretchBltMode(COLORONCOLOR);
    const auto* described = reinterpret_cast<const BITMAPINFO*>(header.data());
    const int dibHeight = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    SK_DibBlock copy;
    if (!sk_dib_mask_copy(copy, bits.data(), bits.size(), header.data(), header.size(), key, kSkMaskCopy))
        return;
    StretchDIBits(dc->GetSafeHdc(), x, y, width, height, 0, 0, info.biWidth, dibHeight, copy.data(), described,
                  DIB_RGB_COLORS, SRCAND);
    if (sk_dib_mask_copy(copy, bits.data(), bits.size(), header.data(), header.size(), key, kSkImageCopy))
        StretchDIBits(dc->GetSafeHdc(), x, y, width, height, 0, 0, info.biWidth, dibHeight, copy.data(), described,
                      DIB_RGB_COLORS, SRCPAINT);
}

void sk_draw_transparent_print(CDC* dc, int x, int y, int width, int height, CBitmap* bitmap, COLORREF key)
{
    if (!dc || !bitmap)
        return;
    (void)sk_draw_through_region(dc, bitmap->m_hObject, key, kBlack, x, y, width, height);
}

std::unique_ptr<CRgn> sk_draw_through_region(CDC* dc, HBITMAP bitmap, COLORREF low, COLORREF tolerance, int x,
                                             int y, int width, int height)
{
    if (!dc)
        return nullptr;
    StretchedPicture picture;
    if (!picture.Make(bitmap, width, height))
        return nullptr;

    const ColourRange range(low, tolerance);
    RegionBuilder runs;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const BYTE* line = picture.bits + static_cast<std::size_t>(row) * stride;
        int column = 0;
        while (column < width) {
            while (column < width && range.Contains(line + 4 * column))
                ++column;
            const int start = column;
            while (column < width && !range.Contains(line + 4 * column))
                ++column;
            if (column > start)
                runs.Add(ToOutputUnits(dc, RECT{x + start, y + row, x + column, y + row + 1}));
            ++column;   // the pixel that ended the run lies within the range
        }
    }
    std::unique_ptr<CRgn> region = runs.Finish();
    if (!dc->GetSafeHdc())
        return region;
    if (region) {
        CRect box;
        dc->GetClipBox(&box);
        const RECT visible = ToOutputUnits(dc, box);
        CRgn clip;
        clip.CreateRectRgnIndirect(&visible);
        region->CombineRgn(region.get(), &clip, RGN_AND);
        const int level = dc->SaveDC();
        dc->SelectClipRgn(region.get());
        StretchDIBits(dc->GetSafeHdc(), x, y, width, height, 0, 0, width, height, picture.bits, &picture.info,
                      DIB_RGB_COLORS, SRCCOPY);
        dc->RestoreDC(level);
    }
    return nullptr;
}
