// The command that turns the page's encoded texts back into plain ones.

#include "bridge/product_config.h"
#include "bridge/qel_impl.h"
#include "system/codecs/base64.h"
#include "system/codecs/des.h"
#include "system/codecs/md5.h"

namespace {

constexpr size_t kSaltLength = 8;

}  // namespace

const char* QELImple::DecodeData(Params params) {
    const auto encodedData = params.Required<std::string>("encodedData");
    const auto key = params.Required<std::string>("key");
    const std::string salt = ProductConfig::Instance().GetValue("decodeKeySalt");
    if (salt.size() != kSaltLength) {
        return ReplyErr();
    }
    const auto text = DesDecrypt(Md5Hex(key + Md5Hex(salt)), Base64Decode(encodedData));
    return text ? ReplyOk(*text) : ReplyErr();
}
