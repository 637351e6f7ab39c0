// A call as one line of text, the form in which the demo prints it and the tests expect it:
//
//     engine.AttachAudio('u1', {channel=0 content=1})
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "qel/telvar_records.h"

struct HWND__;

inline std::string ArgumentText(bool value) {
    return value ? "true" : "false";
}

inline std::string ArgumentText(int value) {
    return std::to_string(value);
}

inline std::string ArgumentText(unsigned value) {
    return std::to_string(value);
}

inline std::string ArgumentText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

inline std::string ArgumentText(const char* text) {
    return text ? "'" + std::string(text) + "'" : "null";
}

inline std::string ArgumentText(HWND__* window) {
    return std::to_string(reinterpret_cast<uintptr_t>(window));
}

inline std::string ArgumentText(const VideoSourceType* type) {
    return ArgumentText(static_cast<int>(*type));
}

// To keep the lines short, a record's field is left out while it is zero, false or null.
template <typename Value>
std::string FieldText(const std::string& name, Value value) {
    return value ? " " + name + "=" + ArgumentText(value) : "";
}

inline std::string FieldText(const std::string& name, bool value) {
    return value ? " " + name : "";
}

inline std::string ArgumentText(const VideoSourceDesc* video) {
    return "{type=" + ArgumentText(&video->type) + FieldText("width", video->width) +
           FieldText("height", video->height) + FieldText("fps", video->fps) +
           FieldText("keyframes", video->keyframeInterval) + FieldText("bitrate", video->bitrate) +
           FieldText("camera", video->cameraGuid) + FieldText("crop", video->crop) +
           FieldText("hflip", video->hflip) + FieldText("vflip", video->vflip) +
           FieldText("filter", video->enableFilter) + FieldText("fullscreen", video->isFullscreen) +
           FieldText("window", video->appWindowName) + FieldText("quality", video->screenQuality) +
           FieldText("render", video->render) + "}";
}

inline std::string ArgumentText(const AudioSourceDesc* audio) {
    return "{channel=" + ArgumentText(static_cast<int>(audio->channelType)) +
           " content=" + ArgumentText(static_cast<int>(audio->contentType)) +
           FieldText("replace", audio->replaceMicData) + "}";
}

inline std::string ArgumentText(const PublishParams* params);
inline std::string ArgumentText(const BlockQuota* quota);

template <typename... Values>
std::string ListText(const Values&... values) {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + ArgumentText(values)), ...);
    return text;
}

inline std::string ArgumentText(const PublishParams* params) {
    return "{" +
           ListText(params->linkType, params->streamName, params->identifier, params->publishIp,
                    params->publishPort, params->domain, params->audioCodec) +
           "}";
}

inline std::string ArgumentText(const BlockQuota* quota) {
    return "{" +
           ListText(quota->audio_lr, quota->video_lr, quota->camera_fps, quota->desktop_fps,
                    quota->media_fps, quota->buffer_max_packet, quota->buffer_min_ms) +
           "}";
}

template <typename... Arguments>
std::string CallText(std::string_view owner, std::string_view operation,
                     const Arguments&... arguments) {
    return std::string(owner) + "." + std::string(operation) + "(" + ListText(arguments...) + ")";
}
