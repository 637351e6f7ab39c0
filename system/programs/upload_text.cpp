#include "system/programs/upload_text.h"

#include <istream>
#include <ostream>

namespace {

struct WindowsRelease {
    unsigned major;
    unsigned minor;
    std::string_view workstation;
    std::string_view server;
};

constexpr WindowsRelease kReleases[] = {
    {5, 0, "os_2000", "os_2000"},
    {5, 1, "os_xp", "os_xp"},
    {5, 2, "os_xp_64", "os_server_2003"},
    {6, 0, "os_vista", "os_server_2008"},
    {6, 1, "os_win7", "os_server_2008R2"},
    {6, 2, "os_win8", "os_server_2012"},
    {6, 3, "os_win8_1", "os_server_2012R2"},
    {10, 0, "os_win10", "os_server_2015"},
};

bool IsUnreservedInUrl(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

bool AppendLog(std::ostream& merged, std::string_view heading, std::istream& log,
               const std::function<bool()>& cancelled) {
    merged << heading << "\r\n";
    for (std::string line; std::getline(log, line);) {
        if (cancelled()) {
            return false;
        }
        const bool hasReturn = !line.empty() && line.back() == '\r';
        merged << line << (hasReturn ? "\n" : "\r\n");
    }
    return true;
}

std::string_view OsLabel(unsigned major, unsigned minor, bool isServer) {
    for (const WindowsRelease& release : kReleases) {
        if (release.major == major && (release.minor == minor || major == 10)) {
            return isServer ? release.server : release.workstation;
        }
    }
    return "os_unknown";
}

std::string EncodeForRemoteName(std::string_view text) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F) {
            encoded += '_';
        } else if (IsUnreservedInUrl(byte)) {
            encoded += character;
        } else {
            encoded += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        }
    }
    return encoded;
}

std::string CurlCredential(const std::string& account, const std::string& password) {
    constexpr std::string_view kSpecial = "\\\"\t\n\r\v";
    constexpr std::string_view kEscapes = "\\\"tnrv";
    std::string config = "user = \"";
    for (const char character : account + ':' + password) {
        if (const size_t special = kSpecial.find(character); special != kSpecial.npos) {
            config += {'\\', kEscapes[special]};
        } else {
            config += character;
        }
    }
    return config + "\"\n";
}
