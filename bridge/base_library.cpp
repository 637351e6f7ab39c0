#include "bridge/base_library.h"

#include "platform/module.h"
#include "qel/app_bridge.h"

namespace {

// Never unloaded: it holds the items until the engine asks for them.
ResidentLibrary library(L"Pellix.dll");

}  // namespace

void LoadBaseLibrary() {
    library.Load();
}

bool AddBaseConfigItem(const char* name, const std::string& value) {
    auto* add =
        library.Find<decltype(AppBridge::AddConfigItem)>("?AddConfigItem@AppBridge@@SAXPBD0@Z");
    if (!add) {
        return false;
    }
    add(name, value.c_str());
    return true;
}
