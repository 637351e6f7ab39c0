// The commands that start and stop sending a local stream to a media server.

#include "bridge/qel_impl.h"
#include "media/source_records.h"

namespace {

constexpr int kDefaultAudioCodec = 1;

}  // namespace

const char* QELImple::PublishAV(Params params) {
    const int linkType = params.Required<int>("linkType");
    const auto streamName = params.Required<std::string>("streamName");
    const auto identifier = params.Required<std::string>("identifier");
    const auto publishIp = params.Required<std::string>("publishIp");
    const auto publishPort = params.Required<std::string>("publishPort");
    const auto domain = params.Optional<std::string>("domain");
    const int audioCodec = params.Optional("audioCodec", kDefaultAudioCodec);

    const PublishParams publish{linkType,          streamName.c_str(),  identifier.c_str(),
                                publishIp.c_str(), publishPort.c_str(), domain.c_str(),
                                audioCodec};
    return ReplyResult(Engine().PublishAV(&publish));
}

const char* QELImple::PublishAVClose(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    const bool closed = Engine().PublishAVClose(identifier.c_str());
    if (lastAvConfig) {
        lastAvConfig->Forget(identifier);
    }
    return ReplyResult(closed);
}

// Unlike PublishAVClose, this forgets no source.
const char* QELImple::AllPublishAVRelease(Params) {
    return ReplyResult(Engine().AllPublishAVRelease());
}
