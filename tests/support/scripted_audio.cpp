#include "tests/support/scripted_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

// In this order, so that the property keys are defined here: no import library has them.
// clang-format off
#include <initguid.h>
#include <propkeydef.h>
#include <functiondiscoverykeys_devpkey.h>
// clang-format on

// A method that the library has no business calling.
#define UNUSED_METHOD(name, ...)                    \
    STDMETHODIMP name(__VA_ARGS__) override {       \
        ADD_FAILURE() << "unexpected call: " #name; \
        return E_NOTIMPL;                           \
    }

namespace {

void Notify(IAudioEndpointVolumeCallback* listener, float level, bool muted) {
    AUDIO_VOLUME_NOTIFICATION_DATA change{{}, muted, level, 1, {level}};
    EXPECT_EQ(listener->OnNotify(&change), S_OK);
}

void Notify(IAudioSessionEvents* listener, float level, bool muted) {
    EXPECT_EQ(listener->OnSimpleVolumeChanged(level, muted, nullptr), S_OK);
}

std::wstring Widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

wchar_t* TaskMemoryCopy(const std::wstring& text) {
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    std::copy_n(text.c_str(), text.size() + 1, copy);
    return copy;
}

template <typename Interface>
class ComObject : public Interface, public ScriptedAudio::Object {
public:
    explicit ComObject(ScriptedAudio& audio, ScriptedEndpoint* endpoint = nullptr)
        : audio(audio), endpoint(endpoint) {}

    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        *object = nullptr;
        if (id != __uuidof(IUnknown) && id != __uuidof(Interface)) {
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

protected:
    // Journals the call, and does `work` unless a script fails it.
    template <typename Work>
    HRESULT Call(const std::string& name, Work work) {
        const HRESULT result = audio.Receive(endpoint ? endpoint->id + "." + name : name);
        EXPECT_GT(references, 0) << name << " on a released object";
        if (SUCCEEDED(result)) {
            work();
        }
        return result;
    }

    template <typename Class>
    Class* Make(ScriptedEndpoint* of) {
        auto object = std::make_unique<Class>(audio, of);
        Class* made = object.get();
        audio.Keep(std::move(object));
        return made;
    }

    ScriptedAudio& audio;
    ScriptedEndpoint* const endpoint;
};

struct EndpointVolume : ComObject<IAudioEndpointVolume> {
    using ComObject::ComObject;

    STDMETHODIMP RegisterControlChangeNotify(IAudioEndpointVolumeCallback* listener) override {
        endpoint->master.Register(listener);  // First, so that a script can notify it.
        return Call("master.Register", [] {});
    }
    STDMETHODIMP UnregisterControlChangeNotify(IAudioEndpointVolumeCallback* listener) override {
        return Call("master.Unregister", [&] { endpoint->master.Unregister(listener); });
    }
    STDMETHODIMP SetMasterVolumeLevelScalar(float level, LPCGUID) override {
        return Call("master.Set", [&] { endpoint->master.Change(level, endpoint->master.muted); });
    }
    STDMETHODIMP GetMasterVolumeLevelScalar(float* level) override {
        return Call("master.Get", [&] { *level = endpoint->master.level; });
    }
    STDMETHODIMP GetMute(BOOL* muted) override {
        return Call("master.GetMute", [&] { *muted = endpoint->master.muted; });
    }
    UNUSED_METHOD(GetChannelCount, UINT*)
    UNUSED_METHOD(SetMasterVolumeLevel, float, LPCGUID)
    UNUSED_METHOD(GetMasterVolumeLevel, float*)
    UNUSED_METHOD(SetChannelVolumeLevel, UINT, float, LPCGUID)
    UNUSED_METHOD(SetChannelVolumeLevelScalar, UINT, float, LPCGUID)
    UNUSED_METHOD(GetChannelVolumeLevel, UINT, float*)
    UNUSED_METHOD(GetChannelVolumeLevelScalar, UINT, float*)
    UNUSED_METHOD(SetMute, BOOL, LPCGUID)
    UNUSED_METHOD(GetVolumeStepInfo, UINT*, UINT*)
    UNUSED_METHOD(VolumeStepUp, LPCGUID)
    UNUSED_METHOD(VolumeStepDown, LPCGUID)
    UNUSED_METHOD(QueryHardwareSupport, DWORD*)
    UNUSED_METHOD(GetVolumeRange, float*, float*, float*)
};

struct SessionVolume : ComObject<ISimpleAudioVolume> {
    using ComObject::ComObject;

