// Small files, read and written whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"

// The file in text mode, where CR LF reads as LF. Nothing when it cannot be read to its end.
std::optional<std::string> ReadTextFile(const std::wstring& path);

// Makes or replaces the file in one step: whatever goes wrong, even a loss of power, it holds
// either its old bytes or all of the new ones. A file that someone has open cannot be replaced;
// they get about a second to close it, or until `cancel` is set.
bool ReplaceFileContent(const std::wstring& path, std::string_view bytes, const Event& cancel);
