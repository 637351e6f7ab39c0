// Cameras, windows, the local preview and the codecs. Nothing here is stored in the library.

#include "bridge/base_library.h"
#include "bridge/qel_impl.h"

const char* QELImple::EnumVideoDevices(Params) {
    return ReplyEngineList(Engine().EnumVideoDevices());
}

const char* QELImple::GetOpenWindowList(Params params) {
    if (!isSmallClass) {
        return ReplyEngineList(Engine().GetOpenWindowList(0, 0, false));
    }
    const unsigned frameWidth = params.Required<unsigned>("frameWidth");
    const unsigned frameHeight = params.Required<unsigned>("frameHeight");
    return ReplyEngineList(Engine().GetOpenWindowList(frameWidth, frameHeight, true));
}

// Serves the names that a page may send but that have no effect.
const char* QELImple::SetVideoDevice(Params) {
    return ReplyOk();
}

// The encoder's item stays set when the decoder's key is bad.
const char* QELImple::UseHardwareAccelerate(Params params) {
    return ReplyResult(
        AddBaseConfigItem("use_hw_accelerate_en",
                          params.Required<std::string>("hardwareEncoder")) &&
        AddBaseConfigItem("use_hw_accelerate_de", params.Required<std::string>("hardwareDecoder")));
}

const char* QELImple::DumpVideo(Params) {
    Engine().DumpVideo();
    return ReplyOk();
}

const char* QELImple::PopupCameraSettingWindow(Params params) {
    const auto guid = params.Required<std::string>("guid");
    return ReplyResult(Engine().PopupCameraSettingWindow(guid.c_str()));
}

const char* QELImple::PopupVideoWindow(Params params) {
    const auto id = params.Required<std::string>("id");
    const bool popup = params.Required<bool>("popup");
    const bool extended = params.Required<bool>("extended");
    const bool usm = params.Optional("usm", true);
    return ReplyResult(Engine().PopupVideoWindow(id.c_str(), popup, extended, usm));
}

const char* QELImple::SetPreviewCamera(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    const auto cameraGuid = params.Required<std::string>("cameraGuid");
    const int width = params.Required<int>("cameraWidth");
    const int height = params.Required<int>("cameraHeight");
    const int fps = params.Required<int>("cameraFps");
    const bool crop = params.Optional<bool>("crop");
    const bool hflip = params.Optional<bool>("hflip");
    const bool vflip = params.Optional<bool>("vflip");
    return ReplyResult(Engine().SetPreviewCamera(identifier.c_str(), cameraGuid.c_str(), width,
                                                 height, fps, crop, hflip, vflip));
}

const char* QELImple::SetPreviewCameraWidescreen(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    const bool wideScreen = params.Required<bool>("wideScreen");
    return ReplyResult(Engine().SetPreviewCameraWidescreen(identifier.c_str(), wideScreen));
}

const char* QELImple::SetPreviewCameraBeauty(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    const bool beauty = params.Required<bool>("beauty");
    return ReplyResult(Engine().SetPreviewCameraBeauty(identifier.c_str(), beauty));
}

const char* QELImple::StartPlayLocalVideo(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    return ReplyResult(Engine().StartPlayLocalVideo(identifier.c_str()));
}

const char* QELImple::StopPlayLocalVideo(Params params) {
    const auto identifier = params.Required<std::string>("identifier");
    return ReplyResult(Engine().StopPlayLocalVideo(identifier.c_str()));
}
