// Conversions between UTF-8, UTF-16, the ANSI code page and code page 936 (simplified Chinese).
// What does not convert is replaced, as Windows replaces it; that is never a failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Any length. A NUL inside the text is a character like any other.
std::wstring Utf8ToUtf16(std::string_view text);
std::wstring Utf8ToUtf16(const char* text, int length);
std::string Utf16ToUtf8(std::wstring_view text);
std::string Utf16ToUtf8(const wchar_t* text, int length);
std::wstring AnsiToUtf16(std::string_view text);
std::string Utf16ToAnsi(std::wstring_view text);

// The text with its stray bytes replaced.
std::string ValidUtf8(std::string_view text);

// Into the caller's buffer, whose capacity counts the terminator. True when the output then holds
// some text. A text that does not fit leaves the output empty; a null one leaves it untouched.
bool GbkToWide(const char* text, wchar_t* output, unsigned capacity);
bool Utf8ToWide(const char* text, wchar_t* output, int capacity);
bool Utf8ToAnsi(const char* text, char (&output)[260]);

// Tells UTF-8 from code page 936 by the pattern of lead and continuation bytes alone.
// Plain ASCII, which is both, gives false.
bool IsTextUTF8(const char* text, uint64_t length);
