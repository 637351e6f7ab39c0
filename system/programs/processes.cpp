#include "system/programs/processes.h"

#include <psapi.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <iterator>

#include "platform/handles.h"
#include "platform/text_encoding.h"

namespace {

constexpr DWORD kExitWaitMs = 5000;

template <typename Visit>
void ForEachProcess(Visit&& visit) {
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (bool found = snapshot && Process32FirstW(snapshot.get(), &entry); found;
         found = Process32NextW(snapshot.get(), &entry)) {
        visit(entry);
    }
}

}  // namespace

std::vector<DWORD> GetAllProcessIds() {
    std::vector<DWORD> ids;
    ForEachProcess([&](const PROCESSENTRY32W& entry) { ids.push_back(entry.th32ProcessID); });
    return ids;
}

std::string GetProcessNameById(DWORD id) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (!process) {
        return {};
    }
    wchar_t name[1024] = {};
    constexpr DWORD kCapacity = std::size(name) - 1;
    HMODULE executable = nullptr;
    DWORD needed = 0;
    if (EnumProcessModules(process.get(), &executable, sizeof executable, &needed)) {
        GetModuleBaseNameW(process.get(), executable, name, kCapacity);
        return Utf16ToUtf8(name);
    }
    // The modules of a 64-bit process are out of a 32-bit one's reach. Its image path is not.
    if (GetLastError() == ERROR_PARTIAL_COPY &&
        GetProcessImageFileNameW(process.get(), name, kCapacity)) {
        return Utf16ToUtf8(PathFindFileNameW(name));
    }
    return {};
}

void HandleUserProcess(const BlackList& blackList, Json::Value& result) {
    Json::Value running;  // Null until the first name is appended.
    for (const DWORD id : GetAllProcessIds()) {
        const std::string name = GetProcessNameById(id);
        const auto listed = blackList.find(name);
        if (name.empty() || listed == blackList.end()) {
            continue;
        }
        const Json::Value shown = listed->second;
        if (std::find(running.begin(), running.end(), shown) == running.end()) {
            running.append(shown);
        }
    }
    result["list"] = running;
}

void KillProcessByName(const std::string& name, const Event& stopWaiting) {
    if (name.empty()) {
        return;
    }
    const std::wstring wideName = Utf8ToUtf16(name);
    ForEachProcess([&](const PROCESSENTRY32W& entry) {
        if (wideName != entry.szExeFile) {
            return;
        }
        const UniqueHandle process(
            OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (process) {
            TerminateProcess(process.get(), 0);
            stopWaiting.WaitUnlessSet(process.get(), kExitWaitMs);
        }
    });
}
