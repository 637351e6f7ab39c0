#include <gtest/gtest.h>

#include <limits>

#include "bridge/json_text.h"

namespace {

TEST(JsonText, WritesTheWireForm) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "b":1, "a":[ ], "B":{ }, "é":null, "ab":[true,false] } // note)",
         R"({"B":{},"a":[],"ab":[true,false],"b":1,"é":null})"},
        {R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
        {R"({"k\u0000":"\u0000\u001f\u4e2d"})", R"({"k\u0000":"\u0000\u001F中"})"},
        {"\"\x7F\xFF\"", "\"\x7F\xFF\""},
        {"[-9223372036854775808,18446744073709551615]",
         "[-9223372036854775808,18446744073709551615]"},
    };
    for (const auto& [input, output] : cases) {
        EXPECT_EQ(WriteJson(ParseJson(input).value()), output + std::string("\n"));
    }
}

TEST(JsonText, WritesRealsWithOneTrailingZero) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {100.0, "100.0"},
        {0.5, "0.50"},
        {-2.25, "-2.250"},
        {0.1, "0.10"},
        {0.1f, "0.1000000014901161"},
        {0.0001, "0.00010"},
        {0.00001, "1.000000000000000e-05"},
        {1e15, "1000000000000000.0"},
        {1e16, "1.000000000000000e+16"},
        {1e100, "1.000000000000000e+100"},
        {1.7976931348623153e308, "1.797693134862315e+308"},
        {-1.7976931348623155e308, "-1.7976931348623155e+308"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatReal(value), text);
    }
}

TEST(JsonText, ParsingFailsQuietly) {
    for (const std::string& text : {std::string(), std::string("{"), std::string(100'000, '[')}) {
        EXPECT_FALSE(ParseJson(text).has_value());
    }
}

}  // namespace
