#include "platform/directory_keeper.h"

#include <windows.h>

#include <mutex>
#include <string>

namespace {

std::mutex lock;
int keepers = 0;
std::wstring kept;

std::wstring CurrentDirectory() {
    constexpr DWORD kLongestPath = 32767;
    std::wstring path(kLongestPath + 1, L'\0');
    GetCurrentDirectoryW(path.size(), path.data());
    return path.c_str();
}

}  // namespace

DirectoryKeeper::DirectoryKeeper() {
    const std::lock_guard guard(lock);
    if (keepers == 0) {
        kept = CurrentDirectory();
    }
    ++keepers;
}

DirectoryKeeper::~DirectoryKeeper() {
    const std::lock_guard guard(lock);
    if (--keepers == 0) {
        SetCurrentDirectoryW(kept.c_str());
    }
}
