// The commands about the installation: its environment, its version and its server detector.

#include "bridge/json_text.h"
#include "bridge/launcher_pipe.h"
#include "bridge/product_config.h"
#include "bridge/qel_impl.h"
#include "platform/command_line.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/text_encoding.h"
#include "platform/windows_version.h"
#include "system/programs/launcher.h"
#include "system/programs/updater.h"

namespace {

constexpr DWORD kLauncherGraceMs = 30'000;

}  // namespace

const char* QELImple::GetEnvCode(Params) {
    LogInfo("entry GetEnvCode");
    const ProductConfig& config = ProductConfig::Instance();
    std::string env;
    std::string product;
    if (!config.GetValue("Env", env) || !config.GetValue("Name", product)) {
        return ReplyErr();
    }
    return ReplyOkJson(JsonObject({{"env", env}, {"product", product}}));
}

const char* QELImple::SwitchEnv(Params params) {
    const auto loginUrl = params.Required<std::string>("url");
    const auto env = params.Required<std::string>("env");
    const auto xmlUrl = params.Required<std::string>("window");
    const auto xpXmlUrl = params.Required<std::string>("xp");
    params.Required<std::string>("mac");

    const auto version = QueryWindowsVersion();
    if (!version) {
        envCode = 0;
        LogError("getOSVersion failed");
    }
    const bool isXp = !version || version->dwMajorVersion < kVistaMajorVersion;

    std::string currentEnv;
    if (!ProductConfig::Instance().GetValue("Env", currentEnv)) {
        envCode = 0;
        LogError("Unknown local env code");
        return ReplyErr();
    }
    if (env == currentEnv) {
        return ReplyOk("New env same with current env, do nothing.");
    }

    const std::wstring launcher = LauncherPath();
    if (!PathExists(launcher)) {
        envCode = 0;
        LogError("not find HalvoClient.exe, can't switch env.");
        return ReplyErr();
    }
    const auto commandLine =
        LauncherCommandLine(launcher, {env, isXp ? xpXmlUrl : xmlUrl, loginUrl, isAdmin});
    if (!commandLine || !RunLauncher(*commandLine)) {
        envCode = 0;
        return ReplyErr();
    }
    return ReplyResult(envCode != 0);
}

bool QELImple::RunLauncher(const std::wstring& commandLine) {
    LogInfo("FullAppCmd : [" + Utf16ToUtf8(commandLine) + "]");
    const UniqueHandle report(CreateSemaphoreW(nullptr, 0, 1, kLaunchSemaphoreName));
    if (!report || closing.IsSet()) {
        return false;
    }
    // A report that came too late for an earlier switch must not decide this one. Its count is
    // still there if another process has the semaphore open.
    WaitForSingleObject(report.get(), 0);

    const UniqueHandle launcher = StartProgram(commandLine);
    return launcher &&
           WaitForLauncherReport(report.get(), launcher.get(), closing, kLauncherGraceMs);
}

const char* QELImple::GetVersion(Params) {
    const ProductConfig& config = ProductConfig::Instance();
    return ReplyOkJson(JsonObject(
        {{"version", config.GetValue("Version")}, {"proVersion", config.GetValue("ShowVersion")}}));
}

const char* QELImple::StartUpdate(Params params) {
    if (!params.Required<bool>("needupdate")) {
        return ReplyOk();
    }
    const auto parameters = UpdaterParameters(
        {params.Required<std::string>("url"), params.Required<std::string>("md5"),
         params.Required<std::string>("pagecallparam"), params.Required<bool>("forcedupdate")});
    if (!parameters) {
        return ReplyErr();
    }
    updateThread.Restart([&] { updaterParameters = *parameters; });
    return ReplyOk();
}

// Does not heed `closing`: a client often quits as soon as its update has been accepted.
bool QELImple::StartUpdateThread() {
    StartUpdater(updaterParameters);
    return false;
}

const char* QELImple::RunServerDetector(Params) {
    const std::wstring detector = PathBesideHost(L"kwoSvrDetector.exe");
    if (!PathExists(detector)) {
        LogError("not find kwoSvrDetector.exe.");
        return ReplyErr();
    }
    return ReplyResult(StartProgram(Quote(detector)) != nullptr);
}
