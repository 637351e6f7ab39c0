#include <gtest/gtest.h>

#include <string>

#include "platform/text_wrap.h"

namespace {

TEST(WrapText, FillsTwoLinesOfSixUnits) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"", L""},
        {L"abcdef", L"abcdef|"},
        {L"abcdefghijklmn", L"abcdef|ghijkl|"},
        {L"abc defg", L"abc|defg|"},
        {L"abcdef ghijkl", L"abcdef|ghijkl|"},
        {L"ab cdefghij", L"ab cde|fghij|"},  // Keeping the word whole would lose its end.
        {L"a 一二三四五", L"a 一二三四|五|"},
        {L"一二三四abc", L"一二三四|abc|"},
        {L"a\r\nb\nc", L"a|b|"},
        {L"abcde\xD83D\xDE00", L"abcde|\xD83D\xDE00|"},
    };
    const auto fits = [](std::wstring_view line, bool) { return line.size() <= 6; };
    for (const auto& [text, expected] : cases) {
        std::wstring lines;
        for (const std::wstring_view line : WrapText(text, 2, fits)) {
            lines.append(line) += L'|';
        }
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
