#pragma once

#include <windows.h>

#include <string_view>

#include "platform/handles.h"

// Loads a DLL by its path below the host executable's folder, never through the search path.
// Its own dependencies are looked for beside it first. Null when it is missing or does not load.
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

    template <typename Function>
    Function* Find(const char* name) {
        if (!module) {
            module = LoadLibraryBesideHost(fileName).release();
        }
        return FindExport<Function>(module, name);
    }

private:
    const wchar_t* const fileName;
    HMODULE module = nullptr;
};
