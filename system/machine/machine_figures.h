#pragma once

#include <windows.h>

#include <pdh.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

// What the machine has, and how much of it is in use. Sizes are in MiB, those of disks counted in
// whole GiB for each fixed drive; loads are in percent. Whatever cannot be read counts as zero.
class MachineFigures {
public:
    // Opens the processor-time counter and reads the totals. Not while another thread samples.
    void Survey();

    // Reads the current figures. The processor's load is that since the previous call.
    void Sample();

    // Written by Survey.
    std::string cpuType;
    std::string cpuFreq;
    uint32_t totalPhysicalMemory = 0;
    uint32_t totalDiskSpace = 0;

    // Written by Sample, read by any thread.
    std::atomic<uint32_t> freePhysicalMemory = 0;
    std::atomic<uint32_t> freeDiskSpace = 0;
    std::atomic<uint32_t> cpuLoad = 0;
    std::atomic<uint32_t> memoryLoad = 0;

    void CloseCounter() { cpuQuery.reset(); }

private:
    void OpenCounter();
    double ReadCounter();

    UniqueResource<PDH_HQUERY, PdhCloseQuery> cpuQuery;
    PDH_HCOUNTER cpuCounter = nullptr;  // Belongs to the query.
    std::vector<std::wstring> fixedDrives;
};
