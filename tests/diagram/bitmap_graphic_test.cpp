// The bitmap graphic: the cache that shares pictures by file and handle, the picture's corners,
// hits and stretched drawing, pure red left undrawn on the screen, in preview and on paper,
// the recoloured DIB copies per bit count and the printer's clip region.
#include "bmp_fixtures.h"
#include "diagram_fixtures.h"
#include "tests/unique_temp_folder.h"

#include "diagram/GRTRANSP.h"
#include "diagram/Grbitm.h"
#include "diagram/SKSYSCLR.h"

#include "platform/dc.h"
#include "platform/printpreview.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using bmp_fixture::Bytes;

// Checks how bitmap graphics share, draw and recolour their pictures, using small BMP files and
// DIBs built in memory. The fixture writes files to a temporary folder and reads the two cache
// maps directly, so a test can compare a graphic's handle with the cache's count and name entry.
// Drawing tests compute the colour expected at a pixel from the functions that made the picture
// and its backdrop, then compare it with the device pixel. The transparency switch and the cache
// maps are global state: tests set the switch before drawing, and TearDown puts it back to 0. The
// last tests call the DIB and region helpers directly.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kNearlyRed = RGB(254, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class BitmapGraphic : public DocumentTest
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        DocumentTest::SetUp();
    }
    void TearDown() override
    {
        // The switch is global, so a test that turned it on would otherwise change how pure red is
        // drawn in the tests that run after it.
        sk_syscolors.m_transparentBitmaps = 0;
        DocumentTest::TearDown();
    }

    // A second call with the same name overwrites the file, but a graphic made with 0 as its last
    // argument may still share the bitmap already cached under that path.
    std::string File(const char* name, const Bytes& bytes)
    {
        const std::string path = folder.Path(name);
        bmp_fixture::Write(path, bytes);
        return path;
    }

    // Gives 0 for a handle the cache does not hold, so a bitmap that was let go and one that was
    // never cached look the same here.
    static int CountOf(HBITMAP bitmap)
    {
        const auto entry = sk_bitmaps_by_handle.find(bitmap);
        return entry == sk_bitmaps_by_handle.end() ? 0 : entry->second->referenceCount;
    }
    // Gives null when the name has no entry, so compare the answer only with a handle known not to
    // be null.
    static HBITMAP Named(const std::string& path)
    {
        const auto named = sk_bitmaps_by_name.find(CString(path.c_str()));
        return named == sk_bitmaps_by_name.end() ? nullptr : named->second;
    }

    UniqueTempFolder folder{"velmar-bitmaps"};
};

Bytes Plain(int width, int height, COLORREF colour)
{
    return bmp_fixture::MakeBmp(width, height, 24, [colour](int, int) { return colour; });
}

