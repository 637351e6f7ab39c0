#include "tests/support/classroom.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

struct Endpoints : testing::Test, Classroom {};

TEST_F(Endpoints, AreMatchedExactlyOrElseByPartInNameOrder) {
    audio.Add(eRender, "twin", L"Speakers (Desk)");
    audio.Add(eRender, "short", L"Desk");
    audio.Add(eRender, "chinese", L"扬声器 (Desk)");
    audio.Add(eRender, "nameless", std::nullopt);
    const std::string longest = "扬声器 (Des" + std::string(255 - 8, 'x');
    audio.Add(eRender, "long", L"扬声器 (Des" + std::wstring(255 - 8, L'x'));

    const std::pair<std::string, std::string> cases[] = {
        {"Headset", "earphones"},
        {"Speakers (Desk)", "speaker"},  // Neither its twin, nor "Desk" which sorts before it.
        {"Default - Speakers (USB Headset)", "earphones"},
        {"Des", "short"},
        {"扬声器", "chinese"},
        {longest, "long"},
    };
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(Choose(Speaker(name)), kOk) << name;
        EXPECT_THAT(audio.calls.Take(), Contains(id + ".session.Register")) << name;
    }
    EXPECT_THAT(client.Log(), Contains("INFO device name: [扬声器 (Desk)]"));

    for (const std::string& name : Lines{"headset", "Microphone", longest + "x"}) {
        EXPECT_EQ(Choose(R"({"micName":"Desk","speakerName":")" + name + "\"}"), kFailed);
        EXPECT_EQ(NewErrors(), Lines{"set speaker device failed. Name [" + name + "]"});
    }
    EXPECT_THAT(audio.calls.Take(), Not(Contains("mic.GetDevice")));
    EXPECT_EQ(Choose(Mic(std::string(256, 'x'))), kFailed);
}

TEST_F(Endpoints, AreOpenedOnceAndListedOnlyForAnUnknownName) {
    ASSERT_EQ(Choose(kDesk), kOk);
    audio.calls.Take();
    EXPECT_EQ(Choose(kDesk), kOk);
    EXPECT_EQ(audio.calls.Take(), Lines{});

    EXPECT_EQ(
        Choose(
            R"x({"speakerName":"Speakers (USB Headset)","micName":"Microphone (USB Headset)"})x"),
        kOk);
    EXPECT_THAT(audio.calls.Take(),
                ElementsAre("earphones.GetDevice", "earphones.session.Activate",
                            "speaker.session.Unregister", "earphones.GetAudioSessionControl",
                            "earphones.session.Register", "earphones.GetSimpleAudioVolume",
                            "earphones.master.Activate", "earphones.master.GetMute",
                            "earphones.session.GetMute", "boom.GetDevice", "mic.master.Unregister",
                            "boom.master.Activate", "boom.master.Register", "boom.master.GetMute"));

    mic.plugged = false;
    EXPECT_EQ(Choose(Mic("Microphone (Desk)")), kFailed);
    EXPECT_EQ(NewErrors(), Lines{"Get mic AudioEndpoint failed"});
    audio.Add(eCapture, "webcam", L"Webcam");
    EXPECT_EQ(Choose(Mic("Webcam")), kOk);
}

TEST_F(Endpoints, CanBeChosenAgainAfterAnyFailedChange) {
    const std::string noSpeaker = "set speaker device failed. Name [Headset]";
    const std::string noMic = "set mic device failed. Name: [Headset]";
    const std::string noSpeakers = "get speaker device list failed.";
    const std::string noMics = "get mic device list failed.";
    const std::string notOpened = "regist volume change callback failed.";
    const struct {
        std::string refused;
        Lines errors;
        std::string params = kHeadset;
    } cases[] = {
        {"EnumAudioEndpoints", {"Enum render AudioEndpoints failed", noSpeaker}},
        {"EnumAudioEndpoints", {"Enum capture AudioEndpoints failed", noMic}, Mic("Headset")},
        {"GetCount", {noSpeaker}},
        {"Item", {"GetAudioEndpoint failed", noSpeakers, noSpeaker}},
        {"speaker.GetId", {"GetAudioEndpoint ID failed", noSpeakers, noSpeaker}},
        {"mic.OpenPropertyStore", {"OpenPropertyStore failed", noMics, noMic}},
        {"boom.GetValue", {"Get Device FriendlyName failed", noMics, noMic}},
        {"earphones.GetDevice", {"Get speaker AudioEndpoint failed"}},
        {"earphones.session.Activate", {"failed to initialize the session manager", notOpened}},
        {"earphones.GetAudioSessionControl", {"GetAudioSessionControl failed.", notOpened}},
        {"earphones.GetSimpleAudioVolume",
         {"failed to initialize the Out simple volume", notOpened}},
        {"earphones.master.Activate",
         {"failed to initialize the speaker endpoint volume", notOpened}},
        {"earphones.master.GetMute", {"getSpeakerEndpointMute failed", notOpened}},
        {"earphones.session.GetMute", {"getSpeakerSessionMute failed", notOpened}},
        {"boom.master.Activate", {"failed to initialize the mic endpoint volume", notOpened}},
        {"boom.master.GetMute", {"init mic mute state failed", notOpened}},
    };
    speaker.session.level = 0.1f;
    mic.master.level = 0.2f;
    ASSERT_EQ(Choose(kDesk), kOk);
    for (const auto& [refused, errors, params] : cases) {
        SCOPED_TRACE(refused);
        audio.Refuse(refused);
        EXPECT_EQ(Choose(params), kFailed);
        EXPECT_EQ(NewErrors(), errors);

        audio.Accept(refused);
        client.Expect({{"SetAudioDeviceWR", kDesk, kOk},
                       {"GetSpeakerVolumeWR", "", OkWith(R"({"mute":false,"volume":10})")},
                       {"GetMicVolumeWR", "", OkWith(R"({"volume":20})")}});
    }
}

