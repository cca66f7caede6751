/*
 * Drives the one shared busy window through its free functions and checks its texts, its band
 * state and the pixels it paints. The window is global state, so each test leaves it hidden
 * through TearDown, which relies on hiding a hidden window being harmless. Animation is stepped by
 * sending the timer message directly rather than by waiting for real time.
 */
#include "controller/busywnd.h"

#include "platform/wnd.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

class BusyWindow : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }
    void TearDown() override { busywnd_hide(); }

    // SendMessage returns only after the window has handled the message, so the band can be read
    // right after the call.
    static void Tick() { ::SendMessage(busywnd_timer_window(), WM_TIMER, BUSY_TIMER_ID); }

    // The centre of a band cell in window coordinates.
    static unsigned CellColour(int cell)
    {
        const BusyLayout* l = busywnd_layout();
        return busywnd_pixel(l->cellLeft[cell] + l->cellWidth / 2, l->bandTop + l->cellHeight / 2);
    }
};

TEST_F(BusyWindow, ShowsOnceAndAnimatesOnItsTimer)
{
    busywnd_show("Selecting appropriate project component type.", "Please wait ...", nullptr, nullptr);
    ASSERT_TRUE(busywnd_is_shown());
    ASSERT_NE(busywnd_timer_window(), nullptr);
    const HWND window = busywnd_timer_window();

    busywnd_show("Other", "Texts", nullptr, nullptr);  // already shown: nothing changes
    EXPECT_EQ(busywnd_timer_window(), window);
    EXPECT_STREQ(busywnd_text(0), "Selecting appropriate project component type.");
    EXPECT_STREQ(busywnd_text(1), "Please wait ...");

    // The first step is drawn at once; find where the run stands and step it by hand.
    velmar_test::RunEventsUntil([] { return busywnd_band()->Cells()[0] != 0; });
    // A copy, because the tick below moves the run on and the old position must stay readable.
    const auto before = busywnd_band()->Cells();
    int lead = 0;
    while (before[lead] != 1)
        ++lead;
    Tick();
    const auto& after = busywnd_band()->Cells();
    EXPECT_EQ(after[(lead + 1) % BUSY_CELL_COUNT], 1);
    // The run covers lead down to lead - 6, so that last cell is freed by the tick. Adding the
    // cell count first keeps the index from going negative: lead 2 of 24 gives (2 + 24 - 6) % 24 =
    // 20.
    EXPECT_EQ(after[(lead + BUSY_CELL_COUNT - 6) % BUSY_CELL_COUNT], 0);  // behind colour 7
    EXPECT_EQ(CellColour((lead + 1) % BUSY_CELL_COUNT), kBusyColours[1]);
    EXPECT_EQ(CellColour((lead + BUSY_CELL_COUNT - 6) % BUSY_CELL_COUNT), kBusyColours[0]);
}

TEST_F(BusyWindow, HidingRemovesItAndHidingAgainDoesNothing)
{
    busywnd_hide();
    EXPECT_FALSE(busywnd_is_shown());
    busywnd_show("a", "b", nullptr, nullptr);
    const HWND window = busywnd_timer_window();
    ASSERT_TRUE(::IsWindow(window));
    busywnd_hide();
    EXPECT_FALSE(busywnd_is_shown());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(busywnd_timer_window(), nullptr);
    busywnd_hide();

    busywnd_show("again", "b", nullptr, nullptr);  // a later showing starts afresh
    EXPECT_TRUE(busywnd_is_shown());
    EXPECT_STREQ(busywnd_text(0), "again");
}

} // namespace
