// How the stand-in program talks to whoever watches it. Without a watcher it ends at once.
//
// It sends one message of UTF-8 fields, each ending in a NUL: its command line, its current
// directory, "hidden" or "shown", its standard input if it was given one, and then its arguments
// as its C runtime split them. It then runs until the watcher hangs up. Meanwhile each message
// from the watcher, a log prefix and a text with a NUL between them, makes it write that text to
// the client's launcher pipe.
#pragma once

inline constexpr wchar_t kProgramWatchPipe[] = L"\\\\.\\Pipe\\qel_standin_program";
inline constexpr unsigned kMaxProgramMessage = 256 * 1024;
