#include <thread>

#include "tests/support/classroom.h"

namespace {

using testing::ElementsAre;

std::string Event(const std::string& direction, int volume, bool mute = false) {
    return R"({"funcName":")" + direction + R"(VolumeChange","params":{"code":0,"mute":)" +
           (mute ? "true" : "false") + R"(,"volume":)" + std::to_string(volume) + "}}";
}

struct VolumeEvents : testing::Test, Classroom {
    void SetUp() override {
        ASSERT_EQ(Choose(kDesk), kOk);
        audio.calls.Take();
    }
};

TEST_F(VolumeEvents, TellOfEachNewPercentOrMuteOfTheMic) {
    for (const float level : {0.37f, 0.374f, 0.376f}) {
        mic.master.Change(level);
    }
    mic.master.Change(0.38f, true);
    EXPECT_THAT(client.events.Take(),
                ElementsAre(Event("mic", 37), Event("mic", 38), Event("mic", 38, true)));
}

TEST_F(VolumeEvents, CountTheSpeakerAsMutedByItsEndpointOrItsSession) {
    speaker.session.Change(0.5f, true);
    speaker.session.Change(0.5f, false);
    speaker.master.Change(0.2f, true);
    EXPECT_THAT(client.events.Take(),
                ElementsAre(Event("speaker", 50, true), Event("speaker", 50)));

    speaker.session.Change(0.5f, false);
    audio.Refuse("speaker.session.GetMute");
    speaker.session.Change(0.5f, true);
    EXPECT_THAT(client.events.Take(),
                ElementsAre(Event("speaker", 50, true), Event("speaker", 50)));
}

// The scripted endpoints echo a change from inside the call that makes it.
TEST_F(VolumeEvents, LeaveOutWhatTheHostAskedFor) {
    boom.master.muted = earphones.master.muted = true;
    client.Expect({{"SetAudioDeviceWR", kHeadset, kOk},
                   {"SetMicVolumeWR", R"({"volume":53})", kOk},
                   {"SetSpeakerVolumeWR", R"({"volume":59})", kOk}});
    audio.Refuse("boom.master.Set");
    EXPECT_EQ(client.Call("SetMicVolumeWR", R"({"volume":50})"), kFailed);
    boom.master.Change(0.5f, true);
    EXPECT_EQ(client.events.Take(), Lines{});
}

TEST_F(VolumeEvents, ComeFromTheNewDeviceOnlyAndStartAfresh) {
    mic.master.Change(0.3f);
    speaker.session.Change(0.4f);
    client.events.Take();
    audio.On("mic.master.Unregister", [&] { return mic.master.Change(0.9f), S_OK; });
    audio.On("speaker.session.Unregister", [&] { return speaker.session.Change(0.9f), S_OK; });
    ASSERT_EQ(Choose(kHeadset), kOk);

    mic.master.Change(0.1f);
    speaker.session.Change(0.1f);
    boom.master.Change(0.3f);
    earphones.session.Change(0.4f);
    EXPECT_THAT(client.events.Take(), ElementsAre(Event("mic", 30), Event("speaker", 40)));
}

TEST_F(VolumeEvents, MayComeFromInsideTheRegistration) {
    audio.On("earphones.session.Register", [&] { return earphones.session.Change(0.6f), S_OK; });
    audio.On("boom.master.Register", [&] { return boom.master.Change(0.7f), S_OK; });
    EXPECT_EQ(Choose(kHeadset), kOk);
    EXPECT_THAT(client.events.Take(), ElementsAre(Event("speaker", 60), Event("mic", 70)));
}

TEST_F(VolumeEvents, AreDroppedWhenTheSpeakerChangesWhileItsMuteIsRead) {
    Gate gate;
    audio.On("speaker.master.GetMute", [&] { return gate.Pass(), S_OK; });
    speaker.session.unregisterWaits = false;
    std::thread mixer([&] { speaker.session.Change(0.2f); });
    gate.AwaitArrival();

    client.Post("SetAudioDeviceWR", kHeadset);
    audio.calls.SkipTo("speaker.session.Unregister");
    gate.Open();
    mixer.join();
    EXPECT_EQ(client.NextReply(), kOk);
    EXPECT_EQ(client.events.Take(), Lines{});
}

TEST_F(VolumeEvents, HoldUpNoCommandWhileTheHostHandlesOne) {
    Gate gate;
    client.OnEachEvent([&] { gate.Pass(); });
    speaker.session.unregisterWaits = false;
    std::thread mixer([&] { speaker.session.Change(0.2f); });
    gate.AwaitArrival();

    client.Expect(
        {{"SetAudioDeviceWR", kHeadset, kOk}, {"SetSpeakerVolumeWR", R"({"volume":5})", kOk}});
    gate.Open();
    mixer.join();
}

TEST_F(VolumeEvents, NotifiersAnswerAsComObjects) {
    IAudioEndpointVolumeCallback* endpoint = mic.master.Listeners().at(0);
    IAudioSessionEvents* session = speaker.session.Listeners().at(0);
    EXPECT_EQ(endpoint->OnNotify(nullptr), E_INVALIDARG);

    void* object = nullptr;
    EXPECT_EQ(endpoint->QueryInterface(__uuidof(IUnknown), &object), S_OK);
    EXPECT_EQ(object, endpoint);
    EXPECT_EQ(session->QueryInterface(__uuidof(IAudioSessionEvents), &object), S_OK);
    EXPECT_EQ(object, session);
    EXPECT_EQ(endpoint->QueryInterface(__uuidof(IAudioSessionEvents), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
