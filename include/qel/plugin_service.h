// What a plugin library implements.
//
// A plugin is a DLL in the "plugins" folder beside the host executable, listed by type number in
// "PluginConfig.xml". The library calls it on the command thread, or on the host's thread during
// QELInterface::Create and Destroy; never on two threads at once.
//
// Its entry points and operations must not throw: the library cannot catch another compiler's
// exception, and the process would end.
#pragma once

#include <stddef.h>
#include <stdint.h>

class HostCallback;

// Outlives every service. The library rewrites the texts in place and tells nobody.
struct PluginContext {
    int32_t version;  // 1
    HostCallback* host;
    char logPrefix[128];  // From QELInterface::SetLogPrefix.
    char roomId[128];     // From "InitVoting".
};

static_assert(sizeof(PluginContext) == 264, "wrong size");
static_assert(offsetof(PluginContext, version) == 0, "wrong offset");
static_assert(offsetof(PluginContext, host) == 4, "wrong offset");
static_assert(offsetof(PluginContext, logPrefix) == 8, "wrong offset");
static_assert(offsetof(PluginContext, roomId) == 136, "wrong offset");

class PluginService {
public:
    // Called once for each service object. A service that answers false stays loaded.
    virtual bool Start(PluginContext* context) = 0;

    // The whole text of a request that the library has no command for. Valid only during the call.
    virtual void OnRequest(const char* request) = 0;

    // Writes a NUL-terminated text for "GetAPInfo", ending in a one-character separator.
    virtual void GetInfo(char* buffer, int size) = 0;

protected:
    // Not virtual: the table has no destructor slot. FreeKWOService ends the object.
    ~PluginService() = default;
};

// The two entry points, exported under these undecorated names.
extern "C" {
// Stores the new service, or null, in `*service`.
void __cdecl CreateKWOService(int type, PluginService** service);
// Ends the service, which may be null, and its threads: the DLL is unloaded next.
void __cdecl FreeKWOService(int type, PluginService* service);
}
