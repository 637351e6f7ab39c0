#include "tests/support/journal.h"

#include <stdexcept>

void Journal::Add(std::string line) {
    const std::lock_guard guard(lock);
    lines.push_back(std::move(line));
    added.notify_all();
}

std::string Journal::Next() {
    std::unique_lock guard(lock);
    if (!added.wait_for(guard, kPatience, [this] { return !lines.empty(); })) {
        throw std::runtime_error("the awaited call never came");
    }
    std::string line = std::move(lines.front());
    lines.pop_front();
    return line;
}

std::string Journal::SkipTo(const std::string& prefix) {
    for (;;) {
        if (std::string line = Next(); line.rfind(prefix, 0) == 0) {
            return line;
        }
    }
}

Lines Journal::Take() {
    const std::lock_guard guard(lock);
    Lines taken(lines.begin(), lines.end());
    lines.clear();
    return taken;
}
