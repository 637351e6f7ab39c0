#pragma once

#include <string>

// One of the current user's folders (a CSIDL), without a trailing backslash; empty on failure.
std::wstring SpecialFolder(int csidl, bool create);

// Starts `program` through the shell's "open" verb, shown normally. Does not wait for it.
bool ShellOpen(const std::wstring& program, const std::wstring& parameters);
