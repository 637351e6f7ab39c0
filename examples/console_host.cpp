// An example host. It sends requests, one a line, and prints all that the library does with them.
//
//     console_host        plays "lesson.jsonl" from its own folder
//     console_host -      reads standard input

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>

#include "qel/qel_interface.h"
#include "standins/reporting_host.h"
#include "standins/stand_in.h"

namespace {

// Callbacks come on several threads, so a line goes out in one write.
void Print(std::string_view kind, std::string_view text) {
    text = text.substr(0, text.find_last_not_of('\n') + 1);
    std::cout << std::string(kind).append(text).append("\n") << std::flush;
}

class ConsoleHost final : public ReportingHost {
public:
    void OnReply(int64_t requestId, const char* json) override {
        Print("reply    ", json);
        const std::lock_guard guard(lock);
        lastAnswered = requestId;
        anyFailed |= std::string_view(json).rfind(R"({"code":0,)", 0) != 0;
        answered.notify_one();
    }
    void OnEvent(int, const char* json) override { Print("event    ", json); }
    void OnMessage(const char*, const char* message) override { Print("launcher ", message); }

    // A real host carries on instead. Waiting keeps the printout in order.
    void WaitForReply(int64_t requestId) {
        std::unique_lock guard(lock);
        answered.wait(guard, [&] { return lastAnswered == requestId; });
    }

    bool AnyFailed() const { return anyFailed; }

private:
    void OnHostCall(const std::string& call) override { Print("  call   ", call); }

    std::mutex lock;
    std::condition_variable answered;
    int64_t lastAnswered = 0;
    bool anyFailed = false;
};

// True when every request succeeded.
bool Play(std::istream& requests) {
    ConsoleHost host;
    QELInterface* bridge = QELInterface::Create(static_cast<HostCallback*>(&host));
    if (!bridge) {
        return false;
    }
    bridge->SetLogPrefix("qel_demo");
    bridge->setCallParams(L"");
    bridge->InitPipe();

    int64_t requestId = 0;
    for (std::string request; std::getline(requests, request);) {
        Print("\nrequest  ", request);
        bridge->CallFunction(request.c_str(), ++requestId);
        host.WaitForReply(requestId);
    }

    QELInterface::Destroy(bridge);
    return !host.AnyFailed();
}

}  // namespace

void OnStandInCall(const char* call, StandInAnswer*) {
    Print("  call   ", call);
}

int main(int argc, char** argv) {
    Print("", "The engine here is a stand-in: it captures and sends nothing.");
    if (argc > 1 && std::string_view(argv[1]) == "-") {
        Play(std::cin);
        return 0;
    }

    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::ifstream lesson(std::filesystem::path(program).replace_filename("lesson.jsonl"));
    if (!lesson || !Play(lesson)) {
        std::cerr << "The lesson did not go through.\n";
        return 1;
    }
    return 0;
}
