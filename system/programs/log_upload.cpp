#include "system/programs/log_upload.h"

#include <shlobj.h>

#include <cstdio>
#include <fstream>

#include "platform/command_line.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"
#include "platform/windows_version.h"
#include "system/programs/upload_text.h"

namespace {

constexpr wchar_t kMergedLog[] = L"LOG";
constexpr wchar_t kArchive[] = L"1.zip";  // A cabinet, whatever its name says.
constexpr size_t kMaxCabinetCommandLine = 1023;
constexpr size_t kMaxTransferCommandLine = 1022;
constexpr DWORD kCabinetLimitMs = 5 * 60 * 1000;

// For curl: braces and brackets in the archive's path are no pattern, and a minute without progress
// ends the transfer, which would otherwise hold up every later one.
constexpr char kTransferSettings[] = "globoff\nspeed-limit = 1\nspeed-time = 60\n";

bool IsWindowsServer() {
    OSVERSIONINFOEXW workstation = {};
    workstation.dwOSVersionInfoSize = sizeof workstation;
    workstation.wProductType = VER_NT_WORKSTATION;
    return !VerifyVersionInfoW(&workstation, VER_PRODUCT_TYPE,
                               VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL));
}

std::string GetOSName() {
    const OSVERSIONINFOEXW version = QueryWindowsVersion().value_or(OSVERSIONINFOEXW{});
    return std::string(OsLabel(version.dwMajorVersion, version.dwMinorVersion, IsWindowsServer()));
}

std::string RemoteName(const LogUpload& upload) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char time[40];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d_%02d:%02d:%02d", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    const std::string sender = ValidUtf8(upload.logClassId + '_' + upload.logUserName);
    return time + ('_' + GetOSName()) + '_' + EncodeForRemoteName(sender) + ".zip";
}

bool MergeLogFiles(const std::wstring& folder, const Event& cancel) {
    std::ifstream rtc((folder + L"rtc.log").c_str(), std::ios::binary);
    std::ifstream telvar((folder + L"telvar.log").c_str(), std::ios::binary);
    std::ofstream merged((folder + kMergedLog).c_str(), std::ios::binary);
    // Asking costs a system call, too much for every line of a long log.
    unsigned lines = 0;
    const std::function<bool()> cancelled = [&] { return ++lines % 1024 == 0 && cancel.IsSet(); };
    return rtc && telvar && merged && AppendLog(merged, "rtc:", rtc, cancelled) &&
           AppendLog(merged, "telvar:", telvar, cancelled) && merged.flush();
}

bool CompressLogFile(const std::wstring& folder, const Event& cancel) {
    const std::wstring archive = folder + kArchive;
    const std::wstring commandLine =
        L"makecab " + Quote(folder + kMergedLog) + L' ' + Quote(archive);
    // The previous upload's archive must never pass for this one's.
    DeleteFileW(archive.c_str());
    if (PathExists(archive) || commandLine.size() > kMaxCabinetCommandLine || cancel.IsSet()) {
        return false;
    }
    ProgramOptions options;
    options.hidden = true;
    options.file = FindProgram(L"makecab.exe");
    if (options.file.empty()) {
        return false;
    }
    const UniqueHandle cabinetMaker = StartProgram(commandLine, options);
    return cabinetMaker && SucceedsWithin(cabinetMaker.get(), kCabinetLimitMs, cancel);
}

void UploadLogFile(const std::wstring& archive, const LogUpload& upload, const Event& cancel) {
    const bool configured = !upload.logUploadServer.empty() && !upload.logUploadFolder.empty() &&
                            !upload.logUploadAccount.empty() && !upload.logUploadPassword.empty();
    const std::wstring curl = PathBesideHost(L"curl.exe");
    if (!configured || !PathExists(archive) || !PathExists(curl)) {
        return;
    }
    const std::string url = "ftp://" + upload.logUploadServer + "//" + upload.logUploadFolder +
                            '/' + RemoteName(upload);
    // Active mode. The credential goes through standard input, as anyone can read a command line.
    const std::wstring commandLine = Quote(curl) + L" --ftp-port - -T " + Quote(archive) +
                                     L" --config - " + QuoteIfNeeded(Utf8ToUtf16(url));
    if (commandLine.size() > kMaxTransferCommandLine || cancel.IsSet()) {
        return;
    }
    ProgramOptions options;
    options.hidden = true;
    options.input =
        CurlCredential(upload.logUploadAccount, upload.logUploadPassword) + kTransferSettings;
    if (const UniqueHandle transfer = StartProgram(commandLine, options)) {
        cancel.WaitUnlessSet(transfer.get());
    }
}

}  // namespace

void LogUploadThread(const LogUpload& upload, const Event& cancel) {
    const std::wstring appData = SpecialFolder(CSIDL_APPDATA, true);
    if (appData.empty() || cancel.IsSet()) {
        return;
    }
    const std::wstring folder = appData + L"\\ynd\\log\\";
    if (MergeLogFiles(folder, cancel) && CompressLogFile(folder, cancel)) {
        UploadLogFile(folder + kArchive, upload, cancel);
    }
}

bool SucceedsWithin(HANDLE process, DWORD milliseconds, const Event& cancel) {
    if (!cancel.WaitUnlessSet(process, milliseconds)) {
        TerminateProcess(process, ERROR_CANCELLED);
        return false;
    }
    DWORD exitCode = 0;
    return GetExitCodeProcess(process, &exitCode) && exitCode == 0;
}
