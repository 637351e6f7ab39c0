#pragma once

#include <windows.h>

#include "platform/handles.h"

// A flag that any thread can set and wait for: a manual-reset event, clear at first.
class Event {
public:
    Event();  // Throws std::system_error when Windows has no event to give.

    void Set() { SetEvent(handle.get()); }
    void Reset() { ResetEvent(handle.get()); }
    bool IsSet() const { return Wait(0); }

    // False when the time ran out.
    bool Wait(DWORD milliseconds) const;

    // Waits until this event is set or `other` is signalled. True when it was only `other`.
    bool WaitUnlessSet(HANDLE other, DWORD milliseconds = INFINITE) const;

    HANDLE get() const { return handle.get(); }

private:
    UniqueHandle handle;
};

// Runs the messages that other threads have sent to this one's windows. Posted ones stay queued.
void DeliverSentMessages();

// Waits for a thread to end; false when the time ran out.
//
// Messages sent to the caller's windows are delivered meanwhile. A dialog that closes sends some
// to its owner, so a host that waited on its window's thread would otherwise deadlock.
bool WaitForThread(HANDLE thread, DWORD milliseconds = INFINITE);
