// The Windows functions that the loaded library imports.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

// Keeps the imported DLLs loaded when the library goes: they are slow to load again.
void PinImports();

// Sends the library's calls of an imported function to `replacement`, until the library is
// unloaded: for an outcome that Windows cannot be made to give, or a window that would stay. The
// test's own calls still reach Windows. Throws when there is no such import.
void RedirectImport(const char* name, void* replacement);

// The same, with a check that the replacement has the signature of `function`.
#define REPLACE_IMPORT(function, replacement) \
    RedirectImport(#function,                 \
                   reinterpret_cast<void*>(static_cast<decltype(&function)>(replacement)))

struct WindowsVersion {
    DWORD majorVersion;
    DWORD minorVersion;
    BYTE productType = VER_NT_WORKSTATION;
};
inline constexpr WindowsVersion kWindowsXp = {5, 1};

// What the library learns from now on when it asks for the version. With none, the query fails.
void PretendWindows(std::optional<WindowsVersion> version);

// From now on the library does not find this function at run time, as on an older Windows.
void HideExport(const char* name);

// Where the library finds the user's folder with this CSIDL from now on.
void PretendUserFolder(int csidl, const std::filesystem::path& folder);
