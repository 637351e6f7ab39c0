#pragma once

#include <atomic>

// Lets callbacks from threads that are not ours in while it is open, and lets its owner wait
// until they have left. A callback never blocks here, so any thread may pass, the owner included.
class CallbackGate {
public:
    // A callback's stay. False when the gate was closed: the callback must then do nothing.
    class Pass {
    public:
        explicit Pass(CallbackGate& gate) : entered(gate.Enter() ? &gate : nullptr) {}
        ~Pass() {
            if (entered) {
                entered->state -= kOneCallback;
            }
        }

        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        explicit operator bool() const { return entered != nullptr; }

    private:
        CallbackGate* const entered;
    };

    void Open() { state |= kOpen; }
    void Close() { state &= ~kOpen; }
    bool IsOpen() const { return (state & kOpen) != 0; }

    // After Close, and not from inside. Messages sent to the caller's windows are delivered
    // meanwhile, since a callback may be waiting for just that.
    void WaitUntilEmpty() const;

private:
    static constexpr unsigned kOpen = 1;
    static constexpr unsigned kOneCallback = 2;

    bool Enter();

    std::atomic<unsigned> state = 0;  // Closed at first.
};
