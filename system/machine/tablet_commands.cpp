// The command that switches Windows' own pen and touch input service, and its worker.

#include "bridge/qel_impl.h"
#include "platform/log.h"
#include "system/machine/tablet_service.h"

const char* QELImple::EnableTabletInputService(Params params) {
    const TabletServiceMode wanted =
        params.Required<bool>("enable") ? TabletServiceMode::kEnable : TabletServiceMode::kDisable;
    if (tabletServiceMode != wanted) {
        tabletThread.Restart([&] { tabletServiceMode = wanted; });
    }
    return ReplyOk();
}

// `closing` only limits the waits: a page that switches the service back on as the class
// ends must not leave the user without it.
bool QELImple::TabletInputServiceThread() {
    const auto control = MakeServiceControl(closing, tabletGraceMs);
    if (tabletServiceMode == TabletServiceMode::kEnable) {
        const int code = static_cast<int>(StartTabletInputService(*control));
        LogInfo("Start Table Service, ret: " + std::to_string(code));
    } else {
        StopTabletInputService(*control);
    }
    return false;
}
