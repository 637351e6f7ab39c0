// Pieces of a command line, quoted so that a program's C runtime splits them off unchanged.
#pragma once

#include <string>
#include <string_view>

// Always in quotes. No quoting can protect a NUL: the command line would end there.
std::wstring Quote(std::wstring_view argument);

// As it stands, unless it is empty or holds white space or a quote.
std::wstring QuoteIfNeeded(std::wstring_view argument);
