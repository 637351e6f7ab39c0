// The commands that describe the machine, and the worker that watches its load.

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"
#include "platform/windows_version.h"
#include "system/machine/machine_code.h"
#include "system/machine/windows_name.h"

namespace {

constexpr DWORD kSampleIntervalMs = 1000;

// {'name':'value',...}. It is not JSON, but it is what the page takes apart.
std::string SingleQuoted(std::initializer_list<std::pair<const char*, std::string>> members) {
    std::string text;
    for (const auto& [name, value] : members) {
        text.append(text.empty() ? "{'" : ",'").append(name).append("':'").append(value) += '\'';
    }
    return text + '}';
}

WindowsRelease ReadWindowsRelease() {
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);

    WindowsRelease release;
    if (const auto version = QueryWindowsVersion()) {
        release.majorVersion = version->dwMajorVersion;
        release.minorVersion = version->dwMinorVersion;
        if (version->dwPlatformId == VER_PLATFORM_WIN32_NT) {
            release.family = WindowsRelease::Family::kNt;
        } else if (version->dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
            release.family = WindowsRelease::Family::kWindows9x;
        }
        release.isWorkstation = version->wProductType == VER_NT_WORKSTATION;
        release.isAmd64 = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
        release.isServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    }
    return release;
}

}  // namespace

// Once, by the first RunQEL that succeeds with an engine.
void QELImple::StartPerformanceMonitor() {
    machine.Survey();
    monitorThread.Start();
}

bool QELImple::PerformanceMonitorThread() {
    if (monitorStopFlag.IsSet()) {
        return false;
    }
    machine.Sample();
    if (const char* warning = loadWarning.AddSample(machine.cpuLoad, machine.memoryLoad)) {
        PostEngineEvent("PerformanceWarning", JsonObject({{"code", 0}, {"data", warning}}));
    }
    monitorStopFlag.Wait(kSampleIntervalMs);
    return true;
}

const char* QELImple::GetCurrentPerform(Params) {
    return ReplyOk(SingleQuoted({
        {"totalDiskSpace", std::to_string(machine.totalDiskSpace)},
        {"freeDiskSpace", std::to_string(machine.freeDiskSpace)},
        {"totalPhysicalMemory", std::to_string(machine.totalPhysicalMemory)},
        {"freePhysicalMemory", std::to_string(machine.freePhysicalMemory)},
        {"cpuLoad", std::to_string(machine.cpuLoad)},
    }));
}

const char* QELImple::GetCPUType(Params) {
    return ReplyOk(SingleQuoted({{"cpuType", machine.cpuType}, {"cpuFreq", machine.cpuFreq}}));
}

void QELImple::FillOSVersion() {
    osVersion = WindowsName(ReadWindowsRelease());
}

const char* QELImple::GetOSVersion(Params) {
    FillOSVersion();
    return ReplyOk(SingleQuoted({{"osVersion", osVersion}}));
}

const char* QELImple::GetMachineCode(Params) {
    return ReplyOk(ComputeMachineCode());
}
