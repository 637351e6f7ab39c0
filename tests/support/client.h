#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/synchronized.h"
#include "platform/handles.h"
#include "qel/qel_interface.h"
#include "standins/reporting_host.h"
#include "standins/stand_in.h"
#include "tests/support/installation.h"
#include "tests/support/journal.h"

// Replies, without their newline.
inline const std::string kOk = R"({"code":0,"data":""})";
inline const std::string kFailed = R"({"code":-1,"data":""})";
std::string OkWith(const std::string& dataJson);
std::string FailedWith(const std::string& text);

std::string RequestText(const std::string& command, const std::string& paramsJson = {});

// One request and all that it should cause.
struct Exchange {
    std::string command;
    std::string params;  // JSON text; empty for none.
    std::string reply;
    Lines calls = {};
};

// A running client, as the library sees one. It loads libqeldll.dll afresh, so that the library
// reads its configuration anew, and ends with Destroy and FreeLibrary. One at a time.
class Client final : public ReportingHost {
public:
    static constexpr char kLogPrefix[] = "qel_test";

    // Makes the bridge and starts an empty log. `prepare` may script calls that Create makes.
    explicit Client(const std::function<void(Client&)>& prepare = {});
    ~Client();

    QELInterface* operator->() const { return bridge; }
    void Create();
    void Destroy();
    void Unload();  // Ends early, as the destructor would, but keeps the journals.

    // Sends SetIdentifier with "me", and RunQEL, and forgets the calls so far.
    void Run();

    // Call waits for the reply. Post does not; NextReply then gives the replies in turn.
    std::string Call(const std::string& command, const std::string& paramsJson = {});
    void Post(const std::string& command, const std::string& paramsJson = {});
    void PostText(const char* request);
    std::string NextReply();

    // Sends each request in turn, and expects its reply and exactly its calls.
    void Expect(const std::vector<Exchange>& exchanges);

    // Decides the stand-ins' answers to the calls whose text starts with `prefix`, in place of an
    // earlier script for it. A script runs on the library's thread, after the call is journalled.
    using Script = std::function<void(StandInAnswer&)>;
    void On(const std::string& prefix, Script script);
    void Answer(const std::string& prefix, int result);
    void Refuse(const std::string& prefix) { Answer(prefix, 0); }
    void Accept(const std::string& prefix) { Answer(prefix, 1); }

    // Runs `handler` inside each OnEvent, after the event is journalled.
    void OnEachEvent(std::function<void()> handler) { eventHandler.Set(std::move(handler)); }

    // The log so far, each line as "LEVEL message".
    Lines Log() const;

    Journal calls;     // To the host's window operations and to the stand-ins.
    Journal events;    // HostCallback::OnEvent, without the newline.
    Journal messages;  // HostCallback::OnMessage.
    Journal replies;   // "<request id> <text>"

private:
    friend void OnStandInCall(const char* call, StandInAnswer* answer);

    void OnReply(int64_t requestId, const char* json) override;
    void OnEvent(int code, const char* json) override;
    void OnMessage(const char* name, const char* message) override;
    void OnHostCall(const std::string& call) override;

    std::mutex scriptLock;
    std::map<std::string, Script> scripts;
    Synchronized<std::function<void()>> eventHandler;
    UniqueModule library;
    QELInterface* bridge = nullptr;
    // Beyond 32 bits, so that a cut id shows.
    int64_t lastPosted = int64_t{1} << 40;
    int64_t lastAnswered = lastPosted;
};
