// DIBs drawn straight onto a context (StretchDIBits), bitmaps whose pixels the caller holds
// (CreateDIBSection), and the print-preview context.
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/printpreview.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace dib_transfer_test {

constexpr COLORREF kDibRed = RGB(255, 0, 0);
constexpr COLORREF kDibGreen = RGB(0, 200, 0);
constexpr COLORREF kDibBlue = RGB(0, 0, 255);
constexpr COLORREF kDibWhite = RGB(255, 255, 255);
constexpr COLORREF kDibBlack = RGB(0, 0, 0);

// A bottom-up 24-bit DIB of two rows: the top row red then green, the bottom row blue then white.
struct TwoRowDib
{
    BITMAPINFO info;
    std::vector<BYTE> bits;

    TwoRowDib()
    {
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = 2;
        info.bmiHeader.biBitCount = 24;
        const COLORREF rows[2][2] = {{kDibBlue, kDibWhite}, {kDibRed, kDibGreen}};   // stored bottom row first
        for (const auto& row : rows) {
            for (const COLORREF c : row)
                bits.insert(bits.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
            bits.insert(bits.end(), {0, 0});   // rows padded to 4 bytes
        }
    }
};

TEST(StretchDIBits, DrawsTheSourceRowsCountedFromTheBottomThroughTheRasterOperation)
{
    const TwoRowDib dib;
    CImageDC dc(8, 8, kDibBlack);
    // The whole picture stretched to 4 x 4 at (0, 0).
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dc.GetDevicePixel(0, 0), kDibRed);
    EXPECT_EQ(dc.GetDevicePixel(3, 1), kDibGreen);
    EXPECT_EQ(dc.GetDevicePixel(1, 3), kDibBlue);
    EXPECT_EQ(dc.GetDevicePixel(4, 4), kDibBlack);
    // Source row 0 is the bottom row.
    EXPECT_EQ(StretchDIBits(dc, 4, 4, 2, 1, 0, 0, 2, 1, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(dc.GetDevicePixel(4, 4), kDibBlue);
    EXPECT_EQ(dc.GetDevicePixel(5, 4), kDibWhite);
    // SRCAND keeps only what both have: red over white stays red, over blue goes black.
    dc.FillSolidRect(0, 6, 2, 1, kDibWhite);
    StretchDIBits(dc, 0, 6, 2, 1, 0, 1, 2, 1, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCAND);
    EXPECT_EQ(dc.GetDevicePixel(0, 6), kDibRed);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, nullptr, &dib.info, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(CreateDIBSection, TheCallersBitsShowWhatIsDrawnAndOnlyTheTopDownFormIsMade)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    CBitmap section;
    ASSERT_TRUE(section.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0)));
    ASSERT_NE(pixels, nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap* old = memory.SelectObject(&section);
    memory.FillSolidRect(1, 1, 2, 1, kDibGreen);
    const BYTE* bits = static_cast<const BYTE*>(pixels);
    const BYTE* second = bits + (1 * 3 + 1) * 4;   // row 1, column 1
    EXPECT_EQ(RGB(second[2], second[1], second[0]), kDibGreen);
    EXPECT_EQ(RGB(bits[2], bits[1], bits[0]), kDibBlack);
    static_cast<BYTE*>(pixels)[2] = 255;   // the first pixel made red by hand
    EXPECT_EQ(memory.GetPixel(0, 0), kDibRed);
    memory.SelectObject(old);

    for (const auto& [height, bitCount] : {std::pair{2, 32}, std::pair{-2, 24}}) {
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0), nullptr);
        EXPECT_EQ(pixels, nullptr);
    }
}

TEST(PreviewDC, DrawsAsPrintingAndSharesTheOutputsDeviceUnits)
{
    CPreviewDC preview(100, 50, 300);
    EXPECT_TRUE(preview.IsPrinting());
    EXPECT_EQ(preview.GetDeviceCaps(LOGPIXELSX), 300);
    POINT p{17, 23};
    preview.PrinterDPtoScreenDP(&p);
    EXPECT_EQ(p.x, 17);
    EXPECT_EQ(p.y, 23);
    preview.FillSolidRect(0, 0, 10, 10, kDibRed);
    preview.ClearPage();
    EXPECT_EQ(preview.GetDevicePixel(5, 5), kDibWhite);
}

} // namespace dib_transfer_test
