#include "tests/support/client.h"

#include <shlobj.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "platform/module.h"
#include "tests/support/imports.h"

namespace {

std::atomic<Client*> current = nullptr;

std::filesystem::path LogFolder() {
    return UserFolder(CSIDL_LOCAL_APPDATA) / Client::kLogPrefix / "log";
}

std::string WithoutNewline(std::string document) {
    EXPECT_TRUE(!document.empty() && document.find('\n') == document.size() - 1)
        << "not one line with a newline: " << document;
    return document.substr(0, document.find('\n'));
}

// "time|file|line|LEVEL : message" as "LEVEL message". Any other line continues a message.
std::string LevelAndMessage(const std::string& line) {
    const size_t separator = line.find(" : ");
    const size_t bar = line.rfind('|', separator);
    if (separator == line.npos || bar == line.npos) {
        return line;
    }
    return line.substr(bar + 1, separator - bar) + line.substr(separator + 3);
}

}  // namespace

std::string OkWith(const std::string& dataJson) {
    return R"({"code":0,"data":)" + dataJson + "}";
}

std::string FailedWith(const std::string& text) {
    return R"({"code":-1,"data":")" + text + "\"}";
}

std::string RequestText(const std::string& command, const std::string& paramsJson) {
    const std::string params = paramsJson.empty() ? "" : R"(,"params":)" + paramsJson;
    return R"({"funcName":")" + command + '"' + params + "}";
}

void OnStandInCall(const char* call, StandInAnswer* answer) {
    Client* client = current;
    if (!client) {
        ADD_FAILURE() << "a call after the client ended: " << call;
        return;
    }
    client->calls.Add(call);

    std::unique_lock guard(client->scriptLock);
    const auto scripts = client->scripts;
    guard.unlock();
    for (const auto& [prefix, script] : scripts) {
        if (std::string_view(call).substr(0, prefix.size()) == prefix) {
            script(*answer);
        }
    }
}

Client::Client(const std::function<void(Client&)>& prepare) {
    std::filesystem::remove_all(LogFolder());
    library.reset(LoadLibraryW((HostFolder() / "libqeldll.dll").c_str()));
    if (!library) {
        throw std::runtime_error("libqeldll.dll does not load");
    }
    PinImports();
    current = this;
    if (prepare) {
        prepare(*this);
    }
    Create();
    bridge->SetLogPrefix(kLogPrefix);
}

Client::~Client() {
    if (library) {
        Unload();
    }
    current = nullptr;
}

void Client::Unload() {
    Destroy();
    library.reset();
    EXPECT_EQ(GetModuleHandleW(L"libqeldll.dll"), nullptr) << "the library did not unload";
}

void Client::Create() {
    bridge = FindExport<QELInterface*(void*)>(
        library.get(), "?Create@QELInterface@@SAPAV1@PAX@Z")(static_cast<HostCallback*>(this));
    if (!bridge) {
        throw std::runtime_error("QELInterface::Create failed");
    }
}

void Client::Destroy() {
    FindExport<void(QELInterface*&)>(library.get(), "?Destroy@QELInterface@@SAXAAPAV1@@Z")(bridge);
    EXPECT_EQ(bridge, nullptr);
}

void Client::Run() {
    EXPECT_EQ(Call("SetIdentifier", R"({"userid":"me"})"), kOk);
    EXPECT_EQ(Call("RunQEL"), OkWith(R"({"listenPort":7777})"));
    calls.Take();
}

std::string Client::Call(const std::string& command, const std::string& paramsJson) {
    Post(command, paramsJson);
    return NextReply();
}

void Client::Post(const std::string& command, const std::string& paramsJson) {
    PostText(RequestText(command, paramsJson).c_str());
}

void Client::PostText(const char* request) {
    bridge->CallFunction(request, ++lastPosted);
}

std::string Client::NextReply() {
    const std::string line = replies.Next();
    const size_t blank = line.find(' ');
    EXPECT_EQ(line.substr(0, blank), std::to_string(++lastAnswered)) << "reply out of turn";
    return line.substr(blank + 1);
}

void Client::Expect(const std::vector<Exchange>& exchanges) {
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.command + " " + exchange.params);
        EXPECT_EQ(Call(exchange.command, exchange.params), exchange.reply);
        EXPECT_EQ(calls.Take(), exchange.calls);
    }
}

void Client::On(const std::string& prefix, Script script) {
    const std::lock_guard guard(scriptLock);
    scripts[prefix] = std::move(script);
}

void Client::Answer(const std::string& prefix, int result) {
    On(prefix, [result](StandInAnswer& answer) { answer.result = result; });
}

Lines Client::Log() const {
    Lines lines;
    for (const auto& entry : std::filesystem::directory_iterator(LogFolder())) {
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            lines.push_back(LevelAndMessage(line));
        }
    }
    return lines;
}

void Client::OnReply(int64_t requestId, const char* json) {
    replies.Add(std::to_string(requestId) + " " + WithoutNewline(json));
}

void Client::OnEvent(int code, const char* json) {
    EXPECT_EQ(code, 0);
    events.Add(WithoutNewline(json));
    if (const auto handler = eventHandler.Get()) {
        handler();
    }
}

void Client::OnMessage(const char* name, const char* message) {
    EXPECT_STREQ(name, "OnRecvPipeMsg");
    messages.Add(message);
}

void Client::OnHostCall(const std::string& call) {
    StandInAnswer unused;
    OnStandInCall(call.c_str(), &unused);
}
