#include "bridge/task_queue.h"

#include <utility>

SerializedTaskQueue::SerializedTaskQueue() : worker(&SerializedTaskQueue::WorkerLoop, this) {}

SerializedTaskQueue::~SerializedTaskQueue() {
    RequestStop();
    worker.join();
}

void SerializedTaskQueue::PostTask(Task task) {
    const std::lock_guard guard(lock);
    pending.push_back(std::move(task));
    wake.notify_one();
}

void SerializedTaskQueue::RequestStop() {
    stop = true;
    // Under the lock, or the worker could miss it between its test and its wait.
    const std::lock_guard guard(lock);
    wake.notify_one();
}

void SerializedTaskQueue::WorkerLoop() {
    for (;;) {
        std::vector<Task> batch;
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [this] { return stop || !pending.empty(); });
            if (stop) {
                return;
            }
            batch.swap(pending);
        }
        for (const Task& task : batch) {
            task();
        }
    }
}
