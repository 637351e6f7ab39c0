#include "system/programs/launcher.h"

#include <iterator>

#include "platform/command_line.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

namespace {

constexpr size_t kMaxCommandLine = 8191;
constexpr wchar_t kEndOfLoginUrl[] = L"&endloginurl";
constexpr wchar_t kAdminMark[] = L"&admin=IsAdmin";

}  // namespace

std::wstring LauncherPath() {
    std::wstring folder;
    if (!GetExeDirectory(folder)) {
        return {};
    }
    folder.pop_back();
    const size_t separator = folder.rfind(L'\\');
    return separator == folder.npos ? L"" : folder.substr(0, separator + 1) + L"HalvoClient.exe";
}

std::optional<std::wstring> LauncherCommandLine(const std::wstring& launcher,
                                                const EnvironmentSwitch& request) {
    std::wstring argument = Utf8ToUtf16("switchenv=" + request.env + "&xmlurl=" + request.xmlUrl +
                                        "&loginurl=" + request.loginUrl);
    // The launcher trusts these marks, so the page must not be able to write them.
    // Checked after the conversion: Windows XP's drops invalid bytes, which could disguise a mark.
    const auto holds = [&](auto text) { return argument.find(text) != argument.npos; };
    if (holds(kEndOfLoginUrl) || (!request.isAdmin && holds(kAdminMark)) || holds(L'\0')) {
        return std::nullopt;
    }
    argument += kEndOfLoginUrl;
    if (request.isAdmin) {
        argument += kAdminMark;
    }

    std::wstring commandLine = Quote(launcher) + L' ' + QuoteIfNeeded(argument);
    if (commandLine.size() > kMaxCommandLine) {
        return std::nullopt;
    }
    return commandLine;
}

bool WaitForLauncherReport(HANDLE report, HANDLE launcher, const Event& cancel, DWORD graceMs) {
    const HANDLE handles[] = {report, cancel.get(), launcher};
    const DWORD first = WaitForMultipleObjects(std::size(handles), handles, FALSE, INFINITE);
    const bool launcherGone = first == WAIT_OBJECT_0 + 2;
    return launcherGone ? cancel.WaitUnlessSet(report, graceMs) : first == WAIT_OBJECT_0;
}
