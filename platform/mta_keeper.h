#pragma once

#include <windows.h>

#include "platform/event.h"
#include "platform/handles.h"

// Keeps COM's multithreaded apartment in being, by parking a thread in it. Every thread that has
// chosen no apartment can then use COM, and stays free to turn single-threaded for a dialog.
// CoIncrementMTAUsage does the same, but only from Windows 8 on.
class MtaKeeper {
public:
    MtaKeeper();  // Throws std::system_error when Windows has no thread to give.
    ~MtaKeeper();

private:
    static DWORD WINAPI Park(void* self);

    Event entered;
    Event dismissed;
    const UniqueHandle thread;  // Last, because it starts at once and uses the others.
};
