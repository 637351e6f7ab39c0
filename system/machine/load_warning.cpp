#include "system/machine/load_warning.h"

#include <cmath>
#include <numeric>

namespace {

constexpr size_t kSamplesPerVerdict = 30;

}  // namespace

uint32_t RoundLoad(double percent) {
    const double rounded = std::round(percent);
    const bool fits = rounded >= INT32_MIN && rounded <= INT32_MAX;
    return fits ? static_cast<uint32_t>(static_cast<int32_t>(rounded)) : 0;
}

const char* LoadWarning::AddSample(uint32_t cpuLoad, uint32_t memoryLoad) {
    cpuLoadSamples.push_back(cpuLoad);
    if (cpuLoadSamples.size() < kSamplesPerVerdict) {
        return nullptr;
    }
    const double sum = std::accumulate(cpuLoadSamples.begin(), cpuLoadSamples.end(), uint32_t{0});
    cpuLoadSamples.clear();

    const bool memoryHigh = memoryLoad >= performanceWarningThreshold;
    if (RoundLoad(sum / kSamplesPerVerdict) >= performanceWarningThreshold) {
        return memoryHigh ? "CPU and MEMORY" : "CPU";
    }
    return memoryHigh ? "MEMORY" : nullptr;
}
