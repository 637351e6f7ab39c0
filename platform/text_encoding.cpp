#include "platform/text_encoding.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kCodePageGbk = 936;

std::wstring Decode(UINT codePage, std::string_view text) {
    const auto convert = [&](wchar_t* output, int capacity) {
        return MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), output,
                                   capacity);
    };
    const int length = convert(nullptr, 0);
    std::wstring result(length, L'\0');
    convert(result.data(), length);
    return result;
}

std::string Encode(UINT codePage, std::wstring_view text) {
    const auto convert = [&](char* output, int capacity) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), output,
                                   capacity, nullptr, nullptr);
    };
    const int length = convert(nullptr, 0);
    std::string result(length, '\0');
    convert(result.data(), length);
    return result;
}

template <typename Char>
bool StoreIfFits(const std::basic_string<Char>& text, Char* output, size_t capacity) {
    if (capacity == 0) {
        return false;
    }
    const size_t length = text.size() < capacity ? text.copy(output, text.size()) : 0;
    output[length] = 0;
    return length != 0;
}

// How many continuation bytes follow a lead byte of 0xC0 or above.
int ContinuationCount(unsigned char lead) {
    if (lead <= 0xDF) {
        return 1;
    }
    if (lead <= 0xEF) {
        return 2;
    }
    if (lead <= 0xF7) {
        return 3;
    }
    return lead == 0xFC || lead == 0xFD ? 5 : 4;
}

}  // namespace

std::wstring Utf8ToUtf16(std::string_view text) {
    return Decode(CP_UTF8, text);
}

std::wstring Utf8ToUtf16(const char* text, int length) {
    return Decode(CP_UTF8, std::string_view(text, length));
}

std::string Utf16ToUtf8(std::wstring_view text) {
    return Encode(CP_UTF8, text);
}

std::string Utf16ToUtf8(const wchar_t* text, int length) {
    return Encode(CP_UTF8, std::wstring_view(text, length));
}

std::wstring AnsiToUtf16(std::string_view text) {
    return Decode(CP_ACP, text);
}

std::string Utf16ToAnsi(std::wstring_view text) {
    return Encode(CP_ACP, text);
}

std::string ValidUtf8(std::string_view text) {
    return Utf16ToUtf8(Utf8ToUtf16(text));
}

bool GbkToWide(const char* text, wchar_t* output, unsigned capacity) {
    return text && StoreIfFits(Decode(kCodePageGbk, text), output, capacity);
}

bool Utf8ToWide(const char* text, wchar_t* output, int capacity) {
    return text && StoreIfFits(Utf8ToUtf16(text), output, std::max(capacity, 0));
}

bool Utf8ToAnsi(const char* text, char (&output)[260]) {
    return text && StoreIfFits(Utf16ToAnsi(Utf8ToUtf16(text)), output, std::size(output));
}

bool IsTextUTF8(const char* text, uint64_t length) {
    int expected = 0;
    bool beyondAscii = false;
    for (uint64_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool isContinuation = (byte & 0xC0) == 0x80;
        if (isContinuation != (expected > 0)) {
            return false;
        }
        if (isContinuation) {
            --expected;
        } else if (byte >= 0x80) {
            expected = ContinuationCount(byte);
            beyondAscii = true;
        }
    }
    return beyondAscii && expected == 0;
}
