#include <atomic>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

using testing::Contains;

constexpr wchar_t kTablet[] = L"TabletInputService";
constexpr wchar_t kDependent[] = L"StandInDependent";

// The stand-in service program, installed under `name` for a scope.
class ScopedService {
public:
    explicit ScopedService(const wchar_t* name) {
        // The quotes keep a path with spaces in one piece, and they are part of the text that is
        // compared with an existing service below.
        const std::wstring program = L'"' + (HostFolder() / "StandInService.exe").native() + L'"';
        // Installed for automatic start, so that the later check for SERVICE_DEMAND_START proves
        // that the command changed it.
        service.reset(CreateServiceW(manager.get(), name, nullptr, SERVICE_ALL_ACCESS,
                                     SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                                     SERVICE_ERROR_IGNORE, program.c_str(), nullptr, nullptr,
                                     nullptr, nullptr, nullptr));
        if (!service) {
            // Take over what a killed run left behind, but never Windows' own service.
            service.reset(OpenServiceW(manager.get(), name, SERVICE_ALL_ACCESS));
            if (!service || Config().lpBinaryPathName != program) {
                throw std::runtime_error("cannot install the stand-in service");
            }
            // A service that was taken over may be running, but the tests expect to begin with a
            // stopped one.
            Stop();
        }
    }

    ~ScopedService() {
        // A running service would only be marked for deletion and would keep its name in use, so
        // it is stopped first.
        Stop();
        DeleteService(service.get());
    }

    void Start() {
        StartServiceW(service.get(), 0, nullptr);
        WaitUntil([&] { return State() == SERVICE_RUNNING; });
    }

    void Stop() {
        WaitUntil([&] {
            SERVICE_STATUS status;
            // Asked again in each round, because a service that is just starting can refuse the
            // request. The result is ignored: for a service already stopped the request fails, and
            // the state below decides.
            ControlService(service.get(), SERVICE_CONTROL_STOP, &status);
            return State() == SERVICE_STOPPED;
        });
    }

    DWORD State() const {
        // If the query fails, the state stays 0, which is neither running nor stopped, so both
        // waits go on.
        SERVICE_STATUS status = {};
        QueryServiceStatus(service.get(), &status);
        return status.dwCurrentState;
    }

    const QUERY_SERVICE_CONFIGW& Config() {
        DWORD size = 0;
        // Windows puts the texts behind the record, hence the size of the whole array. The next
        // call overwrites what the returned reference shows.
        EXPECT_TRUE(QueryServiceConfigW(service.get(), config, sizeof config, &size));
        return config[0];
    }

private:
    // Declared before `service`, so that it is open when the constructor needs it and is closed
    // last.
    const UniqueServiceHandle manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)};
    UniqueServiceHandle service;
    QUERY_SERVICE_CONFIGW config[100] = {};  // One record, and room for its texts.
};

// The reply is kOk even when the service does not exist, for the work is done afterwards.
void Enable(Client& client, bool enable) {
    EXPECT_EQ(client.Call("EnableTabletInputService",
                          enable ? R"({"enable":true})" : R"({"enable":false})"),
              kOk);
}

// The tests below meet 0 for a started service, -2 when it cannot be opened, -5 when it never
// finishes stopping and -8 when it never finishes starting.
std::string StartLine(int code) {
    return "INFO Start Table Service, ret: " + std::to_string(code);
}

