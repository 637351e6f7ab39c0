/*
 * Checks MD5, Base64 and DES decryption against published or independently made values, and then
 * the rules that DesDecrypt adds on top of single blocks: what it drops, how it fills up a short
 * block and how long a text may get. Binary data is written in hex and converted by FromHex. One
 * DES test condenses its output with Md5Hex, so it depends on MD5 being right.
 */
#include <gtest/gtest.h>

#include "system/codecs/base64.h"
#include "system/codecs/des.h"
#include "system/codecs/md5.h"

namespace {

using namespace std::string_literals;
using Cases = std::vector<std::pair<std::string, std::string>>;

std::string FromHex(const std::string& digits) {
    std::string bytes;
    // Takes two digits per byte, so "8bad" gives the bytes 0x8B and 0xAD.
    for (size_t i = 0; i < digits.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string Repeated(const std::string& text, size_t count) {
    std::string whole;
    while (count--) {
        whole += text;
    }
    return whole;
}

std::string DecryptBlock(const DesBlock& input, const DesKeySchedule& schedule) {
    const DesBlock output = DesDecryptBlock(input, schedule);
    return {output.begin(), output.end()};
}

TEST(Md5, GivesThePublishedDigests) {
    // Padding adds at least one byte and an eight-byte length. 55 bytes thus fill a block of 64
    // exactly, 56 spill into a second one, and 64 are followed by a block of padding alone.
    const Cases cases = {
        // RFC 1321
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
        // The lengths at which the padding needs another block.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5Hex(text), digest) << text;
    }
}

TEST(Md5, TakesItsInputInPiecesAndFinalizesOnce) {
    Md5 md5;
    // The seventh piece covers bytes 60 to 69 and so crosses the border between two blocks.
    for (int i = 0; i < 8; ++i) {
        md5.Update("1234567890");
    }
    // Before Finalize there is no digest to give, and a second Finalize must not change the first
    // one's result.
    EXPECT_EQ(md5.HexDigest(), "");
    EXPECT_EQ(md5.Finalize().Finalize().HexDigest(), "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Base64, DecodesUpToTheFirstForeignCharacter) {
    // A single character left over, as in "Zm9vY", holds only six bits and yields no byte. The s
    // suffix keeps zero bytes that would otherwise end the literal.
    const Cases cases = {
        // RFC 4648
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        // Other bytes, and other endings.
        {"AP+/", "\x00\xFF\xBF"s},
        {"Zm9vY", "foo"},
        {"Zm9vYmE", "fooba"},
        {"Zg==Zm9v", "f"},
        {"Zm9v\r\nYmFy", "foo"},
        {"Zm9v\xC1YmFy", "foo"},
        {"Zm9v\0YmFy"s, "foo"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
}

TEST(Des, DecryptsThePublishedBlocks) {
    const struct {
        const char *key, *cipher, *plain;
    } cases[] = {
        {"0123456789abcdef", "3fa40e8a984d4815", "4e6f772069732074"},  // FIPS 81
        {"0123456789abcdef", "6a271787ab8883f9", "68652074696d6520"},
        {"0123456789abcdef", "893d51ec4b563b53", "666f7220616c6c20"},
        {"0101010101010101", "95f8a5e5dd31d900", "8000000000000000"},  // NBS SP 500-20
        {"8001010101010101", "95a8d72813daa94d", "0000000000000000"},
        {"7ca110454a1a6e57", "690f5b0d9a26939b", "01a1d6d039776742"},
        {"0131d9619dc1376e", "7a389d10354bd271", "5cd54ca83def57da"},
    };
    for (const auto& [key, cipher, plain] : cases) {
        DesBlock block;
        FromHex(cipher).copy(reinterpret_cast<char*>(block.data()), block.size());
        EXPECT_EQ(DecryptBlock(block, DesMakeSubkeys(FromHex(key))), FromHex(plain)) << cipher;
    }
}

// From here on the expected bytes are those of "openssl enc -des-ecb -nopad" under this key.
constexpr char kKey[] = "eight by";
const std::string kAbcdefgh = FromHex("8bad975c99a73d18");
const std::string kAbcdefg1 = FromHex("32d0954176092faf");
const std::string kAllPadding = FromHex("218d151bbd5583f2");

// Enough blocks to reach every entry of every table.
TEST(Des, AgreesWithOpenSsl) {
    const DesKeySchedule schedule = DesMakeSubkeys(kKey);
    std::string plain;
    for (unsigned i = 0; i < 2048; ++i) {
        // The rest of each block is zero; i = 300 gives 1, 1, 44 and five zeros. All 16384 bytes
        // are compared through one digest.
        plain += DecryptBlock({1, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)}, schedule);
    }
    EXPECT_EQ(Md5Hex(plain), "04ddb77ca39ee503b0627878baf2fbf2");
}

TEST(Des, DropsPaddingAndZeroBytes) {
    // The last byte says how many bytes to drop, and 0xFF, being more than there are, leaves
    // nothing. Every block, not just the last, is cut at its first zero byte, and the next block's
    // text follows directly.
    const Cases cases = {
        {"", ""},
        {FromHex("a8904fc56065bb1d"), "abcde"},  // Ends in 3, 3, 3.
        {kAbcdefg1, "abcdefg"},
        {kAbcdefgh + kAllPadding, "abcdefgh"},
        {FromHex("f69836c9383998ff"), ""},                        // Ends in 0xFF.
        {FromHex("d9bdb78c293c5719"), "abc"},                     // "abc\0efg\0"
        {FromHex("a1dcd1f003351af7") + kAbcdefg1, "abcabcdefg"},  // "abc\0efgh" first.
        {kAbcdefgh + FromHex("a1dcd1f003351af7") + kAbcdefgh + kAbcdefg1,
         "abcdefghabcabcdefghabcdefg"},
    };
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(DesDecrypt(kKey, data), text);
    }
}

TEST(Des, FillsAPartialBlockWithZeros) {
    // The view ends after 11 bytes, so the second block is 01 00 4c and five zeros. Reading on
    // into "not ours" would change the result.
    const std::string data = kAbcdefgh + FromHex("01004c") + "not ours";
    EXPECT_EQ(DesDecrypt(kKey, std::string_view(data).substr(0, 11)),
              "abcdefgh" + FromHex("c422ebabf3"));
}

TEST(Des, RefusesATextOfAMebibyte) {
    // These 131071 blocks decrypt to 1048568 bytes. Seven more make 1048575, the longest text
    // allowed; eight more are refused, although the padding block after them adds nothing.
    const std::string most = Repeated(kAbcdefgh, 1024 * 1024 / 8 - 1);
    EXPECT_EQ(DesDecrypt(kKey, most + kAbcdefg1).value().size(), 1048575u);
    EXPECT_FALSE(DesDecrypt(kKey, most + kAbcdefgh + kAllPadding));
    EXPECT_FALSE(DesDecrypt(kKey, most + most));
    // The three bytes of "abc\0efgh" leave the crossing to the last block.
    EXPECT_FALSE(DesDecrypt(kKey, FromHex("a1dcd1f003351af7") + most + kAbcdefg1));
}

}  // namespace
