// MD5 (RFC 1321). It is broken as a signature; here it only derives names and keys that the
// other side derives in the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Md5 {
public:
    void Update(std::string_view bytes);

    // Ends the input. A repeat changes nothing.
    Md5& Finalize();

    // 32 lower-case digits; empty before Finalize.
    std::string HexDigest() const;

private:
    static constexpr size_t kBlockSize = 64;

    static std::array<uint32_t, 16> Decode(const char* block);
    void Transform(const char* block);

    bool finalized = false;
    char buffer[kBlockSize] = {};  // The input that does not yet fill a block.
    uint64_t count = 0;            // Of input bytes.
    std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};

std::string Md5Hex(std::string_view text);
