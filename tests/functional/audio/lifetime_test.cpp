#include <thread>

#include "tests/support/classroom.h"

namespace {

// Takes away this thread's initialisations of COM, and says how many there were.
int UnwindCom() {
    int count = 0;
    for (;; ++count) {
        const HRESULT probe = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(probe)) {
            CoUninitialize();
        }
        if (probe == S_OK) {
            return count;
        }
        CoUninitialize();
    }
}

TEST(AudioCom, WorksInEitherApartmentAndLeavesItsCountAsFound) {
    for (const DWORD kind : {COINIT_MULTITHREADED, COINIT_APARTMENTTHREADED}) {
        CoInitializeEx(nullptr, kind);
        EXPECT_EQ(Classroom(kind).Choose(kDesk), kOk);
        EXPECT_EQ(UnwindCom(), 1) << kind;
    }
    Client().Destroy();
    EXPECT_EQ(UnwindCom(), 0);
}

TEST(AudioCom, TakesNoCountFromAnotherThreadThatDestroys) {
    {
        Classroom room;
        ASSERT_EQ(room.Choose(kDesk), kOk);
        std::thread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            room.client.Destroy();
            EXPECT_EQ(UnwindCom(), 1);
        }).join();
    }
    UnwindCom();
}

// SendMessage returns only once Destroy is waiting.
TEST(AudioDestroy, WaitsForAnEventThatSendsToItsThread) {
    const HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr);
    for (const bool unregisterWaits : {true, false}) {
        Classroom room;
        room.mic.master.unregisterWaits = unregisterWaits;
        ASSERT_EQ(room.Choose(kDesk), kOk);

        // Destroy also delivers messages earlier, while the command thread ends. Once it is
        // waiting for the event, it lets no other in; each that it does let in reads the mute.
        std::atomic<bool> handled = false;
        room.client.OnEachEvent([&] {
            room.client.OnEachEvent(nullptr);
            WaitUntil([&] {
                room.audio.calls.Take();
                room.speaker.session.Change(0.5f);
                return room.audio.calls.Take().empty();
            });
            SendMessageW(window, WM_NULL, 0, 0);
            EXPECT_FALSE(room.mic.master.Listeners().empty()) << "Destroy went on too early";
            handled = true;
        });
        std::thread mixer([&] { room.mic.master.Change(0.2f); });
        room.client.events.Next();

        room.client.Destroy();
        EXPECT_TRUE(handled);
        mixer.join();
    }
    DestroyWindow(window);
}

TEST(AudioDestroy, IgnoresLateNotificationsAndLetsANewBridgeStartAfresh) {
    Classroom room;
    ASSERT_EQ(room.Choose(kDesk), kOk);
    IAudioSessionEvents* listener = room.speaker.session.Listeners().at(0);
    room.client.Destroy();
    room.client.Create();
    listener->OnSimpleVolumeChanged(0.5f, FALSE, nullptr);
    EXPECT_EQ(room.client.events.Take(), Lines{});

    room.client.Expect({{"GetMicVolumeWR", "", kFailed}, {"SetAudioDeviceWR", kDesk, kOk}});
    room.speaker.session.Change(0.5f);
    EXPECT_EQ(room.client.events.Take().size(), 1u);
}

TEST(AudioDestroy, AndChangesOfDeviceSurviveAStormOfNotifications) {
    Classroom room;
    std::atomic<bool> calm = false;
    std::vector<std::thread> mixers;
    for (ScriptedEndpoint& endpoint : room.audio.endpoints) {
        endpoint.master.unregisterWaits = endpoint.session.unregisterWaits = false;
        mixers.emplace_back([&] {
            for (bool mute = false; !calm; mute = !mute) {
                endpoint.master.Change(0.5f, mute);
                endpoint.session.Change(0.5f, mute);
                Sleep(0);
            }
        });
    }
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(room.Choose(round % 2 ? kDesk : kHeadset), kOk);
        room.client.events.Take();
        room.client.events.Next();
    }
    room.client.Destroy();
    room.client.events.Take();

    calm = true;
    for (std::thread& mixer : mixers) {
        mixer.join();
    }
    EXPECT_EQ(room.client.events.Take(), Lines{});
}

}  // namespace
