#include <cpuid.h>
#include <iphlpapi.h>
#include <wincrypt.h>
#include <winsock2.h>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

// By Windows' own MD5.
std::string DigestFor(const std::string& adapterText) {
    unsigned eax = 0, edx = 0, unused;
    __get_cpuid(1, &eax, &unused, &unused, &edx);
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%s%08X%08X", adapterText.c_str(), edx, eax);

    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    BYTE digest[16] = {};
    DWORD size = sizeof digest;
    EXPECT_TRUE(
        CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
        CryptCreateHash(provider, CALG_MD5, 0, 0, &hash) &&
        CryptHashData(hash, reinterpret_cast<BYTE*>(text), length, 0) &&
        CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0));
    CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);

    for (size_t i = 0; i < sizeof digest; ++i) {
        std::snprintf(text + 2 * i, 3, "%02X", digest[i]);
    }
    return text;
}

ULONG WINAPI ThreeAdapters(IP_ADAPTER_INFO* records, ULONG* size) {
    const std::vector<BYTE> addresses[] = {{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, {}, {0x0A, 0xF0}};
    if (std::exchange(*size, 3 * sizeof *records) < 3 * sizeof *records) {
        return ERROR_BUFFER_OVERFLOW;
    }
    for (int i = 0; i < 3; ++i) {
        records[i].Next = i < 2 ? &records[i + 1] : nullptr;
        records[i].AddressLength = addresses[i].size();
        std::copy(addresses[i].begin(), addresses[i].end(), records[i].Address);
    }
    return ERROR_SUCCESS;
}

ULONG WINAPI NoAdapters(IP_ADAPTER_INFO*, ULONG*) {
    return ERROR_NO_DATA;
}

TEST(GetMachineCode, IsOneDigestForEachHardwareAddress) {
    Client client;
    const std::string real = client.Call("GetMachineCode");
    EXPECT_THAT(real, testing::StartsWith(R"({"code":0,)"));
    EXPECT_EQ(client.Call("GetMachineCode"), real);

    REPLACE_IMPORT(GetAdaptersInfo, ThreeAdapters);
    EXPECT_EQ(client.Call("GetMachineCode"),
              OkWith('"' + DigestFor("001A2B3C4D5E-") + ',' + DigestFor("0AF0-") + '"'));

    REPLACE_IMPORT(GetAdaptersInfo, NoAdapters);
    EXPECT_EQ(client.Call("GetMachineCode"), kOk);
}

}  // namespace
