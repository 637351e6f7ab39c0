#include "system/machine/machine_figures.h"

#include <cpuid.h>

#include <cwchar>
#include <iterator>

#include "platform/module.h"
#include "system/machine/load_warning.h"

namespace {

constexpr size_t kBrandSize = 48;

// Where a brand that fills its field has the frequency: "... CPU @ 3.40GHz".
constexpr size_t kFrequencyOffset = 40;

// All of the field, zero bytes included. All zeros on a processor that has no brand text.
std::string ReadProcessorBrand() {
    constexpr unsigned kFirstBrandLeaf = 0x80000002;
    unsigned registers[3][4] = {};
    static_assert(sizeof registers == kBrandSize);
    for (unsigned i = 0; i < 3; ++i) {
        auto& [eax, ebx, ecx, edx] = registers[i];
        __get_cpuid(kFirstBrandLeaf + i, &eax, &ebx, &ecx, &edx);
    }
    return {reinterpret_cast<const char*>(registers), kBrandSize};
}

MEMORYSTATUSEX ReadMemoryStatus() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status : MEMORYSTATUSEX{};
}

uint32_t ToMebibytes(uint64_t bytes) {
    return static_cast<uint32_t>(bytes >> 20);
}

std::vector<std::wstring> ListFixedDrives() {
    // Room for every letter, so that a drive which appears meanwhile cannot outgrow it.
    wchar_t driveStrings[26 * 4 + 1] = {};
    GetLogicalDriveStringsW(std::size(driveStrings), driveStrings);

    std::vector<std::wstring> drives;
    for (const wchar_t* root = driveStrings; *root; root += std::wcslen(root) + 1) {
        if (GetDriveTypeW(root) == DRIVE_FIXED) {
            drives.emplace_back(root);
        }
    }
    return drives;
}

struct DiskSpace {
    uint32_t total = 0;
    uint32_t free = 0;
};

DiskSpace SumDiskSpace(const std::vector<std::wstring>& drives) {
    const auto inWholeGibibytes = [](ULARGE_INTEGER bytes) {
        return static_cast<uint32_t>(bytes.QuadPart >> 30) * 1024;
    };
    DiskSpace sum;
    for (const std::wstring& root : drives) {
        ULARGE_INTEGER freeToCaller, total, freeToAll;
        if (GetDiskFreeSpaceExW(root.c_str(), &freeToCaller, &total, &freeToAll)) {
            sum.total += inWholeGibibytes(total);
            sum.free += inWholeGibibytes(freeToCaller);
        }
    }
    return sum;
}

}  // namespace

void MachineFigures::Survey() {
    OpenCounter();

    const std::string brand = ReadProcessorBrand();
    cpuType = brand.c_str();
    cpuFreq = brand.c_str() + kFrequencyOffset;

    totalPhysicalMemory = ToMebibytes(ReadMemoryStatus().ullTotalPhys);
    fixedDrives = ListFixedDrives();
    totalDiskSpace = SumDiskSpace(fixedDrives).total;
}

void MachineFigures::Sample() {
    const MEMORYSTATUSEX memory = ReadMemoryStatus();
    memoryLoad = memory.dwMemoryLoad;
    freePhysicalMemory = ToMebibytes(memory.ullAvailPhys);
    freeDiskSpace = SumDiskSpace(fixedDrives).free;
    cpuLoad = RoundLoad(ReadCounter());
}

void MachineFigures::OpenCounter() {
    PDH_HQUERY query = nullptr;
    if (PdhOpenQueryW(nullptr, 0, &query) != ERROR_SUCCESS) {
        return;
    }
    cpuQuery.reset(query);
    // PdhAddCounterW takes the names in Windows' own language, but is all that XP has.
    auto* addEnglish =
        FindExport<decltype(PdhAddCounterW)>(GetModuleHandleW(L"pdh.dll"), "PdhAddEnglishCounterW");
    auto* add = addEnglish ? addEnglish : PdhAddCounterW;
    add(query, L"\\Processor(_Total)\\% Processor Time", 0, &cpuCounter);
    PdhCollectQueryData(query);  // A rate needs two readings.
}

double MachineFigures::ReadCounter() {
    if (!cpuQuery) {
        return 0;
    }
    PdhCollectQueryData(cpuQuery.get());
    PDH_FMT_COUNTERVALUE value = {};
    const auto status = PdhGetFormattedCounterValue(cpuCounter, PDH_FMT_DOUBLE, nullptr, &value);
    return status == ERROR_SUCCESS ? value.doubleValue : 0;
}