// Wine lists no dependent services, whatever is installed.
BOOL WINAPI OneDependent(SC_HANDLE, DWORD, ENUM_SERVICE_STATUSW* records, DWORD size, DWORD* needed,
                         DWORD* count) {
    *needed = sizeof *records + sizeof kDependent;
    // Callers ask first with too small a buffer, learn the size from this failure and call again.
    if (size < *needed) {
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    *count = 1;
    // The name goes straight behind the record, inside the caller's buffer, where the size above
    // has left room for it and its null.
    records->lpServiceName = std::wcscpy(reinterpret_cast<wchar_t*>(records + 1), kDependent);
    return TRUE;
}

TEST(EnableTabletInputService, StartsAndStopsARealService) {
    ScopedService tablet(kTablet);
    ScopedService dependent(kDependent);
    // Neither service was installed with a dependency, so the command can learn of this one only
    // from OneDependent.
    dependent.Start();
    Client client;
    REPLACE_IMPORT(EnumDependentServicesW, OneDependent);

    Enable(client, true);
    WaitUntil([&] { return testing::Value(client.Log(), Contains(StartLine(0))); });
    EXPECT_EQ(tablet.State(), DWORD{SERVICE_RUNNING});

    Enable(client, false);
    WaitUntil([&] { return tablet.State() == SERVICE_STOPPED; });
    EXPECT_EQ(dependent.State(), DWORD{SERVICE_STOPPED});
    EXPECT_EQ(tablet.Config().dwStartType, DWORD{SERVICE_DEMAND_START});

    // A request that Destroy follows at once is still seen through.
    Enable(client, true);
    client.Destroy();
    EXPECT_EQ(tablet.State(), DWORD{SERVICE_RUNNING});
    // One line from the first request and one from the last. Disabling adds none.
    EXPECT_THAT(client.Log(), Contains(StartLine(0)).Times(2));
}

SC_HANDLE WINAPI NoSuchService(SC_HANDLE, const wchar_t*, DWORD) {
    SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
    return nullptr;
}

TEST(EnableTabletInputService, MakesEachChangeOnceEvenIfItFails) {
    Client client;
    REPLACE_IMPORT(OpenServiceW, NoSuchService);
    // Neither a missing key nor a text in place of the boolean counts as a change.
    client.Expect({
        {"EnableTabletInputService", "{}", kFailed},
        {"EnableTabletInputService", R"({"enable":"true"})", kFailed},
    });
    // The first and fourth requests switch from off to on and give the two lines below. The second
    // and fifth repeat the state already asked for, so the failure is not tried again.
    for (const bool enable : {true, true, false, true, true}) {
        Enable(client, enable);
    }
    client.Destroy();
    EXPECT_THAT(client.Log(), Contains(StartLine(-2)).Times(2));
}

DWORD queries;
DWORD startingQueries;

// Stopped at first, then starting, with steady progress, for `startingQueries` pauses of a second.
BOOL WINAPI SlowToStart(SC_HANDLE, SC_STATUS_TYPE, BYTE* buffer, DWORD, DWORD*) {
    auto* status = reinterpret_cast<SERVICE_STATUS_PROCESS*>(buffer);
    // Rises with each query, which Windows services use to show that they are still getting on.
    status->dwCheckPoint = queries;
    // With 5 starting queries, query 0 says stopped, 1 to 5 say starting and the next says
    // running. With MAXDWORD it keeps starting.
    status->dwCurrentState = queries == 0                 ? SERVICE_STOPPED
                             : queries <= startingQueries ? SERVICE_START_PENDING
                                                          : SERVICE_RUNNING;
    ++queries;
    return TRUE;
}

std::atomic<DWORD> skippedMs;

void WINAPI NoSleep(DWORD milliseconds) {
    // The time is added up instead of spent, and the thread gives way so that a polling loop does
    // not starve the others.
    skippedMs += milliseconds;
    SwitchToThread();
}

TEST(EnableTabletInputService, HoldsDestroyForASlowServiceButNotForEver) {
    ScopedService tablet(kTablet);
    for (const auto& [pauses, code] : {std::pair<DWORD, int>{5, 0}, {MAXDWORD, -8}}) {
        // Only the status query is replaced, so the round before may have started the real
        // service.
        tablet.Stop();
        Client client;
        queries = 0;
        startingQueries = pauses;
        REPLACE_IMPORT(QueryServiceStatusEx, SlowToStart);
        REPLACE_IMPORT(Sleep, NoSleep);
        Enable(client, true);
        client.Destroy();
        EXPECT_THAT(client.Log(), Contains(StartLine(code)));
    }
}

BOOL WINAPI ForeverStopping(SC_HANDLE, SC_STATUS_TYPE, BYTE* buffer, DWORD, DWORD*) {
    auto* status = reinterpret_cast<SERVICE_STATUS_PROCESS*>(buffer);
    status->dwCurrentState = SERVICE_STOP_PENDING;
    // Asks the caller to wait without end, so the limit has to come from the command itself.
    status->dwWaitHint = INFINITE;
    return TRUE;
}

TEST(EnableTabletInputService, HoldsDestroyNoLongerForManyRequestsThanForOne) {
    const ScopedService tablet(kTablet);
    Client client;
    // The test before this one may have added to it.
    skippedMs = 0;
    REPLACE_IMPORT(QueryServiceStatusEx, ForeverStopping);
    REPLACE_IMPORT(Sleep, NoSleep);
    // Held here, the command thread takes all that follows as one batch.
    Gate gate;
    client.On("host.Zoom", [&](StandInAnswer&) { gate.Pass(); });
    client.Post("ZoomIn");
    // Without this wait, the requests below could be posted before the command thread is held.
    gate.AwaitArrival();
    for (int i = 0; i < 5; ++i) {
        client.Post("EnableTabletInputService", R"({"enable":true})");
        client.Post("EnableTabletInputService", R"({"enable":false})");
    }
    gate.Open();
    // The first reply is for ZoomIn, the second for the first of the ten requests.
    client.NextReply();
    client.NextReply();  // The batch has begun.

    client.Destroy();
    EXPECT_THAT(client.Log(), Contains(StartLine(-5)).Times(5));
    // Ten seconds for all requests together. A limit for each one would add up to more.
    EXPECT_LE(skippedMs, 10'000u);
}

}  // namespace
