#include <thread>

#include "tests/support/client.h"

namespace {

const std::string kInitialised = OkWith(R"({"initQEL":1})");
const std::string kUnknown = OkWith(R"("Function not in QELImpl, may be in plugins")");

TEST(Dispatch, AnswersAnyTextOnceAndGoesOn) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"funcName":"InitQEL"})", kInitialised},
        {R"(/* note */ {"params":[1],"funcName":"InitQEL"})", kInitialised},
        {R"({"funcName":"initqel"})", kUnknown},
        {R"({"funcName":"InitQEL\u0000"})", kUnknown},
        {R"({"funcName":12})", kUnknown},
        {"{\"funcName\":\"\xFF\xC3\"}", kUnknown},
        {RequestText("InitQEL", '"' + std::string(4 << 20, 'x') + '"'), kInitialised},
        {RequestText("InitQEL", std::string(990, '[') + std::string(990, ']')), kInitialised},
        {"", kFailed},
        {"12", kFailed},
        {R"(["InitQEL"])", kFailed},
        {R"({"funcName":"InitQEL")", kFailed},
        {"{}", kFailed},
        {R"({"funcName":null})", kFailed},
        {R"({"funcName":["InitQEL"]})", kFailed},
        {R"({"funcName":{}})", kFailed},
        {std::string(100'000, '['), kFailed},
    };

    Client client;
    for (const auto& [request, reply] : cases) {
        client.PostText(request.c_str());
    }
    client.PostText(nullptr);

    for (const auto& [request, reply] : cases) {
        EXPECT_EQ(client.NextReply(), reply) << request.substr(0, 60);
    }
    EXPECT_EQ(client.NextReply(), kFailed);
    client.Destroy();
    EXPECT_EQ(client.replies.Take(), Lines{});
}

TEST(Dispatch, FailsACommandWhoseKeysAreBad) {
    Client client;
    client.Expect({
        {"SetIdentifier", R"({"userid":12345})", kOk},
        {"SetIdentifier", "", kFailed},
        {"SetIdentifier", R"(["userid"])", kFailed},
        {"SetIdentifier", "{}", kFailed},
        {"SetIdentifier", R"({"userid":null})", kFailed},
        {"SetIdentifier", R"({"userid":[]})", kFailed},
    });
}

TEST(Dispatch, FailsACommandInAProcessThatHasTheSharedLibgcc) {
    const UniqueModule threads(LoadLibraryA(SHARED_WINPTHREAD));
    const UniqueModule libgcc(LoadLibraryA(SHARED_LIBGCC));
    ASSERT_TRUE(libgcc);
    EXPECT_EQ(Client().Call("SetIdentifier"), kFailed);
}

TEST(Dispatch, KeepsEachThreadsRequestsInOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    Client client;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&client, thread] {
            for (int i = 0; i < kEach; ++i) {
                client->CallFunction(R"({"funcName":"InitQEL"})", thread * kEach + i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    int answered[kThreads] = {};
    for (int i = 0; i < kThreads * kEach; ++i) {
        const int id = std::stoi(client.replies.Next());
        ASSERT_EQ(id % kEach, answered[id / kEach]++);
    }
}

}  // namespace
