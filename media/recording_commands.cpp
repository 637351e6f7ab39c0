// The commands of local recording. The engine writes the file; the library only names it.

#include <windows.h>

#include <shlobj.h>

#include "bridge/json_text.h"
#include "bridge/product_config.h"
#include "bridge/qel_impl.h"
#include "media/file_names.h"
#include "media/record_files.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"
#include "platform/windows_version.h"

namespace {

// A failure that the page shows to the user as it is.
struct UserMessage {
    const char* Text() const { return ProductConfig::Instance().isChinese ? chinese : english; }

    const char* chinese;
    const char* english;
};

constexpr UserMessage kNoFolder = {"本地录制失败，路径不存在",
                                   "Local Recording failed, path does not exist"};
constexpr UserMessage kNoSpace = {"本地录制失败, 磁盘空间不足",
                                  "Local Recording failed, Disk space is not enough"};
constexpr UserMessage kWrongParameters = {"本地录制失败, 参数错误",
                                          "Local Recording failed, Parameters are wrong"};
constexpr UserMessage kNeedsVista = {"XP系统不支持该功能",
                                     "This feature is only available in Vista or later"};

// The path as Windows and the engine will see it: valid UTF-8, and ending at the first NUL.
std::string AsSystemPath(const std::string& text) {
    return ValidUtf8(text.c_str());
}

}  // namespace

const char* QELImple::GetRecordFileDefaultDirectory(Params) {
    const std::wstring desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY, false);
    if (desktop.empty()) {
        return ReplyErr("GetDesktopDirectory failed");
    }
    return ReplyOkJson(JsonObject({{"fileDirectory", Utf16ToUtf8(desktop)}}));
}

const char* QELImple::StartRecordFile(Params params) {
    TelvarInterface& recorder = Engine();
    std::string path =
        ReplaceForbiddenCharacters(AsSystemPath(params.Required<std::string>("filePath")));
    const std::string folder(FolderOf(path));
    if (folder.empty() || !EnsureFolder(folder)) {
        return ReplyErr(kNoFolder.Text());
    }
    if (!HasRoomForRecording(folder)) {
        return ReplyErr(kNoSpace.Text());
    }
    if (!MakeUniqueRecordFileName(path)) {
        return ReplyErr(kWrongParameters.Text());
    }

    const bool addWaterMark = params.Optional("addWaterMark", false);
    const bool isFullscreen = params.Optional("isFullscreen", true);
    const bool turnOnMic = params.Optional("turnOnMic", false);
    // A missing size gets the user's message, whatever the other one holds.
    const bool readsSize =
        !isFullscreen && !params.Peek("width").isNull() && !params.Peek("height").isNull();
    const int width = readsSize ? params.Required<int>("width") : 0;
    const int height = readsSize ? params.Required<int>("height") : 0;
    const bool hasSize = isFullscreen || (width > 0 && height > 0);
    if (!hasSize || !recorder.StartRecord(isFullscreen, width, height, path.c_str(), addWaterMark,
                                          turnOnMic, isSmallClass)) {
        return ReplyErr(kWrongParameters.Text());
    }
    Host().OnRecordingStateChanged(true);
    return ReplyOk();
}

const char* QELImple::StartRecord(Params) {
    TelvarInterface& recorder = Engine();
    std::string path = SaveRecordFileDialog();
    if (path.empty()) {
        return ReplyErr();
    }
    // The dialog asked about overwriting the name as typed, not the one with our extension.
    if (AppendRecordExtension(path) && !MakeUniqueRecordFileName(path)) {
        return ReplyErr();
    }
    if (!recorder.StartRecord(true, 0, 0, path.c_str(), false, false, false)) {
        return ReplyErr();
    }
    return ReplyOkJson(JsonObject({{"filePath", path}}));
}

const char* QELImple::StopRecord(Params) {
    if (!Engine().StopRecord()) {
        return ReplyErr();
    }
    Host().OnRecordingStateChanged(false);
    return ReplyOk();
}

const char* QELImple::PauseRecording(Params params) {
    const bool pause = params.Required<bool>("enable");
    Engine().PauseRecording(pause);
    Host().OnRecordingStateChanged(!pause);
    return ReplyOk();
}

const char* QELImple::PopupFileFolder(Params params) {
    const bool shown = ShowInExplorer(CollapseBackslashes(params.Required<std::string>("path")));
    return shown ? ReplyOk() : ReplyErr("ShellExecute failed");
}

const char* QELImple::TurnOnMic(Params params) {
    Engine().TurnOnMic(params.Required<bool>("turnOn"));
    return ReplyOk();
}

const char* QELImple::RecSystemPlayout(Params params) {
    TelvarInterface& recorder = Engine();
    const auto version = QueryWindowsVersion();
    if (!version) {
        return ReplyErr("GetVersionEx failed");
    }
    if (version->dwMajorVersion < kVistaMajorVersion) {
        return ReplyErr(kNeedsVista.Text());
    }
    return ReplyResult(recorder.RecSystemPlayout(params.Required<bool>("enable")));
}

const char* QELImple::NewMessageNotify(Params params) {
    Engine().NewMessageNotify(params.Optional("hasNewMessage", false));
    return ReplyOk();
}
