// What the page keeps on disk: its one JSON file, and its lines in the log.

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include "bridge/json_text.h"
#include "bridge/product_config.h"
#include "bridge/qel_impl.h"
#include "platform/file_content.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"

namespace {

// In ANSI bytes, with the terminator.
constexpr size_t kFolderCapacity = 260;
constexpr size_t kPathCapacity = 512;

std::wstring WithinCapacity(std::wstring path, size_t capacity) {
    if (Utf16ToAnsi(path).size() >= capacity) {
        throw CommandFailure();
    }
    return path;
}

std::wstring StoreFolder() {
    const std::wstring applicationData = SpecialFolder(CSIDL_APPDATA, true);
    if (applicationData.empty()) {
        throw CommandFailure();
    }
    return WithinCapacity(applicationData + L"\\CEF_LOCAL_STORAGE\\", kFolderCapacity);
}

// The name's bytes count as ANSI text: that is how existing stores are named.
std::wstring StoreFile(const std::wstring& folder, const std::string& cacheName) {
    return WithinCapacity(folder + AnsiToUtf16(cacheName + ".json"), kPathCapacity);
}

// Pages send UTF-8 or code page 936.
std::string PageTextAsUtf8(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const bool converted =
        IsTextUTF8(text.data(), text.size())
            ? Utf8ToWide(text.c_str(), wide.data(), static_cast<int>(wide.size()))
            : GbkToWide(text.c_str(), wide.data(), wide.size());
    return converted ? Utf16ToUtf8(wide.c_str()) : text;
}

}  // namespace

const char* QELImple::WriteLocalStorage(Params params) {
    const Json::Value& value = params.RequireObject();
    const std::wstring folder = StoreFolder();
    if (!PathIsDirectoryW(folder.c_str()) && !CreateDirectoryW(folder.c_str(), nullptr)) {
        return ReplyErr("create directory failed");
    }
    std::string cacheName;
    if (!ProductConfig::Instance().GetValue("CacheName", cacheName)) {
        return ReplyErr("can't get filename");
    }

    std::string content;
    AppendJson(content, value);
    content += "\r\n";
    return ReplyResult(ReplaceFileContent(StoreFile(folder, cacheName), content, closing));
}

const char* QELImple::ReadLocalStorage(Params) {
    std::string cacheName;
    if (!ProductConfig::Instance().GetValue("CacheName", cacheName)) {
        return ReplyErr();
    }
    const std::wstring file = StoreFile(StoreFolder(), cacheName);
    if (!PathExists(file)) {
        return ReplyErr("file not exist");
    }

    const std::optional<std::string> content = ReadTextFile(file);
    const std::optional<Json::Value> value = content ? ParseJson(*content) : std::nullopt;
    return value ? ReplyOkJson(*value) : ReplyErr();
}

const char* QELImple::LogJS(Params params) {
    LogInfo(PageTextAsUtf8(params.Required<std::string>("log")));
    return ReplyOk();
}
