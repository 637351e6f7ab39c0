// The engine's microphone, speaker and audio processing. The engine holds all their state.

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"

// The list is written anew, so that the page gets it in the same form as any other data.
const char* QELImple::ReplyEngineList(const char* json) {
    if (!json) {
        return ReplyErr(kNoEngineText);
    }
    const std::optional<Json::Value> list = ParseJson(json);
    return list ? ReplyOkJson(*list) : ReplyErr();
}

const char* QELImple::EnumAudioDevices(Params) {
    return ReplyEngineList(Engine().EnumAudioDevices());
}

const char* QELImple::SetAudioDevice(Params params) {
    LogInfo("QELImple::SetAudioDevice:Enter");
    const auto micGuid = params.Required<std::string>("micGuid");
    const auto speakerGuid = params.Required<std::string>("speakerGuid");
    return ReplyResult(Engine().SetAudioDevice(micGuid.c_str(), speakerGuid.c_str()));
}

const char* QELImple::PopupSoundCplWindow(Params) {
    const bool started =
        ShellOpen(SystemProgramPath(L"rundll32.exe"), L"shell32.dll,Control_RunDLL mmsys.cpl,,");
    return started ? ReplyOk() : ReplyErr("ShellExecute failed");
}

const char* QELImple::SetAudioDevicesVolume(Params params) {
    const int micVolume = params.Required<int>("micVolume");
    const int speakerVolume = params.Required<int>("speakerVolume");
    return ReplyResult(Engine().SetAudioDevicesVolume(micVolume, speakerVolume));
}

const char* QELImple::SetMicVolume(Params params) {
    return ReplyResult(Engine().SetMicVolume(params.Required<int>("micVolume")));
}

const char* QELImple::GetMicVolume(Params) {
    return ReplyOkJson(JsonObject({{"micVolume", Engine().GetMicVolume()}}));
}

const char* QELImple::GetSpeakerVolume(Params) {
    const int volume = Engine().GetSpeakerVolume();
    return volume == -1 ? ReplyErr() : ReplyOkJson(JsonObject({{"speakerVolume", volume}}));
}

const char* QELImple::SetMicScaling(Params params) {
    return ReplyResult(Engine().SetMicScaling(params.Required<int>("level")));
}

const char* QELImple::GetMicScaling(Params) {
    return ReplyOkJson(JsonObject({{"level", Engine().GetMicScaling()}}));
}

const char* QELImple::SetNS(Params params) {
    return ReplyResult(Engine().SetNS(params.Required<bool>("enable")));
}

const char* QELImple::GetNS(Params) {
    return ReplyOkJson(JsonObject({{"enabled", Engine().GetNS()}}));
}

const char* QELImple::SetEC(Params params) {
    return ReplyResult(Engine().SetEC(params.Required<bool>("enable")));
}

const char* QELImple::GetEC(Params) {
    return ReplyOkJson(JsonObject({{"enabled", Engine().GetEC()}}));
}

const char* QELImple::SetAGC(Params params) {
    return ReplyResult(Engine().SetAGC(params.Required<bool>("enable")));
}

const char* QELImple::GetAGC(Params) {
    return ReplyOkJson(JsonObject({{"enabled", Engine().GetAGC()}}));
}

const char* QELImple::FixChannelBug(Params params) {
    const bool enable = params.Required<bool>("enable");
    const bool left = params.Required<bool>("left");
    const bool right = params.Required<bool>("right");
    const bool automatic = params.Optional<bool>("auto");
    return ReplyResult(Engine().FixChannelBug(enable, left, right, automatic));
}

const char* QELImple::GetBoostParam(Params) {
    float curLevel = 0;
    float maxLevel = 0;
    float step = 0;
    if (!Engine().GetBoostParam(&curLevel, &maxLevel, &step)) {
        return ReplyErr();
    }
    return ReplyOkJson(
        JsonObject({{"curLevel", curLevel}, {"maxLevel", maxLevel}, {"step", step}}));
}

const char* QELImple::SetBoostLevel(Params params) {
    return ReplyResult(Engine().SetBoostLevel(params.Optional<float>("level")));
}

const char* QELImple::MicPlayback(Params params) {
    return ReplyResult(Engine().MicPlayback(params.Required<bool>("enable")));
}

const char* QELImple::GetSpeechLevel(Params) {
    return ReplyOkJson(JsonObject({{"speechLevel", Engine().GetSpeechLevel()}}));
}

const char* QELImple::StartPlayingWaveFile(Params) {
    const std::string path = Utf16ToUtf8(PathBesideHost(L"SpeakerTest.wav"));
    return ReplyResult(Engine().StartPlayingWaveFile(path.c_str()));
}

const char* QELImple::StopPlayingWaveFile(Params) {
    return ReplyResult(Engine().StopPlayingWaveFile());
}
