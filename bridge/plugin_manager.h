#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/handles.h"
#include "qel/plugin_service.h"

// One entry of "PluginConfig.xml", and its library while that is loaded.
struct PluginRecord {
    // True when the plugin has a service. A library that gives none stays loaded all the same.
    bool Load();
    void Unload();

    std::string filename;
    std::string version;
    int type = 0;
    PluginService* service = nullptr;
    decltype(&CreateKWOService) createEntry = nullptr;
    decltype(&FreeKWOService) freeEntry = nullptr;
    HMODULE module = nullptr;  // Freed by Unload alone: never while the process exits.
};

// The process's plugins. Used by the command thread, and by the host's thread while the bridge is
// created and destroyed, when no command runs.
class PluginManager {
public:
    using Records = std::map<unsigned, PluginRecord>;  // By type.

    // The first call reads the list of plugins.
    static PluginManager& Instance();

    // Loads and starts a plugin. One that has a service already gives true and is not started
    // again, even if it refused to start the first time.
    bool LoadPlugin(int type, PluginContext* context);

    // False when the type is not listed. The plugin can be loaded again.
    bool UnloadPluginByType(int type);

    // Also forgets the list, for good.
    void UnloadAllPlugins();

    void BroadcastRequest(const char* request) const;

    const Records& GetRecords() const { return records; }

private:
    PluginManager() { LoadPluginConfig(); }
    void LoadPluginConfig();
    PluginRecord* Find(int type);

    Records records;
    std::mutex lock;  // Keeps loads and starts from overlapping.
};

// Fills a text field of the PluginContext, cutting what does not fit. The last byte is never
// written, so a plugin that reads the field meanwhile still finds a terminator.
template <size_t Size>
void SetContextText(char (&field)[Size], std::string_view text) {
    const size_t length = text.copy(field, Size - 1);
    std::fill(field + length, field + Size - 1, '\0');
}
