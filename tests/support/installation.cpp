#include "tests/support/installation.h"

#include <windows.h>

#include <shlobj.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr char kLanguageKey[] = "SOFTWARE\\Client\\Language";

std::string PluginEntries(std::initializer_list<int> types) {
    std::string entries;
    for (const int type : types) {
        entries += R"(<plugin filename="p.dll" type=")" + std::to_string(type) + R"("/>)";
    }
    return entries;
}

}  // namespace

std::filesystem::path HostFolder() {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path();
}

std::filesystem::path UserFolder(int csidl) {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, csidl, TRUE)) {
        throw std::runtime_error("no such user folder");
    }
    return folder;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

ScopedFile::ScopedFile(std::filesystem::path file, const std::string& bytes)
    : path(std::move(file)) {
    std::filesystem::create_directories(path.parent_path());
    if (!(std::ofstream(path, std::ios::binary) << bytes)) {
        throw std::runtime_error("cannot write " + path.u8string());
    }
}

ScopedFile::~ScopedFile() {
    DeleteFileW(path.c_str());
}

ScopedFile ProductConfigFile(const std::string& settings) {
    return {HostFolder() / "ProductConfig.xml", "<Product>" + settings + "</Product>"};
}

ScopedPlugins::ScopedPlugins(const std::string& entries)
    : list(HostFolder() / "PluginConfig.xml", "<plugins>" + entries + "</plugins>"),
      library(HostFolder() / "plugins" / "p.dll", ReadBytes(HostFolder() / "StandInPlugin.dll")) {}

ScopedPlugins::ScopedPlugins(std::initializer_list<int> types)
    : ScopedPlugins(PluginEntries(types)) {}

ScopedLanguage::ScopedLanguage(const std::string& tag) {
    RegSetValueA(HKEY_CURRENT_USER, kLanguageKey, REG_SZ, tag.c_str(), 0);
}

ScopedLanguage::~ScopedLanguage() {
    RegDeleteKeyA(HKEY_CURRENT_USER, kLanguageKey);
}

UniqueFileHandle ConnectToPipe(const std::string& logPrefix) {
    const std::string name = "\\\\.\\Pipe\\YEBDLL_" + logPrefix;
    UniqueFileHandle pipe;
    WaitUntil([&] {
        pipe = UniqueFileHandle(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        return static_cast<bool>(pipe);
    });
    return pipe;
}

void SendToPipe(const std::string& logPrefix, const std::string& message) {
    const UniqueFileHandle pipe = ConnectToPipe(logPrefix);
    DWORD count = 0;
    WriteFile(pipe.get(), message.data(), message.size(), &count, nullptr);
    char answer;
    if (ReadFile(pipe.get(), &answer, 1, &count, nullptr)) {
        throw std::runtime_error("the library wrote to the launcher pipe");
    }
}

void WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the awaited state never came");
        }
        Sleep(1);
    }
}
