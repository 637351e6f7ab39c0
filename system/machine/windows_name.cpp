#include "system/machine/windows_name.h"

namespace {

struct NamedVersion {
    unsigned long majorVersion;
    unsigned long minorVersion;
    const char* workstation;
    const char* server = workstation;
};

constexpr NamedVersion kNamedVersions[] = {
    {4, 10, "Microsoft Windows 98"},
    {4, 90, "Microsoft Windows Me"},
    {5, 0, "Microsoft Windows 2000"},
    {5, 1, "Microsoft Windows XP"},
    {6, 0, "Microsoft Windows Vista", "Microsoft Windows Server 2008"},
    {6, 1, "Microsoft Windows 7", "Microsoft Windows Server 2008 R2"},
    {6, 2, "Microsoft Windows 8", "Microsoft Windows Server 2012"},
    {6, 3, "Microsoft Windows 8.1", "Microsoft Windows Server 2012 R2"},
    {10, 0, "Microsoft Windows 10", "Microsoft Windows Server 2016 Technical Preview"},
};

}  // namespace

const char* WindowsName(const WindowsRelease& release) {
    const auto is = [&](unsigned long majorVersion, unsigned long minorVersion) {
        return release.majorVersion == majorVersion && release.minorVersion == minorVersion;
    };
    for (const NamedVersion& named : kNamedVersions) {
        if (is(named.majorVersion, named.minorVersion)) {
            return release.isWorkstation ? named.workstation : named.server;
        }
    }

    // Two numbers that were each given to several products.
    if (is(4, 0) && release.family == WindowsRelease::Family::kNt) {
        return "Microsoft Windows NT 4.0";
    }
    if (is(4, 0) && release.family == WindowsRelease::Family::kWindows9x) {
        return "Microsoft Windows 95";
    }
    if (is(5, 2) && release.isWorkstation && release.isAmd64) {
        return "Microsoft Windows XP Professional x64 Edition";
    }
    if (is(5, 2)) {
        return release.isServerR2 ? "Microsoft Windows Server 2003 R2"
                                  : "Microsoft Windows Server 2003";
    }
    return "unknown OperatingSystem";
}
