#pragma once

#include <string>

#include "media/source_records.h"

// Lets an external stream or a media file take the place of a stream's camera and microphone, and
// puts those back. Made for one switch; a stream that has no record gets one.
//
// A refusal stops nothing: every field is stored and every later source sent. Each operation gives
// the engine's answer to the last source that it sent, or true when it sent none.
class SourceSwitch {
public:
    SourceSwitch(TelvarInterface& engine, LastAvConfig& config, const std::string& identifier)
        : engine(engine),
          config(config),
          identifier(identifier),
          record(config.streams[identifier]) {}

    bool ToExternalStream();
    bool BackFromExternalStream();

    // Unlike an external stream, a media file leaves a shared screen showing.
    bool ToMediaFile();
    bool BackFromMediaFile();

    // Whether a media file's sound replaces the microphone's or is mixed with it.
    bool SetReplaceMicData(bool replace);

private:
    bool SwitchVideo(VideoSourceType type);
    bool SwitchAudio(AudioContentType content);
    bool SendMixedAudio();

    TelvarInterface& engine;
    LastAvConfig& config;
    const std::string& identifier;
    StreamAvRecord& record;
};
