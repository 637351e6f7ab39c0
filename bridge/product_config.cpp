#include "bridge/product_config.h"

#include <windows.h>

#include <shlwapi.h>

#include <cstdio>
#include <iterator>

#include "platform/handles.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/xml_file.h"

namespace {

// The unnamed value of a key of the current user, as ANSI text; empty when it cannot be read.
std::string ReadUserRegistryText(const std::wstring& keyPath) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &opened) !=
        ERROR_SUCCESS) {
        return {};
    }
    const UniqueRegistryKey key(opened);

    char text[MAX_PATH] = {};
    DWORD size = sizeof text;
    const LSTATUS status = RegQueryValueExA(key.get(), nullptr, nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(text), &size);
    const bool terminated = text[sizeof text - 1] == '\0';
    return status == ERROR_SUCCESS && terminated ? text : "";
}

}  // namespace

const ProductConfig& ProductConfig::Instance() {
    static const ProductConfig instance;
    return instance;
}

ProductConfig::ProductConfig() {
    LoadFile();
    ReadLanguage();
}

void ProductConfig::LoadFile() {
    const std::wstring path = PathBesideHost(L"ProductConfig.xml");
    if (path.empty()) {
        return;
    }
    const std::string printablePath = Utf16ToAnsi(path);
    std::printf("--------------%s\n\n", printablePath.c_str());

    const tinyxml2::XMLError error = LoadXmlFile(document, path);
    loaded = error == tinyxml2::XML_SUCCESS;
    if (!loaded) {
        std::printf("Error occurred when load [%s][%d]", printablePath.c_str(), error);
    }
    std::fflush(stdout);
}

void ProductConfig::ReadLanguage() {
    constexpr size_t kExtensionLength = 4;
    std::string stem = GetValue("ProgName");
    if (stem.size() >= kExtensionLength) {
        stem.resize(stem.size() - kExtensionLength);
    }
    wchar_t wideStem[128];
    if (!GbkToWide(stem.c_str(), wideStem, std::size(wideStem))) {
        return;
    }

    const std::string tag =
        ReadUserRegistryText(std::wstring(L"SOFTWARE\\") + wideStem + L"\\Language");
    isChinese = StrStrIA(tag.c_str(), "zh-CN") || !StrStrIA(tag.c_str(), "en-US");
}

bool ProductConfig::GetValue(const std::string& key, std::string& value) const {
    const std::lock_guard guard(lock);
    const tinyxml2::XMLElement* root = loaded ? document.RootElement() : nullptr;
    const tinyxml2::XMLElement* setting = root ? root->FirstChildElement(key.c_str()) : nullptr;
    if (!setting) {
        return false;
    }
    // Not GetText, which would look past a leading comment.
    const tinyxml2::XMLNode* content = setting->FirstChild();
    value = content && content->ToText() ? content->Value() : "";
    return !value.empty();
}

std::string ProductConfig::GetValue(const std::string& key) const {
    std::string value;
    GetValue(key, value);
    return value;
}
