// The commands that choose the Core Audio endpoints, and set and read their volumes.

#include "audio/AudioDeviceMgr.h"
#include "bridge/json_text.h"
#include "bridge/qel_impl.h"

namespace {

int RequiredPercent(Params params) {
    const int percent = params.Required<int>("volume");
    if (percent < 0 || percent > 100) {
        throw CommandFailure();
    }
    return percent;
}

// The product is single precision on purpose: it makes 0.645 exactly 64.5, which rounds up.
int RoundedPercent(float scalar) {
    return static_cast<int>(static_cast<double>(scalar * 100.0f) + 0.5);
}

}  // namespace

const char* QELImple::SetAudioDeviceWR(Params params) {
    const auto speakerName = params.Optional<std::string>("speakerName");
    const auto micName = params.Optional<std::string>("micName");
    if (speakerName.empty() && micName.empty()) {
        return ReplyErr();
    }
    return ReplyResult(AudioVolumeMgr::getInstance().setAudioDevice(speakerName, micName));
}

const char* QELImple::SetMicVolumeWR(Params params) {
    return ReplyResult(AudioVolumeMgr::getInstance().setMicVolume(RequiredPercent(params)));
}

const char* QELImple::SetSpeakerVolumeWR(Params params) {
    return ReplyResult(AudioVolumeMgr::getInstance().setSpeakerVolume(RequiredPercent(params)));
}

const char* QELImple::GetMicVolumeWR(Params) {
    float scalar = 0;
    if (!AudioVolumeMgr::getInstance().getMicVolume(scalar)) {
        return ReplyErr();
    }
    return ReplyOkJson(JsonObject({{"volume", RoundedPercent(scalar)}}));
}

const char* QELImple::GetSpeakerVolumeWR(Params) {
    AudioVolumeMgr& manager = AudioVolumeMgr::getInstance();
    float scalar = 0;
    bool muted = false;
    if (!manager.getSpeakerVolume(scalar) || !manager.isSpeakerMuted(muted)) {
        return ReplyErr();
    }
    return ReplyOkJson(JsonObject({{"mute", muted}, {"volume", RoundedPercent(scalar)}}));
}
