#include <gtest/gtest.h>

#include <deque>

#include "system/machine/tablet_service.h"

namespace {

struct Report {
    DWORD state;
    DWORD waitHint = 0;
    DWORD checkPoint = 0;
};

constexpr DWORD kStarting = SERVICE_START_PENDING;
constexpr DWORD kStopping = SERVICE_STOP_PENDING;
constexpr Report kRunning = {SERVICE_RUNNING};
constexpr Report kStopped = {SERVICE_STOPPED};
constexpr Report kNoAnswer = {0};

struct Scenario {
    std::deque<Report> reports;  // For each query and stop request in turn; the last one stays.
    int code;
    std::string steps;  // The requests made, and the pauses in milliseconds.
    std::string printed;
    std::string failingStep = {};
    std::vector<std::wstring> dependents = {};
};

// Its clock moves only in pauses, and starts just before it wraps around.
class ScriptedControl final : public ServiceControl {
public:
    explicit ScriptedControl(Scenario scenario) : script(std::move(scenario)) {}

    bool Connect() override { return Succeeds("connect"); }

    std::unique_ptr<Service> Open(const wchar_t* name, DWORD) override {
        const bool isTablet = std::wstring_view(name) == L"TabletInputService";
        const std::string suffix = isTablet ? "" : std::string{'-', static_cast<char>(name[0])};
        return Succeeds("open" + suffix) ? std::make_unique<Scripted>(*this, suffix) : nullptr;
    }

    DWORD Now() override { return now; }

    bool Pause(DWORD milliseconds) override {
        now += milliseconds;
        return Step(std::to_string(milliseconds));
    }

    std::string steps;

private:
    struct Scripted final : Service {
        Scripted(ScriptedControl& control, std::string suffix)
            : control(control), suffix(std::move(suffix)) {}

        bool Query(SERVICE_STATUS& status) override { return control.NextReport(status); }
        bool RequestStop(SERVICE_STATUS& status) override {
            return control.Step("stop" + suffix) && Query(status);
        }
        bool RequestStart() override { return control.Step("start"); }
        bool SetDemandStart() override { return control.Step("demand"); }
        std::optional<std::vector<std::wstring>> ActiveDependents() override {
            return control.script.dependents;
        }

        ScriptedControl& control;
        const std::string suffix;
    };

    bool Succeeds(const std::string& step) const {
        SetLastError(ERROR_ACCESS_DENIED);
        return step != script.failingStep;
    }

    bool Step(const std::string& step) {
        steps += steps.empty() ? step : " " + step;
        if (steps.size() > 1000) {
            throw std::runtime_error("an endless wait: " + steps);
        }
        return Succeeds(step);
    }

    bool NextReport(SERVICE_STATUS& status) {
        const Report report = script.reports.front();
        if (script.reports.size() > 1) {
            script.reports.pop_front();
        }
        if (report.state == kNoAnswer.state) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        status = {0, report.state, 0, 77, 0, report.checkPoint, report.waitHint};
        return true;
    }

    Scenario script;
    DWORD now = MAXDWORD - 1500;
};

template <typename Result>
void ExpectScenarios(Result (*sequence)(ServiceControl&), const std::vector<Scenario>& scenarios) {
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(testing::Message() << "scenario " << &scenario - scenarios.data());
        ScriptedControl control(scenario);
        testing::internal::CaptureStdout();
        const int code = static_cast<int>(sequence(control));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, scenario.code);
        EXPECT_EQ(control.steps, scenario.steps);
        EXPECT_EQ(printed, scenario.printed);
    }
}

const std::string kQueryFailed = "QueryServiceStatusEx failed (6)\n";

