#pragma once

#include <mutex>
#include <utility>

// A value that one thread replaces while others read it. Readers get a whole copy.
template <typename Value>
class Synchronized {
public:
    Value Get() const {
        const std::lock_guard guard(lock);
        return value;
    }

    void Set(Value newValue) {
        const std::lock_guard guard(lock);
        value = std::move(newValue);
    }

private:
    mutable std::mutex lock;
    Value value{};
};
