#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "net/BlockingQueue.h"

// What one thread pushes another pops in the same order; a consumer blocked
// on the empty queue wakes for close() and then sees the end.
TEST(BlockingQueue, HandsItemsAcrossThreadsInOrderAndCloseWakesAWaiter) {
    BlockingQueue<int*> queue;
    std::vector<int> items(1000);
    std::vector<int*> popped;
    std::thread consumer([&] {
        while (int* item = queue.pop()) popped.push_back(item);
    });
    for (int& item : items) queue.push(&item);
    while (queue.size() > 0) std::this_thread::yield();
    queue.close();  // the consumer is waiting, or about to
    consumer.join();
    ASSERT_EQ(popped.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(popped[i], &items[i]);

    // Closed, what is left is still handed out before the end.
    int a = 1;
    queue.push(&a);
    int* front = nullptr;
    EXPECT_TRUE(queue.tryFront(front));
    EXPECT_EQ(queue.size(), 1u);  // tryFront leaves it
    EXPECT_EQ(queue.pop(), &a);
    EXPECT_EQ(queue.pop(), nullptr);
    queue.reopen();
    EXPECT_FALSE(queue.tryPop(front));
}
