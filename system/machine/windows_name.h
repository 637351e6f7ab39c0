#pragma once

// What tells one release of Windows from another. As it starts out, it names none.
struct WindowsRelease {
    enum class Family { kOther, kWindows9x, kNt };

    unsigned long majorVersion = 0;
    unsigned long minorVersion = 0;
    Family family = Family::kOther;
    bool isWorkstation = false;
    bool isAmd64 = false;
    bool isServerR2 = false;
};

// The name under which the page knows the release, or "unknown OperatingSystem".
const char* WindowsName(const WindowsRelease& release);
