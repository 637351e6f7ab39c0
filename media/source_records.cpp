#include "media/source_records.h"

#include <utility>

#include "platform/log.h"

void StreamAvRecord::SetCameraGuid(std::string guid) {
    cameraGuid = std::move(guid);
    if (video.cameraGuid) {
        video.cameraGuid = cameraGuid.c_str();
    }
}

void StreamAvRecord::SetAppWindowName(std::string name) {
    appWindowName = std::move(name);
    video.appWindowName = appWindowName.c_str();
}

bool StreamAvRecord::SharesScreen() const {
    return video.type == VideoSourceType::Desktop || video.type == VideoSourceType::AppWindow;
}

LastAvConfig::LastAvConfig() {
    LogInfo("VERSION < MULTISTREAM");
}

StreamAvRecord* LastAvConfig::Find(const std::string& identifier) {
    const auto entry = streams.find(identifier);
    return entry == streams.end() ? nullptr : &entry->second;
}

void LastAvConfig::MarkAudioDetached(const std::string& identifier) {
    if (identifier == mixedAudioIdentifier) {
        mixedAudioAttached = false;
    } else if (StreamAvRecord* record = Find(identifier)) {
        record->audioAttached = false;
    }
}

void LastAvConfig::Forget(const std::string& identifier) {
    if (identifier == mixedAudioIdentifier) {
        mixedAudioAttached = false;
        mixedAudioIdentifier.clear();
        micMuted = false;
    } else {
        streams.erase(identifier);
    }
}

bool AttachAudioSource(TelvarInterface& engine, const std::string& identifier,
                       AudioSourceDesc audio, bool muted) {
    if (muted) {
        audio.contentType = AudioContentType::MuteData;
    }
    return engine.AttachAudio(identifier.c_str(), &audio);
}

bool AttachStoredVideo(TelvarInterface& engine, const std::string& identifier,
                       StreamAvRecord& record) {
    VideoSourceDesc video = record.video;
    if (record.blackFrame) {
        video.type = VideoSourceType::BlackFrame;
    }
    const bool accepted = engine.AttachVideo(identifier.c_str(), &video);
    if (accepted) {
        record.blackFrameRefused = false;
    }
    return accepted;
}

bool AttachStoredAudio(TelvarInterface& engine, const std::string& identifier,
                       const StreamAvRecord& record) {
    return AttachAudioSource(engine, identifier, record.audio, record.audioMuted);
}

bool AttachStoredMixedAudio(TelvarInterface& engine, const LastAvConfig& config) {
    return AttachAudioSource(engine, config.mixedAudioIdentifier, config.mixedAudio,
                             config.micMuted);
}
