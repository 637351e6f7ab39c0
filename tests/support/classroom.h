#pragma once

#include <string>

#include "tests/support/client.h"
#include "tests/support/scripted_audio.h"

inline std::string Speaker(const std::string& name) {
    return R"({"speakerName":")" + name + "\"}";
}

inline std::string Mic(const std::string& name) {
    return R"({"micName":")" + name + "\"}";
}

inline const std::string kDesk = R"({"speakerName":"Desk","micName":"Desk"})";
inline const std::string kHeadset = R"({"speakerName":"Headset","micName":"Headset"})";

// A client on a machine with two speakers and two microphones.
struct Classroom {
    explicit Classroom(DWORD apartmentKind = COINIT_MULTITHREADED) : audio(apartmentKind) {}

    std::string Choose(const std::string& params) {
        return client.Call("SetAudioDeviceWR", params);
    }

    // The errors logged since the last time.
    Lines NewErrors() {
        const std::string level = "ERROR ";
        const Lines log = client.Log();
        Lines errors;
        for (; linesSeen < log.size(); ++linesSeen) {
            if (log[linesSeen].rfind(level, 0) == 0) {
                errors.push_back(log[linesSeen].substr(level.size()));
            }
        }
        return errors;
    }

    ScriptedAudio audio;
    ScriptedEndpoint& speaker = audio.Add(eRender, "speaker", L"Speakers (Desk)");
    ScriptedEndpoint& earphones = audio.Add(eRender, "earphones", L"Speakers (USB Headset)");
    ScriptedEndpoint& mic = audio.Add(eCapture, "mic", L"Microphone (Desk)");
    ScriptedEndpoint& boom = audio.Add(eCapture, "boom", L"Microphone (USB Headset)");
    Client client;
    size_t linesSeen = 0;
};
