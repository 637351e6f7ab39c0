// The commands that play a media file into the user's own stream. Until some source has been
// stored, there is none to switch.

#include "bridge/qel_impl.h"
#include "media/source_switch.h"

namespace {

constexpr char kWrongType[] = "params wrong type";

}  // namespace

const char* QELImple::OpenMediaFile(Params params) {
    TelvarInterface& player = Engine();
    const Json::Value& mediaUrl = params.RequiredValue("mediaUrl");
    if (!mediaUrl.isString()) {
        return ReplyErr(kWrongType);
    }
    return ReplyResult(player.OpenMediaFile(mediaUrl.asCString()));
}

// Only the engine is told "identifier"; the sources switched are always the main identifier's.
const char* QELImple::PlayMediaFile(Params params) {
    TelvarInterface& player = Engine();
    const Json::Value& identifier = params.RequiredValue("identifier");
    if (!identifier.isString()) {
        return ReplyErr(kWrongType);
    }
    if (!player.PlayMediaFile(identifier.asCString())) {
        return ReplyErr();
    }
    return ReplyResult(!lastAvConfig ||
                       SourceSwitch(player, *lastAvConfig, mainIdentifier).ToMediaFile());
}

const char* QELImple::SeekMediaFile(Params params) {
    return ReplyResult(Engine().SeekMediaFile(params.Required<int>("position")));
}

const char* QELImple::SetMediaFileVolume(Params params) {
    return ReplyResult(Engine().SetMediaFileVolume(params.Optional<int>("volume")));
}

const char* QELImple::StopMediaFile(Params) {
    return ReplyResult(Engine().StopMediaFile());
}

// The key is read after the pause, which a bad one does not undo.
const char* QELImple::PauseMediaFile(Params params) {
    if (!Engine().PauseMediaFile()) {
        return ReplyErr();
    }
    if (!lastAvConfig || params.Required<int>("displayCamera") == 0) {
        return ReplyOk();
    }
    return ReplyResult(SourceSwitch(Engine(), *lastAvConfig, mainIdentifier).BackFromMediaFile());
}

const char* QELImple::CloseMediaFile(Params) {
    if (!Engine().CloseMediaFile()) {
        return ReplyErr();
    }
    return ReplyResult(!lastAvConfig ||
                       SourceSwitch(Engine(), *lastAvConfig, mainIdentifier).BackFromMediaFile());
}

const char* QELImple::SendMicDataMediaFile(Params params) {
    TelvarInterface& player = Engine();
    const bool replace = params.Required<int>("sendMicData") == 0;
    return ReplyResult(
        SourceSwitch(player, EnsureAvConfig(), mainIdentifier).SetReplaceMicData(replace));
}
