// A stand-in for any outside program: the launcher, the updater, makecab, curl and the others.

#include "standins/program.h"

#include <windows.h>

#include <string>

#include "platform/handles.h"
#include "platform/text_encoding.h"

namespace {

UniqueFileHandle Connect(const std::wstring& name) {
    for (;;) {
        UniqueFileHandle pipe(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
        if (pipe || GetLastError() != ERROR_PIPE_BUSY) {
            return pipe;
        }
        WaitNamedPipeW(name.c_str(), 100);
    }
}

// Empty at the end.
std::string Read(HANDLE pipe) {
    std::string bytes(kMaxProgramMessage, '\0');
    DWORD count = 0;
    bytes.resize(ReadFile(pipe, bytes.data(), bytes.size(), &count, nullptr) ? count : 0);
    return bytes;
}

void Write(HANDLE pipe, const std::string& bytes) {
    DWORD count = 0;
    WriteFile(pipe, bytes.data(), bytes.size(), &count, nullptr);
}

std::string Describe(int count, wchar_t** arguments) {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    STARTUPINFOW startup;
    GetStartupInfoW(&startup);
    const bool hidden = (startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == SW_HIDE;

    std::string fields = Utf16ToUtf8(GetCommandLineW()) + '\0' + Utf16ToUtf8(folder) + '\0' +
                         (hidden ? "hidden" : "shown") + '\0';
    if (startup.dwFlags & STARTF_USESTDHANDLES) {
        for (std::string part; !(part = Read(GetStdHandle(STD_INPUT_HANDLE))).empty();) {
            fields += part;
        }
    }
    fields += '\0';
    for (int i = 0; i < count; ++i) {
        fields += Utf16ToUtf8(arguments[i]) + '\0';
    }
    return fields;
}

void ReportAsLauncher(const std::string& logPrefix, const std::string& text) {
    constexpr int kAttempts = 1000;  // The pipe is gone for a moment after each message.
    for (int i = 0; i < kAttempts; ++i, Sleep(50)) {
        if (const auto pipe = Connect(L"\\\\.\\Pipe\\YEBDLL_" + Utf8ToUtf16(logPrefix))) {
            Write(pipe.get(), text);
            Read(pipe.get());
            return;
        }
    }
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    const UniqueFileHandle watcher = Connect(kProgramWatchPipe);
    if (!watcher) {
        return 0;
    }
    Write(watcher.get(), Describe(count, arguments));
    for (std::string order; !(order = Read(watcher.get())).empty();) {
        const size_t separator = order.find('\0');
        ReportAsLauncher(order.substr(0, separator), order.substr(separator + 1));
    }
    return 0;
}
