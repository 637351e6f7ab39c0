#pragma once

#include <windows.h>

#include <json/value.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "audio/volume_notifiers.h"
#include "platform/callback_gate.h"
#include "platform/handles.h"
#include "platform/mta_keeper.h"
#include "qel/host_callback.h"

// One speaker and one microphone, driven through Core Audio apart from the engine. The
// microphone's volume is its endpoint's; the speaker's is that of this process's session on it.
//
// `init` and `uninit` run on the host's thread, while no command does; the other operations run
// on the command thread, and log why when they return false. Notifications come on any thread,
// even from inside a call to Core Audio, so no lock is held across such a call or one to the host.
class AudioVolumeMgr {
public:
    // Never deleted: COM must not be called while the library unloads.
    static AudioVolumeMgr& getInstance();

    bool init(HostCallback* host);
    // Waits for the events that are on their way to the host. None follows.
    void uninit();

    // By friendly name, in UTF-8. An empty name leaves its direction alone.
    bool setAudioDevice(std::string speakerName, std::string micName);

    bool setMicVolume(int percent);
    bool setSpeakerVolume(int percent);
    bool getMicVolume(float& scalar);
    bool getSpeakerVolume(float& scalar);
    bool getSpeakerMute(bool& endpointMuted, bool& sessionMuted);
    bool isSpeakerMuted(bool& muted);

private:
    template <typename Interface>
    using ComPtr = Microsoft::WRL::ComPtr<Interface>;
    using DeviceMap = std::map<std::wstring, std::wstring>;  // Friendly name to endpoint id.
    enum DataFlow { Render = eRender, Capture = eCapture };

    AudioVolumeMgr() = default;

    bool chooseDevice(DataFlow flow, const std::string& utf8Name);
    const std::wstring* findEndpointId(DataFlow flow, const std::wstring& name);
    bool getAudioDevice(DataFlow flow);
    bool getDeviceList(DeviceMap& devices);

    bool registCallBack(DataFlow flow);
    bool openSpeaker();
    bool openMic();
    void stopWatchingSpeaker();
    void stopWatchingMic();

    static void MicVolumeChangeCallback(float scalar, bool mute);
    static void SpeakerVolumeChangeCallback(float scalar, bool mute);
    void SendVolumeChangeEvent(const Json::Value& params, const char* name) const;

    template <typename Value>
    void setShared(Value& member, Value value);
    bool rememberIfChanged(int& lastPercent, bool& lastMute, int percent, bool mute);

    // Written by `init` and `uninit` only.
    bool _initialized = false;
    HostCallback* _host = nullptr;
    HRESULT _comInitResult = E_FAIL;
    DWORD _comThreadId = 0;
    UniqueHandle _comThread;  // While it is open, no other thread is given that id.
    std::optional<MtaKeeper> _mtaKeeper;
    ComPtr<IMMDeviceEnumerator> _ptrEnumerator;

    // The command thread's own.
    ComPtr<IMMDeviceCollection> _ptrCollection;
    ComPtr<IMMDevice> _ptrMicDevice;
    ComPtr<IMMDevice> _ptrSpeakerDevice;
    ComPtr<IAudioEndpointVolume> _ptrMicEndpointVolume;
    ComPtr<IAudioSessionManager> _ptrSessionManager;
    ComPtr<IAudioSessionControl> _ptrSessionControl;
    std::wstring _speakerName;  // As the host worded it; empty unless the device is fully open.
    std::wstring _micName;
    DeviceMap _micDeviceMap;
    DeviceMap _speakerDeviceMap;

    CAudioEndpointNofity _endpointNotify{MicVolumeChangeCallback};
    CAudioSessionNotify _sessionNotify{SpeakerVolumeChangeCallback};

    // A notification is inside `_hostGate` throughout, but inside its direction's gate only until
    // it has decided on an event. So a change of device never waits for the host.
    CallbackGate _hostGate;
    CallbackGate _micGate;
    CallbackGate _speakerGate;

    // Shared with the notifications. The two interfaces are set under the lock, and released only
    // while `_speakerGate` is closed and empty.
    std::mutex _lock;
    ComPtr<IAudioEndpointVolume> _ptrSpeakerEndpointVolume;
    ComPtr<ISimpleAudioVolume> _ptrSimpleVolumeIn;
    // What the host knows already, and need not be told.
    static constexpr int kUnknownVolume = -1;
    int lastSpeakerVolume = kUnknownVolume;
    int lastMicVolume = kUnknownVolume;
    bool speakerMuted = false;
    bool micMuted = false;
};