// The steps run in order on the same graphics, and each row's expectations hold only after the
// rows above it. The shared count goes 2, 3 with the clone, 2 without the first, stays 2 over the
// reload, then 1 and 0.
TEST_F(BitmapGraphic, TheCacheSharesCountsAndLetsGoStepByStep)
{
    const Bytes file = Plain(32, 16, kBlue);
    const std::string path = File("plant.bmp", file);
    const CString name(path.c_str());

    auto first = std::make_unique<SK_Bitmap>(POINT{0, 0}, name, 0);
    const HBITMAP shared = first->GetBitmapHandle();
    ASSERT_NE(shared, nullptr);
    auto second = std::make_unique<SK_Bitmap>(POINT{0, 0}, name, 0);
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int count;          // of the shared bitmap
        bool alive;         // the shared bitmap still exists
        bool named;         // the name still maps to it
    };
    // Declared outside the table because the steps capture them by reference, and the graphics
    // must live on from one step to the next.
    std::unique_ptr<SK_Bitmap> clone, reloaded;
    const Step steps[] = {
        {"two graphics of one file", [] {}, 2, true, true},
        {"a clone shares", [&] { clone.reset(static_cast<SK_Bitmap*>(second->Clone())); }, 3, true, true},
        {"the first goes", [&] { first.reset(); }, 2, true, true},
        {"a reload makes its own", [&] { reloaded = std::make_unique<SK_Bitmap>(POINT{0, 0}, name, 1); }, 2, true, false},
        {"the second goes", [&] { second.reset(); }, 1, true, false},
        {"the last one goes", [&] { clone.reset(); }, 0, false, false},
    };
    // The checks in the loop are EXPECTs, so a failing step is reported under its name and the
    // later steps still run.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(CountOf(shared), step.count) << step.what;
        // GetObjectType answers 0 for a handle that is no longer an object, which shows that the
        // bitmap itself was deleted and not only dropped from the map.
        EXPECT_EQ(GetObjectType(shared) != 0, step.alive) << step.what;
        EXPECT_EQ(Named(path) == shared, step.named) << step.what;
    }
    // The older bitmap's last graphic took the name with it, though a reload had mapped the
    // name to a newer bitmap: the next graphic of that name loads the file again.
    ASSERT_NE(reloaded->GetBitmapHandle(), shared);
    EXPECT_EQ(Named(path), nullptr);
    EXPECT_EQ(CountOf(reloaded->GetBitmapHandle()), 1);
    // With no name entry left, 0 as the last argument cannot share and loads the file; the new
    // bitmap takes the name while the reloaded one keeps its own count of 1.
    auto again = std::make_unique<SK_Bitmap>(POINT{0, 0}, name, 0);
    ASSERT_NE(again->GetBitmapHandle(), nullptr);
    EXPECT_NE(again->GetBitmapHandle(), reloaded->GetBitmapHandle());
    EXPECT_EQ(Named(path), again->GetBitmapHandle());
    EXPECT_EQ(CountOf(reloaded->GetBitmapHandle()), 1);
    // The clone carries the file name along and shares the handle, so the count rises to 2 without
    // another load.
    std::unique_ptr<SK_Bitmap> copy(static_cast<SK_Bitmap*>(again->Clone()));
    EXPECT_EQ(copy->GetFileName(), name);
    EXPECT_EQ(CountOf(again->GetBitmapHandle()), 2);

    // The cached DIB is what the file held after its header.
    SK_DibBlock bits, header;
    // The DIB comes back as two blocks, header and pixels. Joined in that order they must equal
    // the file from byte 14 on, where the BMP file header ends.
    ASSERT_TRUE(sk_dib_get(reloaded->GetBitmap(), bits, header));
    Bytes joined(header.begin(), header.end());
    joined.insert(joined.end(), bits.begin(), bits.end());
    EXPECT_EQ(joined, Bytes(file.begin() + 14, file.end()));

    // The handle is kept as a plain value because the graphic that could answer it is gone when
    // the map is searched below.
    const HBITMAP last = reloaded->GetBitmapHandle();
    reloaded.reset();
    again.reset();
    // The clone is the last graphic on the named bitmap, so the name entry may go only here and
    // not when its source was reset.
    copy.reset();
    EXPECT_EQ(sk_bitmaps_by_handle.count(last), 0u);
    EXPECT_EQ(Named(path), nullptr);
}

