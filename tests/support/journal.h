#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// How long a test waits for something that should happen at once. Only a failure waits this long.
inline constexpr std::chrono::seconds kPatience(60);

using Lines = std::vector<std::string>;

// What the library's threads have reported, in order, for the test's thread to take.
class Journal {
public:
    void Add(std::string line);

    // Removes the oldest line, waiting for one if need be. Throws when none comes.
    std::string Next();

    // Removes lines up to the first that starts with `prefix`, and gives that one. Waits likewise.
    std::string SkipTo(const std::string& prefix);

    // Removes all the lines that are there now.
    Lines Take();

private:
    std::mutex lock;
    std::condition_variable added;
    std::deque<std::string> lines;
};

// Holds a library thread inside a callback until the test lets it go.
class Gate {
public:
    void Pass() {
        arrivals.Add({});
        permits.Next();
    }
    void AwaitArrival() { arrivals.Next(); }
    void Open() { permits.Add({}); }

private:
    Journal arrivals;
    Journal permits;
};
