// A stand-in for the audio/video engine. It captures, sends and plays nothing: it reports each
// call, agrees unless scripted otherwise, and relays events to the host.

#include <atomic>
#include <cstring>
#include <initializer_list>

#include "qel/host_callback.h"
#include "qel/telvar_interface.h"
#include "standins/stand_in.h"

namespace {

constexpr char kOwner[] = "engine";

template <typename... Arguments>
int Report(const char* operation, const Arguments&... arguments) {
    return ReportCall({}, kOwner, operation, arguments...).result;
}

template <typename... Arguments>
const char* ReportForText(const char* usual, const char* operation, const Arguments&... arguments) {
    return ReportCall({1, usual}, kOwner, operation, arguments...).text;
}

template <typename Number>
bool WriteOutputs(StandInAnswer answer, std::initializer_list<Number*> targets) {
    if (answer.outputs) {
        for (Number* target : targets) {
            *target = static_cast<Number>(*answer.outputs++);
        }
    }
    return answer.result;
}

class StandInEngine final : public TelvarInterface {
public:
    void SetLogPrefix(const char* prefix) override { Report(__func__, prefix); }
    bool SetHost(HostCallback* newHost) override {
        host = newHost;
        return Report(__func__);
    }
    void SetMainWindow(HWND__* window) override { Report(__func__, window); }
    void PostEvent(const char* name, const char* json) override {
        Report(__func__, name, json);
        if (HostCallback* receiver = host) {
            const std::string_view content(json, std::strcspn(json, "\n"));
            const std::string event = R"({"funcName":")" + std::string(name) + R"(","params":)" +
                                      std::string(content) + "}\n";
            receiver->OnEvent(0, event.c_str());
        }
    }
    void SetEngineFlag(bool flag) override { Report(__func__, flag); }
    const char* EnumAudioDevices() override {
        return ReportForText(R"([{"name":"Stand-in microphone"}])", __func__);
    }
    const char* EnumVideoDevices() override {
        return ReportForText(R"([{"name":"Stand-in camera"}])", __func__);
    }
    const char* GetOpenWindowList(uint32_t frameWidth, uint32_t frameHeight,
                                  bool isSmallClass) override {
        return ReportForText("[]", __func__, frameWidth, frameHeight, isSmallClass);
    }
    bool SetAudioDevice(const char* micGuid, const char* speakerGuid) override {
        return Report(__func__, micGuid, speakerGuid);
    }
    bool PopupCameraSettingWindow(const char* guid) override { return Report(__func__, guid); }
    bool PopupVideoWindow(const char* id, bool popup, bool extended, bool usm) override {
        return Report(__func__, id, popup, extended, usm);
    }
    bool SetAudioDevicesVolume(int micVolume, int speakerVolume) override {
        return Report(__func__, micVolume, speakerVolume);
    }
    bool SetMicVolume(int micVolume) override { return Report(__func__, micVolume); }
    int GetMicVolume() override { return Report(__func__); }
    bool SetMicScaling(int level) override { return Report(__func__, level); }
    int GetMicScaling() override { return Report(__func__); }
    int GetSpeakerVolume() override { return Report(__func__); }
    bool GetBoostParam(float* curLevel, float* maxLevel, float* step) override {
        return WriteOutputs(ReportCall({}, kOwner, __func__), {curLevel, maxLevel, step});
    }
    bool SetBoostLevel(float level) override { return Report(__func__, level); }
    bool SetNS(bool enable) override { return Report(__func__, enable); }
    bool GetNS() override { return Report(__func__); }
    bool SetEC(bool enable) override { return Report(__func__, enable); }
    bool GetEC() override { return Report(__func__); }
    bool SetAGC(bool enable) override { return Report(__func__, enable); }
    bool GetAGC() override { return Report(__func__); }
    bool FixChannelBug(bool enable, bool left, bool right, bool automatic) override {
        return Report(__func__, enable, left, right, automatic);
    }
    bool MicPlayback(bool enable) override { return Report(__func__, enable); }
    int GetSpeechLevel() override { return Report(__func__); }
    bool StartPlayingWaveFile(const char* path) override { return Report(__func__, path); }
    bool StopPlayingWaveFile() override { return Report(__func__); }
    bool SetPreviewCamera(const char* identifier, const char* cameraGuid, int width, int height,
                          int fps, bool crop, bool hflip, bool vflip) override {
        return Report(__func__, identifier, cameraGuid, width, height, fps, crop, hflip, vflip);
    }
    bool SetPreviewCameraWidescreen(const char* identifier, bool wideScreen) override {
        return Report(__func__, identifier, wideScreen);
    }
    bool SetPreviewCameraBeauty(const char* identifier, bool beauty) override {
        return Report(__func__, identifier, beauty);
    }
    bool StartPlayLocalVideo(const char* identifier) override {
        return Report(__func__, identifier);
    }
    bool StopPlayLocalVideo(const char* identifier) override {
        return Report(__func__, identifier);
    }
    bool RestartRtmpAgentService() override { return Report(__func__); }
    bool StopRtmpAgentService() override { return Report(__func__); }
    bool GetRtmpAgentStatus() override { return Report(__func__); }
    const char* GetRtmpAgentURL() override {
        return ReportForText("rtmp://localhost/stand-in", __func__);
    }
    bool GetThirdPartyStreams() override { return Report(__func__); }
    bool StartPlayThirdPartyStream(const char* mainIdentifier, const char* streamURI,
                                   bool pushAudio) override {
        return Report(__func__, mainIdentifier, streamURI, pushAudio);
    }
    bool StopPlayThirdPartyStream(const char* mainIdentifier) override {
        return Report(__func__, mainIdentifier);
    }
    bool PublishAV(const PublishParams* params) override { return Report(__func__, params); }
    bool PublishAVClose(const char* identifier) override { return Report(__func__, identifier); }
    void Reserved45() override { Report(__func__); }
    bool AllPublishAVRelease() override { return Report(__func__); }
    bool AttachVideo(const char* identifier, const VideoSourceDesc* source) override {
        return Report(__func__, identifier, source);
    }
    bool DetachVideo(const char* identifier) override { return Report(__func__, identifier); }
    bool AttachAudio(const char* identifier, const AudioSourceDesc* source) override {
        return Report(__func__, identifier, source);
    }
    bool DetachAudio(const char* identifier) override { return Report(__func__, identifier); }
    bool PlayAV(const char* streamName, const char* playIp, const char* domain,
                const char* playPort, const char* mount, const char* audioOnly,
                const char* identifier, int streamBufferMs, bool hasAudioStream, int linkType,
                const char* publishIp, const char* publishPort,
                const char* mainIdentifier) override {
        return Report(__func__, streamName, playIp, domain, playPort, mount, audioOnly, identifier,
                      streamBufferMs, hasAudioStream, linkType, publishIp, publishPort,
                      mainIdentifier);
    }
    bool PlayAVClose(const char* streamName) override { return Report(__func__, streamName); }
    void Reserved53() override { Report(__func__); }
    bool AllPlayAVRelease() override { return Report(__func__); }
    bool SwitchAudioStream(const char* streamName, bool hasAudioStream) override {
        return Report(__func__, streamName, hasAudioStream);
    }
    bool ChangeStreamVolume(const char* streamName, float volume) override {
        return Report(__func__, streamName, volume);
    }
    bool GetStreamsInfo() override { return Report(__func__); }
    bool GetLinksVolume() override { return Report(__func__); }
    bool SetStreamContentType(const char* streamName, const VideoSourceType* type) override {
        return Report(__func__, streamName, type);
    }
    bool GetVideoResolution(const char* id, int* width, int* height) override {
        return WriteOutputs(ReportCall({}, kOwner, __func__, id), {width, height});
    }
    void SetBlockQuota(const BlockQuota* quota) override { Report(__func__, quota); }
    bool OpenMediaFile(const char* path) override { return Report(__func__, path); }
    bool MediaFileHasAudio() override { return Report(__func__); }
    bool MediaFileHasVideo() override { return Report(__func__); }
    bool PlayMediaFile(const char* identifier) override { return Report(__func__, identifier); }
    bool SeekMediaFile(int position) override { return Report(__func__, position); }
    bool SetMediaFileVolume(int volume) override { return Report(__func__, volume); }
    bool PauseMediaFile() override { return Report(__func__); }
    bool StopMediaFile() override { return Report(__func__); }
    bool CloseMediaFile() override { return Report(__func__); }
    bool StartRecord(bool fullscreen, int width, int height, const char* path, bool addWaterMark,
                     bool turnOnMic, bool isSmallClass) override {
        return Report(__func__, fullscreen, width, height, path, addWaterMark, turnOnMic,
                      isSmallClass);
    }
    bool StopRecord() override { return Report(__func__); }
    void PauseRecording(bool pause) override { Report(__func__, pause); }
    void TurnOnMic(bool turnOn) override { Report(__func__, turnOn); }
    int32_t RelayHostCall(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override {
        return Report(__func__, a, b, c, d, e);
    }
    bool RecSystemPlayout(bool enable) override { return Report(__func__, enable); }
    void NewMessageNotify(bool hasNewMessage) override { Report(__func__, hasNewMessage); }
    void SetSmallClass(bool isSmallClass) override { Report(__func__, isSmallClass); }
    void DumpVideo() override { Report(__func__); }

private:
    std::atomic<HostCallback*> host = nullptr;
};

}  // namespace

TelvarInterface* TelvarInterface::Create() {
    return Report(__func__) ? new StandInEngine : nullptr;
}

void TelvarInterface::Terminate(TelvarInterface*& engine) {
    Report(__func__);
    delete static_cast<StandInEngine*>(engine);
    engine = nullptr;
}