TEST_F(Endpoints, AreNotTouchedForBadKeys) {
    ASSERT_EQ(Choose(kDesk), kOk);
    audio.calls.Take();
    for (const char* params : {"", "{}", R"({"speakerName":"","micName":null})",
                               R"({"speakerName":"USB","micName":[]})"}) {
        EXPECT_EQ(Choose(params), kFailed) << params;
    }
    for (const char* params :
         {"", "{}", R"({"volume":-1})", R"({"volume":101})", R"({"volume":"50"})"}) {
        client.Expect(
            {{"SetMicVolumeWR", params, kFailed}, {"SetSpeakerVolumeWR", params, kFailed}});
    }
    EXPECT_EQ(audio.calls.Take(), Lines{});
}

TEST_F(Endpoints, HaveTheMicsMasterVolumeAndTheSpeakersSessionVolume) {
    ASSERT_EQ(Choose(kDesk), kOk);
    const std::pair<std::string, float> sets[] = {{"100", 1.0f}, {"0", 0.0f}, {"55.9", 0.55f}};
    for (const auto& [volume, level] : sets) {
        const std::string params = R"({"volume":)" + volume + "}";
        client.Expect({{"SetMicVolumeWR", params, kOk}, {"SetSpeakerVolumeWR", params, kOk}});
        EXPECT_EQ(mic.master.level, level);
        EXPECT_EQ(speaker.session.level, level);
    }

    mic.master.level = 0.645f;
    EXPECT_EQ(client.Call("GetMicVolumeWR"), OkWith(R"({"volume":65})"));
    mic.master.level = 0.6449f;
    EXPECT_EQ(client.Call("GetMicVolumeWR"), OkWith(R"({"volume":64})"));

    for (std::atomic<bool>* muted : {&speaker.master.muted, &speaker.session.muted}) {
        *muted = true;
        EXPECT_EQ(client.Call("GetSpeakerVolumeWR"), OkWith(R"({"mute":true,"volume":55})"));
        *muted = false;
    }
}

TEST_F(Endpoints, FailVolumeCommandsWithoutADeviceOrWhenItRefuses) {
    const struct {
        std::string command, refused, error, member;
    } cases[] = {
        {"SetMicVolumeWR", "mic.master.Set", "setMicVolume failed", "_ptrMicEndpointVolume"},
        {"GetMicVolumeWR", "mic.master.Get", "getMicVolume failed", "_ptrMicEndpointVolume"},
        {"SetSpeakerVolumeWR", "speaker.session.Set", "setSpeakerVolume failed",
         "_ptrSimpleVolumeIn"},
        {"GetSpeakerVolumeWR", "speaker.session.Get", "getSpeakerVolume failed",
         "_ptrSimpleVolumeIn"},
    };
    for (const auto& [command, refused, error, member] : cases) {
        EXPECT_EQ(client.Call(command, R"({"volume":50})"), kFailed);
        EXPECT_EQ(NewErrors(), Lines{error + ", " + member + " is null"});
    }
    ASSERT_EQ(Choose(kDesk), kOk);
    for (const auto& [command, refused, error, member] : cases) {
        audio.Refuse(refused);
        EXPECT_EQ(client.Call(command, R"({"volume":50})"), kFailed);
        EXPECT_EQ(NewErrors(), Lines{error});
        audio.Accept(refused);
    }
    audio.Refuse("speaker.session.GetMute");
    EXPECT_EQ(client.Call("GetSpeakerVolumeWR"), kFailed);
}

TEST(NoEnumerator, FailsTheChoiceOfADevice) {
    ScriptedAudio audio;
    audio.Refuse("CreateInstance");
    Client client;
    EXPECT_EQ(client.Call("SetAudioDeviceWR", kDesk), kFailed);
    EXPECT_EQ(client.Log().back(), "ERROR _ptrEnumerator is null");
}

// Nothing is scripted here: this is Wine's Core Audio, over the server that scripts/test starts.
TEST(RealCoreAudio, SetsAndReadsTheSpeakerChosenByPartOfItsName) {
    Client client;
    ASSERT_EQ(client.Call("SetAudioDeviceWR", Speaker("roomLoud")), kOk)
        << "is the sound server of scripts/test running?";
    client.Expect({
        {"GetSpeakerVolumeWR", "", OkWith(R"({"mute":false,"volume":100})")},
        {"SetSpeakerVolumeWR", R"({"volume":37})", kOk},
        {"GetSpeakerVolumeWR", "", OkWith(R"({"mute":false,"volume":37})")},
        {"SetSpeakerVolumeWR", R"({"volume":100})", kOk},
    });
}

}  // namespace
