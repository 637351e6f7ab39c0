#include "platform/paths.h"

#include <windows.h>

#include <shlwapi.h>

#include <algorithm>
#include <sstream>
#include <vector>

bool GetExeDirectory(std::wstring& directory) {
    constexpr DWORD kCapacity = 1024;
    wchar_t buffer[kCapacity];
    const std::wstring_view path(buffer, GetModuleFileNameW(nullptr, buffer, kCapacity));
    const size_t separator = path.rfind(L'\\');
    // A path that fills the buffer has been cut, and would name some other folder.
    if (path.size() == kCapacity || separator == path.npos) {
        return false;
    }
    directory = path.substr(0, separator + 1);
    return true;
}

std::wstring PathBesideHost(std::wstring_view relativePath) {
    std::wstring path;
    if (GetExeDirectory(path)) {
        path += relativePath;
    }
    return path;
}

std::wstring SystemProgramPath(const std::wstring& name) {
    constexpr UINT kCapacity = 1023;
    wchar_t folder[kCapacity + 1];
    const UINT length = GetSystemDirectoryW(folder, kCapacity);
    return length > 0 && length < kCapacity ? folder + (L"\\" + name) : name;
}

std::wstring FindProgram(const std::wstring& name) {
    constexpr DWORD kMaxVariableLength = 32767;
    std::wstring searchPath(kMaxVariableLength, L'\0');
    searchPath.resize(GetEnvironmentVariableW(L"PATH", searchPath.data(), kMaxVariableLength));

    std::vector<std::wstring> candidates = {PathBesideHost(name), SystemProgramPath(name)};
    std::wistringstream folders(searchPath);
    for (std::wstring folder; std::getline(folders, folder, L';');) {
        if (!folder.empty()) {
            candidates.push_back(folder + L'\\' + name);
        }
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(), [](const auto& path) {
        return !PathIsRelativeW(path.c_str()) && PathExists(path);
    });
    return found == candidates.end() ? L"" : *found;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CreateFoldersFor(const std::wstring& path) {
    for (size_t end = path.find(L'\\'); end != path.npos; end = path.find(L'\\', end + 1)) {
        CreateDirectoryW(path.substr(0, end).c_str(), nullptr);
    }
}
