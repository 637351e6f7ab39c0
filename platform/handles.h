// Owners for the resources that Windows hands out.
#pragma once

#include <windows.h>

#include <cstdio>
#include <memory>
#include <type_traits>

template <auto Close>
struct Closer {
    template <typename Resource>
    void operator()(Resource resource) const noexcept {
        Close(resource);
    }
};

// Owns a pointer-like `Resource` that is null when invalid and is given back through `Close`.
template <typename Resource, auto Close>
using UniqueResource = std::unique_ptr<std::remove_pointer_t<Resource>, Closer<Close>>;

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueFont = UniqueResource<HFONT, DeleteObject>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
using UniqueRegistryKey = UniqueResource<HKEY, RegCloseKey>;
using UniqueServiceHandle = UniqueResource<SC_HANDLE, CloseServiceHandle>;
using UniqueStream = UniqueResource<std::FILE*, std::fclose>;

// Owns a handle that is INVALID_HANDLE_VALUE when invalid: a file, a pipe, a snapshot.
class UniqueFileHandle {
public:
    UniqueFileHandle() = default;
    explicit UniqueFileHandle(HANDLE handle)
        : handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}

    explicit operator bool() const { return handle != nullptr; }
    HANDLE get() const { return handle ? handle.get() : INVALID_HANDLE_VALUE; }
    void reset() { handle.reset(); }

private:
    UniqueHandle handle;
};
