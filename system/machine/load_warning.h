#pragma once

#include <cstdint>
#include <vector>

// To the nearest integer, halves away from zero. What is no number or does not fit gives 0.
uint32_t RoundLoad(double percent);

// Decides when the machine is too busy for a class. The processor is judged by its average over
// thirty samples, so that a spike passes; the memory by the last of them.
class LoadWarning {
public:
    // "CPU", "MEMORY" or "CPU and MEMORY" when this sample calls for a warning, otherwise null.
    const char* AddSample(uint32_t cpuLoad, uint32_t memoryLoad);

private:
    const uint32_t performanceWarningThreshold = 95;
    std::vector<uint32_t> cpuLoadSamples;
};
