// What the library expects of the audio/video engine, "Telvar.dll" beside the host executable.
#pragma once

#include <stdint.h>

#include "qel/telvar_records.h"

class HostCallback;
struct HWND__;

// Calls come from the command thread, except where noted; those others may overlap with it.
//
// A text or record passed in is valid only during the call. A text handed back stays the
// engine's, is read at once, and may be null. A bool result means "done" unless the name asks a
// question.
//
// An operation must not throw: the library cannot catch another compiler's exception, and the
// process would end.
class TelvarInterface {
public:
    // Exported under their Microsoft decorated names. Create may return null. Terminate comes on
    // the host's thread, after the library's own threads have ended, and must end the engine's
    // callbacks.
    static TelvarInterface* Create();
    static void Terminate(TelvarInterface*& engine);

    // Set-up and events.
    virtual void SetLogPrefix(const char* prefix) = 0;
    virtual bool SetHost(HostCallback* host) = 0;
    virtual void SetMainWindow(HWND__* window) = 0;
    virtual void PostEvent(const char* name, const char* json) = 0;  // For the host. Any thread.
    virtual void SetEngineFlag(bool flag) = 0;                       // Any thread.

    // Lists, as JSON text.
    virtual const char* EnumAudioDevices() = 0;
    virtual const char* EnumVideoDevices() = 0;
    virtual const char* GetOpenWindowList(uint32_t frameWidth, uint32_t frameHeight,
                                          bool isSmallClass) = 0;

    // Devices and audio processing.
    virtual bool SetAudioDevice(const char* micGuid, const char* speakerGuid) = 0;
    virtual bool PopupCameraSettingWindow(const char* guid) = 0;
    virtual bool PopupVideoWindow(const char* id, bool popup, bool extended, bool usm) = 0;
    virtual bool SetAudioDevicesVolume(int micVolume, int speakerVolume) = 0;
    virtual bool SetMicVolume(int micVolume) = 0;
    virtual int GetMicVolume() = 0;
    virtual bool SetMicScaling(int level) = 0;
    virtual int GetMicScaling() = 0;
    virtual int GetSpeakerVolume() = 0;  // -1 on failure.
    virtual bool GetBoostParam(float* curLevel, float* maxLevel, float* step) = 0;
    virtual bool SetBoostLevel(float level) = 0;
    virtual bool SetNS(bool enable) = 0;  // Noise suppression.
    virtual bool GetNS() = 0;
    virtual bool SetEC(bool enable) = 0;  // Echo cancellation.
    virtual bool GetEC() = 0;
    virtual bool SetAGC(bool enable) = 0;  // Automatic gain control.
    virtual bool GetAGC() = 0;
    virtual bool FixChannelBug(bool enable, bool left, bool right, bool automatic) = 0;
    virtual bool MicPlayback(bool enable) = 0;
    virtual int GetSpeechLevel() = 0;
    virtual bool StartPlayingWaveFile(const char* path) = 0;
    virtual bool StopPlayingWaveFile() = 0;

    // Camera preview.
    virtual bool SetPreviewCamera(const char* identifier, const char* cameraGuid, int width,
                                  int height, int fps, bool crop, bool hflip, bool vflip) = 0;
    virtual bool SetPreviewCameraWidescreen(const char* identifier, bool wideScreen) = 0;
    virtual bool SetPreviewCameraBeauty(const char* identifier, bool beauty) = 0;
    virtual bool StartPlayLocalVideo(const char* identifier) = 0;
    virtual bool StopPlayLocalVideo(const char* identifier) = 0;

    // The RTMP agent and external streams.
    virtual bool RestartRtmpAgentService() = 0;
    virtual bool StopRtmpAgentService() = 0;
    virtual bool GetRtmpAgentStatus() = 0;
    virtual const char* GetRtmpAgentURL() = 0;
    virtual bool GetThirdPartyStreams() = 0;
    virtual bool StartPlayThirdPartyStream(const char* mainIdentifier, const char* streamURI,
                                           bool pushAudio) = 0;
    virtual bool StopPlayThirdPartyStream(const char* mainIdentifier) = 0;

    // Publishing and its sources.
    virtual bool PublishAV(const PublishParams* params) = 0;
    virtual bool PublishAVClose(const char* identifier) = 0;
    virtual void Reserved45() = 0;  // Never called.
    virtual bool AllPublishAVRelease() = 0;
    virtual bool AttachVideo(const char* identifier, const VideoSourceDesc* source) = 0;
    virtual bool DetachVideo(const char* identifier) = 0;
    virtual bool AttachAudio(const char* identifier, const AudioSourceDesc* source) = 0;
    virtual bool DetachAudio(const char* identifier) = 0;

    // Remote streams.
    virtual bool PlayAV(const char* streamName, const char* playIp, const char* domain,
                        const char* playPort, const char* mount, const char* audioOnly,
                        const char* identifier, int streamBufferMs, bool hasAudioStream,
                        int linkType, const char* publishIp, const char* publishPort,
                        const char* mainIdentifier) = 0;
    virtual bool PlayAVClose(const char* streamName) = 0;
    virtual void Reserved53() = 0;  // Never called.
    virtual bool AllPlayAVRelease() = 0;
    virtual bool SwitchAudioStream(const char* streamName, bool hasAudioStream) = 0;
    virtual bool ChangeStreamVolume(const char* streamName, float volume) = 0;
    virtual bool GetStreamsInfo() = 0;
    virtual bool GetLinksVolume() = 0;
    virtual bool SetStreamContentType(const char* streamName, const VideoSourceType* type) = 0;
    virtual bool GetVideoResolution(const char* id, int* width, int* height) = 0;
    virtual void SetBlockQuota(const BlockQuota* quota) = 0;

    // Media files.
    virtual bool OpenMediaFile(const char* path) = 0;  // Also from the file dialog's thread.
    virtual bool MediaFileHasAudio() = 0;
    virtual bool MediaFileHasVideo() = 0;
    virtual bool PlayMediaFile(const char* identifier) = 0;
    virtual bool SeekMediaFile(int position) = 0;
    virtual bool SetMediaFileVolume(int volume) = 0;
    virtual bool PauseMediaFile() = 0;
    virtual bool StopMediaFile() = 0;
    virtual bool CloseMediaFile() = 0;

    // Local recording.
    virtual bool StartRecord(bool fullscreen, int width, int height, const char* path,
                             bool addWaterMark, bool turnOnMic, bool isSmallClass) = 0;
    virtual bool StopRecord() = 0;
    virtual void PauseRecording(bool pause) = 0;
    virtual void TurnOnMic(bool turnOn) = 0;

    // QELInterface::ForwardToEngine, on the thread that called it.
    virtual int32_t RelayHostCall(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;

    virtual bool RecSystemPlayout(bool enable) = 0;
    virtual void NewMessageNotify(bool hasNewMessage) = 0;
    virtual void SetSmallClass(bool isSmallClass) = 0;
    virtual void DumpVideo() = 0;

protected:
    // Not virtual: the table has no destructor slot. Terminate ends the object.
    ~TelvarInterface() = default;
};
