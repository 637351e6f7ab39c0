// Memory that has run out for good: not even the C++ runtime gets the little that it asks for.

#include <atomic>
#include <climits>
#include <cstdlib>
#include <thread>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

constexpr int kPlenty = INT_MAX;

// The allocations left to the library. Those on the test's own thread do not count.
std::atomic<int> allowance;
DWORD testThread;

bool MayAllocate() {
    return GetCurrentThreadId() == testThread || --allowance >= 0;
}

void* LimitedMalloc(size_t size) {
    return MayAllocate() ? std::malloc(size) : nullptr;
}

void* LimitedCalloc(size_t count, size_t size) {
    return MayAllocate() ? std::calloc(count, size) : nullptr;
}

class OutOfMemory : public testing::Test {
protected:
    OutOfMemory() {
        allowance = kPlenty;
        testThread = GetCurrentThreadId();
        REPLACE_IMPORT(malloc, LimitedMalloc);
        REPLACE_IMPORT(calloc, LimitedCalloc);
    }

    void ExpectRecovery() {
        allowance = kPlenty;
        EXPECT_EQ(client.Call("InitQEL"), OkWith(R"({"initQEL":1})"));
    }

    Client client;
};

TEST_F(OutOfMemory, FailsTheFirstRequestAndServesTheNext) {
    std::string zeros = "[0";
    for (int i = 0; i < 2000; ++i) {
        zeros += ",0";
    }
    allowance = 1000;
    EXPECT_EQ(client.Call("InitQEL", zeros + "]"), kFailed);
    ExpectRecovery();
}

TEST_F(OutOfMemory, SparesAHostThreadThatIsNewToTheLibrary) {
    allowance = 0;
    bool returned = false;
    std::thread([&] {
        client->CallFunction(R"({"funcName":"InitQEL"})", 0);
        returned = true;
    }).join();
    EXPECT_TRUE(returned);
    ExpectRecovery();
}

TEST_F(OutOfMemory, SparesAWorker) {
    client->InitPipe();
    const UniqueFileHandle pipe = ConnectToPipe(Client::kLogPrefix);
    allowance = 0;
    char message[100] = "too long for a string to hold in itself";
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(pipe.get(), message, sizeof message, &count, nullptr));
    ReadFile(pipe.get(), message, 1, &count, nullptr);  // Until the reader hangs up.
    ExpectRecovery();
}

TEST_F(OutOfMemory, AtAnyPointOfARequestLeavesTheLogToEveryThread) {
    const std::string request = R"({"log":")" + std::string(2000, 'x') + "\"}";
    for (int granted = 0, left = -1; left < 0; ++granted) {
        allowance = granted;
        EXPECT_THAT(client.Call("SaveLogToDisk", request), testing::AnyOf(kOk, kFailed));
        left = allowance.exchange(kPlenty);

        client->setCallParams(std::to_wstring(granted).c_str());
        ASSERT_EQ(client.Log().back(),
                  "INFO callParams from CEF: [" + std::to_string(granted) + "]");
    }
}

}  // namespace
