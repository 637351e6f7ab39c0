#include <gtest/gtest.h>

#include "bridge/json_text.h"
#include "bridge/params.h"

namespace {

constexpr std::nullopt_t kFails = std::nullopt;

template <typename T>
void ExpectConversions(std::initializer_list<std::pair<const char*, std::optional<T>>> cases) {
    for (const auto& [json, expected] : cases) {
        const Json::Value value = ParseJson(json).value();
        if (expected) {
            EXPECT_EQ(Convert<T>(value), *expected) << json;
        } else {
            EXPECT_THROW(Convert<T>(value), CommandFailure) << json;
        }
    }
}

TEST(Params, ConvertsOnlyWhatFits) {
    ExpectConversions<std::string>({{R"("a")", "a"},
                                    {"-12", "-12"},
                                    {"0.5", "0.50"},
                                    {"2.0", "2.0"},
                                    {"true", "true"},
                                    {"null", ""},
                                    {"[]", kFails},
                                    {"{}", kFails}});
    ExpectConversions<bool>({{"true", true},
                             {"0", false},
                             {"-2", true},
                             {"0.1", true},
                             {"null", false},
                             {R"("true")", kFails},
                             {"[]", kFails}});
    ExpectConversions<int>({{"2147483647", 2147483647},
                            {"-2147483648", -2147483647 - 1},
                            {"-55.9", -55},
                            {"true", 1},
                            {"2147483648", kFails},
                            {"-2147483649", kFails},
                            {"1e30", kFails},
                            {R"("1")", kFails}});
    ExpectConversions<unsigned>({{"4294967295", 4294967295u},
                                 {"1.9", 1u},
                                 {"4294967296", kFails},
                                 {"-1", kFails},
                                 {"-0.5", kFails}});
    ExpectConversions<float>({{"0.1", 0.1f}, {"false", 0.0f}, {"1e300", kFails}, {"{}", kFails}});
}

TEST(Params, TakesNullAsMissing) {
    const Json::Value object = ParseJson(R"({"one":1,"none":null})").value();
    const Params params(object);
    EXPECT_EQ(params.Optional("one", 7), 1);
    for (const char* key : {"none", "One"}) {
        EXPECT_EQ(params.Optional(key, 7), 7);
        EXPECT_THROW(params.Required<int>(key), CommandFailure);
    }
    EXPECT_TRUE(params.Contains("none"));
    EXPECT_FALSE(params.Contains("One"));
}

TEST(Params, ThatAreNoObjectFailEvenAnOptionalKey) {
    for (const char* json : {"null", "[1]", "3"}) {
        const Json::Value value = ParseJson(json).value();
        EXPECT_THROW(Params(value).Optional("key", 7), CommandFailure);
        EXPECT_TRUE(Params(value).Peek("key").isNull());
    }
}

}  // namespace
