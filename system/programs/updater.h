// The program that updates the client.
#pragma once

#include <optional>
#include <string>

struct UpdateRequest {
    std::string url;
    std::string md5;
    std::string pageCallParam;
    bool forced;
};

// Its four arguments. Nothing when a value holds a NUL, or no command line could take them.
std::optional<std::wstring> UpdaterParameters(const UpdateRequest& request);

// Starts a copy of it, so that it can replace the installed files, its own among them.
void StartUpdater(const std::wstring& parameters);
