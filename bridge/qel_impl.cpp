#include "bridge/qel_impl.h"

#include <pthread.h>

#include <new>

#include "audio/AudioDeviceMgr.h"
#include "bridge/engine_library.h"
#include "bridge/json_text.h"
#include "bridge/plugin_manager.h"
#include "platform/guarded.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kPluginContextVersion = 1;
constexpr int kStartupPlugin = 805;

template <typename Char>
std::basic_string<Char> CopyOf(const Char* text) {
    return text ? text : std::basic_string<Char>();
}

// Ahead of the first request, which is owed its reply even if it finds no memory left.
void PrepareWorker(TaskQueue& queue) {
    Event tried;
    bool prepared = false;
    queue.PostTask([&] {
        prepared = PrepareToThrow();
        tried.Set();
    });
    tried.Wait(INFINITE);
    if (!prepared) {
        throw std::bad_alloc();
    }
}

}  // namespace

QELImple::QELImple(HostCallback* host)
    : host(host), pluginContext(new PluginContext{kPluginContextVersion, host, {}, {}}) {
    PrepareWorker(taskQueue);
    AudioVolumeMgr& audio = AudioVolumeMgr::getInstance();
    PluginManager::Instance().LoadPlugin(kStartupPlugin, pluginContext.get());
    // Nothing from here on may throw: only the destructor undoes these steps.
    Guarded([&] { audio.init(host); });
}

QELImple::~QELImple() {
    // In this order: a command that `closing` releases must not be followed by another batch.
    taskQueue.RequestStop();
    closing.Set();
    WaitForThread(pthread_gethandle(taskQueue.NativeHandle()));

    // `closing` cancels their dialogs.
    mediaFileNameThread.Stop();
    recordFilePathThread.Stop();
    recordDirectoryThread.Stop();

    PluginManager::Instance().UnloadAllPlugins();
    AudioVolumeMgr::getInstance().uninit();  // Cannot throw, and Guarded might skip it.

    {
        // Waits out an InitPipe in progress; later ones see `closing`.
        const std::lock_guard guard(pipeThreadLock);
        pipeStopFlag.Set();
    }
    pipeThread.Stop();

    tabletThread.Stop();
    monitorStopFlag.Set();
    monitorThread.Stop();
    machine.CloseCounter();

    updateThread.Stop();
    logUploads.reset();
    notifyBoxThread.Stop();  // `closing` has closed its box.

    // Only now, when no worker is left to call it.
    if (TelvarInterface* ending = engine.exchange(nullptr)) {
        TerminateEngine(ending);
    }
}

void QELImple::SetLogPrefix(const char* prefix) {
    Guarded([&] {
        const std::string text = CopyOf(prefix);
        logPrefix.Set(text);
        SetContextText(pluginContext->logPrefix, text);
        SetUpLog(text);
    });
}

void QELImple::CallFunction(const char* request, int64_t requestId) {
    const auto post = [&](const char* text) {
        taskQueue.PostTask(
            [this, copy = CopyOf(text), requestId] { DispatchRequest(copy, requestId); });
    };
    // A request too large to copy is still owed its reply: that of an empty one.
    if (!Guarded([&] { post(request); })) {
        Guarded([&] { post(""); });
    }
}

int QELImple::DisableEngine() {
    noEngine = true;
    return 1;
}

int QELImple::InitPipe() {
    Guarded([this] {
        LogInfo("init pipe.");
        const std::lock_guard guard(pipeThreadLock);
        if (closing.IsSet()) {
            return;
        }
        pipeThread.Stop(0);  // Releases a reader that has given up; one that serves goes on.
        if (!pipeThread.IsRunning()) {
            pipeThread.Start();
        }
    });
    return 1;
}

void QELImple::SetClientLoginPage(const char* text) {
    Guarded([&] { loginPage.Set(CopyOf(text)); });
}

void QELImple::SetMainWindow(HWND window) {
    Guarded(
        [&] { taskQueue.PostTask([this, window] { Guarded([&] { ApplyMainWindow(window); }); }); });
}

void QELImple::ApplyMainWindow(HWND window) {
    mainWindow = window;
    if (engine) {
        Engine().SetMainWindow(window);
    }
}

void QELImple::SetFullscreenState(const char* text) {
    Guarded([&] { fullscreenState.Set(CopyOf(text)); });
}

void QELImple::SetEngineFlag(bool flag) {
    engineFlag = flag;
    if (TelvarInterface* current = engine) {
        current->SetEngineFlag(flag);
    }
}

void QELImple::setCallParams(const wchar_t* text) {
    Guarded([&] {
        const std::string callParams = Utf16ToUtf8(CopyOf(text));
        LogInfo("callParams from CEF: [" + callParams + "]");
        isAdmin = callParams.find("IsAdmin") != callParams.npos;
    });
}

int32_t QELImple::ForwardToEngine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    TelvarInterface* current = engine;
    return current ? current->RelayHostCall(a, b, c, d, e) : 0;
}

TelvarInterface& QELImple::Engine() const {
    TelvarInterface* current = engine;
    if (!current) {
        throw CommandFailure();
    }
    return *current;
}

HostCallback& QELImple::Host() const {
    if (!host) {
        throw CommandFailure();
    }
    return *host;
}

void QELImple::PostEngineEvent(const char* name, const Json::Value& content) const {
    if (TelvarInterface* current = engine) {
        current->PostEvent(name, WriteJson(content).c_str());
    }
}
