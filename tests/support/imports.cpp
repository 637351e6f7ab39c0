#include "tests/support/imports.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

void RedirectImport(const char* name, void* replacement) {
    auto* base = reinterpret_cast<char*>(GetModuleHandleW(L"libqeldll.dll"));
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
        base + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);

    for (; import->Name; ++import) {
        auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slot = reinterpret_cast<void**>(base + import->FirstThunk);
        for (; entry->u1.AddressOfData; ++entry, ++slot) {
            auto* named = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
            if (!IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal) &&
                std::strcmp(reinterpret_cast<char*>(named->Name), name) == 0) {
                DWORD protection;
                VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
                *slot = replacement;
                VirtualProtect(slot, sizeof *slot, protection, &protection);
                return;
            }
        }
    }
    throw std::runtime_error(std::string("the library does not import ") + name);
}
