#include <windows.h>

#include <commdlg.h>
#include <json/json.h>
#include <shellapi.h>
#include <shlobj.h>

#include <set>

#include "tests/functional/sturdy/odd_requests.h"
#include "tests/support/classroom.h"
#include "tests/support/imports.h"

namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

constexpr unsigned kSeed = 144;
constexpr size_t kBurst = 50;

BOOL WINAPI CancelFileDialog(OPENFILENAMEW* request) {
    EXPECT_LT(wcsnlen(request->lpstrFile, request->nMaxFile), request->nMaxFile);
    return FALSE;
}

// A notice is still made and painted, but does not hold up the next one.
UINT_PTR WINAPI SetTimerForNow(HWND window, UINT_PTR id, UINT, TIMERPROC procedure) {
    return SetTimer(window, id, USER_TIMER_MINIMUM, procedure);
}

// Stands in for any Windows function, does nothing, and returns `kResult`.
template <int kResult, typename Result, typename... Arguments>
Result WINAPI Returning(Arguments...) {
    return (Result)kResult;
}

// The current folder for a scope, where the relative paths end up. It goes with all its content.
struct ScratchFolder {
    ScratchFolder() {
        fs::create_directory(path);
        fs::current_path(path);
    }
    ~ScratchFolder() {
        fs::current_path(previous);
        fs::remove_all(path);
    }

    const fs::path previous = fs::current_path();
    const fs::path path = UserFolder(CSIDL_LOCAL_APPDATA) / "qel_scratch";
};

testing::AssertionResult IsWellFormed(const std::string& reply) {
    static const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        Json::CharReaderBuilder::strictMode(&builder.settings_);
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    Json::Value root;
    const bool succeeded = reply.rfind(R"({"code":0,"data":)", 0) == 0;
    const bool failed = reply.rfind(R"({"code":-1,"data":")", 0) == 0;
    // Even the strict reader lets these pass.
    const bool hasControls =
        std::any_of(reply.begin(), reply.end(), [](unsigned char byte) { return byte < ' '; });
    if ((succeeded || failed) && !hasControls &&
        reader->parse(reply.data(), reply.data() + reply.size(), &root, nullptr) &&
        root.size() == 2 && root["data"] != "Function not in QELImpl, may be in plugins") {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << reply.substr(0, 300);
}

// A complete installation, so that each command gets as far as it can, in which nothing waits for
// the user and no program or service is started or ended.
class EveryCommand : public testing::Test {
protected:
    EveryCommand() {
        REPLACE_IMPORT(GetOpenFileNameW, CancelFileDialog);
        REPLACE_IMPORT(GetSaveFileNameW, CancelFileDialog);
        REPLACE_IMPORT(SHBrowseForFolderW, Returning<0>);
        REPLACE_IMPORT(SetTimer, SetTimerForNow);
        REPLACE_IMPORT(CreateProcessW, Returning<FALSE>);
        REPLACE_IMPORT(TerminateProcess, Returning<FALSE>);
        REPLACE_IMPORT(OpenSCManagerW, Returning<0>);
        REPLACE_IMPORT(SHOpenFolderAndSelectItems, Returning<S_OK>);
        REPLACE_IMPORT(ShellExecuteW, Returning<33>);           // Its least code for success.
        REPLACE_IMPORT(GetDiskFreeSpaceExW, Returning<FALSE>);  // Which counts as room enough.
    }

    // Shuffled, with sound requests among them, so that they meet all kinds of stored state.
    void SendOddRequests() {
        ASSERT_EQ(room.Choose(kDesk), kOk);
        std::mt19937 random(kSeed);
        Lines requests;
        for (const SampleRequest& sample : kSampleRequests) {
            const Lines odd = OddRequests(sample, random);
            requests.insert(requests.end(), odd.begin(), odd.end());
            requests.insert(requests.end(), 3, RequestText(sample.command, sample.params));
        }
        std::shuffle(requests.begin(), requests.end(), random);

        for (size_t first = 0; first < requests.size(); first += kBurst) {
            const size_t end = std::min(first + kBurst, requests.size());
            for (size_t i = first; i < end; ++i) {
                client.PostText(requests[i].c_str());
            }
            for (size_t i = first; i < end; ++i) {
                ASSERT_TRUE(IsWellFormed(client.NextReply())) << requests[i].substr(0, 300);
            }
            client.calls.Take();
        }
        client.Destroy();
        EXPECT_EQ(client.replies.Take(), Lines{});
        // An exception would also end in a well-formed reply. Only its line in the log tells.
        for (const std::string& error : room.NewErrors()) {
            EXPECT_THAT(error.substr(0, 300),
                        testing::AnyOf(StartsWith("set speaker device failed."),
                                       StartsWith("set mic device failed."),
                                       "not find kwoSvrDetector.exe."));
        }
    }

    const ScratchFolder scratch;
    const ScopedFile config = ProductConfigFile(
        "<Name>Class</Name><Env>test</Env><CacheName>sturdy</CacheName>"
        "<decodeKeySalt>Pepper#8</decodeKeySalt>");
    const ScopedFile store{UserFolder(CSIDL_APPDATA) / "CEF_LOCAL_STORAGE" / "sturdy.json", "{}"};
    const ScopedFile launcher{HostFolder().parent_path() / "HalvoClient.exe", ""};
    const ScopedPlugins plugins{801, 802, 803, 804, 805, 806};
    Classroom room;
    Client& client = room.client;
};

// Otherwise the odd requests, which are made from these, would all fail at their first key.
TEST_F(EveryCommand, TakesItsSample) {
    std::set<std::string> commands;
    for (const auto& [command, params, succeeds] : kSampleRequests) {
        const std::string reply = client.Call(command, params);
        EXPECT_TRUE(IsWellFormed(reply)) << command;
        EXPECT_THAT(reply, StartsWith(succeeds ? R"({"code":0,)" : kFailed)) << command;
        commands.insert(command);
    }
    EXPECT_EQ(commands.size(), 144u);
}

TEST_F(EveryCommand, AnswersOddValuesBeforeThereIsAnEngine) {
    client.Refuse("engine.Create");
    SendOddRequests();
}

TEST_F(EveryCommand, AnswersOddValuesThatTheEngineAccepts) {
    client.Run();
    SendOddRequests();
}

TEST_F(EveryCommand, AnswersOddValuesThatTheEngineRefuses) {
    client.Run();
    client.On("engine.", [](StandInAnswer& answer) { answer = {0}; });
    SendOddRequests();
}

}  // namespace
