#include "platform/text_wrap.h"

#include <algorithm>

namespace {

bool SplitsPair(std::wstring_view text, size_t position) {
    return position > 0 && position < text.size() && (text[position - 1] & 0xFC00) == 0xD800 &&
           (text[position] & 0xFC00) == 0xDC00;
}

// From here on lie the East Asian scripts, which have no blanks and may break anywhere.
bool IsWordCharacter(wchar_t unit) {
    constexpr wchar_t kFirstEastAsian = 0x2E80;
    return unit > L' ' && unit < kFirstEastAsian;
}

size_t FittingLength(std::wstring_view text, bool isLast, const LineFits& fits) {
    const size_t limit = std::min(text.find_first_of(L"\r\n"), text.size());
    size_t length = 0;
    while (length < limit && fits(CutText(text, length + 1), isLast)) {
        ++length;
    }
    return CutText(text, length).size();
}

// Moves a break that falls inside a word to that word's start, unless the line starts there too.
size_t BeforeWord(std::wstring_view text, size_t position) {
    if (position == text.size() || !IsWordCharacter(text[position])) {
        return position;
    }
    size_t start = position;
    while (start > 0 && IsWordCharacter(text[start - 1])) {
        --start;
    }
    return start > 0 ? start : position;
}

// Takes the lines off the front of `rest`.
std::vector<std::wstring_view> TakeLines(std::wstring_view& rest, size_t maxLines,
                                         const LineFits& fits, bool keepWords) {
    std::vector<std::wstring_view> lines;
    while (!rest.empty() && lines.size() < maxLines) {
        size_t length = FittingLength(rest, lines.size() + 1 == maxLines, fits);
        if (keepWords) {
            length = BeforeWord(rest, length);
        }
        const std::wstring_view line = rest.substr(0, length);
        lines.push_back(line.substr(0, line.find_last_not_of(L' ') + 1));

        rest.remove_prefix(std::min(rest.find_first_not_of(L" \r", length), rest.size()));
        if (!rest.empty() && rest.front() == L'\n') {
            rest.remove_prefix(1);
        }
    }
    return lines;
}

}  // namespace

std::wstring_view CutText(std::wstring_view text, size_t units) {
    return text.substr(0, SplitsPair(text, units) ? units - 1 : units);
}

std::vector<std::wstring_view> WrapText(std::wstring_view text, size_t maxLines,
                                        const LineFits& fits) {
    std::wstring_view rest = text;
    const auto lines = TakeLines(rest, maxLines, fits, true);
    return rest.empty() ? lines : TakeLines(text, maxLines, fits, false);
}
