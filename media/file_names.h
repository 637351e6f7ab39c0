// The rules for the names of media files and recordings. Paths are UTF-8, with backslashes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What follows the last backslash; the whole path when it has none.
std::string_view FileNameOf(std::string_view path);

// What precedes the last backslash; empty when the path has none.
std::string_view FolderOf(std::string_view path);

// Appends ".flv" unless the path ends in ".flv" or ".mp4", in any case. True when it did.
bool AppendRecordExtension(std::string& path);

// Puts "_" for each character that a recording's name may not have. The folder stays as it is.
std::string ReplaceForbiddenCharacters(std::string path);

// Turns a path that is taken into the first free one of name_1.ext, name_2.ext and so on. False,
// with the path unchanged, when there seems to be none.
bool MakeUniqueRecordFileName(std::string& path,
                              const std::function<bool(const std::string&)>& exists);

// Makes one backslash of each run, except that a network path keeps the two it begins with.
std::string CollapseBackslashes(std::string_view path);

// The full paths in the answer of a multi-select dialog. That is a list of NUL-separated texts,
// ended by an empty one: a single path, or a folder and the names in it.
std::vector<std::string> SplitFileSelection(std::string_view selection);
