#include "media/file_names.h"

#include <algorithm>

namespace {

constexpr std::string_view kForbiddenCharacters = "\\/:*^?\"<>|\t";

// To Windows, "nul.a_1.flv" is a device whatever its number, so the search needs an end.
constexpr int kLastNameNumber = 20000;

size_t NameStart(std::string_view path) {
    const size_t separator = path.rfind('\\');
    return separator == path.npos ? 0 : separator + 1;
}

// Not std::tolower, which follows the host's locale.
char AsciiLower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) {
    return path.substr(NameStart(path));
}

std::string_view FolderOf(std::string_view path) {
    const size_t separator = path.rfind('\\');
    return path.substr(0, separator == path.npos ? 0 : separator);
}

bool AppendRecordExtension(std::string& path) {
    std::string extension = path.substr(std::min(path.rfind('.'), path.size()));
    std::transform(extension.begin(), extension.end(), extension.begin(), AsciiLower);
    if (extension == ".flv" || extension == ".mp4") {
        return false;
    }
    path += ".flv";
    return true;
}

std::string ReplaceForbiddenCharacters(std::string path) {
    for (size_t at = NameStart(path); at < path.size(); ++at) {
        if (kForbiddenCharacters.find(path[at]) != kForbiddenCharacters.npos) {
            path[at] = '_';
        }
    }
    return path;
}

bool MakeUniqueRecordFileName(std::string& path,
                              const std::function<bool(const std::string&)>& exists) {
    const size_t nameStart = NameStart(path);
    if (nameStart == 0 || !exists(path)) {
        return true;
    }
    const size_t dot = path.rfind('.');
    const size_t baseEnd = dot != path.npos && dot >= nameStart ? dot : path.size();
    for (int number = 1; number <= kLastNameNumber; ++number) {
        const std::string candidate =
            path.substr(0, baseEnd) + "_" + std::to_string(number) + path.substr(baseEnd);
        if (!exists(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

std::string CollapseBackslashes(std::string_view path) {
    std::string collapsed;
    for (const char character : path) {
        const bool continuesRun = collapsed.size() > 1 && collapsed.back() == '\\';
        if (character != '\\' || !continuesRun) {
            collapsed += character;
        }
    }
    return collapsed;
}

std::vector<std::string> SplitFileSelection(std::string_view selection) {
    std::vector<std::string> texts;
    for (size_t start = 0; start < selection.size() && selection[start] != '\0';
         start += texts.back().size() + 1) {
        texts.emplace_back(selection.substr(start, selection.find('\0', start) - start));
    }
    if (texts.size() > 1) {
        // A drive's root comes with its backslash; any other folder comes without.
        const std::string folder = texts[0].back() == '\\' ? texts[0] : texts[0] + '\\';
        texts.erase(texts.begin());
        for (std::string& name : texts) {
            name.insert(0, folder);
        }
    }
    return texts;
}
