// A stand-in for Core Audio: a device enumerator that takes the place of Windows' own as the COM
// class, in this process only.
#pragma once

#include <windows.h>

#include <audiopolicy.h>
#include <endpointvolume.h>
#include <mmdeviceapi.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/com_apartment.h"
#include "tests/support/journal.h"

// A volume and a mute, and those who watch them. Any thread may use it.
template <typename Listener>
class ScriptedVolume {
public:
    // As a change in the Windows mixer: notifies the listeners, on this thread.
    void Change(float newLevel, bool newMute = false);

    void Register(Listener* listener);
    void Unregister(Listener* listener);
    std::vector<Listener*> Listeners();

    std::atomic<float> level = 1.0f;
    std::atomic<bool> muted = false;
    // Whether Unregister waits for a notification in progress. Windows promises neither.
    std::atomic<bool> unregisterWaits = true;

private:
    std::recursive_mutex notifying;
    std::mutex lock;
    std::vector<Listener*> listeners;
};

struct ScriptedEndpoint {
    EDataFlow flow = eRender;
    std::string id;                    // ASCII.
    std::optional<std::wstring> name;  // None for an endpoint without the property.
    std::atomic<bool> plugged = true;
    ScriptedVolume<IAudioEndpointVolumeCallback> master;
    ScriptedVolume<IAudioSessionEvents> session;
};

// Make it before the Client and on the same thread, which it puts in an apartment of this kind.
// The test fails when an object is used after its release or on a thread without COM, or when a
// reference or a listener is left at the end.
class ScriptedAudio {
public:
    explicit ScriptedAudio(DWORD apartmentKind = COINIT_MULTITHREADED);
    ~ScriptedAudio();

    // Not while a command runs.
    ScriptedEndpoint& Add(EDataFlow flow, std::string id, std::optional<std::wstring> name);

    // Runs `script` at the start of each call of this name, in place of an earlier one. The call
    // fails with what the script returns, or goes on after S_OK.
    using Script = std::function<HRESULT()>;
    void On(const std::string& call, Script script);
    void Refuse(const std::string& call);
    void Accept(const std::string& call);

    // "EnumAudioEndpoints", "<id>.GetDevice", "<id>.master.GetMute", "<id>.session.Register", ...
    Journal calls;

    // The COM objects' side.
    struct Object {
        virtual ~Object() = default;
        std::atomic<long> references = 1;
    };
    HRESULT Receive(const std::string& call);
    void Keep(std::unique_ptr<Object> object);
    std::deque<ScriptedEndpoint> endpoints;

private:
    const ComApartment apartment;
    DWORD registration = 0;
    std::mutex lock;
    std::map<std::string, Script> scripts;
    std::vector<std::unique_ptr<Object>> objects;  // Released ones too, so that a late use shows.
};
