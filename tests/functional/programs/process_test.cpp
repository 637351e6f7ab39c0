#include <windows.h>

#include <psapi.h>

#include "tests/support/client.h"
#include "tests/support/imports.h"
#include "tests/support/programs.h"

namespace {

using testing::AnyOf;

const std::string kNoneRuns = OkWith(R"({"list":null})");
const std::string kComplete = "engine.PostEvent('KillProcessesComplete', '{\"code\":0}\n')";

std::string BlackList(const std::string& entries) {
    return R"({"blackList":[)" + entries + "]}";
}

class Processes : public testing::Test {
protected:
    ScopedPrograms programs{{"game.exe", L"聊天.exe", "quarnex.exe"}};
    Client client;
};

TEST_F(Processes, TheBlackListNamesEachRunningProgramOnce) {
    const ProgramRun running[] = {programs.Start("game.exe"), programs.Start(L"聊天.exe"),
                                  programs.Start("game.exe")};
    const std::string game = R"({"name":"Game","processNameList":["absent.exe","game.exe"]})";
    const std::string both = R"({"name":"Both","processNameList":["game.exe","聊天.exe"]})";
    const auto ask = [](const std::string& entries, const std::string& reply) {
        return Exchange{"GetBlackList", BlackList(entries), reply};
    };
    client.Expect({
        ask(both + "," + game, OkWith(R"({"list":["Both"]})")),
        ask(R"({"name":1,"processNameList":"聊天.exe"},)" + game, OkWith(R"({"list":["Game"]})")),
        ask(R"({"name":"N","processNameList":["Game.exe","game",""]})", kNoneRuns),
        ask(game + ",null", kFailed),
        ask("7", kFailed),
        ask(R"({"name":"N"})", kFailed),
        ask(R"({"processNameList":[]})", kFailed),
        ask(R"({"name":"N","processNameList":[null]})", kFailed),
        ask(R"({"name":"N","processNameList":{"a":"game.exe"}})", kFailed),
        {"GetBlackList", R"({"blackList":7})", kNoneRuns},
        {"GetBlackList", R"({"blackList":{}})", kFailed},
        {"GetBlackList", "{}", kFailed},
    });
    EXPECT_THAT(
        client.Call("GetBlackList", BlackList(game + "," + both)),
        AnyOf(OkWith(R"({"list":["Game","Both"]})"), OkWith(R"({"list":["Both","Game"]})")));
}

template <DWORD Error>
BOOL WINAPI NoModules(HANDLE, HMODULE*, DWORD, DWORD*) {
    SetLastError(Error);
    return FALSE;
}

// No 64-bit program can run beside the tests, so this plays what Windows answers for one.
TEST_F(Processes, TheBlackListFindsA64BitProgram) {
    const ProgramRun game = programs.Start("game.exe");
    const std::string list = BlackList(R"({"name":"Game","processNameList":["game.exe"]})");
    REPLACE_IMPORT(EnumProcessModules, NoModules<ERROR_PARTIAL_COPY>);
    EXPECT_EQ(client.Call("GetBlackList", list), OkWith(R"({"list":["Game"]})"));
    REPLACE_IMPORT(EnumProcessModules, NoModules<ERROR_ACCESS_DENIED>);
    EXPECT_EQ(client.Call("GetBlackList", list), kNoneRuns);
}

TEST_F(Processes, AreKilledByTheirExactName) {
    const ProgramRun games[] = {programs.Start("game.exe"), programs.Start("game.exe")};
    const ProgramRun chat = programs.Start(L"聊天.exe");
    client.Expect({{"KillProcesses", R"({"list":["聊天.exe"]})", kOk}});  // No engine, no event.
    EXPECT_FALSE(chat.IsRunning());

    client.Run();
    client.Expect({
        {"KillProcesses", R"({"list":["Game.exe","game.exe\u0000",null,""]})", kOk, {kComplete}},
        {"KillProcesses", R"({"list":"game.exe"})", kOk, {kComplete}},
        {"KillProcesses", R"({"list":["game.exe",[]]})", kFailed},
        {"KillProcesses", R"({"list":{"a":"game.exe"}})", kFailed},
        {"KillProcesses", "{}", kFailed},
    });
    EXPECT_EQ(programs.Running(), 2);

    client.On("engine.PostEvent", [&](StandInAnswer&) {
        for (const ProgramRun& game : games) {
            EXPECT_FALSE(game.IsRunning());
        }
    });
    client.Expect({{"KillProcesses", R"({"list":["game.exe"]})", kOk, {kComplete}}});
}

TEST_F(Processes, FullScreenRestartsItsProgramOnlyWhenOccupied) {
    const Exchange occupy = {"ToggleFullScreen",
                             R"({"fullscreen":false,"occupiedModel":true})",
                             kOk,
                             {"host.ToggleFullScreen(false, true)"}};
    client.Expect({occupy});
    const ProgramRun first = programs.Next();
    EXPECT_EQ(first.commandLine, Quoted(HostFolder() / "quarnex.exe"));
    EXPECT_EQ(first.folder, HostFolder());

    client.Expect({{"ToggleFullScreen", R"({"fullscreen":true})", kFailed}});
    EXPECT_TRUE(first.IsRunning());

    client.Expect({occupy});
    EXPECT_FALSE(first.IsRunning());
    const ProgramRun second = programs.Next();

    client.Expect({{"ToggleFullScreen",
                    R"({"fullscreen":true,"occupiedModel":false})",
                    kOk,
                    {"host.ToggleFullScreen(true, false)"}}});
    EXPECT_EQ(programs.Running(), 0);
}

TEST(FullScreen, WorksWithoutItsProgram) {
    Client().Expect({{"ToggleFullScreen",
                      R"({"fullscreen":true,"occupiedModel":true})",
                      kOk,
                      {"host.ToggleFullScreen(true, true)"}}});
}

}  // namespace
