// What each published stream was last fed from. A command changes one aspect of a source, but the
// engine takes only whole descriptions, so the rest is remembered here.
//
// A mute or a black frame is an overlay: it changes the copy that is sent, never the stored source,
// which therefore comes back when the overlay is lifted.
#pragma once

#include <map>
#include <string>

#include "qel/telvar_interface.h"

// `video` points into the two texts. So a record is never copied, and the texts change only
// through the setters.
struct StreamAvRecord {
    StreamAvRecord() = default;
    StreamAvRecord(const StreamAvRecord&) = delete;
    StreamAvRecord& operator=(const StreamAvRecord&) = delete;

    // A video that names a camera now names this one; one that names none waits for its settings.
    void SetCameraGuid(std::string guid);
    void SetAppWindowName(std::string name);

    bool SharesScreen() const;

    std::string cameraGuid;
    std::string appWindowName;
    bool videoAttached = false;  // Sent, even if refused, and not detached since.
    bool blackFrame = false;
    bool blackFrameRefused = false;  // Its last change was, and no video has been accepted since.
    bool mediaFilePlaying = false;
    VideoSourceDesc video;
    bool audioAttached = false;
    bool audioMuted = false;
    AudioSourceDesc audio;
};

struct LastAvConfig {
    LastAvConfig();

    // Null when there is no record. Indexing `streams` makes one instead.
    StreamAvRecord* Find(const std::string& identifier);

    bool HasMixedAudio() const { return !mixedAudioIdentifier.empty(); }

    // For the mixed audio's identifier these two change its state, and leave the records alone.
    void MarkAudioDetached(const std::string& identifier);
    void Forget(const std::string& identifier);

    std::map<std::string, StreamAvRecord> streams;
    std::string mixedAudioIdentifier;
    bool mixedAudioAttached = false;
    bool micMuted = false;  // For the mixed audio.
    AudioSourceDesc mixedAudio;
};

// Sends `audio`, as silence when `muted`.
bool AttachAudioSource(TelvarInterface& engine, const std::string& identifier,
                       AudioSourceDesc audio, bool muted);

// Each sends a stored source under its overlay and gives the engine's answer.
bool AttachStoredVideo(TelvarInterface& engine, const std::string& identifier,
                       StreamAvRecord& record);
bool AttachStoredAudio(TelvarInterface& engine, const std::string& identifier,
                       const StreamAvRecord& record);
bool AttachStoredMixedAudio(TelvarInterface& engine, const LastAvConfig& config);
