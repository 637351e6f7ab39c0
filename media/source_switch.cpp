#include "media/source_switch.h"

bool SourceSwitch::ToExternalStream() {
    SwitchVideo(VideoSourceType::RtmpAgent);
    return SwitchAudio(AudioContentType::RtmpAgent);
}

bool SourceSwitch::BackFromExternalStream() {
    SwitchVideo(VideoSourceType::Camera);
    return SwitchAudio(AudioContentType::Microphone);
}

bool SourceSwitch::ToMediaFile() {
    record.mediaFilePlaying = true;
    bool accepted = true;
    if (!record.SharesScreen()) {
        const VideoSourceType type =
            engine.MediaFileHasVideo() ? VideoSourceType::MediaAv : VideoSourceType::Camera;
        if (type != record.video.type) {
            accepted = SwitchVideo(type);
        }
    }
    return engine.MediaFileHasAudio() ? SwitchAudio(AudioContentType::MediaAv) : accepted;
}

bool SourceSwitch::BackFromMediaFile() {
    record.mediaFilePlaying = false;
    if (record.video.type == VideoSourceType::MediaAv) {
        SwitchVideo(VideoSourceType::Camera);
    }
    record.audio.replaceMicData = false;
    return SwitchAudio(AudioContentType::Microphone);
}

bool SourceSwitch::SetReplaceMicData(bool replace) {
    record.audio.replaceMicData = replace;
    if (record.audio.contentType != AudioContentType::MediaAv) {
        config.mixedAudio.replaceMicData = replace;
        return true;
    }
    const bool accepted = AttachStoredAudio(engine, identifier, record);
    if (!config.HasMixedAudio()) {
        return accepted;
    }
    config.mixedAudio.replaceMicData = replace;
    return SendMixedAudio();
}

bool SourceSwitch::SwitchVideo(VideoSourceType type) {
    record.video.type = type;
    record.videoAttached = true;
    return AttachStoredVideo(engine, identifier, record);
}

// The mixed audio follows the stream's own, even when it had been detached.
bool SourceSwitch::SwitchAudio(AudioContentType content) {
    record.audio.contentType = content;
    record.audioAttached = true;
    const bool accepted = AttachStoredAudio(engine, identifier, record);
    if (!config.HasMixedAudio()) {
        return accepted;
    }
    config.mixedAudio.contentType = content;
    if (content == AudioContentType::Microphone) {
        config.mixedAudio.replaceMicData = false;
    }
    return SendMixedAudio();
}

bool SourceSwitch::SendMixedAudio() {
    config.mixedAudioAttached = true;
    return AttachStoredMixedAudio(engine, config);
}
