#pragma once

#include <windows.h>

#include <objbase.h>

// For the shell and the common dialogs: the extensions that they load expect a single thread.
inline constexpr DWORD kShellApartment = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

// Sets COM up on this thread for a scope. A thread that is already in the other kind of
// apartment stays there, and its count is left alone.
class ComApartment {
public:
    explicit ComApartment(DWORD kind) : result(CoInitializeEx(nullptr, kind)) {}
    ~ComApartment() {
        if (SUCCEEDED(result)) {
            CoUninitialize();
        }
    }

    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    const HRESULT result;
};