TEST_F(BitmapGraphic, OnlyASoundDibJoinsACachedBitmapWithoutOne)
{
    const Bytes file = Plain(4, 4, kGreen);
    // Skipping the 14-byte file header leaves the packed DIB: 40 header bytes and four rows of 12,
    // 88 bytes in all.
    const SK_DibBlock dib(file.begin() + 14, file.end());
    CBitmap loose;
    loose.CreateCompatibleBitmap(nullptr, 4, 4);
    EXPECT_FALSE(sk_bitmap_cache_set_dib(loose.m_hObject, dib));   // not cached

    // Detach gives up the handle, so the CBitmap will not delete it as well when it goes out of
    // scope. Constructing the graphic is what puts the handle in the cache, still without a DIB.
    SK_Bitmap graphic(POINT{0, 0}, static_cast<HBITMAP>(loose.Detach()));
    // One byte short, 87 instead of 88, so the block no longer holds all the pixels its header
    // promises. The refusal must leave the entry without a DIB, or the good one could not be added
    // next.
    SK_DibBlock shortened(dib.begin(), dib.end() - 1);
    EXPECT_FALSE(sk_bitmap_cache_set_dib(graphic.GetBitmapHandle(), shortened));
    EXPECT_EQ(sk_bitmap_cache_dib(graphic.GetBitmapHandle()), nullptr);
    EXPECT_TRUE(sk_bitmap_cache_set_dib(graphic.GetBitmapHandle(), dib));
    EXPECT_FALSE(sk_bitmap_cache_set_dib(graphic.GetBitmapHandle(), dib));   // it has one already
    ASSERT_NE(sk_bitmap_cache_dib(graphic.GetBitmapHandle()), nullptr);
    EXPECT_EQ(*sk_bitmap_cache_dib(graphic.GetBitmapHandle()), dib);
}

TEST_F(BitmapGraphic, APictureCoversItsRectangleStretchedAndHitAnywhere)
{
    // Only the leftmost column is red, which lets the test tell the picture's edge from its body
    // and check that red still counts as a hit.
    const std::string path = File("blue.bmp", bmp_fixture::MakeBmp(32, 16, 24, [](int x, int) { return x == 0 ? kRed : kBlue; }));
    SK_Bitmap graphic(POINT{5, 5}, CString(path.c_str()), 0);
    POINT first, second;
    graphic.GetCorners(first, second);
    EXPECT_EQ(first.x, 5);
    EXPECT_EQ(first.y, 5);
    // The second corner is the position plus the size, 5 + 32 and 5 + 16, one past the last pixel;
    // the hit at (36, 20) below is that last pixel.
    EXPECT_EQ(second.x, 37);
    EXPECT_EQ(second.y, 21);
    EXPECT_TRUE(graphic.Contains(POINT{5, 10}));    // a red pixel
    EXPECT_TRUE(graphic.Contains(POINT{36, 20}));
    EXPECT_FALSE(graphic.Contains(POINT{60, 30}));

    // Scaling by two about the origin moves the corner as well as the size: the picture now covers
    // 10 up to 74 across and 10 up to 42 down, ends excluded.
    graphic.Scale(2, 2, 0, 0);
    CImageDC dc(100, 60);
    graphic.Draw(&dc);
    int blue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            blue += dc.GetDevicePixel(x, y) == kBlue ? 1 : 0;
    EXPECT_EQ(blue, 62 * 32);   // 64 x 32, less the red first column stretched to two
    EXPECT_EQ(dc.GetDevicePixel(10, 10), kRed);
    // The last pixel covered; the two checks after it look one step to the right and one step
    // down, where the white ground must be untouched.
    EXPECT_EQ(dc.GetDevicePixel(73, 41), kBlue);
    EXPECT_EQ(dc.GetDevicePixel(74, 41), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetDevicePixel(73, 42), RGB(255, 255, 255));
}

TEST_F(BitmapGraphic, AGraphicWithoutAPictureDrawsNothingAndLeavesTheContextAlone)
{
    SK_Bitmap missing(POINT{5, 5}, CString(folder.Path("absent.bmp").c_str()), 0);
    SK_Bitmap none(POINT{5, 5}, static_cast<HBITMAP>(nullptr));
    // An absent file and a null handle must end the same way, with a null handle and a Draw that
    // changes nothing.
    for (SK_Bitmap* graphic : {&missing, &none}) {
        EXPECT_EQ(graphic->GetBitmapHandle(), nullptr);
        CImageDC dc(20, 20, kGreen);
        // The pen and text colour are read before drawing, so that settings changed by Draw and
        // not put back would show.
        CPen* pen = dc.GetCurrentPen();
        const COLORREF text = dc.GetTextColor();
        graphic->Draw(&dc);
        EXPECT_EQ(dc.GetCurrentPen(), pen);
        EXPECT_EQ(dc.GetTextColor(), text);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(dc.GetDevicePixel(x, y), kGreen);
    }
}

