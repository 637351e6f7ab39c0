#pragma once

#include <exception>

#include "platform/log.h"

// The C++ runtime allocates a thread's exception state at its first throw, and ends the process if
// it cannot, as is likely when that throw is a bad_alloc. This gets the first throw over with.
// False when memory is too short even for that: the thread must then do nothing that could throw.
bool PrepareToThrow() noexcept;

// Runs `work`, and logs instead of passing on whatever it throws. Every way into the library that
// can throw goes through here (interface operations, threads, callbacks from Windows): an exception
// that got out would end the host's process. False when `work` threw, or was not begun for lack of
// memory.
template <typename Work>
bool Guarded(Work&& work, SourceLine where = SourceLine::Here()) noexcept {
    if (!PrepareToThrow()) {
        return false;
    }
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        LogError(error.what(), where);
    } catch (...) {
        LogError("unknown exception", where);
    }
    return false;
}
