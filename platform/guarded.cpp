#include "platform/guarded.h"

#include <windows.h>

#include <cstdlib>

namespace {

// Ample for all that the runtime allocates at a thread's first throw.
constexpr size_t kRoomToThrow = 4096;

// Not thread_local: the runtime allocates for that too, and aborts likewise when it cannot.
class ThreadFlag {
public:
    ~ThreadFlag() { TlsFree(slot); }

    bool IsSet() const { return TlsGetValue(slot) != nullptr; }
    void Set() { TlsSetValue(slot, this); }

private:
    const DWORD slot = TlsAlloc();
} hasThrown;

}  // namespace

bool PrepareToThrow() noexcept {
    if (hasThrown.IsSet()) {
        return true;
    }
    // Volatile, or the compiler would take the allocation for granted.
    void* volatile room = std::malloc(kRoomToThrow);
    if (!room) {
        return false;
    }
    std::free(room);
    try {
        throw std::exception();
    } catch (const std::exception&) {
        hasThrown.Set();
    }
    return true;
}
