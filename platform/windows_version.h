#pragma once

#include <windows.h>

#include <optional>

inline constexpr DWORD kVistaMajorVersion = 6;

// The version that Windows reports to this process; nothing when the query fails.
std::optional<OSVERSIONINFOEXW> QueryWindowsVersion();
