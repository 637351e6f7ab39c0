#include "bridge/engine_library.h"

#include "platform/module.h"

namespace {

// Once its code has run, the library is never unloaded: we cannot know that its threads are gone.
HMODULE library = nullptr;

auto* TerminateExport() {
    return FindExport<decltype(TelvarInterface::Terminate)>(
        library, "?Terminate@TelvarInterface@@SAXAAPAV1@@Z");
}

}  // namespace

TelvarInterface* CreateEngine() {
    if (!library) {
        library = LoadLibraryBesideHost(L"Telvar.dll").release();
    }
    auto* create = FindExport<decltype(TelvarInterface::Create)>(
        library, "?Create@TelvarInterface@@SAPAV1@XZ");
    return create && TerminateExport() ? create() : nullptr;
}

void TerminateEngine(TelvarInterface*& engine) {
    TerminateExport()(engine);
}
