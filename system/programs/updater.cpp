#include "system/programs/updater.h"

#include <windows.h>

#include "platform/command_line.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"

namespace {

constexpr size_t kMaxCommandLine = 32766;  // Windows' own limit.
constexpr wchar_t kUpdater[] = L"Updater.exe";

std::wstring Option(const std::string& name, const std::string& value) {
    return QuoteIfNeeded(Utf8ToUtf16(name + value));
}

}  // namespace

std::optional<std::wstring> UpdaterParameters(const UpdateRequest& request) {
    std::wstring parameters = Option("-url=", request.url) + L' ' + Option("-md5=", request.md5) +
                              L' ' + Option("-pagecallparam=", request.pageCallParam) + L' ' +
                              Option("-forcedupdate=", request.forced ? "1" : "0");
    if (parameters.find(L'\0') != parameters.npos || parameters.size() > kMaxCommandLine) {
        return std::nullopt;
    }
    return parameters;
}

void StartUpdater(const std::wstring& parameters) {
    std::wstring folder;
    if (!GetExeDirectory(folder)) {
        return;
    }
    const std::wstring temp = folder + L"temp\\";
    CreateDirectoryW(temp.c_str(), nullptr);
    // A copy that is in use cannot be replaced, and serves as it is.
    for (const wchar_t* file : {kUpdater, L"zlib.dll"}) {
        CopyFileW((folder + file).c_str(), (temp + file).c_str(), FALSE);
    }
    ShellOpen(temp + kUpdater, parameters);
}
