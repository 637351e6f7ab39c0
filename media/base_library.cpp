#include "media/base_library.h"

#include "platform/module.h"
#include "qel/app_bridge.h"

namespace {

// Never unloaded: it holds the items until the engine asks for them.
HMODULE library = nullptr;

}  // namespace

bool AddBaseConfigItem(const char* name, const std::string& value) {
    if (!library) {
        library = LoadLibraryBesideHost(L"Pellix.dll").release();
    }
    auto* add = FindExport<decltype(AppBridge::AddConfigItem)>(
        library, "?AddConfigItem@AppBridge@@SAXPBD0@Z");
    if (!add) {
        return false;
    }
    add(name, value.c_str());
    return true;
}
