#include "system/machine/machine_code.h"

#include <cpuid.h>
#include <iphlpapi.h>
#include <winsock2.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "system/codecs/md5.h"

namespace {

// One dash, at the end. Codes already issued depend on it.
std::string AdapterText(const IP_ADAPTER_INFO& adapter) {
    std::string text;
    for (size_t i = 0; i < std::min<size_t>(adapter.AddressLength, sizeof adapter.Address); ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", adapter.Address[i]);
        text += digits;
    }
    return text + '-';
}

std::vector<std::string> GetMacAddresses() {
    ULONG size = 0;
    GetAdaptersInfo(nullptr, &size);
    std::vector<IP_ADAPTER_INFO> records(size / sizeof(IP_ADAPTER_INFO) + 1);
    if (GetAdaptersInfo(records.data(), &size) != ERROR_SUCCESS) {
        return {};
    }

    std::vector<std::string> addresses;
    for (const IP_ADAPTER_INFO* adapter = records.data(); adapter; adapter = adapter->Next) {
        if (adapter->AddressLength > 0) {
            addresses.push_back(AdapterText(*adapter));
        }
    }
    return addresses;
}

std::string GetCpuId() {
    unsigned signature = 0, features = 0, unused;
    __get_cpuid(1, &signature, &unused, &unused, &features);
    char text[17];
    std::snprintf(text, sizeof text, "%08X%08X", features, signature);
    return text;
}

}  // namespace

std::string ComputeMachineCode() {
    const std::string cpu = GetCpuId();
    std::string code;
    for (const std::string& address : GetMacAddresses()) {
        if (!code.empty()) {
            code += ',';
        }
        for (const char digit : Md5Hex(address + cpu)) {
            code += digit >= 'a' ? static_cast<char>(digit - 'a' + 'A') : digit;
        }
    }
    return code;
}
