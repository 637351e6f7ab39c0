// Starting outside programs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"

struct ProgramOptions {
    std::wstring file;    // What to run; the command line's first word when empty.
    std::wstring folder;  // Its current directory; the host's when empty.
    DWORD creationFlags = 0;
    bool hidden = false;
    // All of its standard input: a short text that must not show in a command line.
    std::optional<std::string> input;
};

// Gives the new process, or null. The program runs on when that handle is closed.
//
// It inherits no handle but the pipe that holds `input`. Windows XP cannot single one handle out:
// there a program with `input` also gets those that the host has made inheritable.
UniqueHandle StartProgram(std::wstring commandLine, const ProgramOptions& options = {});
