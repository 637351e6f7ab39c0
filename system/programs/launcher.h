// The client's launcher, which switches the installation to another server environment.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/event.h"

struct EnvironmentSwitch {
    std::string env;
    std::string xmlUrl;
    std::string loginUrl;
    bool isAdmin;
};

// In the folder above the host executable's. Empty when there is no such folder.
std::wstring LauncherPath();

// Nothing when the line would be too long, or a value cannot be passed safely.
std::optional<std::wstring> LauncherCommandLine(const std::wstring& launcher,
                                                const EnvironmentSwitch& request);

// True once `report` is signalled. False when `cancel` is set, or when the process `launcher` has
// been gone for `graceMs`: it may leave the report to a program that it started.
bool WaitForLauncherReport(HANDLE report, HANDLE launcher, const Event& cancel, DWORD graceMs);
