#pragma once

// Sends the loaded library's calls of a Windows function to `replacement`, for the rest of the
// client's life. For an outcome that Windows cannot be made to give, or a window that would stay.
void RedirectImport(const char* name, void (*replacement)());

template <typename Function>
void RedirectImport(const char* name, Function* replacement) {
    RedirectImport(name, reinterpret_cast<void (*)()>(replacement));
}
