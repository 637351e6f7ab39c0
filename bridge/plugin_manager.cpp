#include "bridge/plugin_manager.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "bridge/base_library.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/xml_file.h"

namespace {

PluginRecord ReadRecord(const tinyxml2::XMLElement& entry) {
    PluginRecord record;
    for (auto* attribute = entry.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (_stricmp(attribute->Name(), "type") == 0) {
            record.type = std::atoi(attribute->Value());
        } else if (_stricmp(attribute->Name(), "filename") == 0) {
            record.filename = attribute->Value();
        } else if (_stricmp(attribute->Name(), "version") == 0) {
            record.version = attribute->Value();
        }
    }
    return record;
}

}  // namespace

bool PluginRecord::Load() {
    if (!module) {
        if (!CanConfineImportSearch()) {
            LoadBaseLibrary();  // An import that is loaded already is not looked for.
        }
        module = LoadLibraryBesideHost(L"plugins\\" + AnsiToUtf16(filename)).release();
        createEntry = FindExport<decltype(CreateKWOService)>(module, "CreateKWOService");
        freeEntry = FindExport<decltype(FreeKWOService)>(module, "FreeKWOService");
        if (createEntry && freeEntry) {
            createEntry(type, &service);
        }
    }
    return service != nullptr;
}

void PluginRecord::Unload() {
    const UniqueModule library(std::exchange(module, nullptr));
    if (freeEntry) {
        freeEntry(type, service);
    }
    createEntry = nullptr;
    freeEntry = nullptr;
    service = nullptr;
}

PluginManager& PluginManager::Instance() {
    static PluginManager instance;
    return instance;
}

void PluginManager::LoadPluginConfig() {
    tinyxml2::XMLDocument document;
    if (LoadXmlFile(document, PathBesideHost(L"PluginConfig.xml")) != tinyxml2::XML_SUCCESS ||
        !document.RootElement()) {
        return;
    }
    // After the first "plugin", an element of any name is an entry.
    for (auto* entry = document.RootElement()->FirstChildElement("plugin"); entry;
         entry = entry->NextSiblingElement()) {
        const PluginRecord record = ReadRecord(*entry);
        records.emplace(record.type, record);
    }
}

PluginRecord* PluginManager::Find(int type) {
    const auto found = records.find(type);
    return found == records.end() ? nullptr : &found->second;
}

bool PluginManager::LoadPlugin(int type, PluginContext* context) {
    const std::lock_guard guard(lock);
    PluginRecord* record = Find(type);
    if (!record) {
        return false;
    }
    if (record->service) {
        return true;
    }
    return record->Load() && record->service->Start(context);
}

bool PluginManager::UnloadPluginByType(int type) {
    PluginRecord* record = Find(type);
    if (record) {
        record->Unload();
    }
    return record != nullptr;
}

void PluginManager::UnloadAllPlugins() {
    for (auto& [type, record] : records) {
        record.Unload();
    }
    records.clear();
}

void PluginManager::BroadcastRequest(const char* request) const {
    for (const auto& [type, record] : records) {
        if (record.service) {
            record.service->OnRequest(request);
        }
    }
}
