#include "platform/command_line.h"

std::wstring Quote(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    // Backslashes are special only before a quote, the closing one included.
    size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'"') {
            quoted.append(backslashes + 1, L'\\');
        }
        backslashes = character == L'\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

std::wstring QuoteIfNeeded(std::wstring_view argument) {
    const bool plain = !argument.empty() && argument.find_first_of(L" \t\n\v\"") == argument.npos;
    return plain ? std::wstring(argument) : Quote(argument);
}
