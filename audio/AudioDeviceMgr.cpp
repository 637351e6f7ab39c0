#include "audio/AudioDeviceMgr.h"

// In this order, so that the property keys are defined here: no import library has them.
// clang-format off
#include <initguid.h>
#include <propkeydef.h>
#include <functiondiscoverykeys_devpkey.h>
// clang-format on

#include <iterator>
#include <utility>

#include "bridge/json_text.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

namespace {

using Microsoft::WRL::ComPtr;

struct PropVariant : PROPVARIANT {
    PropVariant() : PROPVARIANT{} {}
    ~PropVariant() { PropVariantClear(this); }

    PropVariant(const PropVariant&) = delete;
    PropVariant& operator=(const PropVariant&) = delete;
};

bool Fail(std::string_view reason, SourceLine where = SourceLine::Here()) {
    LogError(reason, where);
    return false;
}

template <typename Interface>
HRESULT Activate(IMMDevice& device, ComPtr<Interface>& result) {
    return device.Activate(__uuidof(Interface), CLSCTX_ALL, nullptr,
                           reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
}

float ScalarOf(int percent) {
    return static_cast<float>(percent) / 100.0f;
}

int PercentOf(float scalar) {
    return static_cast<int>(scalar * 100.0f + 0.5f);
}

Json::Value VolumeParams(int percent, bool mute) {
    return JsonObject({{"code", 0}, {"volume", percent}, {"mute", mute}});
}

}  // namespace

AudioVolumeMgr& AudioVolumeMgr::getInstance() {
    static AudioVolumeMgr* const instance = new AudioVolumeMgr;
    return *instance;
}

bool AudioVolumeMgr::init(HostCallback* host) {
    if (_initialized) {
        return true;
    }
    // The host's thread may be single-threaded, or may end, and the command thread needs COM all
    // the same. First, because only this step can throw.
    _mtaKeeper.emplace();

    _host = host;
    _comInitResult = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    _comThreadId = GetCurrentThreadId();
    _comThread.reset(OpenThread(SYNCHRONIZE, FALSE, _comThreadId));
    CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                     __uuidof(IMMDeviceEnumerator),
                     reinterpret_cast<void**>(_ptrEnumerator.ReleaseAndGetAddressOf()));
    _hostGate.Open();
    _initialized = true;
    return true;
}

void AudioVolumeMgr::uninit() {
    if (!_initialized) {
        return;
    }
    // Before unregistering, which may itself wait for a notification but delivers no messages:
    // the host's OnEvent could be sending one to this very thread.
    _hostGate.Close();
    _hostGate.WaitUntilEmpty();
    stopWatchingMic();
    stopWatchingSpeaker();

    _speakerDeviceMap.clear();
    _micDeviceMap.clear();
    _ptrEnumerator.Reset();
    _ptrCollection.Reset();
    _ptrMicDevice.Reset();
    _ptrSpeakerDevice.Reset();
    _ptrSimpleVolumeIn.Reset();
    _ptrSessionManager.Reset();
    _ptrSessionControl.Reset();
    _ptrSpeakerEndpointVolume.Reset();
    _ptrMicEndpointVolume.Reset();
    _speakerName.clear();
    _micName.clear();
    _host = nullptr;
    _initialized = false;

    _mtaKeeper.reset();
    // COM counts per thread. On any other, this would take away a count that is not ours.
    if (SUCCEEDED(_comInitResult) && GetCurrentThreadId() == _comThreadId) {
        CoUninitialize();
    }
    _comThread.reset();
}

// ---- Choosing the devices

bool AudioVolumeMgr::setAudioDevice(std::string speakerName, std::string micName) {
    if (!_ptrEnumerator) {
        return Fail("_ptrEnumerator is null");
    }
    return (speakerName.empty() || chooseDevice(Render, speakerName)) &&
           (micName.empty() || chooseDevice(Capture, micName));
}

