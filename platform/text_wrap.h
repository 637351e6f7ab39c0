// Cutting UTF-16 text and breaking it into lines, never inside a surrogate pair.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

// The first `units` of the text, or one less when that would split a pair.
std::wstring_view CutText(std::wstring_view text, size_t units);

// Whether this text has room on a line; the flag says that no further line follows.
using LineFits = std::function<bool(std::wstring_view line, bool isLast)>;

// At most `maxLines` lines; what is left over is dropped. A line ends at a newline or when it is
// full. Words stay whole, unless one is longer than a line or text would be dropped for it.
std::vector<std::wstring_view> WrapText(std::wstring_view text, size_t maxLines,
                                        const LineFits& fits);
