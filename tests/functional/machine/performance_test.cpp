/*
 * Feeds the performance monitor fixed Windows figures and checks the one warning and the
 * GetCurrentPerform reply that come of them, then checks the processor, memory and Windows version
 * against the real machine. The replacement functions go in before the client runs, so that the
 * monitor's first sample already sees them. The pause replacement and the first test share a
 * counter and a journal: the monitor races through its samples, reports that it has stopped, and
 * only then are its results read.
 */
#include <windows.h>

#include <cpuid.h>
#include <pdh.h>
#include <pdhmsg.h>

#include <atomic>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr uint64_t kGibibyte = uint64_t{1} << 30;

std::string OkWithText(const std::string& text) {
    return OkWith('"' + text + '"');
}

// A busy machine: two fixed drives, a removable one, and one that does not answer.

DWORD WINAPI FourDrives(DWORD, wchar_t* roots) {
    // Four roots of three characters and a null make 16, and the literal's own closing null makes
    // 17. All 17 are copied, but 16 is returned, because Windows does not count the last null.
    constexpr wchar_t kRoots[] = L"C:\\\0D:\\\0E:\\\0F:\\\0";
    std::copy(std::begin(kRoots), std::end(kRoots), roots);
    return std::size(kRoots) - 1;
}

UINT WINAPI DriveType(const wchar_t* root) {
    return root[0] == L'D' ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

BOOL WINAPI DiskSpace(const wchar_t* root, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                      ULARGE_INTEGER* freeToAll) {
    // 1.9 GiB free and 100.7 GiB in total show the rounding: each drive counts as 1 and 100 whole
    // gibibytes. Multiplying before dividing keeps the tenths.
    freeToCaller->QuadPart = kGibibyte * 19 / 10;
    total->QuadPart = kGibibyte * 1007 / 10;
    // Differs from the caller's share, so that reading the wrong figure would show in the reply.
    freeToAll->QuadPart = kGibibyte * 50;
    // E fails with its figures filled in, so a caller that ignored the result would count a third
    // drive.
    return root[0] != L'E';
}

BOOL WINAPI FullMemory(MEMORYSTATUSEX* status) {
    status->dwMemoryLoad = 97;
    status->ullTotalPhys = 8 * kGibibyte;
    status->ullAvailPhys = kGibibyte / 4;
    return TRUE;
}

// The real counter is read first, so that one which was not opened properly shows.
PDH_STATUS WINAPI BusyProcessor(PDH_HCOUNTER counter, DWORD format, DWORD* type,
                                PDH_FMT_COUNTERVALUE* value) {
    const PDH_STATUS status = PdhGetFormattedCounterValue(counter, format, type, value);
    // Reported as 97, so cutting off the fraction instead of rounding would show.
    value->doubleValue = 96.5;
    return status;
}

std::atomic<int> pauses;
Journal lastPause;

// Skips 58 of the monitor's one-second pauses. Nothing but Destroy ends the next one.
DWORD WINAPI SkippedPause(HANDLE handle, DWORD milliseconds) {
    // Other waits must keep their real meaning, so only the one-second pause is counted.
    if (milliseconds != 1000) {
        return WaitForSingleObject(handle, milliseconds);
    }
    // Calls 1 to 58 return at once and the 59th blocks. That is more than thirty samples but fewer
    // than sixty, so one warning is due.
    if (++pauses < 59) {
        return WAIT_TIMEOUT;
    }
    // Must come before the wait below, which does not return while the test is still checking.
    lastPause.Add({});
    return WaitForSingleObject(handle, INFINITE);
}

TEST(PerformanceMonitor, WarnsOfABusyMachineOnceInThirtySamples) {
    Client client;
    pauses = 0;
    REPLACE_IMPORT(GetLogicalDriveStringsW, FourDrives);
    REPLACE_IMPORT(GetDriveTypeW, DriveType);
    REPLACE_IMPORT(GetDiskFreeSpaceExW, DiskSpace);
    REPLACE_IMPORT(GlobalMemoryStatusEx, FullMemory);
    REPLACE_IMPORT(PdhGetFormattedCounterValue, BusyProcessor);
    REPLACE_IMPORT(WaitForSingleObject, SkippedPause);
    client.Run();
    client.Run();
    lastPause.Next();

    EXPECT_THAT(
        client.events.Take(),
        ElementsAre(
            R"({"funcName":"PerformanceWarning","params":{"code":0,"data":"CPU and MEMORY"}})"));
    // C and F count, D is removable and E fails: 2 x 100 x 1024 = 204800 and 2 x 1 x 1024 = 2048.
    EXPECT_EQ(
        client.Call("GetCurrentPerform"),
        OkWithText("{'totalDiskSpace':'204800','freeDiskSpace':'2048',"
                   "'totalPhysicalMemory':'8192','freePhysicalMemory':'256','cpuLoad':'97'}"));
}

// Fails for every path, which leaves PdhAddEnglishCounterW as the way to a working counter.
PDH_STATUS WINAPI AddTranslatedCounter(PDH_HQUERY, const wchar_t*, DWORD_PTR, PDH_HCOUNTER*) {
    return static_cast<PDH_STATUS>(PDH_CSTATUS_NO_OBJECT);
}

TEST(PerformanceMonitor, FindsItsCounterOnATranslatedWindowsAndOnXp) {
    for (const bool translated : {true, false}) {
        Client client;
        if (translated) {
            REPLACE_IMPORT(PdhAddCounterW, AddTranslatedCounter);
        } else {
            // Windows XP has no such export, so here PdhAddCounterW has to do.
            HideExport("PdhAddEnglishCounterW");
        }
        REPLACE_IMPORT(PdhGetFormattedCounterValue, BusyProcessor);
        client.Run();
        // A processor load needs two collections, so the first readings may fail with the real
        // status that BusyProcessor passes on.
        WaitUntil([&] {
            return client.Call("GetCurrentPerform").find("'cpuLoad':'97'") != std::string::npos;
        });
    }
}

TEST(PerformanceMonitor, ReadsThisMachine) {
    Client client;
    client.Run();

    // Three leaves of 16 bytes fill 48 bytes. The thirteenth number stays zero and ends the text
    // even if the brand uses them all.
    unsigned registers[13] = {};
    for (unsigned i = 0; i < 3; ++i) {
        unsigned* leaf = registers + 4 * i;
        __get_cpuid(0x80000002 + i, leaf, leaf + 1, leaf + 2, leaf + 3);
    }
    const char* brand = reinterpret_cast<char*>(registers);
    EXPECT_EQ(client.Call("GetCPUType"), OkWithText(std::string("{'cpuType':'") + brand +
                                                    "','cpuFreq':'" + (brand + 40) + "'}"));

    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    std::string figures;
    // Until the first sample is stored, every figure is '0'.
    WaitUntil([&] {
        figures = client.Call("GetCurrentPerform");
        return figures.find("'freePhysicalMemory':'0'") == figures.npos;
    });
    EXPECT_THAT(figures, HasSubstr("'totalPhysicalMemory':'" +
                                   std::to_string(memory.ullTotalPhys >> 20) + "'"));
    EXPECT_THAT(figures, Not(HasSubstr("'totalDiskSpace':'0'")));
}

TEST(PerformanceMonitor, NeedsAnEngineThatAcceptedTheHost) {
    const std::vector<Exchange> nothingKnown = {
        {"GetCPUType", "", OkWithText("{'cpuType':'','cpuFreq':''}")},
        {"GetCurrentPerform", "",
         OkWithText("{'totalDiskSpace':'0','freeDiskSpace':'0','totalPhysicalMemory':'0',"
                    "'freePhysicalMemory':'0','cpuLoad':'0'}")},
    };
    Client client;
    client.Refuse("engine.SetHost");
    client.Call("RunQEL");
    // Drops the calls made by RunQEL, so that the exchanges below start from an empty journal.
    client.calls.Take();
    client.Expect(nothingKnown);

    client->DisableEngine();
    client.Run();
    client.Expect(nothingKnown);
}

TEST(GetOSVersion, AsksWindowsEachTime) {
    Client client;
    const std::string real = client.Call("GetOSVersion");
    EXPECT_THAT(real, HasSubstr("{'osVersion':'Microsoft Windows "));
    EXPECT_THAT(real, Not(HasSubstr("Server")));

    // Version 6.3 is also Windows 8.1, so the product type has to decide the name. The same client
    // answers anew, so nothing was kept from the first call.
    PretendWindows(WindowsVersion{6, 3, VER_NT_SERVER});
    EXPECT_EQ(client.Call("GetOSVersion"),
              OkWithText("{'osVersion':'Microsoft Windows Server 2012 R2'}"));

    PretendWindows(std::nullopt);
    EXPECT_EQ(client.Call("GetOSVersion"), OkWithText("{'osVersion':'unknown OperatingSystem'}"));
}

}  // namespace
