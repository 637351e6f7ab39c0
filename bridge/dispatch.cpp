// From a request's text to its reply.

#include "bridge/json_text.h"
#include "bridge/plugin_manager.h"
#include "bridge/qel_impl.h"
#include "platform/guarded.h"

namespace {

constexpr std::string_view kSuccessStart = R"({"code":0,"data":)";
constexpr std::string_view kFailureStart = R"({"code":-1,"data":)";
constexpr std::string_view kReplyEnd = "}\n";

// Ready-made, for when there is no memory left to build a reply.
constexpr char kLastResortReply[] = "{\"code\":-1,\"data\":\"\"}\n";

const char* WriteTextReply(std::string& reply, std::string_view start, std::string_view text) {
    reply = start;
    AppendJsonString(reply, text);
    return reply.append(kReplyEnd).c_str();
}

}  // namespace

void QELImple::DispatchRequest(const std::string& request, int64_t requestId) {
    const char* reply = kLastResortReply;
    Guarded([&] { reply = RunRequest(request); });
    if (host) {
        Guarded([&] { host->OnReply(requestId, reply); });
    }
}

const char* QELImple::RunRequest(const std::string& request) {
    const std::optional<Json::Value> root = ParseJson(request);
    if (!root) {
        return ReplyErr();
    }
    try {
        const Params envelope(*root);
        const auto command = commandMap.find(envelope.Required<std::string>("funcName"));
        if (command == commandMap.end()) {
            PluginManager::Instance().BroadcastRequest(request.c_str());
            return ReplyOk("Function not in QELImpl, may be in plugins");
        }
        return (this->*command->second)(Params(envelope.Peek("params")));
    } catch (const CommandFailure&) {
        return ReplyErr();
    }
}

const char* QELImple::ReplyOk(std::string_view text) {
    return WriteTextReply(replyText, kSuccessStart, text);
}

const char* QELImple::ReplyErr(std::string_view text) {
    return WriteTextReply(replyText, kFailureStart, text);
}

const char* QELImple::ReplyOkJson(const Json::Value& data) {
    replyText = kSuccessStart;
    AppendJson(replyText, data);
    return replyText.append(kReplyEnd).c_str();
}
