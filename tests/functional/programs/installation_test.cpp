#include "tests/support/client.h"
#include "tests/support/programs.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

TEST(Settings, GiveTheVersion) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Version> 2.1 </Version><ShowVersion>a&amp;b</ShowVersion>",
         R"({"proVersion":"a&b","version":" 2.1 "})"},
        {"<Version><![CDATA[<1>]]></Version><Version>2</Version>",
         R"({"proVersion":"","version":"<1>"})"},
        {"<version>1</version><Old><Version>1</Version></Old><ShowVersion><b/>1</ShowVersion>",
         R"({"proVersion":"","version":""})"},
        {"<Version>1</Version><broken>", R"({"proVersion":"","version":""})"},
    };
    for (const auto& [settings, data] : cases) {
        const auto config = ProductConfigFile(settings);
        EXPECT_EQ(Client().Call("GetVersion"), OkWith(data)) << settings;
    }
}

TEST(Settings, GiveTheEnvironmentOnlyWithTheProductName) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Env>test</Env><Name>课堂</Name>", OkWith(R"({"env":"test","product":"课堂"})")},
        {"<Env>test</Env>", kFailed},
        {"<Env/><Env>test</Env><Name>demo</Name>", kFailed},
    };
    for (const auto& [settings, reply] : cases) {
        const auto config = ProductConfigFile(settings);
        EXPECT_EQ(Client().Call("GetEnvCode"), reply) << settings;
    }
}

TEST(Settings, AreReadOnlyOnce) {
    Client client;
    EXPECT_EQ(client.Call("GetVersion"), OkWith(R"({"proVersion":"","version":""})"));
    const auto config = ProductConfigFile("<Env>test</Env><Name>demo</Name>");
    EXPECT_EQ(client.Call("GetEnvCode"), kFailed);
    EXPECT_THAT(client.Log(), Contains("INFO entry GetEnvCode"));
}

TEST(ServerDetector, SucceedsOnlyWhenItStarts) {
    const auto detector = HostFolder() / "kwoSvrDetector.exe";
    Client client;
    EXPECT_EQ(client.Call("RunServerDetector"), kFailed);
    EXPECT_THAT(client.Log(), Contains("ERROR not find kwoSvrDetector.exe."));
    {
        const ScopedFile damaged(detector, "not a program");
        EXPECT_EQ(client.Call("RunServerDetector"), kFailed);
    }
    ScopedPrograms programs({detector});
    EXPECT_EQ(client.Call("RunServerDetector"), kOk);
    const ProgramRun run = programs.Next();
    EXPECT_EQ(run.commandLine, Quoted(detector));
    EXPECT_EQ(run.folder, std::filesystem::current_path());
}

class Update : public testing::Test {
protected:
    ~Update() override {
        client.Destroy();
        // The copy of a program that has just ended may stay locked for a moment.
        WaitUntil([this] {
            std::error_code error;
            remove_all(temp, error);
            return !error;
        });
    }

    static std::string Request(const std::string& url, const std::string& pageCallParam = "x=1",
                               const std::string& forced = "false") {
        return R"({"needupdate":true,"md5":"abc","url":")" + url + R"(","pagecallparam":")" +
               pageCallParam + R"(","forcedupdate":)" + forced + "}";
    }

    const std::filesystem::path temp = HostFolder() / "temp";
    ScopedPrograms programs{{"Updater.exe"}};
    Client client;
};

TEST_F(Update, RunsAFreshCopyOfTheUpdater) {
    const ScopedFile library(HostFolder() / "zlib.dll", "new");
    const ScopedFile oldLibrary(temp / "zlib.dll", "old");
    EXPECT_EQ(client.Call("StartUpdate", Request("A1")), kOk);
    client.Destroy();  // As a client does that quits to be updated.

    const ProgramRun run = programs.Next();
    EXPECT_EQ(run.commandLine, Quoted(temp / "Updater.exe") +
                                   " -url=A1 -md5=abc -pagecallparam=x=1 -forcedupdate=0");
    EXPECT_FALSE(run.hidden);
    EXPECT_EQ(ReadBytes(oldLibrary.path), "new");
}

TEST_F(Update, PassesEachValueAsOneArgument) {
    const std::string longText(5000, 'p');
    client.Post("StartUpdate", Request(R"(u -md5=0\" \\\"中\t%PATH% %1\\)", longText, "1"));
    EXPECT_THAT(programs.Next().arguments,
                ElementsAre("-url=u -md5=0\" \\\"中\t%PATH% %1\\", "-md5=abc",
                            "-pagecallparam=" + longText, "-forcedupdate=1"));
}

TEST_F(Update, GivesEachRunItsOwnArguments) {
    client.Post("StartUpdate", Request("1"));
    client.Post("StartUpdate", Request("2"));
    const ProgramRun one = programs.Next();
    const ProgramRun other = programs.Next();
    EXPECT_THAT((Lines{one.arguments.at(0), other.arguments.at(0)}),
                testing::UnorderedElementsAre("-url=1", "-url=2"));
}

TEST_F(Update, StartsNothingUnlessItIsNeededAndSound) {
    client.Expect({
        {"StartUpdate", R"({"needupdate":false,"url":[]})", kOk},
        {"StartUpdate", "{}", kFailed},
        {"StartUpdate", R"({"needupdate":true,"url":"u","md5":"m","forcedupdate":true})", kFailed},
        {"StartUpdate", Request("u", "p", "null"), kFailed},
        {"StartUpdate", Request(R"(u\u0000)"), kFailed},
        {"StartUpdate", Request(std::string(40'000, 'u')), kFailed},
    });
    client.Destroy();
    EXPECT_FALSE(exists(temp));
}

TEST_F(Update, SucceedsWithoutAnUpdater) {
    remove(HostFolder() / "Updater.exe");
    EXPECT_EQ(client.Call("StartUpdate", Request("u")), kOk);
}

}  // namespace
