/*
 * Checks the busy band's animation and geometry as plain numbers, with no window shown. One test
 * steps a single BusyBand and compares two views of it, the Step that Advance returns and the
 * colours that Cells then holds. The other feeds screen sizes and measures to ComputeBusyLayout.
 */
#include "controller/busyband.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(BusyBand, RunOfSevenTravelsOneCellPerTickAndWraps)
{
    BusyBand band;
    BusyBand::Step first = band.Advance();
    EXPECT_EQ(first.drawn, (std::array<int, 7>{6, 5, 4, 3, 2, 1, 0}));
    // Before the first tick there is no tail to clear, so -1 stands for no cell. From then on the
    // cell behind colour 7 is given, as on tick 19, where the run ends at 18 and 17 is erased.
    EXPECT_EQ(first.erased, -1);
    EXPECT_EQ(band.Cells()[0], 7);
    EXPECT_EQ(band.Cells()[6], 1);
    EXPECT_EQ(band.Cells()[7], 0);

    BusyBand::Step second = band.Advance();
    EXPECT_EQ(second.drawn, (std::array<int, 7>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(second.erased, 0);
    EXPECT_EQ(band.Cells()[0], 0);

    // Colour 1 reaches cell 23 on tick 18 and cell 0 on tick 19.
    BusyBand::Step step;
    for (int tick = 3; tick <= 18; ++tick)
        step = band.Advance();
    EXPECT_EQ(step.drawn[0], 23);
    step = band.Advance();
    EXPECT_EQ(step.drawn, (std::array<int, 7>{0, 23, 22, 21, 20, 19, 18}));
    EXPECT_EQ(step.erased, 17);
    int coloured = 0;
    for (int colour : band.Cells())
        coloured += colour != 0;
    EXPECT_EQ(coloured, 7);
}

TEST(BusyLayout, WindowIsThreeTimesItsHeightButAtMostHalfTheScreen)
{
    // t 13, leading 3, w 6: L 16, H = 64 + 13 + 10 + 36 = 123, W = 369.
    const BusyLayout wide = ComputeBusyLayout(1920, 1080, 13, 3, 6);
    EXPECT_EQ(wide.height, 123);
    EXPECT_EQ(wide.width, 369);
    EXPECT_EQ(wide.left, (1920 - 369) / 2);
    EXPECT_EQ(wide.top, (1080 - 123) / 2);
    EXPECT_EQ(wide.cellWidth, (369 - 2 * (5 + 18) - 46) / 24);
    EXPECT_EQ(wide.bandTop, 5 + 18 + 24 + 24 + 13);
    EXPECT_EQ(wide.cellLeft[1] - wide.cellLeft[0], wide.cellWidth + 3);

    // Three times the height would again be 369, but half of 600 is 300, so the cap decides.
    const BusyLayout narrow = ComputeBusyLayout(600, 400, 13, 3, 6);
    EXPECT_EQ(narrow.width, 300);
    EXPECT_EQ(narrow.left, 150);
}

} // namespace
