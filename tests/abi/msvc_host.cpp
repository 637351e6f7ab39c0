// A host for the Microsoft ABI, compiled against the public headers and linked against the import
// library, as a real one is.

#include "check.h"
#include "qel/app_bridge.h"
#include "qel/host_callback.h"
#include "qel/plugin_service.h"
#include "qel/qel_interface.h"
#include "qel/telvar_interface.h"

namespace {

constexpr unsigned long kPatienceMs = 60'000;
constexpr char kOk[] = "{\"code\":0,\"data\":\"\"}\n";
constexpr char kFailed[] = "{\"code\":-1,\"data\":\"\"}\n";

class Host final : public HostCallback {
public:
    void Expect(QELInterface* bridge, const char* request, const char* reply) {
        expectedReply = reply;
        bridge->CallFunction(request, ++expectedId);
        CHECK(WaitForSingleObject(answered, kPatienceMs) == 0);
    }

    void OnReply(int64_t requestId, const char* json) override {
        printf("%s", json);
        CHECK(requestId == expectedId && Same(json, expectedReply));
        SetEvent(answered);
    }

    void Zoom(float step) override { zoom += step; }
    void SetMinimize(bool isMinimize) override { minimized = isMinimize; }
    void SwitchLanguage(const char* langTag, bool reStart) override {
        restartsInEnglish = Same(langTag, "en-US") && reStart;
    }

    float zoom = 0;
    bool minimized = false;
    bool restartsInEnglish = false;

    void Reserved1() override { Unexpected(); }
    void OnEvent(int, const char*) override { Unexpected(); }
    void OnMessage(const char*, const char*) override { Unexpected(); }
    void Shutdown() override { Unexpected(); }
    void ToggleFullScreen(bool, bool) override { Unexpected(); }
    void SetEnterClass(bool) override { Unexpected(); }
    void SetSmallClass(bool) override { Unexpected(); }
    void SetWindowStyle(bool) override { Unexpected(); }
    void Reserved10() override { Unexpected(); }
    void PowerOff() override { Unexpected(); }
    void SetWindowTitle(const char*) override { Unexpected(); }
    void OnDesktopNotification() override { Unexpected(); }
    void OnRecordingStateChanged(bool) override { Unexpected(); }

private:
    static void Unexpected() { CHECK(!"an unexpected call to the host"); }

    void* answered = CreateEventA(nullptr, false, false, nullptr);
    int64_t expectedId = -0x123456789AB;
    const char* expectedReply = nullptr;
};

// The engine checks the arguments that these turn into.
void SendMediaCommands(Host& host, QELInterface* bridge) {
    constexpr const char* kAccepted[] = {
        R"({"funcName":"SetIdentifier","params":{"userid":"me"}})",
        R"({"funcName":"SetPreviewCamera","params":{"identifier":"id","cameraGuid":"guid",
            "cameraWidth":640,"cameraHeight":360,"cameraFps":15,"crop":true}})",
        R"({"funcName":"SetVideoDeviceWithID","params":{"identifier":"id","cameraGuid":"guid",
            "cameraWidth":640,"cameraHeight":360,"cameraFps":15,"cameraBandwidth":500,
            "cameraKeyframeInterval":30,"hflip":true}})",
        R"({"funcName":"SetScreenShareQualityWithID","params":{"identifier":"id","level":3}})",
        R"({"funcName":"AttachVideo","params":{"identifier":"id","source":"desktop","mode":2,
            "windowName":"window"}})",
        R"({"funcName":"PlayAV","params":{"linkType":4,"streamName":"name","identifier":"id",
            "playIp":"from","playPort":"1","domain":"domain","publishIp":"to","publishPort":"2",
            "hasAudioStream":true,"audioOnly":7,"streamBuffer":2.5}})",
        R"({"funcName":"DumpVideo"})",
    };
    for (const char* request : kAccepted) {
        host.Expect(bridge, request, kOk);
    }
    host.Expect(bridge,
                R"({"funcName":"ChangeStreamVolume","params":{"streamName":"name","volume":0.1}})",
                kFailed);
    host.Expect(bridge, R"({"funcName":"GetNS"})", "{\"code\":0,\"data\":{\"enabled\":false}}\n");
}

void CheckWindowCommands(Host& host, QELInterface* bridge) {
    host.Expect(bridge, R"({"funcName":"ZoomOut"})", kOk);
    CHECK(host.zoom == -0.5f);
    host.Expect(bridge, R"({"funcName":"SetMinimize","params":{"isMinimize":true}})", kOk);
    CHECK(host.minimized);
    host.Expect(bridge,
                R"({"funcName":"SwitchLanguage","params":{"langTag":"en-US","reStart":true}})",
                kOk);
    CHECK(host.restartsInEnglish);

    host.Expect(bridge, R"({"funcName":"GetClientLoginPage"})",
                "{\"code\":0,\"data\":{\"login_page\":\"login\"}}\n");
    host.Expect(bridge, R"({"funcName":"GetFullscreenState"})",
                "{\"code\":0,\"data\":{\"isFullscreen\":\"full\"}}\n");
}

}  // namespace

extern "C" void Main() {
    Host host;
    QELInterface* bridge = QELInterface::Create(&host);
    CHECK(bridge);

    bridge->SetLogPrefix("qel_abi");
    bridge->setCallParams(L"IsAdmin");
    CHECK(bridge->InitPipe() == 1);
    bridge->SetMainWindow(reinterpret_cast<HWND__*>(42));
    bridge->SetEngineFlag(true);
    bridge->SetClientLoginPage("login");
    bridge->SetFullscreenState("full");

    host.Expect(bridge, R"({"funcName":"SetIdentifier"})", kFailed);
    host.Expect(bridge, R"({"funcName":"RunQEL"})",
                "{\"code\":0,\"data\":{\"listenPort\":7777}}\n");
    CheckWindowCommands(host, bridge);
    CHECK(bridge->ForwardToEngine(1, 2, 3, 4, 5) == 12345);
    SendMediaCommands(host, bridge);
    CHECK(bridge->DisableEngine() == 1);

    QELInterface::Destroy(bridge);
    CHECK(!bridge);
    exit(0);
}
