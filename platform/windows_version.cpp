#include "platform/windows_version.h"

std::optional<OSVERSIONINFOEXW> QueryWindowsVersion() {
    OSVERSIONINFOEXW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) {
        return std::nullopt;
    }
    return version;
}