bool AudioVolumeMgr::chooseDevice(DataFlow flow, const std::string& utf8Name) {
    const bool speaker = flow == Render;
    std::wstring& chosenName = speaker ? _speakerName : _micName;
    ComPtr<IMMDevice>& device = speaker ? _ptrSpeakerDevice : _ptrMicDevice;

    // A name that does not fit comes out empty, and would then be a part of every device's name.
    wchar_t name[256];
    const bool fits = Utf8ToWide(utf8Name.c_str(), name, std::size(name));
    if (fits && name == chosenName) {
        return true;
    }
    const std::wstring* id = fits ? findEndpointId(flow, name) : nullptr;
    if (!id) {
        return Fail(
            (speaker ? "set speaker device failed. Name [" : "set mic device failed. Name: [") +
            utf8Name + "]");
    }

    // Should this change fail, choosing the old name again must really open it.
    chosenName.clear();
    if (FAILED(_ptrEnumerator->GetDevice(id->c_str(), device.ReleaseAndGetAddressOf()))) {
        return Fail(speaker ? "Get speaker AudioEndpoint failed" : "Get mic AudioEndpoint failed");
    }
    if (!registCallBack(flow)) {
        return Fail("regist volume change callback failed.");
    }
    chosenName = name;
    return true;
}

const std::wstring* AudioVolumeMgr::findEndpointId(DataFlow flow, const std::wstring& name) {
    const DeviceMap& devices = flow == Render ? _speakerDeviceMap : _micDeviceMap;
    if (devices.count(name) == 0 && !getAudioDevice(flow)) {
        return nullptr;
    }
    if (const auto exact = devices.find(name); exact != devices.end()) {
        return &exact->second;
    }
    for (const auto& [friendlyName, id] : devices) {
        if (name.find(friendlyName) != name.npos || friendlyName.find(name) != name.npos) {
            return &id;
        }
    }
    return nullptr;
}

bool AudioVolumeMgr::getAudioDevice(DataFlow flow) {
    const bool speaker = flow == Render;
    DeviceMap& devices = speaker ? _speakerDeviceMap : _micDeviceMap;
    devices.clear();
    if (FAILED(_ptrEnumerator->EnumAudioEndpoints(static_cast<EDataFlow>(flow), DEVICE_STATE_ACTIVE,
                                                  _ptrCollection.ReleaseAndGetAddressOf()))) {
        return Fail(speaker ? "Enum render AudioEndpoints failed"
                            : "Enum capture AudioEndpoints failed");
    }
    return getDeviceList(devices) ||
           Fail(speaker ? "get speaker device list failed." : "get mic device list failed.");
}

bool AudioVolumeMgr::getDeviceList(DeviceMap& devices) {
    if (!_ptrCollection) {
        return Fail("_ptrCollection is null");
    }
    UINT count = 0;
    if (FAILED(_ptrCollection->GetCount(&count))) {
        count = 0;
    }
    for (UINT index = 0; index < count; ++index) {
        ComPtr<IPropertyStore> properties;
        ComPtr<IMMDevice> endpoint;
        if (FAILED(_ptrCollection->Item(index, endpoint.GetAddressOf()))) {
            return Fail("GetAudioEndpoint failed");
        }
        wchar_t* idText = nullptr;
        if (FAILED(endpoint->GetId(&idText))) {
            return Fail("GetAudioEndpoint ID failed");
        }
        const UniqueResource<wchar_t*, CoTaskMemFree> id(idText);
        if (FAILED(endpoint->OpenPropertyStore(STGM_READ, properties.GetAddressOf()))) {
            return Fail("OpenPropertyStore failed");
        }
        PropVariant name;
        if (FAILED(properties->GetValue(PKEY_Device_FriendlyName, &name))) {
            return Fail("Get Device FriendlyName failed");
        }
        // GetValue also succeeds for a property that the endpoint does not have.
        if (name.vt == VT_LPWSTR && name.pwszVal) {
            devices.emplace(name.pwszVal, id.get());
            LogInfo("device name: [" + Utf16ToUtf8(name.pwszVal) + "]");
        }
    }
    return true;
}

bool AudioVolumeMgr::registCallBack(DataFlow flow) {
    return flow == Render ? _ptrSpeakerDevice && openSpeaker() : _ptrMicDevice && openMic();
}

