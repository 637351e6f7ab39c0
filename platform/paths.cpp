#include "platform/paths.h"

#include <windows.h>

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

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
