/*
 * Covers the path helpers for recordings and file selections, which work on plain strings; whether
 * a name is taken is answered by a callback, so no disk is involved. A recurring rule is that dots
 * and special characters in a folder must not be mistaken for part of the name.
 */
#include <gtest/gtest.h>

#include <set>

#include "media/file_names.h"

namespace {

using namespace std::string_view_literals;
using Paths = std::vector<std::string>;

struct Case {
    std::string given;
    std::string expected;
};

TEST(FileNames, RecordingsEndInFlvOrMp4) {
    const Case cases[] = {
        {R"(C:\rec\class)", R"(C:\rec\class.flv)"},
        {R"(C:\rec\class.MP4)", R"(C:\rec\class.MP4)"},
        {R"(C:\rec\class.Flv)", R"(C:\rec\class.Flv)"},
        {R"(C:\rec\class.avi)", R"(C:\rec\class.avi.flv)"},
        {R"(C:\rec\class.mp4x)", R"(C:\rec\class.mp4x.flv)"},
        {R"(C:\my.mp4\class)", R"(C:\my.mp4\class.flv)"},
    };
    for (const auto& [given, expected] : cases) {
        std::string path = given;
        // The return value tells whether the path was changed.
        EXPECT_EQ(AppendRecordExtension(path), given != expected) << given;
        EXPECT_EQ(path, expected);
    }
}

TEST(FileNames, OnlyTheNameLosesItsForbiddenCharacters) {
    // The name starts after the last backslash, so the slash right behind it counts as forbidden.
    // Ten characters, the tab included, become ten underscores; the line feed stays.
    EXPECT_EQ(ReplaceForbiddenCharacters("C:\\a^b/c\\/:*^?\"<>|\t 课%&\n.flv"),
              "C:\\a^b/c\\__________ 课%&\n.flv");
}

TEST(FileNames, ATakenNameGetsTheFirstFreeNumber) {
    const std::set<std::string> taken = {R"(C:\a.b.flv)",      R"(C:\a.b_1.flv)", R"(C:\a.b_3.flv)",
                                         R"(C:\my.dir\class)", R"(C:\.flv)",      "bare.flv"};
    const Case cases[] = {
        {R"(C:\free.flv)", R"(C:\free.flv)"},
        {R"(C:\a.b.flv)", R"(C:\a.b_2.flv)"},
        {R"(C:\my.dir\class)", R"(C:\my.dir\class_1)"},
        {R"(C:\.flv)", R"(C:\_1.flv)"},
        {"bare.flv", "bare.flv"},
    };
    // Copies each case, because the path is edited in place. The number goes before the name's
    // last dot, and a path without a folder is left alone even if taken.
    for (auto [path, expected] : cases) {
        EXPECT_TRUE(
            MakeUniqueRecordFileName(path, [&](auto& name) { return taken.count(name) > 0; }));
        EXPECT_EQ(path, expected);
    }
}

TEST(FileNames, TheSearchEndsWhenEveryNameIsTaken) {
    std::string path = R"(C:\nul.a.flv)";
    // With every candidate taken, the search must give up and return false.
    EXPECT_FALSE(MakeUniqueRecordFileName(path, [](auto&) { return true; }));
}

TEST(FileNames, BackslashRunsCollapseButANetworkPathStaysOne) {
    const Case cases[] = {
        {R"(C:\\rec\\\a.flv\\)", R"(C:\rec\a.flv\)"},
        {R"(\\server\share)", R"(\\server\share)"},
        {R"(\\\\server\\share)", R"(\\server\share)"},
        {R"(\rec\\a)", R"(\rec\a)"},
        {R"(a\\b)", R"(a\b)"},
        {"", ""},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(CollapseBackslashes(given), expected);
    }
}

TEST(FileNames, ASelectionIsOnePathOrAFolderWithNames) {
    // A zero ends each part and an empty part ends the list, so "stale" is ignored. A folder that
    // already ends in a backslash gets no second one.
    EXPECT_EQ(SplitFileSelection(""), Paths{});
    EXPECT_EQ(SplitFileSelection("D:\\v\\a.mp4\0\0stale\0"sv), Paths{"D:\\v\\a.mp4"});
    EXPECT_EQ(SplitFileSelection("D:\\v\0b\0a\0\0"sv), (Paths{"D:\\v\\b", "D:\\v\\a"}));
    EXPECT_EQ(SplitFileSelection("D:\\\0a\0unended"sv), (Paths{"D:\\a", "D:\\unended"}));
}

}  // namespace
