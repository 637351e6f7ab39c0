#include "bridge/engine_library.h"

#include "platform/module.h"

namespace {

// Once its code has run, the library is never unloaded: we cannot know that its threads are gone.
ResidentLibrary library(L"Telvar.dll");

auto* TerminateExport() {
    return library.Find<decltype(TelvarInterface::Terminate)>(
        "?Terminate@TelvarInterface@@SAXAAPAV1@@Z");
}

}  // namespace

TelvarInterface* CreateEngine() {
    auto* create =
        library.Find<decltype(TelvarInterface::Create)>("?Create@TelvarInterface@@SAPAV1@XZ");
    return create && TerminateExport() ? create() : nullptr;
}

void TerminateEngine(TelvarInterface*& engine) {
    TerminateExport()(engine);
}
