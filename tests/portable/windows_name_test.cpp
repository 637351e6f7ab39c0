#include <gtest/gtest.h>

#include "system/machine/windows_name.h"

namespace {

TEST(WindowsName, TellsTheReleasesApart) {
    constexpr auto kNt = WindowsRelease::Family::kNt;
    constexpr auto k9x = WindowsRelease::Family::kWindows9x;
    // Version, family, workstation, AMD64, R2.
    const std::pair<WindowsRelease, const char*> cases[] = {
        {{4, 0, kNt}, "Microsoft Windows NT 4.0"},
        {{4, 0, k9x}, "Microsoft Windows 95"},
        {{4, 0}, "unknown OperatingSystem"},
        {{4, 90, k9x}, "Microsoft Windows Me"},
        {{5, 1, kNt, true}, "Microsoft Windows XP"},
        {{5, 2, kNt, true, true}, "Microsoft Windows XP Professional x64 Edition"},
        {{5, 2, kNt, true, false}, "Microsoft Windows Server 2003"},
        {{5, 2, kNt, false, true, true}, "Microsoft Windows Server 2003 R2"},
        {{6, 1, kNt, true}, "Microsoft Windows 7"},
        {{6, 3, kNt, false}, "Microsoft Windows Server 2012 R2"},
        {{6, 4, kNt, true}, "unknown OperatingSystem"},
        {{10, 0, kNt, true}, "Microsoft Windows 10"},
        {{10, 0, kNt, false}, "Microsoft Windows Server 2016 Technical Preview"},
        {{}, "unknown OperatingSystem"},
    };
    for (const auto& [release, name] : cases) {
        EXPECT_STREQ(WindowsName(release), name);
    }
}

}  // namespace
