// Lets a test answer in place of Windows, for states that a real machine cannot be put into.
#pragma once

// Sends the loaded library's calls of an imported function to `replacement`, until the library is
// unloaded. The test's own calls still reach Windows. Throws when there is no such import.
void RedirectImport(const char* name, void* replacement);

// The same, with a check that the replacement has the signature of `function`.
#define REPLACE_IMPORT(function, replacement) \
    RedirectImport(#function,                 \
                   reinterpret_cast<void*>(static_cast<decltype(&function)>(replacement)))
