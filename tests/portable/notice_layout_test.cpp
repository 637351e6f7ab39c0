#include <gtest/gtest.h>

#include "system/desktop/notice_layout.h"

namespace {

std::wstring Repeat(std::wstring_view piece, int count) {
    std::wstring text;
    while (count-- > 0) {
        text += piece;
    }
    return text;
}

TEST(NoticeLayout, CentresAtMostTwoLines) {
    constexpr std::wstring_view kPair = L"\xD83D\xDE00";
    const struct {
        std::wstring text;
        int ansiLength;
        size_t unitsKept;
        int topPadding;
    } cases[] = {
        {L"", 0, 0, 23},
        {Repeat(L"a", 18), 18, 18, 16},
        {Repeat(L"a", 19), 19, 19, 9},
        {Repeat(L"a", 37), 37, 36, 9},
        {Repeat(L"中", 10), 20, 10, 9},
        {Repeat(L"中", 200), 400, 18, 9},
        {Repeat(L"中", 30) + L"a", 61, 31, 9},  // The average is rounded down.
        {Repeat(kPair, 40), 40, 36, 9},         // Fewer bytes than units.
        {L"a" + Repeat(kPair, 40), 81, 35, 9},  // The cut would split a pair.
    };
    for (const auto& [text, ansiLength, unitsKept, topPadding] : cases) {
        SCOPED_TRACE(testing::Message() << text.size() << " units, " << ansiLength << " bytes");
        const NoticeLayout layout = LayOutNotice(text, ansiLength);
        EXPECT_EQ(layout.text, text.substr(0, unitsKept));
        EXPECT_EQ(layout.topPadding, topPadding);
    }
}

TEST(NoticeLayout, PlacesTheBoxNearTheTopRightCorner) {
    const auto [x, y] = PlaceNotice(1920, 1049, 300);
    EXPECT_EQ(x, 1604);
    EXPECT_EQ(y, 104);
}

}  // namespace
