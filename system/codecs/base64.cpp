#include "system/codecs/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr uint8_t kNotInAlphabet = 0xFF;

constexpr auto kValues = [] {
    std::array<uint8_t, 256> values = {};
    for (size_t code = 0; code < values.size(); ++code) {
        const size_t position = kBase64Alphabet.find(static_cast<char>(code));
        values[code] =
            position == kBase64Alphabet.npos ? kNotInAlphabet : static_cast<uint8_t>(position);
    }
    return values;
}();

}  // namespace

std::string Base64Decode(std::string_view text) {
    std::string bytes(text.size() / 4 * 3 + 2, '\0');
    char* end = bytes.data();
    uint32_t bits = 0;
    unsigned bitCount = 0;
    for (const char character : text) {
        const uint8_t value = kValues[static_cast<uint8_t>(character)];
        if (value == kNotInAlphabet) {
            break;
        }
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *end++ = static_cast<char>(bits >> bitCount);
        }
    }
    bytes.resize(static_cast<size_t>(end - bytes.data()));
    return bytes;
}
