// JSON to and from text.
//
// jsoncpp parses, but the writing is ours: the page depends on the exact bytes, and jsoncpp's
// have changed from version to version.
#pragma once

#include <json/value.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Nothing when the text is not JSON or is nested too deeply. Comments are allowed and dropped.
std::optional<Json::Value> ParseJson(std::string_view text);

// A whole document: compact, keys in byte order, and one newline at the end.
std::string WriteJson(const Json::Value& value);

// The same form without the newline, appended to `output`.
void AppendJson(std::string& output, const Json::Value& value);
void AppendJsonString(std::string& output, std::string_view text);

// Sixteen significant digits, of whose trailing zeros one is kept: 1.0, 0.50, 2.250. The two
// largest magnitudes get seventeen. A value that is not finite gives "null". The process's locale
// has no say.
std::string FormatReal(double value);

// JsonObject({{"width", 640}, {"height", 360}})
Json::Value JsonObject(std::initializer_list<std::pair<const char*, Json::Value>> members);
