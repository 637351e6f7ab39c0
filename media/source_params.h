// From a request's keys to a source description. A bad key throws CommandFailure.
#pragma once

#include <string>

#include "bridge/params.h"
#include "media/source_records.h"

// The word under "ContentType". An unknown one means the camera.
VideoSourceType ReadVideoSourceType(Params params);

// Sends a source that the request describes in full, and gives the engine's answer.
bool AttachDescribedVideo(TelvarInterface& engine, const std::string& identifier, Params params);
bool AttachDescribedAudio(TelvarInterface& engine, const std::string& identifier, Params params);

// These store into the identifier's record. They store as they read: what came before
// a bad key may stay stored.
void StoreCamera(LastAvConfig& config, const std::string& identifier, Params params);
StreamAvRecord& StoreScreenShare(LastAvConfig& config, const std::string& identifier,
                                 Params params);