// ---------------------------------------------------------------- transparency

// A 24-bit picture whose red pixels form a circle; one pixel of RGB(254, 0, 0) among the rest.
constexpr int kSide = 24;
// Radius 6 about (12, 12), edge included: (18, 12) gives 36 and is inside, (19, 12) gives 49 and
// is not.
bool InCircle(int x, int y) { return (x - 12) * (x - 12) + (y - 12) * (y - 12) <= 36; }
COLORREF PicturePixel(int x, int y)
{
    if (InCircle(x, y))
        return kRed;
    // One step away from the key colour, so a comparison with any tolerance would wrongly leave
    // this pixel out.
    if (x == 2 && y == 2)
        return kNearlyRed;
    // The green of 200 keeps these pixels from being pure red, and 10 * 23 = 230 still fits a
    // byte, so neighbouring columns and rows differ and a shifted picture is noticed.
    return RGB(10 * x, 200, 10 * y);
}
// The background the picture is drawn over: a checkerboard of two colours.
COLORREF Backdrop(int x, int y) { return (x + y) % 2 ? RGB(250, 250, 0) : RGB(0, 0, 90); }
// The positions passed to SetPixel are logical, so this must run while one unit is still one
// device pixel for Backdrop to hold at device positions.
void PaintBackdrop(CDC& dc, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dc.SetPixel(x, y, Backdrop(x, y));
}

enum class Target { Screen, Preview, Paper };

// Draws the picture at (4, 4) on the kind of context given, at one logical unit per device
// pixel; paper at 600 dpi and two device pixels per unit.
std::unique_ptr<CImageDC> DrawOn(Target target, SK_Bitmap& graphic, int& scale)
{
    // Large enough for the paper case, where the picture ends at (4 + 24) * 2 = 56.
    constexpr int kSize = 80;
    std::unique_ptr<CImageDC> dc;
    scale = 1;
    if (target == Target::Preview) {
        dc = std::make_unique<CPreviewDC>(kSize, kSize, 96);
    } else if (target == Target::Paper) {
        scale = 2;
        dc = std::make_unique<CImageDC>(kSize, kSize, RGB(255, 255, 255), 600);
        // Marks the context as printing; the resolution alone would only make it a finer screen.
        dc->m_bPrinting = TRUE;
    } else {
        dc = std::make_unique<CImageDC>(kSize, kSize);
    }
    PaintBackdrop(*dc, kSize, kSize);
    // The mode comes before the extents because GDI ignores extents set in a fixed mode such as
    // MM_TEXT. With extents 1 and 2, logical (4, 4) lands on device (8, 8) on paper.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(scale, scale);
    graphic.Draw(dc.get());
    return dc;
}

TEST_F(BitmapGraphic, PureRedShowsTheBackgroundOnEveryTargetWhileTheSwitchIsOn)
{
    const std::string path = File("circle.bmp", bmp_fixture::MakeBmp(kSide, kSide, 24, PicturePixel));
    SK_Bitmap graphic(POINT{4, 4}, CString(path.c_str()), 0);
    // The same graphic is drawn with the switch on and then off, so the switch has to be read at
    // drawing time and not when the file is loaded.
    for (const int transparent : {1, 0}) {
        sk_syscolors.m_transparentBitmaps = transparent;
        for (const Target target : {Target::Screen, Target::Preview, Target::Paper}) {
            int scale = 1;
            const std::unique_ptr<CImageDC> dc = DrawOn(target, graphic, scale);
            int wrong = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    // On paper a picture pixel covers two by two device pixels, and this is the
                    // top left one: picture pixel (1, 0) is looked up at (10, 8).
                    const int dx = (4 + x) * scale, dy = (4 + y) * scale;
                    // The backdrop was painted in device pixels, so it is asked with the scaled
                    // position while the picture is asked with its own.
                    const COLORREF want = InCircle(x, y) && transparent ? Backdrop(dx, dy) : PicturePixel(x, y);
                    wrong += dc->GetDevicePixel(dx, dy) != want ? 1 : 0;
                }
            EXPECT_EQ(wrong, 0) << "switch " << transparent << " target " << static_cast<int>(target);
            EXPECT_EQ(dc->GetDevicePixel(1, 1), Backdrop(1, 1));   // outside the picture
        }
    }
}

