// The COM objects through which Core Audio reports volume changes, on threads of its own.
#pragma once

#include <windows.h>

#include <audiopolicy.h>
#include <endpointvolume.h>

using VolumeChangeCallback = void (*)(float scalar, bool mute);

// A notifier is never freed, so it counts no references.
template <typename Interface>
class VolumeNotifier : public Interface {
public:
    explicit VolumeNotifier(VolumeChangeCallback callback) : callback(callback) {}

    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        const bool known = id == __uuidof(IUnknown) || id == __uuidof(Interface);
        *object = known ? static_cast<Interface*>(this) : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

protected:
    const VolumeChangeCallback callback;
};

// Watches an endpoint's master volume.
class CAudioEndpointNofity final : public VolumeNotifier<IAudioEndpointVolumeCallback> {
public:
    using VolumeNotifier::VolumeNotifier;

    STDMETHODIMP OnNotify(AUDIO_VOLUME_NOTIFICATION_DATA* change) override;
};

// Watches an audio session's volume.
class CAudioSessionNotify final : public VolumeNotifier<IAudioSessionEvents> {
public:
    using VolumeNotifier::VolumeNotifier;

    STDMETHODIMP OnDisplayNameChanged(LPCWSTR, LPCGUID) override { return S_OK; }
    STDMETHODIMP OnIconPathChanged(LPCWSTR, LPCGUID) override { return S_OK; }
    STDMETHODIMP OnSimpleVolumeChanged(float volume, BOOL mute, LPCGUID) override;
    STDMETHODIMP OnChannelVolumeChanged(DWORD, float*, DWORD, LPCGUID) override { return S_OK; }
    STDMETHODIMP OnGroupingParamChanged(LPCGUID, LPCGUID) override { return S_OK; }
    STDMETHODIMP OnStateChanged(AudioSessionState) override { return S_OK; }
    STDMETHODIMP OnSessionDisconnected(AudioSessionDisconnectReason) override { return S_OK; }
};
