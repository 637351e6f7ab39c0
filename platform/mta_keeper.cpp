#include "platform/mta_keeper.h"

#include <system_error>

#include "platform/com_apartment.h"

MtaKeeper::MtaKeeper() : thread(CreateThread(nullptr, 0, Park, this, 0, nullptr)) {
    if (!thread) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    }
    entered.Wait(INFINITE);
}

MtaKeeper::~MtaKeeper() {
    dismissed.Set();
    WaitForThread(thread.get());
}

DWORD WINAPI MtaKeeper::Park(void* self) {
    auto& keeper = *static_cast<MtaKeeper*>(self);
    const ComApartment apartment(COINIT_MULTITHREADED);
    keeper.entered.Set();
    keeper.dismissed.Wait(INFINITE);
    return 0;
}
