#include "platform/file_content.h"

#include "platform/handles.h"

namespace {

bool WriteAndFlush(const std::wstring& path, std::string_view bytes) {
    const UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), bytes.size(), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(file.get());
}

bool MoveOver(const std::wstring& from, const std::wstring& to, const Event& cancel) {
    constexpr DWORD kPauseMs = 15;  // Just under a tick of Windows' clock.
    for (int pausesLeft = 1000 / kPauseMs;; --pausesLeft) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = GetLastError();
        const bool inUse = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!inUse || pausesLeft == 0 || cancel.Wait(kPauseMs)) {
            return false;
        }
    }
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::wstring& path) {
    const UniqueStream file(_wfopen(path.c_str(), L"rtN"));
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char block[4096];
    while (const size_t count = std::fread(block, 1, sizeof block, file.get())) {
        text.append(block, count);
    }
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return text;
}

bool ReplaceFileContent(const std::wstring& path, std::string_view bytes, const Event& cancel) {
    // In the same folder, so that the move is a rename. No other process has this thread's id.
    const std::wstring draft =
        path.substr(0, path.rfind(L'\\') + 1) + std::to_wstring(GetCurrentThreadId()) + L".tmp";
    if (WriteAndFlush(draft, bytes) && MoveOver(draft, path, cancel)) {
        return true;
    }
    DeleteFileW(draft.c_str());
    return false;
}
