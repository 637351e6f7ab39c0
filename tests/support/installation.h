// The files and settings around the test executable, which plays the host.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/handles.h"
#include "tests/support/journal.h"

std::filesystem::path HostFolder();

// A folder of the current user, by its CSIDL.
std::filesystem::path UserFolder(int csidl);

std::string ReadBytes(const std::filesystem::path& file);

// A file that exists for a scope. Missing folders are made.
class ScopedFile {
public:
    ScopedFile(std::filesystem::path path, const std::string& bytes);
    ~ScopedFile();

    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    const std::filesystem::path path;
};

// "ProductConfig.xml" with these elements inside its root.
ScopedFile ProductConfigFile(const std::string& settings);

// "PluginConfig.xml" with these entries, and the stand-in plugin installed as "p.dll".
struct ScopedPlugins {
    explicit ScopedPlugins(const std::string& entries);
    ScopedPlugins(std::initializer_list<int> types);  // The stand-in under each of them.

    ScopedFile list;
    ScopedFile library;
};

// The interface language of the program that <ProgName>Client.exe</ProgName> names.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& tag);
    ~ScopedLanguage();
};

// Connects to the launcher pipe of this log prefix, waiting until it is served.
UniqueFileHandle ConnectToPipe(const std::string& logPrefix);

// As the launcher does: connects, writes, and waits for the library to hang up.
void SendToPipe(const std::string& logPrefix, const std::string& message);

// For a state that nothing announces: asks until `condition` holds. Throws when it never does.
void WaitUntil(const std::function<bool()>& condition);
