#include "platform/module.h"

#include "platform/paths.h"

// The flags came together with this function.
bool CanConfineImportSearch() {
    return GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
}

UniqueModule LoadLibraryBesideHost(std::wstring_view relativePath) {
    const std::wstring path = PathBesideHost(relativePath);
    // LoadLibrary would try a name that does not exist again with ".dll" appended.
    if (!PathExists(path)) {
        return nullptr;
    }
    constexpr DWORD kConfined = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                                LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    const DWORD search = CanConfineImportSearch() ? kConfined : LOAD_WITH_ALTERED_SEARCH_PATH;
    return UniqueModule(LoadLibraryExW(path.c_str(), nullptr, search));
}
