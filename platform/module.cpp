#include "platform/module.h"

#include "platform/paths.h"

UniqueModule LoadLibraryBesideHost(std::wstring_view relativePath) {
    const std::wstring path = PathBesideHost(relativePath);
    // LoadLibrary would try a name that does not exist again with ".dll" appended.
    if (!PathExists(path)) {
        return nullptr;
    }
    return UniqueModule(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}