bool AudioVolumeMgr::openSpeaker() {
    if (FAILED(Activate(*_ptrSpeakerDevice.Get(), _ptrSessionManager))) {
        return Fail("failed to initialize the session manager");
    }
    stopWatchingSpeaker();
    _ptrSessionControl.Reset();
    _ptrSimpleVolumeIn.Reset();
    _ptrSpeakerEndpointVolume.Reset();

    if (FAILED(_ptrSessionManager->GetAudioSessionControl(nullptr, 0,
                                                          _ptrSessionControl.GetAddressOf()))) {
        return Fail("GetAudioSessionControl failed.");
    }
    _speakerGate.Open();
    _ptrSessionControl->RegisterAudioSessionNotification(&_sessionNotify);

    ComPtr<ISimpleAudioVolume> sessionVolume;
    if (FAILED(
            _ptrSessionManager->GetSimpleAudioVolume(nullptr, 0, sessionVolume.GetAddressOf()))) {
        return Fail("failed to initialize the Out simple volume");
    }
    setShared(_ptrSimpleVolumeIn, std::move(sessionVolume));
    ComPtr<IAudioEndpointVolume> endpointVolume;
    if (FAILED(Activate(*_ptrSpeakerDevice.Get(), endpointVolume))) {
        return Fail("failed to initialize the speaker endpoint volume");
    }
    setShared(_ptrSpeakerEndpointVolume, std::move(endpointVolume));

    setShared(lastSpeakerVolume, kUnknownVolume);
    bool muted = false;
    if (!isSpeakerMuted(muted)) {
        return false;
    }
    setShared(speakerMuted, muted);
    return true;
}

bool AudioVolumeMgr::openMic() {
    stopWatchingMic();
    if (FAILED(Activate(*_ptrMicDevice.Get(), _ptrMicEndpointVolume))) {
        return Fail("failed to initialize the mic endpoint volume");
    }
    _micGate.Open();
    _ptrMicEndpointVolume->RegisterControlChangeNotify(&_endpointNotify);

    setShared(lastMicVolume, kUnknownVolume);
    BOOL muted = FALSE;
    if (FAILED(_ptrMicEndpointVolume->GetMute(&muted))) {
        return Fail("init mic mute state failed");
    }
    setShared(micMuted, muted != FALSE);
    return true;
}

void AudioVolumeMgr::stopWatchingSpeaker() {
    _speakerGate.Close();
    if (_ptrSessionControl) {
        _ptrSessionControl->UnregisterAudioSessionNotification(&_sessionNotify);
    }
    _speakerGate.WaitUntilEmpty();
}

void AudioVolumeMgr::stopWatchingMic() {
    _micGate.Close();
    if (_ptrMicEndpointVolume) {
        _ptrMicEndpointVolume->UnregisterControlChangeNotify(&_endpointNotify);
    }
    _micGate.WaitUntilEmpty();
}

// ---- Volumes. A percent is remembered before it is set, so that its echo is no event.

bool AudioVolumeMgr::setMicVolume(int percent) {
    if (!_ptrMicEndpointVolume) {
        return Fail("setMicVolume failed, _ptrMicEndpointVolume is null");
    }
    setShared(lastMicVolume, percent);
    const float scalar = ScalarOf(percent);
    return SUCCEEDED(_ptrMicEndpointVolume->SetMasterVolumeLevelScalar(scalar, nullptr)) ||
           Fail("setMicVolume failed");
}

bool AudioVolumeMgr::setSpeakerVolume(int percent) {
    if (!_ptrSimpleVolumeIn) {
        return Fail("setSpeakerVolume failed, _ptrSimpleVolumeIn is null");
    }
    setShared(lastSpeakerVolume, percent);
    return SUCCEEDED(_ptrSimpleVolumeIn->SetMasterVolume(ScalarOf(percent), nullptr)) ||
           Fail("setSpeakerVolume failed");
}

bool AudioVolumeMgr::getMicVolume(float& scalar) {
    if (!_ptrMicEndpointVolume) {
        return Fail("getMicVolume failed, _ptrMicEndpointVolume is null");
    }
    float level = 0;
    if (FAILED(_ptrMicEndpointVolume->GetMasterVolumeLevelScalar(&level))) {
        return Fail("getMicVolume failed");
    }
    scalar = level;
    return true;
}

