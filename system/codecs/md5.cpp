#include "system/codecs/md5.h"

namespace {

// floor(2^32 * |sin(step + 1)|)
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr unsigned kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

}  // namespace

void Md5::Update(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto fill = static_cast<size_t>(count % kBlockSize);
        const size_t taken = bytes.copy(buffer + fill, kBlockSize - fill);
        bytes.remove_prefix(taken);
        count += taken;
        if (fill + taken == kBlockSize) {
            Transform(buffer);
        }
    }
}

Md5& Md5::Finalize() {
    if (finalized) {
        return *this;
    }
    constexpr size_t kLengthSize = 8;
    std::string ending = "\x80";
    while ((count + ending.size() + kLengthSize) % kBlockSize != 0) {
        ending += '\0';
    }
    const uint64_t bitCount = count * 8;
    for (size_t i = 0; i < kLengthSize; ++i) {
        ending += static_cast<char>(bitCount >> (8 * i));
    }
    Update(ending);
    finalized = true;
    return *this;
}

std::string Md5::HexDigest() const {
    if (!finalized) {
        return {};
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string digest;
    for (const uint32_t word : state) {
        for (unsigned shift = 0; shift < 32; shift += 8) {
            digest += kDigits[(word >> (shift + 4)) & 0xF];
            digest += kDigits[(word >> shift) & 0xF];
        }
    }
    return digest;
}

std::array<uint32_t, 16> Md5::Decode(const char* block) {
    std::array<uint32_t, 16> words = {};
    for (size_t i = 0; i < kBlockSize; ++i) {
        words[i / 4] |= uint32_t{static_cast<uint8_t>(block[i])} << (8 * (i % 4));
    }
    return words;
}

void Md5::Transform(const char* block) {
    const std::array<uint32_t, 16> words = Decode(block);
    auto [a, b, c, d] = state;
    for (unsigned step = 0; step < 64; ++step) {
        const unsigned round = step / 16;
        uint32_t sum = a + kSines[step];
        if (round == 0) {
            sum += ((b & c) | (~b & d)) + words[step];
        } else if (round == 1) {
            sum += ((b & d) | (c & ~d)) + words[(5 * step + 1) % 16];
        } else if (round == 2) {
            sum += (b ^ c ^ d) + words[(3 * step + 5) % 16];
        } else {
            sum += (c ^ (b | ~d)) + words[(7 * step) % 16];
        }
        const unsigned rotation = kRotations[round][step % 4];
        a = d;
        d = c;
        c = b;
        b += (sum << rotation) | (sum >> (32 - rotation));
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

std::string Md5Hex(std::string_view text) {
    Md5 md5;
    md5.Update(text);
    return md5.Finalize().HexDigest();
}
