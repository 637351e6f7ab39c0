#include <shlobj.h>

#include "tests/support/client.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::MatchesRegex;

const std::string kRunning = OkWith(R"({"listenPort":7777})");

HWND Window(uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}

TEST(RunQEL, HandsTheHostsSettingsToOneEngine) {
    Client client;
    client->SetMainWindow(Window(42));
    client->SetEngineFlag(true);
    EXPECT_EQ(client->ForwardToEngine(1, 2, 3, 4, 5), 0);

    client.Expect({
        {"RunQEL",
         "",
         kRunning,
         {"engine.Create()", "engine.SetLogPrefix('qel_test')", "engine.SetHost()",
          "engine.SetMainWindow(42)", "engine.SetEngineFlag(true)"}},
        {"RunQEL", "", kRunning},
    });

    client.Destroy();
    EXPECT_EQ(client.calls.Take(), Lines{"engine.Terminate()"});
}

TEST(RunQEL, GoesOnFromWhereItFailed) {
    Client client;
    client.Refuse("engine.Create");
    client.Expect(
        {{"RunQEL", "", FailedWith("Create Telvar interface failed"), {"engine.Create()"}}});

    client.Accept("engine.Create");
    client.Refuse("engine.SetHost");
    client.Expect({{"RunQEL",
                    "",
                    kFailed,
                    {"engine.Create()", "engine.SetLogPrefix('qel_test')", "engine.SetHost()"}}});

    client.Accept("engine.SetHost");
    client.Expect({{"RunQEL", "", kRunning, {"engine.SetHost()", "engine.SetEngineFlag(false)"}}});
}

TEST(RunQEL, FailsWithoutTheEngineLibrary) {
    const std::filesystem::path engine = HostFolder() / "Telvar.dll";
    const std::filesystem::path aside = HostFolder() / "Telvar.aside";
    std::filesystem::rename(engine, aside);
    EXPECT_EQ(Client().Call("RunQEL"), FailedWith("Create Telvar interface failed"));
    std::filesystem::rename(aside, engine);
}

TEST(RunQEL, MakesNoEngineWhenItIsDisabled) {
    Client client;
    EXPECT_EQ(client->DisableEngine(), 1);
    client.Expect({
        {"RunQEL", "", kRunning, {"host.SetSmallClass(false)"}},
        {"RunQEL", "", kRunning},
    });
    client.Destroy();
    EXPECT_EQ(client.calls.Take(), Lines{});
}

TEST(HostOperations, ReachARunningEngine) {
    Client client;
    client.Run();
    Gate gate;
    client.On("engine.SetMainWindow(1)", [&](StandInAnswer&) { gate.Pass(); });
    client.Answer("engine.RelayHostCall", -77);

    // The windows wait their turn on the command thread; the other two do not.
    client->SetMainWindow(Window(1));
    client->SetMainWindow(Window(2));
    gate.AwaitArrival();
    client->SetEngineFlag(true);
    EXPECT_EQ(client->ForwardToEngine(1, 2, 3, 4, -5), -77);
    gate.Open();

    client.Call("InitQEL");
    EXPECT_THAT(client.calls.Take(),
                ElementsAre("engine.SetMainWindow(1)", "engine.SetEngineFlag(true)",
                            "engine.RelayHostCall(1, 2, 3, 4, -5)", "engine.SetMainWindow(2)"));
}

TEST(HostOperations, TakeNullTextsAsEmpty) {
    Client client;
    client->setCallParams(nullptr);
    EXPECT_THAT(client.Log(), Contains("INFO callParams from CEF: []"));

    client->SetClientLoginPage(nullptr);
    client->SetFullscreenState(nullptr);
    client->SetLogPrefix(nullptr);
    client.Call("RunQEL");
    EXPECT_THAT(client.calls.Take(), Contains("engine.SetLogPrefix('')"));
}

LRESULT CALLBACK DestroyOnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        reinterpret_cast<Client*>(lParam)->Destroy();
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// SendMessage returns only once Destroy is waiting, so the second request is pending by then.
TEST(Destroy, DeliversSentMessagesEvenOneThatDestroysAndDropsPendingRequests) {
    const HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr);
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG>(DestroyOnMessage));
    Client client;
    client.On("engine.SetHost", [&](StandInAnswer&) {
        SendMessageW(window, WM_APP, 0, reinterpret_cast<LPARAM>(&client));
    });
    client.Post("RunQEL");
    client.calls.SkipTo("engine.SetHost");
    client.Post("InitQEL");

    client.Destroy();
    EXPECT_EQ(client.NextReply(), kRunning);
    EXPECT_EQ(client.replies.Take(), Lines{});
    DestroyWindow(window);
}

TEST(Log, IsADatedFileOfOneLinePerStatement) {
    const Client client;
    const std::filesystem::directory_iterator file(UserFolder(CSIDL_LOCAL_APPDATA) /
                                                   "qel_test/log");
    EXPECT_THAT(file->path().filename().string(),
                MatchesRegex(R"(qel_\d\d\d\d-\d\d-\d\d_\d\d-\d\d-\d\d\.log)"));
    EXPECT_THAT(ReadBytes(file->path()),
                MatchesRegex(R"(\d+-\d\d-\d\d \d\d:\d\d:\d\d,\d\d\d\|log\.cpp\|\d+\|INFO : )"
                             "qel_log create succeed\\.\r\n"));
}

TEST(Log, StaysValidUtf8AndSurvivesAnyText) {
    Client client;
    client->setCallParams(L"\xD800 %msg 中文");
    client.Call("UnloadPlugin", "{\"serviceId\":\"\xFF\"}");
    client->SetLogPrefix(std::string(600, 'p').c_str());
    client->setCallParams(L"after");

    const Lines log = client.Log();
    EXPECT_THAT(log, Contains("INFO callParams from CEF: [\uFFFD %msg 中文]"));
    EXPECT_THAT(log, Contains("INFO UnloadPlugin, service list: \uFFFD"));
    EXPECT_EQ(log.back(), "INFO callParams from CEF: [after]");
}

}  // namespace
