// The page's requests to the host's window. The host does the work and reports nothing back.

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"

namespace {

constexpr float kZoomStep = 0.5f;

}  // namespace

const char* QELImple::ZoomIn(Params) {
    Host().Zoom(kZoomStep);
    return ReplyOk();
}

const char* QELImple::ZoomOut(Params) {
    Host().Zoom(-kZoomStep);
    return ReplyOk();
}

const char* QELImple::Shutdown(Params) {
    Host().Shutdown();
    return ReplyOk();
}

const char* QELImple::PowerOff(Params) {
    Host().PowerOff();
    return ReplyOk();
}

const char* QELImple::SetEnterClass(Params params) {
    Host().SetEnterClass(params.Required<bool>("isEnter"));
    return ReplyOk();
}

const char* QELImple::SetMinimize(Params params) {
    Host().SetMinimize(params.Required<bool>("isMinimize"));
    return ReplyOk();
}

const char* QELImple::SwitchLanguage(Params params) {
    const auto langTag = params.Required<std::string>("langTag");
    const bool reStart = params.Required<bool>("reStart");
    Host().SwitchLanguage(langTag.c_str(), reStart);
    return ReplyOk();
}

const char* QELImple::SetSmallClass(Params params) {
    isSmallClass = params.Required<bool>("isSmallClass");
    if (host) {
        host->SetSmallClass(isSmallClass);
    }
    if (engine) {
        Engine().SetSmallClass(isSmallClass);
    }
    return ReplyOk();
}

const char* QELImple::SetWindowStyle(Params params) {
    const bool hasTitle = params.Required<bool>("hasTitle");
    if (host) {
        host->SetWindowStyle(hasTitle);
    }
    return ReplyOk();
}

const char* QELImple::SetWindowTitle(Params params) {
    const auto title = params.Required<std::string>("title");
    if (host) {
        host->SetWindowTitle(title.c_str());
    }
    return ReplyOk();
}

const char* QELImple::GetClientLoginPage(Params) {
    return ReplyOkJson(JsonObject({{"login_page", loginPage.Get()}}));
}

const char* QELImple::GetFullscreenState(Params) {
    return ReplyOkJson(JsonObject({{"isFullscreen", fullscreenState.Get()}}));
}

// There is no such canvas. The name is known so that the request does not go to the plugins.
const char* QELImple::TabletCanvas(Params) {
    return ReplyErr();
}
