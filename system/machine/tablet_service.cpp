#include "system/machine/tablet_service.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr wchar_t kServiceName[] = L"TabletInputService";
constexpr DWORD kStopLimitMs = 30000;

void Print(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

void PrintFailure(const char* operation) {
    std::printf("%s failed (%d)\n", operation, static_cast<int>(GetLastError()));
    std::fflush(stdout);
}

void PrintNotStarted(const SERVICE_STATUS& status) {
    std::printf(
        "Service not started. \n"
        "  Current State: %d\n  Exit Code: %d\n  Check Point: %d\n  Wait Hint: %d\n",
        static_cast<int>(status.dwCurrentState), static_cast<int>(status.dwWin32ExitCode),
        static_cast<int>(status.dwCheckPoint), static_cast<int>(status.dwWaitHint));
    std::fflush(stdout);
}

void PrintQueryFailure() {
    PrintFailure("QueryServiceStatusEx");
}

DWORD PollInterval(const SERVICE_STATUS& status) {
    return std::clamp<DWORD>(status.dwWaitHint / 10, 1000, 10000);
}

enum class WaitOutcome { kDone, kQueryFailed, kTimedOut };

// Waits for the service to leave its pending state, for as long as it reports progress within
// its own wait hint.
WaitOutcome WaitWhileProgressing(ServiceControl& control, Service& service, DWORD pendingState,
                                 SERVICE_STATUS& status) {
    DWORD checkPoint = status.dwCheckPoint;
    DWORD lastProgress = control.Now();
    bool mayWait = true;
    // The state is judged first: a service that has arrived reports no check point and no hint,
    // which would otherwise pass for a stall.
    while (status.dwCurrentState == pendingState) {
        if (!mayWait) {
            return WaitOutcome::kTimedOut;
        }
        mayWait = control.Pause(PollInterval(status));
        if (!service.Query(status)) {
            return WaitOutcome::kQueryFailed;
        }
        if (status.dwCheckPoint > checkPoint) {
            checkPoint = status.dwCheckPoint;
            lastProgress = control.Now();
        } else if (control.Now() - lastProgress > status.dwWaitHint) {
            mayWait = false;
        }
    }
    return WaitOutcome::kDone;
}

// One step of a wait for a stop that has had its time since `start`.
WaitOutcome PauseAndQuery(ServiceControl& control, Service& service, DWORD pause, DWORD start,
                          SERVICE_STATUS& status) {
    const bool mayWait = control.Pause(pause);
    if (!service.Query(status)) {
        return WaitOutcome::kQueryFailed;
    }
    const bool inTime = mayWait && control.Now() - start <= kStopLimitMs;
    return inTime || status.dwCurrentState == SERVICE_STOPPED ? WaitOutcome::kDone
                                                              : WaitOutcome::kTimedOut;
}

WaitOutcome WaitUntilStopped(ServiceControl& control, Service& service, DWORD start,
                             SERVICE_STATUS& status) {
    // Many services give a wait hint of 0, which must not become a busy loop.
    constexpr DWORD kShortestPauseMs = 50;
    WaitOutcome outcome = WaitOutcome::kDone;
    while (outcome == WaitOutcome::kDone && status.dwCurrentState != SERVICE_STOPPED) {
        const DWORD pause = std::max(status.dwWaitHint, kShortestPauseMs);
        outcome = PauseAndQuery(control, service, pause, start, status);
    }
    return outcome;
}

// Gives up at the first one that does not stop. All of them share one time limit.
bool StopDependentServices(ServiceControl& control, Service& service) {
    const DWORD start = control.Now();
    const auto names = service.ActiveDependents();
    return names && std::all_of(names->begin(), names->end(), [&](const std::wstring& name) {
               const auto dependent =
                   control.Open(name.c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS);
               SERVICE_STATUS status = {};
               return dependent && dependent->RequestStop(status) &&
                      WaitUntilStopped(control, *dependent, start, status) == WaitOutcome::kDone;
           });
}

}  // namespace