    STDMETHODIMP SetMasterVolume(float level, LPCGUID) override {
        return Call("session.Set",
                    [&] { endpoint->session.Change(level, endpoint->session.muted); });
    }
    STDMETHODIMP GetMasterVolume(float* level) override {
        return Call("session.Get", [&] { *level = endpoint->session.level; });
    }
    STDMETHODIMP GetMute(BOOL* muted) override {
        return Call("session.GetMute", [&] { *muted = endpoint->session.muted; });
    }
    UNUSED_METHOD(SetMute, BOOL, LPCGUID)
};

struct SessionControl : ComObject<IAudioSessionControl> {
    using ComObject::ComObject;

    STDMETHODIMP RegisterAudioSessionNotification(IAudioSessionEvents* listener) override {
        endpoint->session.Register(listener);  // First, so that a script can notify it.
        return Call("session.Register", [] {});
    }
    STDMETHODIMP UnregisterAudioSessionNotification(IAudioSessionEvents* listener) override {
        return Call("session.Unregister", [&] { endpoint->session.Unregister(listener); });
    }
    UNUSED_METHOD(GetState, AudioSessionState*)
    UNUSED_METHOD(GetDisplayName, LPWSTR*)
    UNUSED_METHOD(SetDisplayName, LPCWSTR, LPCGUID)
    UNUSED_METHOD(GetIconPath, LPWSTR*)
    UNUSED_METHOD(SetIconPath, LPCWSTR, LPCGUID)
    UNUSED_METHOD(GetGroupingParam, GUID*)
    UNUSED_METHOD(SetGroupingParam, LPCGUID, LPCGUID)
};

struct SessionManager : ComObject<IAudioSessionManager> {
    using ComObject::ComObject;

    STDMETHODIMP GetAudioSessionControl(LPCGUID session, DWORD flags,
                                        IAudioSessionControl** control) override {
        EXPECT_TRUE(!session && !flags) << "not the default session";
        return Call("GetAudioSessionControl", [&] { *control = Make<SessionControl>(endpoint); });
    }
    STDMETHODIMP GetSimpleAudioVolume(LPCGUID session, DWORD flags,
                                      ISimpleAudioVolume** volume) override {
        EXPECT_TRUE(!session && !flags) << "not the default session";
        return Call("GetSimpleAudioVolume", [&] { *volume = Make<SessionVolume>(endpoint); });
    }
};

struct Properties : ComObject<IPropertyStore> {
    using ComObject::ComObject;

    STDMETHODIMP GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override {
        return Call("GetValue", [&] {
            *value = {};
            if (IsEqualPropertyKey(key, PKEY_Device_FriendlyName) && endpoint->name) {
                value->vt = VT_LPWSTR;
                value->pwszVal = TaskMemoryCopy(*endpoint->name);
            }
        });
    }
    UNUSED_METHOD(GetCount, DWORD*)
    UNUSED_METHOD(GetAt, DWORD, PROPERTYKEY*)
    UNUSED_METHOD(SetValue, REFPROPERTYKEY, REFPROPVARIANT)
    UNUSED_METHOD(Commit, void)
};

struct Device : ComObject<IMMDevice> {
    using ComObject::ComObject;

    STDMETHODIMP Activate(REFIID id, DWORD, PROPVARIANT*, void** object) override {
        if (id == __uuidof(IAudioSessionManager)) {
            return Call("session.Activate", [&] {
                *object = static_cast<IAudioSessionManager*>(Make<SessionManager>(endpoint));
            });
        }
        EXPECT_TRUE(id == __uuidof(IAudioEndpointVolume));
        return Call("master.Activate", [&] {
            *object = static_cast<IAudioEndpointVolume*>(Make<EndpointVolume>(endpoint));
        });
    }
    STDMETHODIMP OpenPropertyStore(DWORD access, IPropertyStore** store) override {
        EXPECT_EQ(access, DWORD{STGM_READ});
        return Call("OpenPropertyStore", [&] { *store = Make<Properties>(endpoint); });
    }
    STDMETHODIMP GetId(LPWSTR* id) override {
        return Call("GetId", [&] { *id = TaskMemoryCopy(Widen(endpoint->id)); });
    }
    UNUSED_METHOD(GetState, DWORD*)
};

struct Collection : ComObject<IMMDeviceCollection> {
    using ComObject::ComObject;

    STDMETHODIMP GetCount(UINT* count) override {
        return Call("GetCount", [&] { *count = members.size(); });
    }
    STDMETHODIMP Item(UINT index, IMMDevice** device) override {
        return Call("Item", [&] { *device = Make<Device>(members.at(index)); });
    }

    std::vector<ScriptedEndpoint*> members;
};

struct Enumerator : ComObject<IMMDeviceEnumerator> {
    using ComObject::ComObject;

