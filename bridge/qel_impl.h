#pragma once

#include <windows.h>

#include <json/value.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/params.h"
#include "bridge/platform_thread.h"
#include "bridge/synchronized.h"
#include "bridge/task_queue.h"
#include "platform/event.h"
#include "qel/host_callback.h"
#include "qel/plugin_service.h"
#include "qel/qel_interface.h"
#include "qel/telvar_interface.h"
#include "system/machine/load_warning.h"
#include "system/machine/machine_figures.h"

struct LastAvConfig;
struct StreamAvRecord;

// The bridge object: the library's state and its command handlers.
//
// A handler runs on the command thread, the worker of `taskQueue`. It reads its keys, acts, and
// returns what one of the Reply builders gave it. Reading a bad key, or asking for an engine that
// is not there, throws CommandFailure, so a handler spells out only its own path:
//
//     const char* QELImple::SetNS(Params params) {
//         return ReplyResult(Engine().SetNS(params.Required<bool>("enable")));
//     }
class QELImple final : public QELInterface {
public:
    explicit QELImple(HostCallback* host);
    ~QELImple() override;

    void SetLogPrefix(const char* prefix) override;
    void CallFunction(const char* request, int64_t requestId) override;
    int DisableEngine() override;
    int InitPipe() override;
    void SetClientLoginPage(const char* text) override;
    void SetMainWindow(HWND window) override;
    void SetFullscreenState(const char* text) override;
    void SetEngineFlag(bool flag) override;
    void setCallParams(const wchar_t* text) override;
    int32_t ForwardToEngine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;

    bool IsClosing() const { return closing.IsSet(); }

private:
    using CommandHandler = const char* (QELImple::*)(Params params);
    using CommandMap = std::map<std::string_view, CommandHandler>;

    // bridge/command_table.cpp
    static CommandMap MakeCommandMap();

    // bridge/qel_impl.cpp
    void ApplyMainWindow(HWND window);
    TelvarInterface& Engine() const;  // Fails the command while there is none.
    HostCallback& Host() const;       // Likewise.
    // Tells the host through the engine, from any thread. Without an engine the event is dropped.
    void PostEngineEvent(const char* name, const Json::Value& content) const;

    // bridge/dispatch.cpp. A reply stays valid until the next one is built.
    void DispatchRequest(const std::string& request, int64_t requestId);
    const char* RunRequest(const std::string& request);
    const char* ReplyOk(std::string_view text = {});
    const char* ReplyOkJson(const Json::Value& data);
    const char* ReplyErr(std::string_view text = {});
    const char* ReplyResult(bool succeeded) { return succeeded ? ReplyOk() : ReplyErr(); }

    // bridge/lifecycle_commands.cpp
    const char* InitQEL(Params params);
    const char* SetIdentifier(Params params);
    const char* RunQEL(Params params);
    const char* UnloadPlugin(Params params);

    // bridge/launcher_pipe.cpp
    bool ReadCmdLineParamsPipeThreadImpl();
    void HandlePipeMessage(const std::string& message);

    // ---- Handlers: devices, sources and streams

    // media/audio_device_commands.cpp
    static constexpr char kNoEngineText[] = "return NULL";  // The failure for a null text.
    const char* ReplyEngineList(const char* json);
    const char* EnumAudioDevices(Params params);
    const char* SetAudioDevice(Params params);
    const char* PopupSoundCplWindow(Params params);
    const char* SetAudioDevicesVolume(Params params);
    const char* SetMicVolume(Params params);
    const char* GetMicVolume(Params params);
    const char* GetSpeakerVolume(Params params);
    const char* SetMicScaling(Params params);
    const char* GetMicScaling(Params params);
    const char* SetNS(Params params);
    const char* GetNS(Params params);
    const char* SetEC(Params params);
    const char* GetEC(Params params);
    const char* SetAGC(Params params);
    const char* GetAGC(Params params);
    const char* FixChannelBug(Params params);
    const char* GetBoostParam(Params params);
    const char* SetBoostLevel(Params params);
    const char* MicPlayback(Params params);
    const char* GetSpeechLevel(Params params);
    const char* StartPlayingWaveFile(Params params);
    const char* StopPlayingWaveFile(Params params);

    // media/video_device_commands.cpp
    const char* EnumVideoDevices(Params params);
    const char* GetOpenWindowList(Params params);
    const char* SetVideoDevice(Params params);
    const char* UseHardwareAccelerate(Params params);
    const char* DumpVideo(Params params);
    const char* PopupCameraSettingWindow(Params params);
    const char* PopupVideoWindow(Params params);
    const char* SetPreviewCamera(Params params);
    const char* SetPreviewCameraWidescreen(Params params);
    const char* SetPreviewCameraBeauty(Params params);
    const char* StartPlayLocalVideo(Params params);
    const char* StopPlayLocalVideo(Params params);

    // media/publish_commands.cpp
    const char* PublishAV(Params params);
    const char* PublishAVClose(Params params);
    const char* AllPublishAVRelease(Params params);

