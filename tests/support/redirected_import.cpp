#include "tests/support/redirected_import.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

void RedirectImport(const char* name, void (*replacement)()) {
    auto* base = reinterpret_cast<char*>(GetModuleHandleW(L"libqeldll.dll"));
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
        base + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);

    for (; import->Name; ++import) {
        auto* entry = reinterpret_cast<DWORD*>(base + import->OriginalFirstThunk);
        auto* address = reinterpret_cast<void (**)()>(base + import->FirstThunk);
        for (; *entry; ++entry, ++address) {
            if (!IMAGE_SNAP_BY_ORDINAL(*entry) &&
                std::strcmp(base + *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name), name) == 0) {
                DWORD protection;
                VirtualProtect(address, sizeof *address, PAGE_READWRITE, &protection);
                *address = replacement;
                VirtualProtect(address, sizeof *address, protection, &protection);
                return;
            }
        }
    }
    throw std::runtime_error(std::string("the library does not import ") + name);
}
