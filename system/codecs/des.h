// DES decryption (FIPS 46-3). It hides nothing from a determined reader; it is here because the
// encoding side speaks it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using DesBlock = std::array<uint8_t, 8>;

// One round's 48 key bits, six to a byte: those for S-boxes 1, 3, 5, 7 and those for 2, 4, 6, 8.
struct DesSubkey {
    uint32_t oddBoxes;
    uint32_t evenBoxes;
};
using DesKeySchedule = std::array<DesSubkey, 16>;

inline constexpr size_t kMaxDecryptedText = 1024 * 1024 - 1;

// From the first 8 bytes of `key`.
DesKeySchedule DesMakeSubkeys(std::string_view key);

DesBlock DesDecryptBlock(const DesBlock& input, const DesKeySchedule& schedule);

// Decrypts a text in ECB mode; nothing when it is longer than kMaxDecryptedText.
//
// Each block counts up to its first zero byte, and the last one loses as many bytes as its final
// byte says, so both PKCS #5 padding and zero filling vanish. A wrong key goes unnoticed.
std::optional<std::string> DesDecrypt(std::string_view key, std::string_view data);
