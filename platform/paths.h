#pragma once

#include <string>
#include <string_view>

// The folder of the host's executable (not of this library), with its trailing backslash.
// On failure `directory` is left as it was.
bool GetExeDirectory(std::wstring& directory);

// `relativePath` below that folder; empty when the folder is unknown.
std::wstring PathBesideHost(std::wstring_view relativePath);

// One of Windows' own programs in the system folder; its bare name when that folder is unknown.
std::wstring SystemProgramPath(const std::wstring& name);

// Looks for a program beside the host, in the system folder and along PATH; empty when it is in
// none. Unlike CreateProcess, never in the current directory: a file dialog moves that to wherever
// the user has been, their downloads included.
std::wstring FindProgram(const std::wstring& name);

// Whether a file or a folder is there.
bool PathExists(const std::wstring& path);

// Makes, as far as it can, the missing folders above the file `path`.
void CreateFoldersFor(const std::wstring& path);
