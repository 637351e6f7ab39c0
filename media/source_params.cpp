#include "media/source_params.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

namespace {

constexpr std::pair<std::string_view, VideoSourceType> kVideoWords[] = {
    {"Camera", VideoSourceType::Camera},       {"Desktop", VideoSourceType::Desktop},
    {"AppWindow", VideoSourceType::AppWindow}, {"RtmpAgent", VideoSourceType::RtmpAgent},
    {"MediaAv", VideoSourceType::MediaAv},     {"BlackFrame", VideoSourceType::BlackFrame},
};

constexpr std::pair<std::string_view, AudioContentType> kAudioWords[] = {
    {"MuteData", AudioContentType::MuteData},
    {"MediaAv", AudioContentType::MediaAv},
    {"RtmpAgent", AudioContentType::RtmpAgent},
};

constexpr int kDefaultScreenQuality = 1;
constexpr unsigned kDefaultShareFps = 10;
constexpr unsigned kDefaultShareKeyframeSeconds = 5;
constexpr unsigned kDefaultShareBitrate = 240;

// The "mode" of a screen share. Any other value is a part of the desktop.
constexpr unsigned kWholeScreenMode = 0;
constexpr unsigned kWindowMode = 2;

template <typename Type, size_t Count>
Type LookUp(const std::pair<std::string_view, Type> (&words)[Count], std::string_view word,
            Type fallback) {
    for (const auto& [known, type] : words) {
        if (word == known) {
            return type;
        }
    }
    return fallback;
}

int ClampFps(int64_t fps) {
    return static_cast<int>(std::clamp<int64_t>(fps, 1, 30));
}

// The engine's fields are signed, and would take a larger number for a negative one.
int NarrowOrFail(int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        throw CommandFailure();
    }
    return static_cast<int>(value);
}

void ReadFraming(Params params, VideoSourceDesc& video) {
    video.crop = params.Optional<bool>("crop");
    video.hflip = params.Optional<bool>("hflip");
    video.vflip = params.Optional<bool>("vflip");
}

}  // namespace

VideoSourceType ReadVideoSourceType(Params params) {
    return LookUp(kVideoWords, params.Required<std::string>("ContentType"),
                  VideoSourceType::Camera);
}

bool AttachDescribedVideo(TelvarInterface& engine, const std::string& identifier, Params params) {
    VideoSourceDesc video;
    video.type = ReadVideoSourceType(params);
    video.width = params.Required<int>("width");
    video.height = params.Required<int>("height");
    video.fps = ClampFps(params.Required<int>("fps"));
    video.keyframeInterval = params.Required<int>("keyframeInterval");
    video.bitrate = params.Required<int>("bitrate");

    std::string sourceName;
    // By the word and not by the type: an unknown word is a camera without a device.
    if (params.Peek("ContentType") == "Camera") {
        sourceName = params.Required<std::string>("devGuid");
        video.cameraGuid = sourceName.c_str();
        ReadFraming(params, video);
        video.enableFilter = params.Required<bool>("enableFilter");
    } else if (video.type == VideoSourceType::Desktop) {
        video.isFullscreen = params.Required<bool>("isFullscreen");
        video.screenQuality = params.Optional("screenQuality", kDefaultScreenQuality);
    } else if (video.type == VideoSourceType::AppWindow) {
        sourceName = params.Required<std::string>("appWindowName");
        video.appWindowName = sourceName.c_str();
        video.screenQuality = params.Optional("screenQuality", kDefaultScreenQuality);
    }
    video.render = params.Optional("render", true);
    return engine.AttachVideo(identifier.c_str(), &video);
}

bool AttachDescribedAudio(TelvarInterface& engine, const std::string& identifier, Params params) {
    AudioSourceDesc audio;
    if (params.Required<std::string>("ChannelType") == "MixChannel") {
        audio.channelType = AudioChannelType::MixChannel;
    }
    audio.contentType = LookUp(kAudioWords, params.Required<std::string>("ContentType"),
                               AudioContentType::Microphone);
    if (audio.contentType == AudioContentType::MediaAv) {
        audio.replaceMicData = params.Required<bool>("replaceMicData");
    }
    return engine.AttachAudio(identifier.c_str(), &audio);
}

void StoreCamera(LastAvConfig& config, const std::string& identifier, Params params) {
    auto guid = params.Required<std::string>("cameraGuid");
    StreamAvRecord& record = config.streams[identifier];
    record.SetCameraGuid(std::move(guid));

    // The other settings are taken together or not at all.
    VideoSourceDesc video = record.video;
    video.cameraGuid = record.cameraGuid.c_str();
    video.width = params.Required<int>("cameraWidth");
    video.height = params.Required<int>("cameraHeight");
    video.fps = ClampFps(params.Required<int>("cameraFps"));
    video.bitrate = params.Required<int>("cameraBandwidth");
    video.keyframeInterval = std::max(params.Required<int>("cameraKeyframeInterval"), video.fps);
    ReadFraming(params, video);
    record.video = video;
}

StreamAvRecord& StoreScreenShare(LastAvConfig& config, const std::string& identifier,
                                 Params params) {
    const int fps = ClampFps(params.Optional("fps", kDefaultShareFps));
    const int64_t keyframeSeconds =
        params.Optional("keyframeInterval", kDefaultShareKeyframeSeconds);
    const int keyframeInterval = NarrowOrFail(keyframeSeconds * fps);
    const int bitrate = NarrowOrFail(params.Optional("bitrate", kDefaultShareBitrate));

    StreamAvRecord& record = config.streams[identifier];
    record.video.fps = fps;
    record.video.keyframeInterval = keyframeInterval;
    record.video.bitrate = bitrate;

    const unsigned mode = params.Optional("mode", kWholeScreenMode);
    if (mode == kWindowMode) {
        record.SetAppWindowName(params.Optional<std::string>("windowName"));
        record.video.type = VideoSourceType::AppWindow;
    } else {
        record.video.type = VideoSourceType::Desktop;
        record.video.isFullscreen = mode == kWholeScreenMode;
    }
    return record;
}