bool AudioVolumeMgr::getSpeakerVolume(float& scalar) {
    if (!_ptrSimpleVolumeIn) {
        return Fail("getSpeakerVolume failed, _ptrSimpleVolumeIn is null");
    }
    float level = 0;
    if (FAILED(_ptrSimpleVolumeIn->GetMasterVolume(&level))) {
        return Fail("getSpeakerVolume failed");
    }
    scalar = level;
    return true;
}

// Notifications call this too. It takes no references, because Core Audio forbids giving up the
// last one inside a notification; `_speakerGate` keeps the interfaces alive instead.
bool AudioVolumeMgr::getSpeakerMute(bool& endpointMuted, bool& sessionMuted) {
    std::unique_lock guard(_lock);
    IAudioEndpointVolume* const endpoint = _ptrSpeakerEndpointVolume.Get();
    ISimpleAudioVolume* const session = _ptrSimpleVolumeIn.Get();
    guard.unlock();

    if (!session || !endpoint) {
        return Fail(
            "getSpeakerMute failed, _ptrSimpleVolumeIn or _ptrSpeakerEndpointVolume is null");
    }
    BOOL muted = FALSE;
    if (FAILED(endpoint->GetMute(&muted))) {
        return Fail("getSpeakerEndpointMute failed");
    }
    endpointMuted = muted != FALSE;
    if (FAILED(session->GetMute(&muted))) {
        return Fail("getSpeakerSessionMute failed");
    }
    sessionMuted = muted != FALSE;
    return true;
}

bool AudioVolumeMgr::isSpeakerMuted(bool& muted) {
    bool endpointMuted = false;
    bool sessionMuted = false;
    if (!getSpeakerMute(endpointMuted, sessionMuted)) {
        return false;
    }
    muted = endpointMuted || sessionMuted;
    return true;
}

// ---- Notifications

void AudioVolumeMgr::MicVolumeChangeCallback(float scalar, bool mute) {
    AudioVolumeMgr& self = getInstance();
    const CallbackGate::Pass hostPass(self._hostGate);
    if (!hostPass) {
        return;
    }
    const int percent = PercentOf(scalar);
    if (const CallbackGate::Pass devicePass(self._micGate);
        !devicePass || !self.rememberIfChanged(self.lastMicVolume, self.micMuted, percent, mute)) {
        return;
    }
    self.SendVolumeChangeEvent(VolumeParams(percent, mute), "micVolumeChange");
}

// The notification's own mute is only the session's, so both are read afresh.
void AudioVolumeMgr::SpeakerVolumeChangeCallback(float scalar, bool) {
    AudioVolumeMgr& self = getInstance();
    const CallbackGate::Pass hostPass(self._hostGate);
    if (!hostPass) {
        return;
    }
    const int percent = PercentOf(scalar);
    bool mute = false;
    {
        const CallbackGate::Pass devicePass(self._speakerGate);
        if (!devicePass) {
            return;
        }
        self.isSpeakerMuted(mute);
        // That asked the audio service, and the speaker may have been given up meanwhile.
        if (!self._speakerGate.IsOpen() ||
            !self.rememberIfChanged(self.lastSpeakerVolume, self.speakerMuted, percent, mute)) {
            return;
        }
    }
    self.SendVolumeChangeEvent(VolumeParams(percent, mute), "speakerVolumeChange");
}

void AudioVolumeMgr::SendVolumeChangeEvent(const Json::Value& params, const char* name) const {
    if (_host) {
        _host->OnEvent(0, WriteJson(JsonObject({{"funcName", name}, {"params", params}})).c_str());
    }
}

template <typename Value>
void AudioVolumeMgr::setShared(Value& member, Value value) {
    const std::lock_guard guard(_lock);
    member = std::move(value);
}

bool AudioVolumeMgr::rememberIfChanged(int& lastPercent, bool& lastMute, int percent, bool mute) {
    const std::lock_guard guard(_lock);
    const bool changed = percent != lastPercent || mute != lastMute;
    lastPercent = percent;
    lastMute = mute;
    return changed;
}
