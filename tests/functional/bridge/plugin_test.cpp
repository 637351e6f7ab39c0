#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const std::string kUnknown = OkWith(R"("Function not in QELImpl, may be in plugins")");
const std::string kStartupEntry = R"(<plugin type="805" filename="p.dll"/>)";

TEST(Plugins, TheListDecidesWhetherTheStartupPluginLoads) {
    const std::pair<std::string, bool> cases[] = {
        {kStartupEntry, true},
        {R"(<plugin TYPE=" 805x" FileName="p.dll"/>)", true},
        {R"(<plugin type="1" Type="805" filename="p.dll"/>)", true},
        {R"(<plugin/><other type="805" filename="p.dll"/>)", true},
        {R"(<other type="805" filename="p.dll"/><plugin/>)", false},
        {"<plugin>" + kStartupEntry + "</plugin>", false},
        {R"(<plugin type="805" filename="missing.dll"/>)" + kStartupEntry, false},
        {R"(<plugin type="805" filename="p"/>)", false},
        {R"(<plugin type="805"/>)", false},
        {kStartupEntry + "<broken", false},
    };
    for (const auto& [entries, loads] : cases) {
        const ScopedPlugins plugins(entries);
        const Lines started = {"plugin805.Create()", "plugin805.Start(1, '', '')"};
        EXPECT_EQ(Client().calls.Take(), loads ? started : Lines{}) << entries;
    }
}

TEST(Plugins, GetUnknownRequestsAndTheCurrentContextUntilUnloaded) {
    const ScopedPlugins plugins(kStartupEntry + R"(<plugin type="801" filename="p.dll"/>)");
    Client client;
    client.calls.Take();
    client.Expect({
        {"Draw",
         "[ 1 ]",
         kUnknown,
         {R"(plugin805.OnRequest('{"funcName":"Draw","params":[ 1 ]}', 'qel_test', ''))"}},
        {"UnloadPlugin", "{}", kFailed},
        {"UnloadPlugin", R"({"serviceId":""})", kOk},
        {"UnloadPlugin", R"({"serviceId":"801,, 805,"})", kOk, {"plugin805.Free(true)"}},
        {"Draw", "", kUnknown},
    });
    EXPECT_EQ(GetModuleHandleW(L"p.dll"), nullptr);

    const Lines log = client.Log();
    EXPECT_THAT(
        Lines(log.end() - 4, log.end()),
        ElementsAre("INFO UnloadPlugin, service list: 801,, 805,", "INFO UnloadPlugin 801 return 1",
                    "INFO UnloadPlugin  return 0", "INFO UnloadPlugin  805 return 1"));
}

TEST(Plugins, SeeALongLogPrefixCut) {
    const ScopedPlugins plugins(kStartupEntry);
    Client client;
    client->SetLogPrefix(std::string(600, 'p').c_str());
    client.Call("X");
    EXPECT_EQ(client.calls.Take().back(),
              R"(plugin805.OnRequest('{"funcName":"X"}', ')" + std::string(127, 'p') + "', '')");
}

TEST(Plugins, AreFreedBeforeTheEngineEvenWithoutAService) {
    const ScopedPlugins plugins(kStartupEntry);
    Client client([](Client& early) { early.Refuse("plugin805.Create"); });
    client.Run();
    client.Expect({{"Draw", "", kUnknown}});
    client.Destroy();
    EXPECT_THAT(client.calls.Take(), ElementsAre("plugin805.Free(false)", "engine.Terminate()"));
}

TEST(Plugins, StayGoneForASecondBridge) {
    const ScopedPlugins plugins(kStartupEntry);
    Client client;
    client.Destroy();
    client.calls.Take();

    client.Create();
    client.Expect({{"Draw", "", kUnknown}, {"UnloadPlugin", R"({"serviceId":805})", kOk}});
    client.Run();
}

TEST(Plugins, ImportFromTheirOwnFolderOrTheHostsButNotTheCurrentOne) {
    const fs::path besideHost = HostFolder() / "Pellix.dll";
    const fs::path besidePlugin = HostFolder() / "plugins" / "Pellix.dll";
    const struct {
        bool hasSearchFlags;
        fs::path imported;
    } cases[] = {{true, besideHost}, {true, besidePlugin}, {false, besideHost}};

    const ScopedPlugins plugins(R"(<plugin type="805" filename="d.dll"/>)");
    const ScopedFile plugin(HostFolder() / "plugins" / "d.dll",
                            ReadBytes(HostFolder() / "DependentPlugin.dll"));
    const ScopedFile planted(HostFolder() / "downloads" / "Pellix.dll", ReadBytes(besideHost));
    fs::remove(besidePlugin);  // Of an interrupted run.
    const fs::path directory = fs::current_path();
    fs::current_path(planted.path.parent_path());

    for (const auto& [hasSearchFlags, imported] : cases) {
        SCOPED_TRACE(imported.u8string() + (hasSearchFlags ? "" : ", without the flags"));
        std::optional<ScopedFile> ownCopy;
        if (imported == besidePlugin) {
            ownCopy.emplace(besidePlugin, ReadBytes(besideHost));
        }
        Client client([hide = !hasSearchFlags](Client&) {
            if (hide) {
                HideExport("AddDllDirectory");
            }
        });
        EXPECT_THAT(client.calls.Take(), testing::Contains("plugin805.Create()"));
        EXPECT_NE(GetModuleHandleW(imported.c_str()), nullptr);
        EXPECT_EQ(GetModuleHandleW(planted.path.c_str()), nullptr);

        // Where the library has loaded it, that was for good.
        client.Unload();
        const UniqueModule resident(GetModuleHandleW(L"Pellix.dll"));
        EXPECT_EQ(resident == nullptr, hasSearchFlags);
    }
    fs::current_path(directory);
}

}  // namespace
