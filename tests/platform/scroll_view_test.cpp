// The scroll view keeps its position within what the window can scroll as the window changes size.
#include "qt_test_env.h"

#include "platform/dc.h"
#include "platform/scrollview.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PlainScrollView : public CScrollView
{
};

TEST(ScrollView, GrowingTheWindowPullsAPositionPastTheNewEndBack)
{
    velmar_test::EnsureGui();
    PlainScrollView view;
    ASSERT_TRUE(view.Create(nullptr, "scroll", WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    view.SetScrollSizes(MM_TEXT, CSize(400, 300));
    // Asks for a point far past the content, so the view has to stop at its end: content size less
    // client size on each axis.
    view.ScrollToPosition(CPoint(1000, 1000));
    CRect client;
    view.GetClientRect(&client);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(400 - client.Width(), 300 - client.Height()));

    view.MoveWindow(0, 0, 350, 280);
    view.GetClientRect(&client);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(std::max(0, 400 - int(client.Width())), std::max(0, 300 - int(client.Height()))));

    // 600 by 500 is larger than the 400 by 300 content on both axes, so nothing is left to scroll
    // and the position returns to the origin.
    view.MoveWindow(0, 0, 600, 500);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    view.DestroyWindow();
}

} // namespace
