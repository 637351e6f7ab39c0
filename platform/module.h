#pragma once

#include <windows.h>

#include <string_view>

#include "platform/handles.h"

// Whether Windows can be told where to look for a DLL's imports: beside that DLL, beside the host,
// in the system folder, and nowhere else. Windows XP cannot, nor Vista and 7 without KB2533623;
// they pass over the host's folder, and go on to the current directory and PATH.
bool CanConfineImportSearch();

// Loads a DLL by its path below the host executable's folder, never through the search path.
// Null when it is missing or does not load.
UniqueModule LoadLibraryBesideHost(std::wstring_view relativePath);

// An export of `module` as a pointer to `Function`; null when either is missing.
template <typename Function>
Function* FindExport(HMODULE module, const char* name) {
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}

// A DLL beside the host that is loaded when first needed, tried again for as long as it is missing,
// and never unloaded. For one thread at a time.
class ResidentLibrary {
public:
    explicit constexpr ResidentLibrary(const wchar_t* fileName) : fileName(fileName) {}

    HMODULE Load() {
        if (!module) {
            module = LoadLibraryBesideHost(fileName).release();
        }
        return module;
    }

    template <typename Function>
    Function* Find(const char* name) {
        return FindExport<Function>(Load(), name);
    }

private:
    const wchar_t* const fileName;
    HMODULE module = nullptr;
};
