// The little of the C runtime and of Windows that the Microsoft-ABI peers use.
#pragma once

extern "C" {
__declspec(dllimport) int printf(const char* format, ...);
__declspec(dllimport) int strcmp(const char* left, const char* right);
__declspec(dllimport) __declspec(noreturn) void exit(int code);

// Under the names that Windows exports, which lack the "@" of a __stdcall symbol.
__declspec(dllimport) void* __stdcall CreateEventA(void*, int manualReset, int set,
                                                   const char*) __asm__("_CreateEventA");
__declspec(dllimport) int __stdcall SetEvent(void* event) __asm__("_SetEvent");
__declspec(dllimport) unsigned long __stdcall WaitForSingleObject(
    void*, unsigned long timeout) __asm__("_WaitForSingleObject");

// The compiler expects the C runtime to define these.
__declspec(selectany) int _fltused = 0;
int _purecall() {
    exit(2);
}
}

inline bool Same(const char* left, const char* right) {
    return strcmp(left, right) == 0;
}

#define CHECK(condition)                                                   \
    do {                                                                   \
        if (!(condition)) {                                                \
            printf("%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            exit(1);                                                       \
        }                                                                  \
    } while (false)
