#include "system/codecs/des.h"

#include <algorithm>
#include <cstring>

namespace {

// The standard's tables. It numbers bits from 1, the most significant first.
// clang-format off
constexpr uint8_t kPermutedChoice1[] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4,
};
constexpr uint8_t kPermutedChoice2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10,
    23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};
constexpr uint8_t kKeyRotations[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kRoundPermutation[] = {
    16,  7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2,  8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25,
};
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}},
};
// clang-format on

// Bit by bit, so only for building tables and keys.
template <size_t Count>
constexpr uint64_t SelectBits(uint64_t input, unsigned width, const uint8_t (&positions)[Count]) {
    uint64_t output = 0;
    for (const uint8_t position : positions) {
        output = (output << 1) | ((input >> (width - position)) & 1);
    }
    return output;
}

constexpr uint32_t RotateLeft(uint32_t value, unsigned count) {
    return (value << count) | (value >> (32 - count));
}

// The rounds keep both halves rotated left by one bit. The six input bits of each even S-box are
// then the low bits of one byte, and after four more bits to the right so are those of each odd
// one: the standard's expansion costs one rotation.
//
// For each S-box, its output with the round's permutation and that rotation already applied. The
// index is the whole byte, of which the top two bits are ignored.
constexpr auto kRoundTables = [] {
    std::array<std::array<uint32_t, 256>, 8> tables = {};
    for (unsigned box = 0; box < 8; ++box) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned row = ((byte >> 4) & 2) | (byte & 1);
            const unsigned column = (byte >> 1) & 0xF;
            const uint32_t output = uint32_t{kSBoxes[box][row][column]} << (28 - 4 * box);
            tables[box][byte] =
                RotateLeft(static_cast<uint32_t>(SelectBits(output, 32, kRoundPermutation)), 1);
        }
    }
    return tables;
}();

inline uint32_t CipherFunction(uint32_t half, const DesSubkey& subkey) {
    const uint32_t odd = RotateLeft(half, 28) ^ subkey.oddBoxes;
    const uint32_t even = half ^ subkey.evenBoxes;
    return kRoundTables[0][odd >> 24] ^ kRoundTables[1][even >> 24] ^
           kRoundTables[2][(odd >> 16) & 0xFF] ^ kRoundTables[3][(even >> 16) & 0xFF] ^
           kRoundTables[4][(odd >> 8) & 0xFF] ^ kRoundTables[5][(even >> 8) & 0xFF] ^
           kRoundTables[6][odd & 0xFF] ^ kRoundTables[7][even & 0xFF];
}

// Exchanges the bits of `low` under `mask` with those of `high` that stand `distance` further up.
inline void SwapBits(uint32_t& high, uint32_t& low, unsigned distance, uint32_t mask) {
    const uint32_t difference = ((high >> distance) ^ low) & mask;
    low ^= difference;
    high ^= difference << distance;
}

// The initial permutation transposes the block as a square of 8 by 8 bits, which five exchanges
// do. The same five, backwards, undo it.
inline void InitialPermutation(uint32_t& left, uint32_t& right) {
    SwapBits(left, right, 4, 0x0F0F0F0F);
    SwapBits(left, right, 16, 0x0000FFFF);
    SwapBits(right, left, 2, 0x33333333);
    SwapBits(right, left, 8, 0x00FF00FF);
    SwapBits(left, right, 1, 0x55555555);
}

inline void InverseInitialPermutation(uint32_t& left, uint32_t& right) {
    SwapBits(left, right, 1, 0x55555555);
    SwapBits(right, left, 8, 0x00FF00FF);
    SwapBits(right, left, 2, 0x33333333);
    SwapBits(left, right, 16, 0x0000FFFF);
    SwapBits(left, right, 4, 0x0F0F0F0F);
}

inline uint32_t LoadBigEndian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

inline void StoreBigEndian(uint32_t word, uint8_t* bytes) {
    for (unsigned i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
    }
}

struct Halves {
    uint32_t left;
    uint32_t right;
};

inline Halves BeforeRounds(const DesBlock& input) {
    uint32_t left = LoadBigEndian(&input[0]);
    uint32_t right = LoadBigEndian(&input[4]);
    InitialPermutation(left, right);
    return {RotateLeft(left, 1), RotateLeft(right, 1)};
}

inline DesBlock AfterRounds(Halves halves) {
    uint32_t left = RotateLeft(halves.left, 31);
    uint32_t right = RotateLeft(halves.right, 31);
    InverseInitialPermutation(right, left);
    DesBlock output;
    StoreBigEndian(right, &output[0]);
    StoreBigEndian(left, &output[4]);
    return output;
}

