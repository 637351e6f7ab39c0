#include "platform/log.h"

#include <windows.h>

#include <easylogging++.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>

#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"

INITIALIZE_EASYLOGGINGPP

namespace {

constexpr char kLoggerId[] = "default";

// Around every use of easylogging++, which is built without locks.
std::mutex loggerLock;

// easylogging++ looks for a backslash, which a cross-compiler's paths do not have.
const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A line that ran out of memory leaves the logger's buffer half filled, or failed for good.
std::ostream& StartAfresh(std::ostream& buffer) {
    buffer.clear();
    static_cast<std::stringstream&>(buffer).str({});
    return buffer;
}

void Write(el::Level level, std::string_view message, SourceLine where) noexcept {
    try {
        const std::string text = ValidUtf8(message);
        const std::lock_guard guard(loggerLock);
        // What the LOG macros expand to, with the caller's source line instead of this one.
        el::base::Writer(level, BaseName(where.file), where.line, "").construct(1, kLoggerId)
            << StartAfresh << text;
    } catch (const std::exception&) {
        // Out of memory. A lost line is better than a lost class.
    }
}

}  // namespace

void SetUpLog(const std::string& prefix) {
    const std::string folder = Utf16ToAnsi(SpecialFolder(CSIDL_LOCAL_APPDATA, true));
    SYSTEMTIME now;
    GetLocalTime(&now);
    char path[512];
    const int length = std::snprintf(
        path, sizeof path, "%s\\%s\\log\\qel_%04d-%02d-%02d_%02d-%02d-%02d.log", folder.c_str(),
        prefix.c_str(), now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    if (length < 0 || length >= static_cast<int>(sizeof path)) {
        LogError("the log prefix is too long for a path");
        return;
    }

    // easylogging++ would make the folders too, but splits the path at every byte 5C, even one that
    // is the second half of a Chinese character.
    CreateFoldersFor(AnsiToUtf16(path));

    el::Configurations settings;
    settings.setToDefault();
    settings.setGlobally(el::ConfigurationType::Filename, path);
    {
        const std::lock_guard guard(loggerLock);
        el::Loggers::reconfigureLogger(kLoggerId, settings);
        el::Loggers::reconfigureAllLoggers(el::ConfigurationType::Format,
                                           "%datetime|%fbase|%line|%level : %msg");
    }
    LogInfo("qel_log create succeed.");
}

void LogInfo(std::string_view message, SourceLine where) noexcept {
    Write(el::Level::Info, message, where);
}

void LogError(std::string_view message, SourceLine where) noexcept {
    Write(el::Level::Error, message, where);
}