// Stretched on the screen, each pixel takes the picture's pixel under its centre, and pure red
// shows the backdrop.
TEST_F(BitmapGraphic, AStretchedTransparentPictureTakesThePixelUnderEachCentre)
{
    const std::string path = File("circle.bmp", bmp_fixture::MakeBmp(kSide, kSide, 24, PicturePixel));
    SK_Bitmap graphic(POINT{0, 0}, CString(path.c_str()), 0);
    constexpr int kWidth = 48, kHeight = 40;
    // Sizes that are no multiple of 24 make the rounding matter, and the margins, 40 of 48 across
    // and 34 of 40 down, leave backdrop on all four sides to check.
    constexpr int kLeft = 3, kTop = 5, kStretchedWidth = 37, kStretchedHeight = 29;
    CImageDC dc(kWidth, kHeight);
    PaintBackdrop(dc, kWidth, kHeight);
    // Called directly with the key colour, so the global switch plays no part here.
    sk_transparent_stretch_blt(dc.GetSafeHdc(), kLeft, kTop, kStretchedWidth, kStretchedHeight, graphic.GetBitmapHandle(),
                               0, 0, kSide, kSide, kRed, nullptr);
    int wrong = 0, shownThrough = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            COLORREF want = Backdrop(x, y);
            const int column = x - kLeft, row = y - kTop;
            if (column >= 0 && column < kStretchedWidth && row >= 0 && row < kStretchedHeight) {
                // This is (column + 0.5) * 24 / 37 in whole numbers. Column 0 gives 24 / 74 = 0,
                // column 18 gives 12 and column 36 gives 1752 / 74 = 23, so the index stays inside
                // the picture.
                const int sx = (2 * column + 1) * kSide / (2 * kStretchedWidth);
                const int sy = (2 * row + 1) * kSide / (2 * kStretchedHeight);
                if (InCircle(sx, sy))
                    ++shownThrough;
                else
                    want = PicturePixel(sx, sy);
            }
            wrong += dc.GetDevicePixel(x, y) != want ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
    // Guards the test itself: without a pixel from the circle the comparison above would say
    // nothing about transparency.
    EXPECT_GT(shownThrough, 0);
}

