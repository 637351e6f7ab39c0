#include <gtest/gtest.h>

#include <future>

#include "bridge/task_queue.h"

namespace {

TEST(TaskQueue, RunsEveryThreadsTasksInOrderOneAtATime) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    int ran[kThreads] = {};
    int total = 0;  // Unguarded, so overlapping tasks would lose counts.
    std::promise<void> done;
    SerializedTaskQueue queue;

    std::vector<std::thread> threads;
    for (int& count : ran) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                queue.PostTask([&, i] {
                    EXPECT_EQ(count++, i);
                    ++total;
                });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    queue.PostTask([&] { done.set_value(); });
    done.get_future().wait();
    EXPECT_EQ(total, kThreads * kEach);
}

TEST(TaskQueue, StoppingFinishesTheBatchAndDropsTheRest) {
    std::string ran;
    std::promise<void> stopping;
    {
        SerializedTaskQueue queue;
        // What one task posts is taken as one batch, after it has returned.
        queue.PostTask([&] {
            queue.PostTask([&] {
                ran += "b";
                queue.PostTask([&] { ran += "dropped"; });
                queue.RequestStop();
                stopping.set_value();
            });
            queue.PostTask([&] { ran += "c"; });
            ran += "a";
        });
        stopping.get_future().wait();
    }
    EXPECT_EQ(ran, "abc");
}

}  // namespace
