#include "tests/support/client.h"

namespace {

// The encoded texts come from "openssl enc -des-ecb -a", under keys derived with md5sum.
const std::string kHello = R"({"encodedData":"tDYsn9oL2Hs=","key":"lesson-42"})";

TEST(DecodeData, ReadsWhatOpenSslEncrypted) {
    const ScopedFile config = ProductConfigFile("<decodeKeySalt>Pepper#8</decodeKeySalt>");
    Client client;
    const Lines logBefore = client.Log();
    const std::string tooLong(1500000, 'x');
    client.Expect({
        {"DecodeData", kHello, OkWith(R"("hello")")},
        {"DecodeData", R"({"encodedData":"52FrMDVQ4rgUWJ7iv8LWBQ==","key":"lesson-42"})",
         OkWith(R"("exactly8")")},
        {"DecodeData", R"({"encodedData":"eVzPGvhItd0y7psWrlJWK9tdxrUHpVOW","key":"lesson-42"})",
         OkWith(R"("{\"room\":\"三年级\"}")")},
        {"DecodeData", R"({"encodedData":"k8+dNueyuMYayRUmNeHrkQ==","key":42})",
         OkWith(R"("numeric key")")},
        {"DecodeData", R"({"encodedData":"","key":""})", kOk},
        {"DecodeData", R"({"encodedData":"tDYsn9oL2Hs="})", kFailed},
        {"DecodeData", R"({"key":"lesson-42"})", kFailed},
    });
    EXPECT_THAT(client.Call("DecodeData", R"({"encodedData":"tDYsn9oL2Hs=","key":"wrong"})"),
                testing::AllOf(testing::StartsWith(R"({"code":0,)"),
                               testing::Not(testing::HasSubstr("hello"))));
    EXPECT_TRUE(client.Call("DecodeData", R"({"key":"k","encodedData":")" + tooLong + "\"}") ==
                kFailed);
    EXPECT_EQ(client.Log(), logBefore);
}

TEST(DecodeData, NeedsASaltOfEightCharacters) {
    for (const char* settings : {"", "<decodeKeySalt>Pepper#</decodeKeySalt>",
                                 "<decodeKeySalt>Pepper#89</decodeKeySalt>"}) {
        const ScopedFile config = ProductConfigFile(settings);
        EXPECT_EQ(Client().Call("DecodeData", kHello), kFailed) << settings;
    }
}

}  // namespace