    // media/source_commands.cpp
    LastAvConfig& EnsureAvConfig();
    StreamAvRecord* FindAvRecord(const std::string& identifier);  // Makes nothing; may be null.
    bool SetMicMuted(bool muted);
    const char* SetVideoDeviceWithID(Params params);
    const char* BeautifyAndDenoiseWithID(Params params);
    const char* SetScreenShareQualityWithID(Params params);
    const char* AttachVideo(Params params);
    const char* DetachVideo(Params params);
    const char* SendBlackFrame(Params params);
    const char* AttachAudio(Params params);
    const char* AttachAudioWithID(Params params);
    const char* AttachMixedAudioWithID(Params params);
    const char* DetachAudio(Params params);
    const char* MuteMic(Params params);
    const char* UnMuteMic(Params params);

    // media/remote_stream_commands.cpp
    const char* PlayAV(Params params);
    const char* PlayAVClose(Params params);
    const char* AllPlayAVRelease(Params params);
    const char* SwitchAudioStream(Params params);
    const char* ChangeStreamVolume(Params params);
    const char* GetLinksVolume(Params params);
    const char* GetStreamsInfo(Params params);
    const char* SetStreamContentType(Params params);
    const char* GetVideoResolution(Params params);
    const char* SetBlockQuota(Params params);

    // media/external_stream_commands.cpp
    const char* RestartRtmpAgentService(Params params);
    const char* StopRtmpAgentService(Params params);
    const char* GetRtmpAgentURL(Params params);
    const char* GetRtmpAgentStatus(Params params);
    const char* GetThirdPartyStreams(Params params);
    const char* StartPlayThirdPartyStream(Params params);
    const char* StopPlayThirdPartyStream(Params params);

    // media/media_file_commands.cpp
    const char* OpenMediaFile(Params params);
    const char* PlayMediaFile(Params params);
    const char* SeekMediaFile(Params params);
    const char* SetMediaFileVolume(Params params);
    const char* StopMediaFile(Params params);
    const char* PauseMediaFile(Params params);
    const char* CloseMediaFile(Params params);
    const char* SendMicDataMediaFile(Params params);

    // ---- Handlers: dialogs and recording

    // media/file_dialogs.cpp. On any thread; empty when the user chose nothing.
    std::string OpenMediaFileDialog() const;
    std::vector<std::string> OpenMediaFilesDialog() const;
    std::string SaveRecordFileDialog() const;
    std::string BrowseFolderDialog() const;

    // media/dialog_commands.cpp
    const char* GetMedias(Params params);
    const char* GetMediaFileName(Params params);
    const char* GetRecordFilePath(Params params);
    const char* GetRecordFileDirectory(Params params);
    bool GetMediaFileNameThread();
    bool GetRecordFilePathThread();
    bool ChooseRecordFileDirectoryThread();

    // media/recording_commands.cpp
    const char* GetRecordFileDefaultDirectory(Params params);
    const char* StartRecordFile(Params params);
    const char* StartRecord(Params params);
    const char* StopRecord(Params params);
    const char* PauseRecording(Params params);
    const char* PopupFileFolder(Params params);
    const char* TurnOnMic(Params params);
    const char* RecSystemPlayout(Params params);
    const char* NewMessageNotify(Params params);

    // ---- Handlers: audio endpoints

    // audio/endpoint_commands.cpp. Their state is AudioVolumeMgr's.
    const char* SetAudioDeviceWR(Params params);
    const char* SetMicVolumeWR(Params params);
    const char* SetSpeakerVolumeWR(Params params);
    const char* GetMicVolumeWR(Params params);
    const char* GetSpeakerVolumeWR(Params params);

    // ---- Handlers: window, notices and storage

    // system/desktop/window_commands.cpp
    const char* ZoomIn(Params params);
    const char* ZoomOut(Params params);
    const char* Shutdown(Params params);
    const char* PowerOff(Params params);
    const char* SetEnterClass(Params params);
    const char* SetMinimize(Params params);
    const char* SwitchLanguage(Params params);
    const char* SetSmallClass(Params params);
    const char* SetWindowStyle(Params params);
    const char* SetWindowTitle(Params params);
    const char* GetClientLoginPage(Params params);
    const char* GetFullscreenState(Params params);
    const char* TabletCanvas(Params params);

    // system/desktop/notice_commands.cpp
    const char* DesktopNotification(Params params);
    bool ShowNotifyBoxThread();

    // system/desktop/storage_commands.cpp
    const char* WriteLocalStorage(Params params);
    const char* ReadLocalStorage(Params params);
    const char* LogJS(Params params);

    // ---- Handlers: machine

    // system/machine/machine_commands.cpp
    const char* GetCurrentPerform(Params params);
    const char* GetCPUType(Params params);
    const char* GetOSVersion(Params params);
    const char* GetMachineCode(Params params);
    void FillOSVersion();
    void StartPerformanceMonitor();
    bool PerformanceMonitorThread();

