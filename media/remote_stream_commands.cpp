// The commands that play other people's streams. The engine holds all their state.

#include <cmath>

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"
#include "media/source_params.h"

namespace {

constexpr char kDefaultMount[] = "mgclient";

}  // namespace

const char* QELImple::PlayAV(Params params) {
    const int linkType = params.Required<int>("linkType");
    const auto streamName = params.Required<std::string>("streamName");
    const auto identifier = params.Required<std::string>("identifier");
    const auto playIp = params.Required<std::string>("playIp");
    const auto playPort = params.Required<std::string>("playPort");
    const auto domain = params.Optional<std::string>("domain");
    const std::string mount =
        params.Contains("mount") ? params.Required<std::string>("mount") : kDefaultMount;
    const auto publishIp = params.Required<std::string>("publishIp");
    const auto publishPort = params.Required<std::string>("publishPort");
    const bool hasAudioStream = params.Required<bool>("hasAudioStream");
    const std::string audioOnly = std::to_string(params.Required<unsigned>("audioOnly"));
    const int streamBufferMs =
        Convert<int>(std::trunc(params.Required<double>("streamBuffer") * 1000.0));

    return ReplyResult(Engine().PlayAV(
        streamName.c_str(), playIp.c_str(), domain.c_str(), playPort.c_str(), mount.c_str(),
        audioOnly.c_str(), identifier.c_str(), streamBufferMs, hasAudioStream, linkType,
        publishIp.c_str(), publishPort.c_str(), mainIdentifier.c_str()));
}

const char* QELImple::PlayAVClose(Params params) {
    return ReplyResult(Engine().PlayAVClose(params.Required<std::string>("streamName").c_str()));
}

const char* QELImple::AllPlayAVRelease(Params) {
    return ReplyResult(Engine().AllPlayAVRelease());
}

const char* QELImple::SwitchAudioStream(Params params) {
    const auto streamName = params.Required<std::string>("streamName");
    const bool hasAudioStream = params.Required<bool>("hasAudioStream");
    return ReplyResult(Engine().SwitchAudioStream(streamName.c_str(), hasAudioStream));
}

const char* QELImple::ChangeStreamVolume(Params params) {
    const auto streamName = params.Required<std::string>("streamName");
    const float volume = params.Required<float>("volume");
    return ReplyResult(Engine().ChangeStreamVolume(streamName.c_str(), volume));
}

const char* QELImple::GetLinksVolume(Params) {
    return ReplyResult(Engine().GetLinksVolume());
}

const char* QELImple::GetStreamsInfo(Params) {
    return ReplyResult(Engine().GetStreamsInfo());
}

const char* QELImple::SetStreamContentType(Params params) {
    const auto streamName = params.Required<std::string>("streamName");
    const VideoSourceType type = ReadVideoSourceType(params);
    return ReplyResult(Engine().SetStreamContentType(streamName.c_str(), &type));
}

const char* QELImple::GetVideoResolution(Params params) {
    int width = 0;
    int height = 0;
    if (!Engine().GetVideoResolution(params.Required<std::string>("id").c_str(), &width, &height)) {
        return ReplyErr();
    }
    return ReplyOkJson(JsonObject({{"width", width}, {"height", height}}));
}

const char* QELImple::SetBlockQuota(Params params) {
    const BlockQuota quota{
        params.Required<int>("audio_lr"),      params.Required<int>("video_lr"),
        params.Required<int>("camera_fps"),    params.Required<int>("desktop_fps"),
        params.Required<int>("media_fps"),     params.Required<int>("buffer_max_packet"),
        params.Required<int>("buffer_min_ms"),
    };
    Engine().SetBlockQuota(&quota);
    return ReplyOk();
}
