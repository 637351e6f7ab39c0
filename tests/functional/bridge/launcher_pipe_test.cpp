#include "tests/support/client.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;

void Send(const std::string& message) {
    SendToPipe(Client::kLogPrefix, message);
}

TEST(LauncherPipe, HandsMessagesToTheHost) {
    const std::pair<std::string, std::string> cases[] = {
        {"open 中文", "open 中文"},         {"ExitPipe", "ExitPipe"},
        {"switchenv_msg", "switchenv_msg"}, {" switchenv_msg:1", " switchenv_msg:1"},
        {std::string("ab\0cd", 5), "ab"},   {std::string(10'300, 'x'), std::string(10'240, 'x')},
    };
    Client client;
    EXPECT_EQ(client->InitPipe(), 1);
    EXPECT_EQ(client->InitPipe(), 1);
    for (const auto& [sent, received] : cases) {
        Send(sent);
        EXPECT_EQ(client.messages.Take(), Lines{received});
    }
    EXPECT_THAT(client.Log(), IsSupersetOf({"INFO init pipe.", "INFO pipe buffer: open 中文"}));
}

TEST(LauncherPipe, KeepsSwitchReportsForWhoeverWaits) {
    Client client;
    client->InitPipe();
    Send("switchenv_msg:" + std::string(500, '1'));
    EXPECT_THAT(client.Log(), Contains("ERROR open sem failed"));

    const UniqueHandle semaphore(CreateSemaphoreW(nullptr, 0, 1, L"WaitLaunch"));
    Send("switchenv_msg:3");
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(client.messages.Take(), Lines{});
}

// Without a pause between attempts, the client is often in before the reader waits for it.
TEST(LauncherPipe, LosesNoMessageOfAQuickClient) {
    Client client;
    client->InitPipe();
    for (int i = 0; i < 200; ++i) {
        UniqueFileHandle pipe;
        while (!pipe) {
            pipe = UniqueFileHandle(CreateFileW(L"\\\\.\\Pipe\\YEBDLL_qel_test", GENERIC_WRITE, 0,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
        }
        const std::string message = std::to_string(i);
        DWORD written = 0;
        WriteFile(pipe.get(), message.data(), message.size(), &written, nullptr);
        pipe.reset();
        ASSERT_EQ(client.messages.Next(), message);
    }
}

TEST(LauncherPipe, AClientThatLeavesInSilenceHoldsUpNothing) {
    Client client;
    client->InitPipe();
    ConnectToPipe(Client::kLogPrefix).reset();
    Send("next");
    EXPECT_EQ(client.messages.Take(), Lines{"next"});
}

TEST(LauncherPipe, LeavesAnotherClientsPipeAlone) {
    const UniqueFileHandle other(CreateNamedPipeW(L"\\\\.\\Pipe\\YEBDLL_qel_test",
                                                  PIPE_ACCESS_DUPLEX, PIPE_NOWAIT, 1, 0, 0, 0, 0));
    Client client;
    client->InitPipe();
    client.Destroy();
    EXPECT_FALSE(ConnectNamedPipe(other.get(), nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_PIPE_LISTENING});
}

}  // namespace
