// The commands that start the plugins' services and ask them for their information.

#include <cstring>

#include "bridge/plugin_manager.h"
#include "bridge/qel_impl.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kDigitalPenPlugin = 801;
constexpr int kRemoteSupportPlugin = 803;
constexpr int kVotingPlugins[] = {802, 804, 806};

std::string InfoOf(PluginService& service) {
    char buffer[1024] = {};
    service.GetInfo(buffer, sizeof buffer);
    return {buffer, strnlen(buffer, sizeof buffer)};
}

// Half a character left behind would make the reply invalid UTF-8.
void RemoveLastCharacter(std::string& text) {
    if (IsTextUTF8(text.data(), text.size())) {
        while ((text.back() & 0xC0) == 0x80) {
            text.pop_back();
        }
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

}  // namespace

const char* QELImple::StartDigitalPen(Params) {
    return PluginManager::Instance().LoadPlugin(kDigitalPenPlugin, pluginContext.get())
               ? ReplyOk("Success to load DigitalPen module.")
               : ReplyErr("Failed to load DigitalPen Module");
}

const char* QELImple::InitRemoteSupport(Params) {
    return PluginManager::Instance().LoadPlugin(kRemoteSupportPlugin, pluginContext.get())
               ? ReplyOk("Success to load RemoteSupport module.")
               : ReplyErr("Failed to load RemoteSupport Module");
}

const char* QELImple::InitVoting(Params params) {
    SetContextText(pluginContext->roomId, params.Required<std::string>("roomId"));

    std::string report;
    for (const int type : kVotingPlugins) {
        const std::string id = std::to_string(type);
        const std::string result =
            std::to_string(PluginManager::Instance().LoadPlugin(type, pluginContext.get()));
        report += "load Voting [" + id + "] result [" + result + "] ";
        LogInfo("Init Voting ID [" + id + "] result[" + result + "]");
    }
    return ReplyOk(report);
}

const char* QELImple::GetAPInfo(Params) {
    std::string info;
    for (const auto& [type, record] : PluginManager::Instance().GetRecords()) {
        if (record.service && type != kRemoteSupportPlugin) {
            info += InfoOf(*record.service);
        }
    }
    RemoveLastCharacter(info);  // Each service ends its text with a separator.
    LogInfo("getAPInfo: " + info);
    return ReplyOk(info);
}
