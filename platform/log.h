// The library's log. Any thread may write to it at any time. Messages are UTF-8.
#pragma once

#include <string>
#include <string_view>

struct SourceLine {
    // As a default argument, this is where the caller stands.
    static constexpr SourceLine Here(const char* file = __builtin_FILE(),
                                     int line = __builtin_LINE()) {
        return {file, line};
    }

    const char* file;
    int line;
};

// Sends the log to a file named after the current time, in <local application data>\<prefix>\log.
// Until then lines go to standard output only.
void SetUpLog(const std::string& prefix);

void LogInfo(std::string_view message, SourceLine where = SourceLine::Here()) noexcept;
void LogError(std::string_view message, SourceLine where = SourceLine::Here()) noexcept;
