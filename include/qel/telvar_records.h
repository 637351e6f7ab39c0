// The records that the library hands to the engine. The engine fixes their layouts. A record and
// the texts that it points to are valid only during the call.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum class VideoSourceType : int32_t {
    Camera = 0,
    Desktop = 1,
    AppWindow = 2,
    RtmpAgent = 3,  // The stream received through the RTMP agent.
    MediaAv = 4,    // The media file being played.
    BlackFrame = 5,
};

enum class AudioContentType : int32_t {
    Microphone = 0,
    MuteData = 1,  // Silence.
    MediaAv = 2,
    RtmpAgent = 3,
};

enum class AudioChannelType : int32_t {
    MainChannel = 0,
    MixChannel = 1,
};

struct VideoSourceDesc {
    VideoSourceType type = VideoSourceType::Camera;
    int32_t width = 0;
    int32_t height = 0;
    int32_t fps = 0;
    int32_t keyframeInterval = 0;  // In frames.
    int32_t bitrate = 0;
    const char* cameraGuid = nullptr;  // Null until a camera has been chosen.
    bool crop = false;
    bool hflip = false;
    bool vflip = false;
    bool enableFilter = false;  // Beautify and denoise.
    bool isFullscreen = false;
    const char* appWindowName = nullptr;  // Null until a window has been chosen.
    int32_t screenQuality = 0;
    bool render = true;  // Show the source locally too.
};

static_assert(sizeof(VideoSourceDesc) == 48, "wrong size");
static_assert(offsetof(VideoSourceDesc, type) == 0, "wrong offset");
static_assert(offsetof(VideoSourceDesc, width) == 4, "wrong offset");
static_assert(offsetof(VideoSourceDesc, height) == 8, "wrong offset");
static_assert(offsetof(VideoSourceDesc, fps) == 12, "wrong offset");
static_assert(offsetof(VideoSourceDesc, keyframeInterval) == 16, "wrong offset");
static_assert(offsetof(VideoSourceDesc, bitrate) == 20, "wrong offset");
static_assert(offsetof(VideoSourceDesc, cameraGuid) == 24, "wrong offset");
static_assert(offsetof(VideoSourceDesc, crop) == 28, "wrong offset");
static_assert(offsetof(VideoSourceDesc, hflip) == 29, "wrong offset");
static_assert(offsetof(VideoSourceDesc, vflip) == 30, "wrong offset");
static_assert(offsetof(VideoSourceDesc, enableFilter) == 31, "wrong offset");
static_assert(offsetof(VideoSourceDesc, isFullscreen) == 32, "wrong offset");
static_assert(offsetof(VideoSourceDesc, appWindowName) == 36, "wrong offset");
static_assert(offsetof(VideoSourceDesc, screenQuality) == 40, "wrong offset");
static_assert(offsetof(VideoSourceDesc, render) == 44, "wrong offset");

struct AudioSourceDesc {
    AudioChannelType channelType = AudioChannelType::MainChannel;
    AudioContentType contentType = AudioContentType::Microphone;
    bool replaceMicData = false;  // A media file's sound replaces the microphone's.
};

static_assert(sizeof(AudioSourceDesc) == 12, "wrong size");
static_assert(offsetof(AudioSourceDesc, channelType) == 0, "wrong offset");
static_assert(offsetof(AudioSourceDesc, contentType) == 4, "wrong offset");
static_assert(offsetof(AudioSourceDesc, replaceMicData) == 8, "wrong offset");

// None of the texts is null.
struct PublishParams {
    int32_t linkType;
    const char* streamName;
    const char* identifier;
    const char* publishIp;
    const char* publishPort;
    const char* domain;
    int32_t audioCodec;
};

static_assert(sizeof(PublishParams) == 28, "wrong size");
static_assert(offsetof(PublishParams, linkType) == 0, "wrong offset");
static_assert(offsetof(PublishParams, streamName) == 4, "wrong offset");
static_assert(offsetof(PublishParams, identifier) == 8, "wrong offset");
static_assert(offsetof(PublishParams, publishIp) == 12, "wrong offset");
static_assert(offsetof(PublishParams, publishPort) == 16, "wrong offset");
static_assert(offsetof(PublishParams, domain) == 20, "wrong offset");
static_assert(offsetof(PublishParams, audioCodec) == 24, "wrong offset");

struct BlockQuota {
    int32_t audio_lr;
    int32_t video_lr;
    int32_t camera_fps;
    int32_t desktop_fps;
    int32_t media_fps;
    int32_t buffer_max_packet;
    int32_t buffer_min_ms;
};

static_assert(sizeof(BlockQuota) == 28, "wrong size");
static_assert(offsetof(BlockQuota, audio_lr) == 0, "wrong offset");
static_assert(offsetof(BlockQuota, video_lr) == 4, "wrong offset");
static_assert(offsetof(BlockQuota, camera_fps) == 8, "wrong offset");
static_assert(offsetof(BlockQuota, desktop_fps) == 12, "wrong offset");
static_assert(offsetof(BlockQuota, media_fps) == 16, "wrong offset");
static_assert(offsetof(BlockQuota, buffer_max_packet) == 20, "wrong offset");
static_assert(offsetof(BlockQuota, buffer_min_ms) == 24, "wrong offset");
