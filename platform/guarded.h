#pragma once

#include <exception>

#include "platform/log.h"

// Runs `work`, and logs instead of passing on whatever it throws. Every way into the library goes
// through here (interface operations, threads, callbacks from Windows): an exception that got
// out would end the host's process. False when `work` threw.
template <typename Work>
bool Guarded(Work&& work, SourceLine where = SourceLine::Here()) noexcept {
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
