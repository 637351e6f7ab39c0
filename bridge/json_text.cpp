#include "bridge/json_text.h"

#include <json/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kSignificantDigits = 16;

// From here up, sixteen digits round past the largest double, and the text would not parse.
constexpr double kNeedsAnotherDigit = 1.7976931348623155e308;

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[32];
    return {buffer, std::to_chars(buffer, std::end(buffer), value, format, precision).ptr};
}

void AppendEscape(std::string& output, char character) {
    constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view kLetters = "\"\\bfnrt";
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";

    output += '\\';
    if (const size_t index = kEscaped.find(character); index != kEscaped.npos) {
        output += kLetters[index];
    } else {
        output += "u00";
        output += kHexDigits[character >> 4];
        output += kHexDigits[character & 0xF];
    }
}

std::string_view Between(const char* begin, const char* end) {
    return {begin, static_cast<size_t>(end - begin)};
}

// jsoncpp keeps an object's members in the byte order of their keys.
void AppendObject(std::string& output, const Json::Value& object) {
    output += '{';
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (member != object.begin()) {
            output += ',';
        }
        const char* end = nullptr;
        const char* begin = member.memberName(&end);
        AppendJsonString(output, Between(begin, end));
        output += ':';
        AppendJson(output, *member);
    }
    output += '}';
}

void AppendArray(std::string& output, const Json::Value& array) {
    output += '[';
    for (Json::ArrayIndex index = 0; index < array.size(); ++index) {
        if (index != 0) {
            output += ',';
        }
        AppendJson(output, array[index]);
    }
    output += ']';
}

}  // namespace

std::optional<Json::Value> ParseJson(std::string_view text) {
    Json::Value root;
    try {
        if (Json::Reader().parse(text.data(), text.data() + text.size(), root, false)) {
            return root;
        }
    } catch (const Json::Exception&) {
        // This is how the reader reports its nesting limit.
    }
    return std::nullopt;
}

std::string WriteJson(const Json::Value& value) {
    std::string output;
    AppendJson(output, value);
    output += '\n';
    return output;
}

void AppendJson(std::string& output, const Json::Value& value) {
    switch (value.type()) {
        case Json::nullValue:
            output += "null";
            break;
        case Json::booleanValue:
            output += value.asBool() ? "true" : "false";
            break;
        case Json::intValue:
            output += std::to_string(value.asLargestInt());
            break;
        case Json::uintValue:
            output += std::to_string(value.asLargestUInt());
            break;
        case Json::realValue:
            output += FormatReal(value.asDouble());
            break;
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            value.getString(&begin, &end);
            AppendJsonString(output, Between(begin, end));
            break;
        }
        case Json::arrayValue:
            AppendArray(output, value);
            break;
        case Json::objectValue:
            AppendObject(output, value);
            break;
    }
}

void AppendJsonString(std::string& output, std::string_view text) {
    output += '"';
    const char* const end = text.data() + text.size();
    for (const char* plain = text.data(); plain != end;) {
        const char* special = std::find_if(plain, end, [](char character) {
            return character == '"' || character == '\\' ||
                   static_cast<unsigned char>(character) < 0x20;
        });
        output += Between(plain, special);
        if (special != end) {
            AppendEscape(output, *special++);
        }
        plain = special;
    }
    output += '"';
}

std::string FormatReal(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    if (std::abs(value) >= kNeedsAnotherDigit) {
        return ToChars(value, std::chars_format::scientific, kSignificantDigits);
    }

    // As "%#.16g" does: the exponent after rounding chooses the notation.
    std::string text = ToChars(value, std::chars_format::scientific, kSignificantDigits - 1);
    const int exponent = std::atoi(&text[text.find('e') + 1]);
    if (exponent < -4 || exponent >= kSignificantDigits) {
        return text;
    }

    const int decimals = kSignificantDigits - 1 - exponent;
    text = ToChars(value, std::chars_format::fixed, decimals);
    if (decimals == 0) {
        return text + ".0";
    }
    return text.substr(0, text.find_last_not_of('0') + 2);
}

Json::Value JsonObject(std::initializer_list<std::pair<const char*, Json::Value>> members) {
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : members) {
        object[key] = value;
    }
    return object;
}
