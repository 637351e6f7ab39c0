// The commands that open a session, and the one that unloads plugins.

#include <cstdlib>
#include <sstream>

#include "bridge/engine_library.h"
#include "bridge/json_text.h"
#include "bridge/plugin_manager.h"
#include "bridge/qel_impl.h"
#include "platform/log.h"

namespace {

// The page expects this number. Nothing in the library listens on it.
constexpr int kListenPort = 7777;

}  // namespace

const char* QELImple::InitQEL(Params) {
    return ReplyOkJson(JsonObject({{"initQEL", 1}}));
}

const char* QELImple::SetIdentifier(Params params) {
    mainIdentifier = params.Required<std::string>("userid");
    return ReplyOk();
}

// A repeat takes up where a failed run stopped, and does nothing after one that succeeded.
const char* QELImple::RunQEL(Params) {
    if (!hasRun && noEngine) {
        SetSmallClass(Params(JsonObject({{"isSmallClass", false}})));
    } else if (!hasRun) {
        if (!engine) {
            engine = CreateEngine();
            if (!engine) {
                return ReplyErr("Create Telvar interface failed");
            }
            Engine().SetLogPrefix(logPrefix.Get().c_str());
        }
        if (!Engine().SetHost(host)) {
            return ReplyErr();
        }
        if (mainWindow) {
            Engine().SetMainWindow(mainWindow);
        }
        // Again if the host changed it meanwhile, or our older value could arrive last.
        bool sent;
        do {
            sent = engineFlag;
            Engine().SetEngineFlag(sent);
        } while (sent != engineFlag);
        StartPerformanceMonitor();
    }
    hasRun = true;
    return ReplyOkJson(JsonObject({{"listenPort", kListenPort}}));
}

const char* QELImple::UnloadPlugin(Params params) {
    const auto list = params.Required<std::string>("serviceId");
    LogInfo("UnloadPlugin, service list: " + list);

    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const bool listed = PluginManager::Instance().UnloadPluginByType(std::atoi(item.c_str()));
        LogInfo("UnloadPlugin " + item + " return " + std::to_string(listed));
    }
    return ReplyOk();
}
