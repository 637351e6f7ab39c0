#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

using namespace std::literals;

TEST(TextEncoding, StringFormsKeepNulsAndReplaceBadBytes) {
    EXPECT_EQ(Utf8ToUtf16(""), L"");
    EXPECT_EQ(Utf8ToUtf16("中\0😀"s), L"中\0😀"s);
    EXPECT_EQ(Utf8ToUtf16("a\xFFz!", 3), L"a\uFFFDz");
    EXPECT_EQ(Utf16ToUtf8(L"中\0b", 3), "中\0b"s);
    EXPECT_EQ(Utf16ToUtf8(L"中\0b"), "中");
}

TEST(TextEncoding, BufferFormsGiveAllOrNothing) {
    wchar_t wide[3] = L"x";
    EXPECT_FALSE(GbkToWide(nullptr, wide, 3));
    EXPECT_FALSE(Utf8ToWide(nullptr, wide, 3));
    EXPECT_STREQ(wide, L"x");
    EXPECT_TRUE(GbkToWide("\xD6\xD0\xCE\xC4", wide, 3));
    EXPECT_STREQ(wide, L"中文");
    EXPECT_FALSE(Utf8ToWide("中文", wide, 2));
    EXPECT_STREQ(wide, L"");
    EXPECT_FALSE(Utf8ToWide("", wide, 3));

    char ansi[260];
    EXPECT_TRUE(Utf8ToAnsi(std::string(259, 'a').c_str(), ansi));
    EXPECT_EQ(ansi, std::string(259, 'a'));
    EXPECT_FALSE(Utf8ToAnsi(std::string(260, 'a').c_str(), ansi));
    EXPECT_STREQ(ansi, "");
}

TEST(TextEncoding, RecognisesUtf8ByItsPattern) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", false},
        {"abc", false},
        {"A\xC3\xA9Z", true},
        {"中😀", true},
        {"\xC3", false},
        {"\x80Z", false},
        {"\xD6\xD0\xCE\xC4", false},
        {"\xFE\x80\x80\x80\x80", true},
        {"\xFC\x80\x80\x80\x80", false},
        {"\xFC\x80\x80\x80\x80\x80", true},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(IsTextUTF8(text.data(), text.size()), expected) << text;
    }
}

}  // namespace
