#include "platform/event.h"

#include <system_error>

Event::Event() : handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!handle) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    }
}

bool Event::Wait(DWORD milliseconds) const {
    return WaitForSingleObject(get(), milliseconds) == WAIT_OBJECT_0;
}

bool Event::WaitUnlessSet(HANDLE other, DWORD milliseconds) const {
    const HANDLE handles[] = {get(), other};
    return WaitForMultipleObjects(2, handles, FALSE, milliseconds) == WAIT_OBJECT_0 + 1;
}

void DeliverSentMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

bool WaitForThread(HANDLE thread, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < milliseconds; elapsed = GetTickCount() - start) {
        const DWORD remaining = milliseconds == INFINITE ? INFINITE : milliseconds - elapsed;
        // Without the flag, a message that the host has merely looked at would not wake us.
        if (MsgWaitForMultipleObjectsEx(1, &thread, remaining, QS_SENDMESSAGE,
                                        MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0 + 1) {
            break;
        }
        DeliverSentMessages();
    }
    return WaitForSingleObject(thread, milliseconds == INFINITE ? INFINITE : 0) == WAIT_OBJECT_0;
}
