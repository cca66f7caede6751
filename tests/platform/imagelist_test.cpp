// Image lists cut from bitmap strips with a mask colour, and the image drag that follows the
// mouse over the screen or a window.
#include "platform/gdiobjects.h"
#include "platform/imagelist.h"
#include "platform/src/icons_qt.h"
#include "platform/wnd.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

namespace {

// Strips are painted in memory, cut up by an image list, and checked by reading pixels back out of
// the list's implementation object. The drag functions are static, so one running drag is shared
// by the whole process: BeginDrag picks the image, DragEnter shows it, DragMove shifts it, and
// EndDrag drops it. What is on the screen is judged by looking for the visible top-level widget
// that carries the picture.
constexpr std::uint32_t kWhite = 0x00FFFFFF;
// Bitmap words hold red in the high colour byte, the reverse of a COLORREF, where RGB(255, 0, 0)
// is 0x000000FF. The two kinds of value can't be exchanged.
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlue = 0x000000FF;

// A strip of `count` images of 4 x 4 pixels: image i is red (even) or blue (odd), with a white
// top-left pixel for the mask.
void MakeStrip(CBitmap& bitmap, int count)
{
    // Within the strip, x / 4 is the image and x % 4 the column in it: for a count of 3 the row is
    // 12 pixels wide, and x = 5 falls in image 1, column 1, which is blue.
    const int width = 4 * count;
    std::vector<std::uint32_t> bits(static_cast<size_t>(width * 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x)
            bits[static_cast<size_t>(y * width + x)] = (x % 4 == 0 && y == 0) ? kWhite : ((x / 4) % 2 ? kBlue : kRed);
    ASSERT_TRUE(bitmap.CreateBitmap(width, 4, 1, 32, bits.data()));
}

// The pixel comes back with its alpha, and qRgb gives alpha 255, so comparing the two also proves
// that the pixel is opaque.
QRgb PixelOf(const CImageList& list, int image, int x, int y)
{
    return list.ListImpl()->images.at(static_cast<size_t>(image)).toImage().pixel(x, y);
}

// The window that shows the dragged picture, or null when none is shown.
QWidget* ShownDragImage()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("velmarDragImage") && widget->isVisible())
            return widget;
    return nullptr;
}

class ImageListTest : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }
    // The drag outlives the list object of a test that stopped at a failed assertion, so it is
    // ended here before the next test looks for a picture.
    void TearDown() override { CImageList::EndDrag(); }
};

TEST_F(ImageListTest, AStripIsCutIntoImagesAndTheMaskColourBecomesTransparent)
{
    CBitmap strip;
    MakeStrip(strip, 3);
    CImageList list;
    EXPECT_EQ(list.Add(&strip, RGB(255, 255, 255)), -1) << "a list not yet created takes nothing";
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32 | ILC_MASK, 3, 3));
    EXPECT_EQ(list.Add(&strip, RGB(255, 255, 255)), 0);
    EXPECT_EQ(list.Add(&strip, RGB(255, 255, 255)), 3) << "the first new image's index";
    EXPECT_EQ(list.GetImageCount(), 6);

    EXPECT_EQ(qAlpha(PixelOf(list, 1, 0, 0)), 0);
    EXPECT_EQ(PixelOf(list, 1, 1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(PixelOf(list, 2, 2, 3), qRgb(255, 0, 0));

    CImageList wide;
    ASSERT_TRUE(wide.Create(16, 16, ILC_COLOR32, 1, 1));
    EXPECT_EQ(wide.Add(&strip, RGB(255, 255, 255)), -1) << "a strip narrower than one image gives none";
    EXPECT_EQ(wide.Add(nullptr, 0), -1);
}

TEST_F(ImageListTest, TheDraggedPictureFollowsThePointWithItsHotSpot)
{
    CBitmap strip;
    MakeStrip(strip, 2);
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2));
    list.Add(&strip, RGB(255, 255, 255));

    EXPECT_FALSE(CImageList::DragMove(POINT{1, 1})) << "no drag runs";
    // The list holds images 0 and 1, so 5 names none and no drag starts.
    EXPECT_FALSE(list.BeginDrag(5, POINT{0, 0}));
    ASSERT_TRUE(list.BeginDrag(1, POINT{3, 2}));
    EXPECT_EQ(ShownDragImage(), nullptr) << "nothing shows before the drag enters";
    ASSERT_TRUE(CImageList::DragEnter(nullptr, POINT{100, 50}));
    QWidget* shown = ShownDragImage();
    ASSERT_NE(shown, nullptr);
    // The hot spot lies under the point: 100 - 3 = 97 and 50 - 2 = 48.
    EXPECT_EQ(shown->pos(), QPoint(97, 48));

    POINT at{};
    POINT hotSpot{};
    CImageList* dragged = CImageList::GetDragImage(&at, &hotSpot);
    ASSERT_NE(dragged, nullptr);
    // The drag's own list holds just the picture, so image 1 of the source is read at index 0
    // below.
    EXPECT_EQ(dragged->GetImageCount(), 1);
    EXPECT_EQ(PixelOf(*dragged, 0, 1, 1), qRgb(0, 0, 255)) << "the picture is the image begun with";
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(hotSpot.y, 2);

    ASSERT_TRUE(CImageList::DragMove(POINT{120, 70}));
    EXPECT_EQ(shown->pos(), QPoint(117, 68));
    // Hiding keeps the drag alive, so it can be shown again without a new BeginDrag.
    CImageList::DragShowNolock(FALSE);
    EXPECT_EQ(ShownDragImage(), nullptr);
    CImageList::DragShowNolock(TRUE);
    EXPECT_NE(ShownDragImage(), nullptr);

    // Over a window the points are relative to its upper-left corner.
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Target", WS_POPUP, 200, 100, 80, 60, nullptr, nullptr));
    // The expected place is worked out from the window's actual position: 10 - 3 = 7 and 10 - 2 =
    // 8 from its corner.
    CRect frame;
    window.GetWindowRect(&frame);
    CImageList::DragLeave(nullptr);
    EXPECT_EQ(ShownDragImage(), nullptr);
    ASSERT_TRUE(CImageList::DragEnter(&window, POINT{10, 10}));
    EXPECT_EQ(ShownDragImage()->pos(), QPoint(frame.left + 7, frame.top + 8));

    CImageList::EndDrag();
    EXPECT_EQ(ShownDragImage(), nullptr);
    EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_FALSE(CImageList::DragShowNolock(TRUE));
    window.DestroyWindow();
}

} // namespace
