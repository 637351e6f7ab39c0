#include <algorithm>

#include "tests/support/client.h"
#include "tests/support/imports.h"
#include "tests/support/programs.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

std::string Request(const std::string& url = "U", const std::string& env = "live",
                    const std::string& xmlUrl = "W") {
    return R"({"xp":"X","mac":"M","url":")" + url + R"(","env":")" + env + R"(","window":")" +
           xmlUrl + R"("})";
}

class SwitchEnv : public testing::Test {
protected:
    SwitchEnv() { client->InitPipe(); }

    // A whole switch, whose launcher reports `code`.
    ProgramRun Switch(const std::string& request, const std::string& code = "1",
                      const std::string& reply = kOk) {
        client.Post("SwitchEnv", request);
        ProgramRun run = programs.Next();
        EXPECT_EQ(client.replies.Take(), Lines{});
        run.Report(Client::kLogPrefix, "switchenv_msg:" + code);
        EXPECT_EQ(client.NextReply(), reply) << code;
        return run;
    }

    const std::filesystem::path launcher = HostFolder().parent_path() / "HalvoClient.exe";
    const ScopedFile config = ProductConfigFile("<Env>test</Env>");
    ScopedPrograms programs{{launcher}};
    Client client;
};

TEST_F(SwitchEnv, AnswersWhatTheLauncherReports) {
    const std::string line = Quoted(launcher) + " switchenv=live&xmlurl=W&loginurl=U&endloginurl";
    EXPECT_EQ(Switch(Request(), "0", kFailed).commandLine, line);
    EXPECT_THAT(client.Log(), Contains("INFO FullAppCmd : [" + line + "]"));
    Switch(Request(), "2", kOk);
    Switch(Request(), "x", kFailed);
}

TEST_F(SwitchEnv, PassesOneArgumentAndMarksAnAdministrator) {
    client->setCallParams(L"-ThisIsAdmin2");
    EXPECT_THAT(
        Switch(Request(R"(a \"b\\\" 中)", "Test")).arguments,
        ElementsAre(R"(switchenv=Test&xmlurl=W&loginurl=a "b\" 中&endloginurl&admin=IsAdmin)"));
    Switch(Request("U&admin=IsAdmin"));
    client->setCallParams(L"isadmin");
    EXPECT_THAT(Switch(Request("U?IsAdmin")).arguments,
                ElementsAre(testing::EndsWith("=U?IsAdmin&endloginurl")));
}

TEST_F(SwitchEnv, TakesTheXpAddressOnAnOldOrUnknownWindows) {
    for (const auto version : {std::optional(kWindowsXp), {}}) {
        PretendWindows(version);
        EXPECT_THAT(Switch(Request()).commandLine, HasSubstr("&xmlurl=X&"));
    }
    EXPECT_THAT(client.Log(), Contains("ERROR getOSVersion failed").Times(1));
}

TEST_F(SwitchEnv, StartsNothingForTheSameEnvironmentOrABadRequest) {
    const std::string forged = "x&endloginurl";
    const std::string admin = "x&admin=IsAdmin";
    client.Expect({
        {"SwitchEnv", Request("U", "test"),
         OkWith(R"("New env same with current env, do nothing.")")},
        {"SwitchEnv", R"({"url":"U","env":"test","window":"W","xp":"X"})", kFailed},
        {"SwitchEnv", Request(forged), kFailed},
        {"SwitchEnv", Request("U", forged), kFailed},
        {"SwitchEnv", Request("U", "live", forged), kFailed},
        {"SwitchEnv", Request(admin), kFailed},
        {"SwitchEnv", Request("U", admin), kFailed},
        {"SwitchEnv", Request("U", "live", admin), kFailed},
        {"SwitchEnv", Request(R"(U\u0000)"), kFailed},
    });
    EXPECT_EQ(programs.Running(), 0);
}

int WINAPI DecodeLikeXp(UINT codePage, DWORD flags, const char* text, int length, wchar_t* output,
                        int capacity) {
    std::string valid = length < 0 ? std::string(text) + '\0' : std::string(text, length);
    valid.erase(std::remove(valid.begin(), valid.end(), '\xFF'), valid.end());
    return MultiByteToWideChar(codePage, flags, valid.data(), valid.size(), output, capacity);
}

TEST_F(SwitchEnv, RefusesAMarkDisguisedByAnInvalidByte) {
    REPLACE_IMPORT(MultiByteToWideChar, DecodeLikeXp);
    EXPECT_EQ(client.Call("SwitchEnv", Request("x&endlogin\xFFurl")), kFailed);
    EXPECT_EQ(client.Call("SwitchEnv", Request("x&admin=\xFFIsAdmin")), kFailed);
    EXPECT_EQ(programs.Running(), 0);
}

TEST_F(SwitchEnv, KeepsToTheLengthOfACommandLine) {
    const size_t room = 8191 - Switch(Request("")).commandLine.size();
    EXPECT_EQ(Switch(Request(std::string(room, 'u'))).commandLine.size(), 8191u);
    EXPECT_EQ(client.Call("SwitchEnv", Request(std::string(room + 1, 'u'))), kFailed);
    EXPECT_EQ(programs.Running(), 0);
}

TEST_F(SwitchEnv, FailsWithoutAWorkingLauncher) {
    remove(launcher);
    EXPECT_EQ(client.Call("SwitchEnv", Request()), kFailed);
    EXPECT_THAT(client.Log(), Contains("ERROR not find HalvoClient.exe, can't switch env."));
    const ScopedFile damaged(launcher, "not a program");
    EXPECT_EQ(client.Call("SwitchEnv", Request()), kFailed);
}

TEST_F(SwitchEnv, FailsWithoutACurrentEnvironment) {
    remove(config.path);
    EXPECT_EQ(client.Call("SwitchEnv", Request()), kFailed);
    EXPECT_THAT(client.Log(), Contains("ERROR Unknown local env code"));
}

TEST_F(SwitchEnv, TakesAReportThatComesAfterTheLauncherHasEnded) {
    client.Post("SwitchEnv", Request());
    programs.Next().Exit(0);
    SendToPipe(Client::kLogPrefix, "switchenv_msg:1");
    EXPECT_EQ(client.NextReply(), kOk);
}

TEST_F(SwitchEnv, IsNotDecidedByAnEarlierReport) {
    const UniqueHandle keptOpen(CreateSemaphoreW(nullptr, 0, 1, L"WaitLaunch"));
    SendToPipe(Client::kLogPrefix, "switchenv_msg:0");
    Switch(Request(), "1", kOk);
}

}  // namespace