TEST(TabletService, Start) {
    const std::string pending = "Service start pending...\n";
    const std::string started = pending + "Service started successfully.\n";
    const std::string stalled = "Timeout waiting for service to stop\n";
    const std::string notStarted =
        "Service not started. \n  Current State: 2\n  Exit Code: 77\n  Check Point: 1\n"
        "  Wait Hint: 2000\n";
    const Report starting = {kStarting, 2000, 1};

    const std::vector<Scenario> scenarios = {
        {{kStopped, kRunning}, 0, "start", started},
        {{{SERVICE_PAUSED}}, 0, "", "Cannot start the service because it is already running\n"},
        // Progress renews the wait, which follows the hint within its bounds.
        {{kStopped, {kStarting, 0, 1}, {kStarting, 25000, 2}, {kStarting, 300000, 3}, kRunning},
         0,
         "start 1000 2500 10000",
         started},
        // Once stopped it has neither a check point nor a hint, and that is no stall.
        {{{kStopping, 5000, 1}, kStopped, kRunning}, 0, "1000 start", started},
        {{}, -1, "", "OpenSCManager failed (5)\n", "connect"},
        {{}, -2, "", "OpenService failed (5)\n", "open"},
        {{kNoAnswer}, -3, "", kQueryFailed},
        {{{kStopping}, kNoAnswer}, -4, "1000", kQueryFailed},
        {{{kStopping, 2000}}, -5, "1000 1000 1000", stalled},
        {{kStopped}, -6, "start", "StartService failed (5)\n", "start"},
        {{kStopped, kNoAnswer}, -7, "start", pending + kQueryFailed},
        {{kStopped, starting}, -8, "start 1000 1000 1000", pending + notStarted},
        {{kStopped, starting, kNoAnswer}, -8, "start 1000", pending + kQueryFailed + notStarted},
        // Pauses cut short.
        {{{kStopping, 2000}}, -5, "1000", stalled, "1000"},
        {{kStopped, starting}, -8, "start 1000", pending + notStarted, "1000"},
    };
    ExpectScenarios(StartTabletInputService, scenarios);
}

TEST(TabletService, Stop) {
    const std::string demand = "Change service start type to DEMAND successfully.\n";
    const std::string stopped = demand + "Service stopped successfully\n";
    const std::string refused = demand + "ControlService failed (5)\n";
    const Report slow = {kStopping, 15000};

    const std::vector<Scenario> scenarios = {
        {{kRunning, slow, {kStopping, 0}, kStopped}, 0, "demand stop 15000 50", stopped},
        {{kStopped}, 0, "demand", demand},
        {{kStopped}, 0, "demand", "ChangeServiceConfig failed (5)\n", "demand"},
        {{slow, kStopped}, 0, "demand 1500", demand},
        {{slow, kRunning, kStopped}, 0, "demand 1500 stop", stopped},
        {{kRunning, {kStopping, 40000}, kStopped}, 0, "demand stop 40000", stopped},
        {{}, -1, "", "", "connect"},
        {{}, -2, "", "", "open"},
        {{kNoAnswer}, -3, "demand", demand + kQueryFailed},
        {{slow, kNoAnswer}, -4, "demand 1500", demand},
        {{kRunning, slow, kNoAnswer}, -4, "demand stop 15000", demand + kQueryFailed},
        {{{kStopping, 300000}}, -5, "demand 10000 10000 10000 10000", demand},
        {{kRunning, slow}, -6, "demand stop 15000 15000 15000", demand + "Wait timed out\n"},
        {{kRunning}, -9, "demand stop", refused, "stop"},
        // Dependents go first, share one limit, and end at the first that fails.
        {{kRunning, slow, kStopped},
         0,
         "demand stop-a 15000 stop-b stop",
         stopped,
         "",
         {L"a", L"b"}},
        {{kRunning, slow, kStopped, slow},
         -9,
         "demand stop-a 15000 stop-b 15000 15000 stop",
         refused,
         "stop",
         {L"a", L"b", L"c"}},
        {{kRunning, kStopped}, 0, "demand stop", stopped, "open-a", {L"a", L"b"}},
        // Pauses cut short.
        {{slow}, -5, "demand 1500", demand, "1500"},
        {{kRunning, slow}, -6, "demand stop 15000", demand + "Wait timed out\n", "15000"},
    };
    ExpectScenarios(StopTabletInputService, scenarios);
}

}  // namespace
