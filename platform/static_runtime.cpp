// What MinGW's statically linked runtime needs in order to live in any host's process.
// Nothing refers to this file, so it is compiled straight into the DLL.

#include <windows.h>

#include <pthread.h>

#include <cstring>

#include "platform/module.h"

extern "C" {
extern IMAGE_DOS_HEADER __ImageBase;
void __register_frame_info(const void* tables, void* record);
void* __deregister_frame_info(const void* tables);
int __real_pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t* attributes);
}

namespace {

const void* FindUnwindTables() {
    const char* base = reinterpret_cast<const char*>(&__ImageBase);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + __ImageBase.e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
        if (std::memcmp(section->Name, ".eh_fram", IMAGE_SIZEOF_SHORT_NAME) == 0) {
            return base + section->VirtualAddress;
        }
    }
    return nullptr;
}

// When some other module has brought the shared libgcc into the process, the start-up code gives
// our unwind tables to that one alone. Our own unwinder would then end the process at the first
// exception, however well it was caught.
class OwnUnwindTables {
public:
    OwnUnwindTables() {
        if (tables) {
            __register_frame_info(tables, record);
        }
    }
    ~OwnUnwindTables() {
        if (tables) {
            __deregister_frame_info(tables);
        }
    }

private:
    const void* const tables =
        GetModuleHandleW(L"libgcc_s_dw2-1.dll") ? FindUnwindTables() : nullptr;
    void* record[8] = {};  // Room for libgcc's private bookkeeping.
} ownUnwindTables;

ULONGLONG WINAPI TickCount64() {
    auto* native =
        FindExport<decltype(TickCount64)>(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64");
    return native ? native() : GetTickCount();
}

}  // namespace

// The threading runtime imports GetTickCount64, which would keep the DLL from loading on Windows
// XP. This takes the import's place. It serves only timed waits, and we make none.
decltype(&TickCount64) tickCount64Import asm("__imp__GetTickCount64@0") = TickCount64;

// The threading runtime allocates a mutex at its first lock. One of them guards the reserve from
// which exceptions are made when memory has run out, so its first lock would fail, and throw, and
// so on to the end of the stack. The linker sends every mutex's set-up here, to be locked once.
extern "C" int __wrap_pthread_mutex_init(pthread_mutex_t* mutex,
                                         const pthread_mutexattr_t* attributes) {
    const int error = __real_pthread_mutex_init(mutex, attributes);
    if (!error && pthread_mutex_lock(mutex) == 0) {
        pthread_mutex_unlock(mutex);
    }
    return error;
}
