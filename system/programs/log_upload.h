// Sends the engine's logs to the log server: merged, packed by makecab, transferred by curl.
#pragma once

#include <windows.h>

#include <string>

#include "platform/event.h"

struct LogUpload {
    std::string logClassId;
    std::string logUserName;

    std::string logUploadServer;
    std::string logUploadFolder;
    std::string logUploadAccount;
    std::string logUploadPassword;
};

// One whole upload; a step that fails ends it without a word. All uploads use the same files, so
// only one may run at a time. Once `cancel` is set it returns, leaving a transfer to go on alone.
void LogUploadThread(const LogUpload& upload, const Event& cancel);

// Whether `process` ended with code 0 in time. It is ended if it takes longer or `cancel` is set.
bool SucceedsWithin(HANDLE process, DWORD milliseconds, const Event& cancel);
