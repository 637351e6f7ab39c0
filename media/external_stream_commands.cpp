// The engine's RTMP agent, and the external stream that it can feed into the user's own.

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"
#include "media/source_switch.h"

const char* QELImple::RestartRtmpAgentService(Params) {
    return ReplyResult(Engine().RestartRtmpAgentService());
}

const char* QELImple::StopRtmpAgentService(Params) {
    return ReplyResult(Engine().StopRtmpAgentService());
}

const char* QELImple::GetRtmpAgentURL(Params) {
    const char* url = Engine().GetRtmpAgentURL();
    return url ? ReplyOkJson(JsonObject({{"agentURL", url}})) : ReplyErr(kNoEngineText);
}

const char* QELImple::GetRtmpAgentStatus(Params) {
    return ReplyOkJson(JsonObject({{"available", Engine().GetRtmpAgentStatus()}}));
}

const char* QELImple::GetThirdPartyStreams(Params) {
    return ReplyResult(Engine().GetThirdPartyStreams());
}

// A key of another type is not converted, and is no failure: its default stands.
const char* QELImple::StartPlayThirdPartyStream(Params params) {
    const Json::Value& streamURI = params.Peek("streamURI");
    const Json::Value& pushAudio = params.Peek("pushAudio");
    const bool started = Engine().StartPlayThirdPartyStream(
        mainIdentifier.c_str(), streamURI.isString() ? streamURI.asCString() : "",
        pushAudio.isBool() ? pushAudio.asBool() : true);

    if (!FindAvRecord(mainIdentifier)) {
        return ReplyResult(started);
    }
    const bool switched = SourceSwitch(Engine(), *lastAvConfig, mainIdentifier).ToExternalStream();
    return ReplyResult(started && switched);
}

// With the microphone back, it does not matter that the engine had no stream to stop.
const char* QELImple::StopPlayThirdPartyStream(Params) {
    const bool stopped = Engine().StopPlayThirdPartyStream(mainIdentifier.c_str());
    if (!FindAvRecord(mainIdentifier)) {
        return ReplyResult(stopped);
    }
    return ReplyResult(
        SourceSwitch(Engine(), *lastAvConfig, mainIdentifier).BackFromExternalStream());
}
