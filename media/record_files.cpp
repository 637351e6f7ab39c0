#include "media/record_files.h"

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include "media/file_names.h"
#include "platform/com_apartment.h"
#include "platform/item_list.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

bool EnsureFolder(const std::string& folder) {
    const std::wstring wideFolder = Utf8ToUtf16(folder);
    CreateDirectoryW(wideFolder.c_str(), nullptr);
    return PathFileExistsW(wideFolder.c_str());
}

bool HasRoomForRecording(const std::string& folder) {
    constexpr ULONGLONG kTooFewBytes = 500 * 1024 * 1024;
    // A network share answers only when its name ends in a backslash.
    const std::wstring directory = Utf8ToUtf16(folder) + L'\\';
    ULARGE_INTEGER available = {};
    return !GetDiskFreeSpaceExW(directory.c_str(), &available, nullptr, nullptr) ||
           available.QuadPart > kTooFewBytes;
}

bool MakeUniqueRecordFileName(std::string& path) {
    return MakeUniqueRecordFileName(
        path, [](const std::string& candidate) { return PathExists(Utf8ToUtf16(candidate)); });
}

bool ShowInExplorer(const std::string& path) {
    const ComApartment apartment(kShellApartment);
    const std::wstring widePath = Utf8ToUtf16(path);
    const UniqueItemList item(ILCreateFromPathW(widePath.c_str()));
    if (!item) {
        const DWORD error = GetLastError();
        LogInfo("##### ILCreateFromPath return failed: [" + std::to_string(error) + "]");
        return false;
    }
    return SHOpenFolderAndSelectItems(item.get(), 0, nullptr, 0) == S_OK;
}
