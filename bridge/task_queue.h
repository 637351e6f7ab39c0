#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TaskQueue {
public:
    using Task = std::function<void()>;  // Must not throw.

    virtual ~TaskQueue() = default;

    // From any thread, a running task included. Never waits for a task.
    virtual void PostTask(Task task) = 0;
};

// Runs its tasks on one thread of its own, one at a time, in the order of posting.
class SerializedTaskQueue final : public TaskQueue {
public:
    SerializedTaskQueue();

    // Stops the worker and waits for it, so a task must not destroy its own queue.
    ~SerializedTaskQueue() override;

    void PostTask(Task task) override;

    // The worker finishes the batch that it has taken and ends; no other task will run.
    void RequestStop();

    // For an owner that has more to do while waiting for the worker than a join allows.
    std::thread::native_handle_type NativeHandle() { return worker.native_handle(); }

private:
    void WorkerLoop();

    std::vector<Task> pending;  // Guarded by `lock`.
    std::atomic<bool> stop = false;
    std::mutex lock;
    std::condition_variable wake;
    std::thread worker;  // Last, because it starts at once and uses the others.
};