// Each round waits for the one before, so the processor has time for another block's meanwhile.
template <size_t Count>
std::array<DesBlock, Count> DecryptBlocks(std::array<DesBlock, Count> blocks,
                                          const DesKeySchedule& schedule) {
    std::array<Halves, Count> states;
    std::transform(blocks.begin(), blocks.end(), states.begin(), BeforeRounds);

    // Two rounds at a time, so that the halves need not change places.
#pragma GCC unroll 8
    for (size_t round = schedule.size(); round > 0; round -= 2) {
        for (auto& [left, right] : states) {
            left ^= CipherFunction(right, schedule[round - 1]);
        }
        for (auto& [left, right] : states) {
            right ^= CipherFunction(left, schedule[round - 2]);
        }
    }

    std::transform(states.begin(), states.end(), blocks.begin(), AfterRounds);
    return blocks;
}

// The first 8 bytes, filled up with zeros when there are fewer.
DesBlock FirstBlock(std::string_view bytes) {
    DesBlock block = {};
    bytes.copy(reinterpret_cast<char*>(block.data()), block.size());
    return block;
}

// Copies up to `limit` bytes, stopping before a zero byte, and gives the new end.
inline char* AppendText(const DesBlock& block, size_t limit, char* end) {
    for (size_t i = 0; i < limit && block[i] != 0; ++i) {
        *end++ = static_cast<char>(block[i]);
    }
    return end;
}

}  // namespace

DesKeySchedule DesMakeSubkeys(std::string_view key) {
    constexpr unsigned kHalfWidth = 28;
    constexpr uint64_t kHalfMask = (uint64_t{1} << kHalfWidth) - 1;

    const DesBlock bytes = FirstBlock(key);
    const uint64_t whole = uint64_t{LoadBigEndian(&bytes[0])} << 32 | LoadBigEndian(&bytes[4]);
    const uint64_t chosen = SelectBits(whole, 64, kPermutedChoice1);
    uint64_t halves[] = {chosen >> kHalfWidth, chosen & kHalfMask};

    DesKeySchedule schedule = {};
    for (size_t round = 0; round < schedule.size(); ++round) {
        const unsigned rotation = kKeyRotations[round];
        for (uint64_t& half : halves) {
            half = ((half << rotation) | (half >> (kHalfWidth - rotation))) & kHalfMask;
        }
        const uint64_t bits =
            SelectBits(halves[0] << kHalfWidth | halves[1], 2 * kHalfWidth, kPermutedChoice2);
        for (unsigned box = 1; box <= 8; ++box) {
            uint32_t& word = box % 2 ? schedule[round].oddBoxes : schedule[round].evenBoxes;
            word = (word << 8) | static_cast<uint32_t>((bits >> (48 - 6 * box)) & 0x3F);
        }
    }
    return schedule;
}

DesBlock DesDecryptBlock(const DesBlock& input, const DesKeySchedule& schedule) {
    return DecryptBlocks<1>({input}, schedule)[0];
}

std::optional<std::string> DesDecrypt(std::string_view key, std::string_view data) {
    constexpr size_t kBlockSize = sizeof(DesBlock);
    const DesKeySchedule schedule = DesMakeSubkeys(key);

    // With room for the blocks that cross the limit.
    std::string text(std::min(data.size(), kMaxDecryptedText) + 2 * kBlockSize, '\0');
    char* end = text.data();
    const auto length = [&] { return static_cast<size_t>(end - text.data()); };

    for (; data.size() > 2 * kBlockSize; data.remove_prefix(2 * kBlockSize)) {
        std::array<DesBlock, 2> pair;
        std::memcpy(pair.data(), data.data(), sizeof pair);
        for (const DesBlock& block : DecryptBlocks(pair, schedule)) {
            end = AppendText(block, kBlockSize, end);
        }
        if (length() > kMaxDecryptedText) {
            return std::nullopt;
        }
    }
    if (data.size() > kBlockSize) {
        end = AppendText(DesDecryptBlock(FirstBlock(data), schedule), kBlockSize, end);
        data.remove_prefix(kBlockSize);
    }
    if (!data.empty()) {
        const DesBlock last = DesDecryptBlock(FirstBlock(data), schedule);
        const size_t padding = std::min<size_t>(last.back(), kBlockSize);
        end = AppendText(last, kBlockSize - padding, end);
    }
    if (length() > kMaxDecryptedText) {
        return std::nullopt;
    }
    text.resize(length());
    return text;
}
