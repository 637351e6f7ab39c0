// What a host application implements.
#pragma once

#include <stdint.h>

// The library's way back to the host. Texts are valid only during the call.
//
// Unless it says otherwise, an operation is called on the command thread, and the next request
// waits until it returns. Calls on other threads may overlap with those and with each other.
// An operation may call the bridge, but must not destroy it and must not throw.
class HostCallback {
public:
    virtual void Reserved1() = 0;  // Never called.

    // An event, {"funcName":...,"params":{...}}; `code` is 0. Volume changes arrive on Core
    // Audio's threads. The engine and the plugins may call this on theirs.
    virtual void OnEvent(int code, const char* json) = 0;

    // A message from the launcher, named "OnRecvPipeMsg". On the pipe reader's thread.
    virtual void OnMessage(const char* name, const char* message) = 0;

    // The page's requests to the host's window and shell.
    virtual void Shutdown() = 0;
    virtual void ToggleFullScreen(bool fullscreen, bool occupiedModel) = 0;
    virtual void SetEnterClass(bool isEnter) = 0;
    virtual void SetSmallClass(bool isSmallClass) = 0;
    virtual void SetWindowStyle(bool hasTitle) = 0;
    virtual void SetMinimize(bool isMinimize) = 0;
    virtual void Reserved10() = 0;  // Never called.
    virtual void PowerOff() = 0;
    virtual void Zoom(float step) = 0;  // 0.5 or -0.5.
    virtual void SetWindowTitle(const char* title) = 0;
    virtual void SwitchLanguage(const char* langTag, bool reStart) = 0;

    // A notice box has been started; it may not be on screen yet.
    virtual void OnDesktopNotification() = 0;

    // The answer to a request: {"code":0,"data":...} or {"code":-1,"data":...}, and a newline.
    virtual void OnReply(int64_t requestId, const char* json) = 0;

    // A local recording has started or resumed (true), or stopped or paused (false).
    virtual void OnRecordingStateChanged(bool recording) = 0;

protected:
    // Not virtual: the table has no destructor slot, and the library never deletes the host.
    ~HostCallback() = default;
};
