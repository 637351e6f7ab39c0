#include "tests/support/client.h"

namespace {

TEST(WindowCommands, ReachTheHost) {
    Client().Expect({
        {"ZoomIn", "", kOk, {"host.Zoom(0.5)"}},
        {"ZoomOut", "", kOk, {"host.Zoom(-0.5)"}},
        {"Shutdown", "", kOk, {"host.Shutdown()"}},
        {"PowerOff", "", kOk, {"host.PowerOff()"}},
        {"SetEnterClass", R"({"isEnter":true})", kOk, {"host.SetEnterClass(true)"}},
        {"SetMinimize", R"({"isMinimize":0})", kOk, {"host.SetMinimize(false)"}},
        {"SetWindowStyle", R"({"hasTitle":true})", kOk, {"host.SetWindowStyle(true)"}},
        {"SetWindowTitle", R"({"title":"数学 1"})", kOk, {"host.SetWindowTitle('数学 1')"}},
        {"SwitchLanguage",
         R"({"langTag":"en-US","reStart":false})",
         kOk,
         {"host.SwitchLanguage('en-US', false)"}},
    });
}

TEST(WindowCommands, CallNothingWhenTheyFail) {
    Client().Expect({
        {"SetEnterClass", R"({"isEnter":null})", kFailed},
        {"SetMinimize", "", kFailed},
        {"SetSmallClass", R"({"isSmallClass":"true"})", kFailed},
        {"SetWindowStyle", "{}", kFailed},
        {"SetWindowTitle", R"({"title":[]})", kFailed},
        {"SwitchLanguage", R"({"langTag":"en-US"})", kFailed},
        {"TabletCanvas", "{}", kFailed},
    });
}

TEST(SetSmallClass, TellsTheHostAndThenAnyEngine) {
    Client client;
    client.Expect(
        {{"SetSmallClass", R"({"isSmallClass":false})", kOk, {"host.SetSmallClass(false)"}}});

    client.Run();
    client.Refuse("engine.SetSmallClass");
    client.Expect({{"SetSmallClass",
                    R"({"isSmallClass":true})",
                    kOk,
                    {"host.SetSmallClass(true)", "engine.SetSmallClass(true)"}}});
}

TEST(WindowCommands, GiveBackTheHostsTextsAsTexts) {
    Client client;
    EXPECT_EQ(client.Call("GetClientLoginPage"), OkWith(R"({"login_page":""})"));

    client->SetClientLoginPage("app://login?a=\"b\"");
    client->SetFullscreenState("true");
    EXPECT_EQ(client.Call("GetClientLoginPage"), OkWith(R"({"login_page":"app://login?a=\"b\""})"));
    EXPECT_EQ(client.Call("GetFullscreenState"), OkWith(R"({"isFullscreen":"true"})"));
}

}  // namespace
