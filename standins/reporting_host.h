#pragma once

#include <string>

#include "qel/host_callback.h"
#include "standins/call_text.h"

// A host without a window: it reports what it is asked to do with one. Replies, events and
// messages are left to the derived class.
class ReportingHost : public HostCallback {
public:
    void Reserved1() override { Report(__func__); }
    void Shutdown() override { Report(__func__); }
    void ToggleFullScreen(bool fullscreen, bool occupiedModel) override {
        Report(__func__, fullscreen, occupiedModel);
    }
    void SetEnterClass(bool isEnter) override { Report(__func__, isEnter); }
    void SetSmallClass(bool isSmallClass) override { Report(__func__, isSmallClass); }
    void SetWindowStyle(bool hasTitle) override { Report(__func__, hasTitle); }
    void SetMinimize(bool isMinimize) override { Report(__func__, isMinimize); }
    void Reserved10() override { Report(__func__); }
    void PowerOff() override { Report(__func__); }
    void Zoom(float step) override { Report(__func__, step); }
    void SetWindowTitle(const char* title) override { Report(__func__, title); }
    void SwitchLanguage(const char* langTag, bool reStart) override {
        Report(__func__, langTag, reStart);
    }
    void OnDesktopNotification() override { Report(__func__); }
    void OnRecordingStateChanged(bool recording) override { Report(__func__, recording); }

protected:
    ~ReportingHost() = default;

    virtual void OnHostCall(const std::string& call) = 0;

private:
    template <typename... Arguments>
    void Report(const char* operation, const Arguments&... arguments) {
        OnHostCall(CallText("host", operation, arguments...));
    }
};
