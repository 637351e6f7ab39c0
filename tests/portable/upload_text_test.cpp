#include <gtest/gtest.h>

#include <sstream>

#include "system/programs/upload_text.h"

namespace {

using namespace std::string_literals;

TEST(UploadText, ALogIsKeptWholeUnlessCancelled) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "h:\r\n"},
        {"a\r\n\nb", "h:\r\na\r\n\r\nb\r\n"},
        {"a\x1A%s\n\0b\n"s, "h:\r\na\x1A%s\r\n\0b\r\n"s},
    };
    for (const auto& [source, expected] : cases) {
        std::istringstream log(source);
        std::ostringstream merged;
        EXPECT_TRUE(AppendLog(merged, "h:", log, [] { return false; }));
        EXPECT_EQ(merged.str(), expected);
    }

    std::istringstream log("a\n");
    std::ostringstream merged;
    EXPECT_FALSE(AppendLog(merged, "h:", log, [] { return true; }));
}

TEST(UploadText, LabelsWindowsByVersionAndKind) {
    EXPECT_EQ(OsLabel(5, 2, false), "os_xp_64");
    EXPECT_EQ(OsLabel(6, 1, true), "os_server_2008R2");
    EXPECT_EQ(OsLabel(10, 7, false), "os_win10");
    EXPECT_EQ(OsLabel(6, 4, false), "os_unknown");
    EXPECT_EQ(OsLabel(0, 0, true), "os_unknown");
}

TEST(UploadText, ANameStaysAFileName) {
    EXPECT_EQ(EncodeForRemoteName("Az09-._~"), "Az09-._~");
    EXPECT_EQ(EncodeForRemoteName("/\\\0\r\n\x7F"s), "______");
    EXPECT_EQ(EncodeForRemoteName("%2f \"中"), "%252f%20%22%E4%B8%AD");
}

TEST(UploadText, APasswordAddsNoOption) {
    EXPECT_EQ(CurlCredential("me", "\\\"\r\nurl = x"), R"(user = "me:\\\"\r\nurl = x")"
                                                       "\n");
}

}  // namespace
