// The commands that choose what feeds a published stream. Those that store something do so before
// they need the engine, and take nothing back when it refuses or is not there.

#include "bridge/qel_impl.h"
#include "media/source_params.h"
#include "media/source_records.h"
#include "platform/log.h"

namespace {

// A media file that began to play behind the share is what shows next.
StreamAvRecord& EndScreenShare(LastAvConfig& config, const std::string& identifier) {
    StreamAvRecord& record = config.streams[identifier];
    if (record.SharesScreen()) {
        record.video.type =
            record.mediaFilePlaying ? VideoSourceType::MediaAv : VideoSourceType::Camera;
    }
    return record;
}

}  // namespace

LastAvConfig& QELImple::EnsureAvConfig() {
    if (!lastAvConfig) {
        lastAvConfig = std::make_shared<LastAvConfig>();
    }
    return *lastAvConfig;
}

StreamAvRecord* QELImple::FindAvRecord(const std::string& identifier) {
    return lastAvConfig ? lastAvConfig->Find(identifier) : nullptr;
}

const char* QELImple::SetVideoDeviceWithID(Params params) {
    params.RequireObject();
    LastAvConfig& config = EnsureAvConfig();
    StoreCamera(config, params.Required<std::string>("identifier"), params);
    return ReplyOk();
}

const char* QELImple::BeautifyAndDenoiseWithID(Params params) {
    params.RequireObject();
    LastAvConfig& config = EnsureAvConfig();
    const bool enable = params.Required<bool>("enable");
    config.streams[params.Required<std::string>("identifier")].video.enableFilter = enable;
    return ReplyOk();
}

const char* QELImple::SetScreenShareQualityWithID(Params params) {
    params.RequireObject();
    LastAvConfig& config = EnsureAvConfig();
    const int level = params.Required<int>("level");
    const auto identifier = params.Required<std::string>("identifier");

    StreamAvRecord& record = config.streams[identifier];
    record.video.screenQuality = level;
    LogInfo("SetScreenShareQualityWithID: " + std::to_string(level) + "," + identifier + "," +
            std::to_string(record.videoAttached));
    return ReplyResult(!record.videoAttached || AttachStoredVideo(Engine(), identifier, record));
}

const char* QELImple::AttachVideo(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    if (params.Peek("source").isNull()) {
        return ReplyResult(AttachDescribedVideo(Engine(), identifier, params));
    }

    LastAvConfig& config = EnsureAvConfig();
    const auto source = params.Required<std::string>("source");
    if (source == "stream") {
        return ReplyOk();
    }
    StreamAvRecord& record = source == "desktop" ? StoreScreenShare(config, identifier, params)
                                                 : EndScreenShare(config, identifier);
    const bool accepted = AttachStoredVideo(Engine(), identifier, record);
    record.videoAttached = true;
    return ReplyResult(accepted);
}

const char* QELImple::DetachVideo(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    const bool detached = Engine().DetachVideo(identifier.c_str());
    if (StreamAvRecord* record = FindAvRecord(identifier)) {
        record->videoAttached = false;
    }
    return ReplyResult(detached);
}

const char* QELImple::SendBlackFrame(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    LastAvConfig& config = EnsureAvConfig();
    const bool pause = params.Required<bool>("pause");

    StreamAvRecord& record = config.streams[identifier];
    if (record.blackFrame == pause && !record.blackFrameRefused) {
        return ReplyOk();
    }
    record.blackFrame = pause;
    record.blackFrameRefused =
        record.videoAttached && !AttachStoredVideo(Engine(), identifier, record);
    return ReplyResult(!record.blackFrameRefused);
}

const char* QELImple::AttachAudio(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    return ReplyResult(AttachDescribedAudio(Engine(), identifier, params));
}

// Here and for the mixed audio, "muted" alone decides: an earlier MuteMic has no say.
const char* QELImple::AttachAudioWithID(Params params) {
    LastAvConfig& config = EnsureAvConfig();
    const auto identifier = params.Required<std::string>("identifier");
    const bool muted = params.Optional<bool>("muted");

    StreamAvRecord& record = config.streams[identifier];
    record.audio.channelType = AudioChannelType::MainChannel;
    record.audio.replaceMicData = false;
    const bool accepted = AttachAudioSource(Engine(), identifier, record.audio, muted);
    record.audioAttached = true;
    return ReplyResult(accepted);
}

const char* QELImple::AttachMixedAudioWithID(Params params) {
    LastAvConfig& config = EnsureAvConfig();
    config.mixedAudioIdentifier = params.Required<std::string>("identifier");
    const bool muted = params.Optional<bool>("muted");

    config.mixedAudio.channelType = AudioChannelType::MixChannel;
    config.mixedAudio.replaceMicData = false;
    const bool accepted =
        AttachAudioSource(Engine(), config.mixedAudioIdentifier, config.mixedAudio, muted);
    config.mixedAudioAttached = true;
    return ReplyResult(accepted);
}

const char* QELImple::DetachAudio(Params params) {
    const std::string identifier =
        params.Contains("identifier") ? params.Required<std::string>("identifier") : mainIdentifier;
    const bool detached = Engine().DetachAudio(identifier.c_str());
    if (lastAvConfig) {
        lastAvConfig->MarkAudioDetached(identifier);
    }
    return ReplyResult(detached);
}

const char* QELImple::MuteMic(Params) {
    return ReplyResult(SetMicMuted(true));
}

const char* QELImple::UnMuteMic(Params) {
    return ReplyResult(SetMicMuted(false));
}

// False when either send is refused: the page must not show a live microphone as muted.
bool QELImple::SetMicMuted(bool muted) {
    LastAvConfig& config = EnsureAvConfig();
    StreamAvRecord& record = config.streams[mainIdentifier];
    record.audioMuted = muted;
    config.micMuted = muted;

    bool accepted = true;
    if (record.audioAttached) {
        accepted &= AttachStoredAudio(Engine(), mainIdentifier, record);
    }
    if (config.mixedAudioAttached && config.HasMixedAudio()) {
        accepted &= AttachStoredMixedAudio(Engine(), config);
    }
    return accepted;
}