ServiceStartResult StartTabletInputService(ServiceControl& control) {
    if (!control.Connect()) {
        PrintFailure("OpenSCManager");
        return ServiceStartResult::kNoManager;
    }
    const auto service = control.Open(kServiceName, SERVICE_ALL_ACCESS);
    if (!service) {
        PrintFailure("OpenService");
        return ServiceStartResult::kNoService;
    }
    SERVICE_STATUS status = {};
    if (!service->Query(status)) {
        PrintQueryFailure();
        return ServiceStartResult::kNoStatus;
    }
    if (status.dwCurrentState != SERVICE_STOPPED && status.dwCurrentState != SERVICE_STOP_PENDING) {
        Print("Cannot start the service because it is already running");
        return ServiceStartResult::kStarted;
    }

    const WaitOutcome stop = WaitWhileProgressing(control, *service, SERVICE_STOP_PENDING, status);
    if (stop == WaitOutcome::kQueryFailed) {
        PrintQueryFailure();
        return ServiceStartResult::kNoStatusWhileStopping;
    }
    if (stop == WaitOutcome::kTimedOut) {
        Print("Timeout waiting for service to stop");
        return ServiceStartResult::kEarlierStopStalled;
    }

    if (!service->RequestStart()) {
        PrintFailure("StartService");
        return ServiceStartResult::kRefused;
    }
    Print("Service start pending...");
    if (!service->Query(status)) {
        PrintQueryFailure();
        return ServiceStartResult::kNoStatusAfterStart;
    }
    if (WaitWhileProgressing(control, *service, SERVICE_START_PENDING, status) ==
        WaitOutcome::kQueryFailed) {
        PrintQueryFailure();
    }
    if (status.dwCurrentState != SERVICE_RUNNING) {
        PrintNotStarted(status);
        return ServiceStartResult::kNotRunning;
    }
    Print("Service started successfully.");
    return ServiceStartResult::kStarted;
}

ServiceStopResult StopTabletInputService(ServiceControl& control) {
    const DWORD start = control.Now();
    if (!control.Connect()) {
        return ServiceStopResult::kNoManager;
    }
    const auto service = control.Open(kServiceName, SERVICE_ALL_ACCESS);
    if (!service) {
        return ServiceStopResult::kNoService;
    }
    if (service->SetDemandStart()) {
        Print("Change service start type to DEMAND successfully.");
    } else {
        PrintFailure("ChangeServiceConfig");
    }
    SERVICE_STATUS status = {};
    if (!service->Query(status)) {
        PrintQueryFailure();
        return ServiceStopResult::kNoStatus;
    }

    while (status.dwCurrentState == SERVICE_STOP_PENDING) {
        const WaitOutcome step =
            PauseAndQuery(control, *service, PollInterval(status), start, status);
        if (step == WaitOutcome::kQueryFailed) {
            return ServiceStopResult::kNoStatusWhileStopping;
        }
        if (step == WaitOutcome::kTimedOut) {
            return ServiceStopResult::kEarlierStopTimedOut;
        }
    }
    if (status.dwCurrentState == SERVICE_STOPPED) {
        return ServiceStopResult::kStopped;
    }

    StopDependentServices(control, *service);  // One that stays makes the next step fail.
    if (!service->RequestStop(status)) {
        PrintFailure("ControlService");
        return ServiceStopResult::kRefused;
    }
    const WaitOutcome stop = WaitUntilStopped(control, *service, start, status);
    if (stop == WaitOutcome::kQueryFailed) {
        PrintQueryFailure();
        return ServiceStopResult::kNoStatusWhileStopping;
    }
    if (stop == WaitOutcome::kTimedOut) {
        Print("Wait timed out");
        return ServiceStopResult::kTimedOut;
    }
    Print("Service stopped successfully");
    return ServiceStopResult::kStopped;
}
