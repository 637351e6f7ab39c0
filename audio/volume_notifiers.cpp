#include "audio/volume_notifiers.h"

#include "platform/guarded.h"

STDMETHODIMP CAudioEndpointNofity::OnNotify(AUDIO_VOLUME_NOTIFICATION_DATA* change) {
    if (!change) {
        return E_INVALIDARG;
    }
    Guarded([&] { callback(change->fMasterVolume, change->bMuted != FALSE); });
    return S_OK;
}

STDMETHODIMP CAudioSessionNotify::OnSimpleVolumeChanged(float volume, BOOL mute, LPCGUID) {
    Guarded([&] { callback(volume, mute != FALSE); });
    return S_OK;
}
