#include "tests/support/imports.h"

#include <shlobj.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// What stands at this offset in the loaded library.
template <typename Type>
Type* At(DWORD offset) {
    return reinterpret_cast<Type*>(reinterpret_cast<char*>(GetModuleHandleW(L"libqeldll.dll")) +
                                   offset);
}

// One for each imported DLL, and then one without a name.
const IMAGE_IMPORT_DESCRIPTOR* FirstImport() {
    const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
    return At<IMAGE_IMPORT_DESCRIPTOR>(
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
}

std::optional<WindowsVersion> pretended;

BOOL WINAPI ReportPretendedVersion(OSVERSIONINFOW* version) {
    if (pretended) {
        version->dwMajorVersion = pretended->majorVersion;
        version->dwMinorVersion = pretended->minorVersion;
        reinterpret_cast<OSVERSIONINFOEXW*>(version)->wProductType = pretended->productType;
    }
    return pretended.has_value();
}

const char* hiddenExport;

FARPROC WINAPI FindUnlessHidden(HMODULE module, const char* name) {
    return std::strcmp(name, hiddenExport) == 0 ? nullptr : GetProcAddress(module, name);
}

int pretendedCsidl;
std::filesystem::path pretendedFolder;

BOOL WINAPI ReportPretendedFolder(HWND window, wchar_t* folder, int csidl, BOOL create) {
    if (csidl != pretendedCsidl) {
        return SHGetSpecialFolderPathW(window, folder, csidl, create);
    }
    lstrcpynW(folder, pretendedFolder.c_str(), MAX_PATH);
    return TRUE;
}

}  // namespace

void PinImports() {
    for (const auto* import = FirstImport(); import->Name; ++import) {
        HMODULE pinned;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, At<char>(import->Name), &pinned);
    }
}

void RedirectImport(const char* name, void* replacement) {
    for (const auto* import = FirstImport(); import->Name; ++import) {
        void** slot = At<void*>(import->FirstThunk);
        for (const DWORD* entry = At<DWORD>(import->OriginalFirstThunk); *entry; ++entry, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*entry) &&
                std::strcmp(At<char>(*entry + offsetof(IMAGE_IMPORT_BY_NAME, Name)), name) == 0) {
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

void PretendWindows(std::optional<WindowsVersion> version) {
    pretended = version;
    REPLACE_IMPORT(GetVersionExW, ReportPretendedVersion);
}

void HideExport(const char* name) {
    hiddenExport = name;
    REPLACE_IMPORT(GetProcAddress, FindUnlessHidden);
}

void PretendUserFolder(int csidl, const std::filesystem::path& folder) {
    pretendedCsidl = csidl;
    pretendedFolder = folder;
    REPLACE_IMPORT(SHGetSpecialFolderPathW, ReportPretendedFolder);
}
