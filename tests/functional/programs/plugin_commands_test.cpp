#include "tests/support/client.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;

const std::string kPenLoaded = OkWith(R"("Success to load DigitalPen module.")");
const std::string kPenFailed = FailedWith("Failed to load DigitalPen Module");
const std::string kSupportLoaded = OkWith(R"("Success to load RemoteSupport module.")");
const Lines kPenStart = {"plugin801.Create()", "plugin801.Start(1, 'qel_test', '')"};

TEST(PluginCommands, FailForPluginsThatAreNotListed) {
    Client().Expect({
        {"StartDigitalPen", "", kPenFailed},
        {"InitRemoteSupport", "", FailedWith("Failed to load RemoteSupport Module")},
        {"GetAPInfo", "", kOk},
    });
}

TEST(PluginCommands, StartAServiceOnceUntilItIsUnloaded) {
    const ScopedPlugins plugins{801, 803};
    Client().Expect({
        {"StartDigitalPen", "", kPenLoaded, kPenStart},
        {"StartDigitalPen", "", kPenLoaded},
        {"InitRemoteSupport",
         "",
         kSupportLoaded,
         {"plugin803.Create()", "plugin803.Start(1, 'qel_test', '')"}},
        {"UnloadPlugin", R"({"serviceId":801})", kOk, {"plugin801.Free(true)"}},
        {"StartDigitalPen", "", kPenLoaded, kPenStart},
    });
}

TEST(PluginCommands, APluginWithoutAServiceFailsUntilItIsUnloaded) {
    const ScopedPlugins plugins{801};
    Client client;
    client.Refuse("plugin801.Create");
    client.Expect({{"StartDigitalPen", "", kPenFailed, {"plugin801.Create()"}}});
    client.Accept("plugin801.Create");
    client.Expect({
        {"StartDigitalPen", "", kPenFailed},
        {"GetAPInfo", "", kOk},
        {"UnloadPlugin", R"({"serviceId":801})", kOk, {"plugin801.Free(false)"}},
        {"StartDigitalPen", "", kPenLoaded, kPenStart},
    });
}

TEST(PluginCommands, AServiceThatRefusedToStartCountsAsLoadedAfterwards) {
    const ScopedPlugins plugins{801};
    Client client;
    client.Refuse("plugin801.Start");
    client.Expect({
        {"StartDigitalPen", "", kPenFailed, kPenStart},
        {"StartDigitalPen", "", kPenLoaded},
        {"GetAPInfo", "", kOk, {"plugin801.GetInfo(1024)"}},
    });
}

TEST(PluginCommands, VotingReportsEachLoadAndChangesTheRoomInPlace) {
    const ScopedPlugins plugins{806, 802, 801};
    const std::string report = OkWith(R"("load Voting [802] result [1] )"
                                      R"(load Voting [804] result [0] )"
                                      R"(load Voting [806] result [1] ")");
    const std::string broadcast =
        R"(.OnRequest('{"funcName":"X"}', 'qel_test', ')" + std::string(127, 'r') + "')";
    Client client;
    client.Expect({
        {"StartDigitalPen", "", kPenLoaded, kPenStart},
        {"InitVoting",
         R"({"roomId":12})",
         report,
         {"plugin802.Create()", "plugin802.Start(1, 'qel_test', '12')", "plugin806.Create()",
          "plugin806.Start(1, 'qel_test', '12')"}},
        {"InitVoting", R"({"roomId":")" + std::string(300, 'r') + R"("})", report},
        {"InitVoting", "{}", kFailed},
        {"InitVoting", R"({"roomId":[]})", kFailed},
        {"X",
         "",
         OkWith(R"("Function not in QELImpl, may be in plugins")"),
         {"plugin801" + broadcast, "plugin802" + broadcast, "plugin806" + broadcast}},
    });
    EXPECT_THAT(client.Log(), IsSupersetOf({"INFO Init Voting ID [802] result[1]",
                                            "INFO Init Voting ID [804] result[0]"}));
}

TEST(PluginCommands, InformationIsJoinedWithoutItsLastCharacter) {
    const std::string unterminated(1024, 'x');
    const struct {
        const char* pen;
        const char* voting;
        std::string joined;
    } cases[] = {
        {"a,", "b,", "a,b"},
        {"xy", nullptr, "x"},
        {nullptr, "", ""},
        {"笔，", nullptr, "笔"},
        {unterminated.c_str(), "b,", unterminated + "b"},
    };
    const ScopedPlugins plugins{803, 802, 801};
    Client client;
    client.Call("InitRemoteSupport");
    client.Call("InitVoting", R"({"roomId":1})");
    client.Call("StartDigitalPen");
    client.calls.Take();
    for (const auto& texts : cases) {
        client.On("plugin801.GetInfo", [&](StandInAnswer& answer) { answer.text = texts.pen; });
        client.On("plugin802.GetInfo", [&](StandInAnswer& answer) { answer.text = texts.voting; });
        client.Expect({{"GetAPInfo",
                        "",
                        OkWith('"' + texts.joined + '"'),
                        {"plugin801.GetInfo(1024)", "plugin802.GetInfo(1024)"}}});
    }
    EXPECT_THAT(client.Log(), Contains("INFO getAPInfo: a,b"));
}

}  // namespace
