#include "platform/skin.h"

#include <charconv>
#include <string_view>

#include "platform/text_encoding.h"
#include "platform/xml_file.h"

namespace {

using Element = tinyxml2::XMLElement;

// More than any screen, and too little to overflow a sum.
constexpr int kLargestNumber = 10'000;

struct BrokenSkin {};

unsigned ParseDigits(std::string_view digits, int base) {
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || stop != end) {
        throw BrokenSkin();
    }
    return value;
}

std::string_view Attribute(const Element& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

int Number(const Element& element, const char* name, unsigned smallest) {
    const unsigned value = ParseDigits(Attribute(element, name), 10);
    if (value < smallest || value > kLargestNumber) {
        throw BrokenSkin();
    }
    return static_cast<int>(value);
}

// "#RRGGBB"
COLORREF Color(const Element& element, const char* name, COLORREF fallback) {
    const std::string_view text = Attribute(element, name);
    if (text.empty()) {
        return fallback;
    }
    if (text.size() != 7 || text.front() != '#') {
        throw BrokenSkin();
    }
    const auto channel = [&](size_t start) { return ParseDigits(text.substr(start, 2), 16); };
    return RGB(channel(1), channel(3), channel(5));
}

LabelSkin ReadLabel(const Element& element, COLORREF windowBackground) {
    LabelSkin label;
    label.name = Utf8ToUtf16(Attribute(element, "name"));
    label.text = Utf8ToUtf16(Attribute(element, "text"));
    label.x = Number(element, "x", 0);
    label.y = Number(element, "y", 0);
    label.width = Number(element, "width", 1);
    label.height = Number(element, "height", 1);
    label.color = Color(element, "color", RGB(0, 0, 0));
    label.background = Color(element, "background", windowBackground);
    label.font = Utf8ToUtf16(Attribute(element, "font"));
    label.fontSize = Number(element, "fontSize", 1);
    label.bold = element.BoolAttribute("bold");
    label.centered = element.BoolAttribute("centered");
    label.lineHeight =
        element.Attribute("lineHeight") ? Number(element, "lineHeight", 1) : label.fontSize;
    label.columns = element.Attribute("columns") ? Number(element, "columns", 1) : 0;
    return label;
}

Skin ReadWindow(const Element& element) {
    Skin skin;
    skin.width = Number(element, "width", 1);
    skin.height = Number(element, "height", 1);
    skin.background = Color(element, "background", RGB(255, 255, 255));
    skin.border = Color(element, "border", skin.background);
    for (const Element* label = element.FirstChildElement("Label"); label;
         label = label->NextSiblingElement("Label")) {
        skin.labels.push_back(ReadLabel(*label, skin.background));
    }
    return skin;
}

}  // namespace

std::optional<Skin> LoadSkin(const std::wstring& path) {
    tinyxml2::XMLDocument document;
    if (LoadXmlFile(document, path) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const Element* window = document.FirstChildElement("Window");
    try {
        return window ? std::optional(ReadWindow(*window)) : std::nullopt;
    } catch (const BrokenSkin&) {
        return std::nullopt;
    }
}