// A picture whose file has the older 12-byte header draws in preview as one with the newer
// header does: the key colour left out, everything else shown.
TEST_F(BitmapGraphic, APictureWithTheOlderHeaderIsDrawnTransparentInPreview)
{
    sk_syscolors.m_transparentBitmaps = 1;
    const std::vector<COLORREF> table = {kGreen, kRed, RGB(255, 255, 255), RGB(0, 0, 0)};
    for (const int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        // Answers what MakeBmp expects for the bit count: a colour for 24 bits, else an index,
        // where 1 is red in the table and 0 green.
        const auto pixel = [bits](int x, int y) -> DWORD {
            if (bits == 24)
                return InCircle(x, y) ? kRed : kGreen;
            return InCircle(x, y) ? 1u : 0u;
        };
        const std::string path = File("core.bmp", bmp_fixture::MakeBmp(kSide, kSide, bits, pixel, bits == 8 ? table : std::vector<COLORREF>{}, true));
        // Both bit counts use one file name; the 1 asks for a load of its own instead of a bitmap
        // cached under that name.
        SK_Bitmap graphic(POINT{4, 4}, CString(path.c_str()), 1);
        int scale = 1;
        const std::unique_ptr<CImageDC> dc = DrawOn(Target::Preview, graphic, scale);
        int wrong = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const COLORREF want = InCircle(x, y) ? Backdrop(4 + x, 4 + y) : kGreen;
                wrong += dc->GetDevicePixel(4 + x, 4 + y) != want ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(BitmapGraphic, PicturesOfOneAndFourBitsAreDrawnOpaqueInPreview)
{
    sk_syscolors.m_transparentBitmaps = 1;
    const std::vector<COLORREF> table = {kGreen, kRed};
    for (const int bits : {1, 4}) {
        std::vector<COLORREF> colours = table;
        // Fills the table to the full 2 or 16 entries; at 4 bits the 14 added ones are blue and no
        // pixel uses them.
        colours.resize(std::size_t{1} << bits, kBlue);
        const std::string path = File("indexed.bmp", bmp_fixture::MakeBmp(kSide, kSide, bits, [](int x, int y) { return InCircle(x, y) ? 1u : 0u; }, colours));
        SK_Bitmap graphic(POINT{4, 4}, CString(path.c_str()), 1);
        int scale = 1;
        const std::unique_ptr<CImageDC> dc = DrawOn(Target::Preview, graphic, scale);
        // The centre of the circle stays red although the switch is on, because these bit counts
        // are drawn without leaving out the key.
        EXPECT_EQ(dc->GetDevicePixel(4 + 12, 4 + 12), kRed) << bits;
        EXPECT_EQ(dc->GetDevicePixel(4, 4), kGreen) << bits;
    }
}

// ---------------------------------------------------------------- recoloured copies

struct Dib
{
    // The info header followed directly by the colour table, kept apart from the pixels as
    // sk_dib_mask_copy takes them.
    SK_DibBlock header;
    SK_DibBlock bits;
};

// A one-row DIB of the bit count with the raw pixel bytes and table given.
Dib OneRow(int bits, int width, const Bytes& pixels, const std::vector<COLORREF>& table = {})
{
    Dib dib;
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = 1;
    info.biBitCount = static_cast<WORD>(bits);
    // Counts only the entries given, so an 8-bit DIB can have a table of four and pixels whose
    // index lies past it.
    info.biClrUsed = static_cast<DWORD>(table.size());
    dib.header.resize(sizeof info + 4 * table.size());
    std::memcpy(dib.header.data(), &info, sizeof info);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Table entries are stored blue, green, red, and the fourth byte stays zero from the
        // resize.
        dib.header[40 + 4 * i] = GetBValue(table[i]);
        dib.header[40 + 4 * i + 1] = GetGValue(table[i]);
        dib.header[40 + 4 * i + 2] = GetRValue(table[i]);
    }
    dib.bits = pixels;
    // Rows of a DIB end on a multiple of four bytes: three 8-bit pixels become 4 bytes and two
    // 24-bit pixels become 8.
    dib.bits.resize(static_cast<std::size_t>(sk_align4(static_cast<int>(pixels.size()))), 0);
    return dib;
}

// The mask copy turns key pixels white and the rest black; the image copy turns key pixels black
// and keeps the rest. With 8 bits this works through indexes: 2 is red, so it becomes 1 (white) in
// the mask and 0 (black) in the image. A table without the key, and 1 or 4 bits, come back
// unchanged.
TEST_F(BitmapGraphic, MaskAndImageCopiesRecolourEachBitCount)
{
    const std::vector<COLORREF> withKey = {RGB(0, 0, 0), RGB(255, 255, 255), kRed, kGreen};
    const std::vector<COLORREF> withoutKey = {RGB(0, 0, 0), RGB(255, 255, 255), kBlue, kGreen};
    const struct Case
    {
        const char* what;
        Dib dib;
        // Expected bytes without row padding. In the 32-bit row the second pixel is blue, whose
        // value 0x000000FF equals the COLORREF of red, so comparing the raw numbers would take it
        // for the key.
        Bytes mask;
        Bytes image;
    } cases[] = {
        {"8 bits, key in the table, an index past it", OneRow(8, 4, {2, 3, 200, 1}, withKey), {1, 0, 0, 0}, {0, 3, 200, 1}},
        {"8 bits, no key in the table", OneRow(8, 3, {2, 3, 1}, withoutKey), {2, 3, 1}, {2, 3, 1}},
        {"16 bits", OneRow(16, 2, {0x00, 0x7C, 0xE0, 0x03}), {0xFF, 0xFF, 0, 0}, {0, 0, 0xE0, 0x03}},
        {"24 bits", OneRow(24, 2, {0, 0, 255, 0, 160, 0}), {255, 255, 255, 0, 0, 0}, {0, 0, 0, 0, 160, 0}},
        {"32 bits, blue is no key", OneRow(32, 2, {0, 0, 255, 0, 255, 0, 0, 0}), {255, 255, 255, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 255, 0, 0, 0}},
        {"4 bits", OneRow(4, 2, {0x21}, withKey), {0x21}, {0x21}},
        {"1 bit", OneRow(1, 8, {0xA5}, {kRed, kGreen}), {0xA5}, {0xA5}},
    };
    for (const Case& c : cases) {
        for (const int mode : {kSkMaskCopy, kSkImageCopy}) {
            SK_DibBlock copy;
            ASSERT_TRUE(sk_dib_mask_copy(copy, c.dib.bits.data(), c.dib.bits.size(), c.dib.header.data(),
                                         c.dib.header.size(), kRed, mode))
                << c.what;
            Bytes want = mode == kSkMaskCopy ? c.mask : c.image;
            // The copy includes the row padding, which must be zero, so the expected bytes are
            // stretched to its length.
            want.resize(copy.size(), 0);
            EXPECT_EQ(copy, want) << c.what << " mode " << mode;
        }
    }
    // A bits block shorter than the header says is refused, and so is a table cut short.
    const Dib dib = OneRow(24, 2, {0, 0, 255, 0, 160, 0});
    SK_DibBlock copy;
    EXPECT_FALSE(sk_dib_mask_copy(copy, dib.bits.data(), dib.bits.size() - 1, dib.header.data(), dib.header.size(),
                                  kRed, kSkMaskCopy));
    EXPECT_TRUE(copy.empty());
    // 39 bytes are one less than the info header alone, so the header cannot be read in full.
    EXPECT_FALSE(sk_dib_mask_copy(copy, dib.bits.data(), dib.bits.size(), dib.header.data(), 39, kRed, kSkImageCopy));
}

TEST_F(BitmapGraphic, SmallColourOperations)
{
    // Five-bit channels and the eight-bit levels they become. The middle ones fit (channel + 1) *
    // 8, 1 giving 16 and 30 giving 248, while the ends map to exactly 0 and 255.
    const struct
    {
        WORD channel;
        BYTE level;
    } levels[] = {{0, 0}, {1, 16}, {30, 248}, {31, 255}};
    for (const auto& l : levels) {
        EXPECT_EQ(sk_rgb555_to_color(static_cast<WORD>(l.channel << 10)), RGB(l.level, 0, 0));
        EXPECT_EQ(sk_rgb555_to_color(static_cast<WORD>(l.channel << 5)), RGB(0, l.level, 0));
        EXPECT_EQ(sk_rgb555_to_color(l.channel), RGB(0, 0, l.level));
    }
    // The top byte is no part of the colour, so 0x7F must not reach the result.
    EXPECT_EQ(sk_rgb32_to_color(0x7F102030), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(sk_align4(1), 4);
    EXPECT_EQ(sk_align4(8), 8);
    // RGBQUAD runs blue, green, red, reserved, so entries 1 and 2 are both red. The search must
    // ignore the reserved 7 and answer the first match; with a count of 1 it sees only black.
    const RGBQUAD table[3] = {{0, 0, 0, 0}, {0, 0, 255, 7}, {0, 0, 255, 0}};
    EXPECT_EQ(sk_color_table_find(table, 3, kRed), 1);
    EXPECT_EQ(sk_color_table_find(table, 1, kRed), -1);
    EXPECT_EQ(sk_color_table_find(nullptr, 3, kRed), -1);
}

// ---------------------------------------------------------------- the printer's region

// The region of the picture's opaque pixels on a printing context that has no output of its
// own, as an attribute context alone has.
std::unique_ptr<CRgn> RegionOf(const Bytes& file, int x, int y)
{
    const SK_DibBlock packed(file.begin() + 14, file.end());
    CPalette colours;
    CBitmap bitmap;
    // Attach hands the new bitmap to the CBitmap, which keeps it alive during the region call and
    // deletes it on return.
    bitmap.Attach(sk_dib_to_bitmap(packed, &colours, nullptr));
    BITMAP size{};
    bitmap.GetBitmap(&size);
    CImageDC printer(200, 200, RGB(255, 255, 255), 600);
    printer.m_bPrinting = TRUE;
    const HDC output = printer.m_hDC;
    // Only the output handle is taken away; it is saved first and put back before the context is
    // destroyed.
    printer.m_hDC = nullptr;
    std::unique_ptr<CRgn> region =
        sk_draw_through_region(&printer, bitmap.m_hObject, kRed, RGB(0, 0, 0), x, y, size.bmWidth, size.bmHeight);
    printer.m_hDC = output;
    return region;
}

TEST_F(BitmapGraphic, APrinterRegionHasOneRectangleForARedFreeRow)
{
    const Bytes file = bmp_fixture::MakeBmp(8, 3, 24, [](int, int y) { return y == 1 ? kGreen : kRed; });
    const std::unique_ptr<CRgn> region = RegionOf(file, 10, 20);
    ASSERT_NE(region, nullptr);
    // Called without a buffer, GetRegionData answers the size needed; the second call fills a
    // buffer of that size, and 0 from it would mean failure.
    std::vector<BYTE> data(static_cast<std::size_t>(region->GetRegionData(nullptr, 0)));
    ASSERT_GT(region->GetRegionData(reinterpret_cast<RGNDATA*>(data.data()), static_cast<int>(data.size())), 0);
    const auto* header = reinterpret_cast<const RGNDATAHEADER*>(data.data());
    // An ASSERT, because the copy below reads one rectangle behind the header and needs it to be
    // there.
    ASSERT_EQ(header->nCount, 1u);
    RECT rect;
    std::memcpy(&rect, data.data() + sizeof(RGNDATAHEADER), sizeof rect);
    // Row 1 of the picture placed at (10, 20): from 10 to 10 + 8 across and 21 to 22 down, right
    // and bottom excluded.
    EXPECT_EQ(CRect(rect), CRect(10, 21, 18, 22));
}

TEST_F(BitmapGraphic, ThousandsOfOpaqueRunsMergeIntoOneRegionOfExactlyThem)
{
    constexpr int kWidth = 100, kHeight = 50;   // 2,500 single-pixel runs
    // A checkerboard leaves no two opaque pixels side by side, so each row gives 50 runs of one
    // pixel that cannot be joined.
    const auto opaque = [](int x, int y) { return (x + y) % 2 == 0; };
    const Bytes file = bmp_fixture::MakeBmp(kWidth, kHeight, 24, [&](int x, int y) { return opaque(x, y) ? kGreen : kRed; });
    const std::unique_ptr<CRgn> region = RegionOf(file, 0, 0);
    ASSERT_NE(region, nullptr);
    int wrong = 0;
    // Starts at -1 and runs to the size itself, which adds a border of one pixel where the region
    // must hold nothing.
    for (int y = -1; y <= kHeight; ++y)
        for (int x = -1; x <= kWidth; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < kWidth && y < kHeight && opaque(x, y);
            wrong += (region->PtInRegion(x, y) != FALSE) != inside ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
