#pragma once

#include <windows.h>

#include <objbase.h>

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
