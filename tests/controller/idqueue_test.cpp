// The update queue's index: each id once, in first-queued order, however large the queue grows.
#include "controller/idqueue.h"

#include <gtest/gtest.h>

namespace {

TEST(IdQueue, EachIdOnceInFirstQueuedOrderThroughTheIndexGrowing)
{
    // Ids that share their low bits, many more than the first index holds.
    constexpr DWORD_PTR kStep = 4096;
    constexpr int kCount = 5000;
    CIdQueue queue;
    for (int n = 1; n <= kCount; ++n)
        ASSERT_TRUE(queue.Add(n * kStep)) << n;
    CIdList again;
    for (int n = kCount; n >= 1; --n) {
        again.AddTail(n * kStep);
        again.AddTail(0);
    }
    queue.AddEach(&again);
    EXPECT_FALSE(queue.Add(kStep));

    ASSERT_EQ(queue.Ids().GetCount(), kCount);
    for (int n = 1; n <= kCount; ++n)
        ASSERT_EQ(queue.Ids().GetAt(n - 1), n * kStep) << n;

    queue.RemoveAll();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_TRUE(queue.Add(kStep)) << "an emptied queue has forgotten its ids";
}

} // namespace
