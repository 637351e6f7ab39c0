#include "platform/callback_gate.h"

#include <windows.h>

#include "platform/event.h"

bool CallbackGate::Enter() {
    for (unsigned seen = state; seen & kOpen;) {
        if (state.compare_exchange_weak(seen, seen + kOneCallback)) {
            return true;
        }
    }
    return false;
}

// Polls on purpose. Setting an event could hand the leaving thread's processor to the waiter, who
// may unload the library that the thread has yet to return through.
void CallbackGate::WaitUntilEmpty() const {
    constexpr DWORD kPollMs = 5;
    while (state >= kOneCallback) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_SENDMESSAGE);
        DeliverSentMessages();
    }
}
