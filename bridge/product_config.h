#pragma once

#include <tinyxml2.h>

#include <mutex>
#include <string>

// "ProductConfig.xml" beside the host executable, and the user's interface language. Both are
// read once, on first use, and never change afterwards, so any thread may ask.
class ProductConfig {
public:
    static const ProductConfig& Instance();

    // True when the setting is there and not empty. A missing one leaves `value` as it was.
    bool GetValue(const std::string& key, std::string& value) const;

    // The setting, or an empty text.
    std::string GetValue(const std::string& key) const;

    bool isChinese = true;

private:
    ProductConfig();
    void LoadFile();
    void ReadLanguage();

    bool loaded = false;
    tinyxml2::XMLDocument document;
    mutable std::mutex lock;  // tinyxml2 decodes names and texts in place when first read.
};
