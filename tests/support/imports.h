// The Windows functions that the loaded library imports.
#pragma once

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