    // system/machine/tablet_commands.cpp
    const char* EnableTabletInputService(Params params);
    bool TabletInputServiceThread();

    // ---- Handlers: codecs

    // system/codecs/decode_commands.cpp
    const char* DecodeData(Params params);

    // ---- Handlers: programs

    // system/programs/plugin_commands.cpp
    const char* StartDigitalPen(Params params);
    const char* InitRemoteSupport(Params params);
    const char* InitVoting(Params params);
    const char* GetAPInfo(Params params);

    // system/programs/installation_commands.cpp
    const char* GetEnvCode(Params params);
    const char* SwitchEnv(Params params);
    const char* GetVersion(Params params);
    const char* StartUpdate(Params params);
    const char* RunServerDetector(Params params);
    bool RunLauncher(const std::wstring& commandLine);  // True once it has reported.
    bool StartUpdateThread();

    // system/programs/process_commands.cpp
    const char* GetBlackList(Params params);
    const char* KillProcesses(Params params);
    const char* ToggleFullScreen(Params params);

    // system/programs/upload_commands.cpp
    const char* GetLogInfo(Params params);

    // Fixed from construction on.
    HostCallback* const host;
    const CommandMap commandMap = MakeCommandMap();
    const std::unique_ptr<PluginContext> pluginContext;

    // Set when destruction begins. Whatever may wait long, on any thread, also waits for this.
    Event closing;

    // Written by the host's threads, read by any.
    Synchronized<std::string> logPrefix;
    Synchronized<std::string> loginPage;
    Synchronized<std::string> fullscreenState;
    std::atomic<bool> noEngine = false;
    std::atomic<bool> engineFlag = false;
    std::atomic<bool> isAdmin = false;

    // Written by the command thread, read by any. The engine, once made, outlives every thread.
    std::atomic<TelvarInterface*> engine = nullptr;
    std::atomic<HWND> mainWindow = nullptr;

    // The command thread's own.
    std::string replyText;
    std::string mainIdentifier;
    bool hasRun = false;  // RunQEL has succeeded.
    bool isSmallClass = false;

    // The launcher pipe.
    std::atomic<int> envCode = 1;  // The outcome of the last environment switch; 0 is failure.
    Event pipeStopFlag;
    std::mutex pipeThreadLock;  // Any host thread may call InitPipe.
    PlatformThread pipeThread{RunMember<QELImple, &QELImple::ReadCmdLineParamsPipeThreadImpl>, this,
                              "ReadCmdLineParamsPipe"};

    // ---- State: devices, sources and streams

    // The command thread's own. Empty until a command first stores a source.
    std::shared_ptr<LastAvConfig> lastAvConfig;

    // ---- State: dialogs and recording

    // Written by the command thread while `recordFilePathThread` is stopped; read by both.
    std::wstring defaultRecordFileName;

    // The dialogs' workers, which the command thread starts.
    PlatformThread mediaFileNameThread{RunMember<QELImple, &QELImple::GetMediaFileNameThread>, this,
                                       "GetMediaFileName"};
    PlatformThread recordFilePathThread{RunMember<QELImple, &QELImple::GetRecordFilePathThread>,
                                        this, "GetRecordFilePath"};
    PlatformThread recordDirectoryThread{
        RunMember<QELImple, &QELImple::ChooseRecordFileDirectoryThread>, this,
        "ChooseRecordFileDirectory"};

    // ---- State: window, notices and storage

    // Written by the command thread between two runs of the worker, which reads it.
    std::string notifyContent;
    PlatformThread notifyBoxThread{RunMember<QELImple, &QELImple::ShowNotifyBoxThread>, this,
                                   "ShowNotifyBox"};

    // ---- State: machine

    std::string osVersion;    // The command thread's own.
    MachineFigures machine;   // Surveyed by the command thread, then sampled by the monitor.
    LoadWarning loadWarning;  // The monitor's own.
    Event monitorStopFlag;
    PlatformThread monitorThread{RunMember<QELImple, &QELImple::PerformanceMonitorThread>, this,
                                 "PerformanceMonitor"};

    // The last request. Written by the command thread, only between two runs of the worker.
    enum class TabletServiceMode { kNoRequest, kEnable, kDisable };
    TabletServiceMode tabletServiceMode = TabletServiceMode::kNoRequest;
    // The worker's own: how long all its runs together may still hold up Destroy. Enough for a
    // healthy service to stop and start again.
    DWORD tabletGraceMs = 10'000;
    PlatformThread tabletThread{RunMember<QELImple, &QELImple::TabletInputServiceThread>, this,
                                "TabletInputService"};

    // ---- State: programs

    // The command thread controls both workers. It writes `updaterParameters` between two runs.
    std::wstring updaterParameters;
    PlatformThread updateThread{RunMember<QELImple, &QELImple::StartUpdateThread>, this,
                                "StartUpdate"};
    std::optional<SerializedTaskQueue> logUploads;  // Made by the first upload.

    // Last, so that its thread starts after everything that it uses.
    SerializedTaskQueue taskQueue;
};