    STDMETHODIMP EnumAudioEndpoints(EDataFlow flow, DWORD states,
                                    IMMDeviceCollection** result) override {
        EXPECT_EQ(states, DWORD{DEVICE_STATE_ACTIVE});
        return Call("EnumAudioEndpoints", [&] {
            Collection* collection = Make<Collection>(nullptr);
            for (ScriptedEndpoint& candidate : audio.endpoints) {
                if (candidate.flow == flow && candidate.plugged) {
                    collection->members.push_back(&candidate);
                }
            }
            *result = collection;
        });
    }
    STDMETHODIMP GetDevice(LPCWSTR id, IMMDevice** device) override {
        for (ScriptedEndpoint& candidate : audio.endpoints) {
            if (Widen(candidate.id) == id && candidate.plugged) {
                return Call(candidate.id + ".GetDevice",
                            [&] { *device = Make<Device>(&candidate); });
            }
        }
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    UNUSED_METHOD(GetDefaultAudioEndpoint, EDataFlow, ERole, IMMDevice**)
    UNUSED_METHOD(RegisterEndpointNotificationCallback, IMMNotificationClient*)
    UNUSED_METHOD(UnregisterEndpointNotificationCallback, IMMNotificationClient*)
};

struct Factory : ComObject<IClassFactory> {
    using ComObject::ComObject;

    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** object) override {
        EXPECT_TRUE(id == __uuidof(IMMDeviceEnumerator));
        *object = nullptr;
        return Call("CreateInstance", [&] {
            *object = static_cast<IMMDeviceEnumerator*>(Make<Enumerator>(nullptr));
        });
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

}  // namespace

template <typename Listener>
void ScriptedVolume<Listener>::Change(float newLevel, bool newMute) {
    const std::lock_guard guard(notifying);
    level = newLevel;
    muted = newMute;
    for (Listener* listener : Listeners()) {
        Notify(listener, newLevel, newMute);
    }
}

template <typename Listener>
void ScriptedVolume<Listener>::Register(Listener* listener) {
    const std::lock_guard guard(lock);
    listeners.push_back(listener);
}

template <typename Listener>
void ScriptedVolume<Listener>::Unregister(Listener* listener) {
    {
        const std::lock_guard guard(lock);
        const auto found = std::find(listeners.begin(), listeners.end(), listener);
        ASSERT_NE(found, listeners.end()) << "not registered";
        listeners.erase(found);
    }
    if (unregisterWaits) {
        const std::lock_guard guard(notifying);
    }
}

template <typename Listener>
std::vector<Listener*> ScriptedVolume<Listener>::Listeners() {
    const std::lock_guard guard(lock);
    return listeners;
}

template class ScriptedVolume<IAudioEndpointVolumeCallback>;
template class ScriptedVolume<IAudioSessionEvents>;

ScriptedAudio::ScriptedAudio(DWORD apartmentKind) : apartment(apartmentKind) {
    auto factory = std::make_unique<Factory>(*this);
    if (FAILED(CoRegisterClassObject(__uuidof(MMDeviceEnumerator), factory.get(),
                                     CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration))) {
        throw std::runtime_error("the scripted enumerator cannot be registered");
    }
    factory->Release();
    Keep(std::move(factory));
}

ScriptedAudio::~ScriptedAudio() {
    CoRevokeClassObject(registration);
    for (const auto& object : objects) {
        EXPECT_EQ(object->references, 0) << typeid(*object).name();
    }
    for (ScriptedEndpoint& endpoint : endpoints) {
        EXPECT_TRUE(endpoint.master.Listeners().empty() && endpoint.session.Listeners().empty())
            << endpoint.id << " is still watched";
    }
}

ScriptedEndpoint& ScriptedAudio::Add(EDataFlow flow, std::string id,
                                     std::optional<std::wstring> name) {
    ScriptedEndpoint& endpoint = endpoints.emplace_back();
    endpoint.flow = flow;
    endpoint.id = std::move(id);
    endpoint.name = std::move(name);
    return endpoint;
}

void ScriptedAudio::On(const std::string& call, Script script) {
    const std::lock_guard guard(lock);
    scripts[call] = std::move(script);
}

void ScriptedAudio::Refuse(const std::string& call) {
    On(call, [] { return E_FAIL; });
}

void ScriptedAudio::Accept(const std::string& call) {
    On(call, nullptr);
}

HRESULT ScriptedAudio::Receive(const std::string& call) {
    ULONG_PTR context;
    EXPECT_EQ(CoGetContextToken(&context), S_OK) << call << " on a thread without COM";
    calls.Add(call);

    std::unique_lock guard(lock);
    const Script script = scripts[call];
    guard.unlock();
    return script ? script() : S_OK;
}

void ScriptedAudio::Keep(std::unique_ptr<Object> object) {
    const std::lock_guard guard(lock);
    objects.push_back(std::move(object));
}
