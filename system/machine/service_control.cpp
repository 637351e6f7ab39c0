#include "system/machine/service_control.h"

#include <algorithm>
#include <utility>

#include "platform/handles.h"

namespace {

class WindowsService final : public Service {
public:
    explicit WindowsService(UniqueServiceHandle handle) : handle(std::move(handle)) {}

    bool Query(SERVICE_STATUS& status) override {
        SERVICE_STATUS_PROCESS read = {};
        DWORD size = 0;
        if (!QueryServiceStatusEx(handle.get(), SC_STATUS_PROCESS_INFO,
                                  reinterpret_cast<BYTE*>(&read), sizeof read, &size)) {
            return false;
        }
        status = {read.dwServiceType,
                  read.dwCurrentState,
                  read.dwControlsAccepted,
                  read.dwWin32ExitCode,
                  read.dwServiceSpecificExitCode,
                  read.dwCheckPoint,
                  read.dwWaitHint};
        return true;
    }

    bool RequestStop(SERVICE_STATUS& status) override {
        return ControlService(handle.get(), SERVICE_CONTROL_STOP, &status);
    }

    bool RequestStart() override { return StartServiceW(handle.get(), 0, nullptr); }

    bool SetDemandStart() override {
        return ChangeServiceConfigW(handle.get(), SERVICE_NO_CHANGE, SERVICE_DEMAND_START,
                                    SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
    }

    std::optional<std::vector<std::wstring>> ActiveDependents() override {
        std::vector<std::wstring> names;
        DWORD size = 0;
        DWORD count = 0;
        if (EnumDependentServicesW(handle.get(), SERVICE_ACTIVE, nullptr, 0, &size, &count)) {
            return names;
        }
        if (GetLastError() != ERROR_MORE_DATA) {
            return std::nullopt;
        }
        // The names lie in the same buffer, behind the records.
        std::vector<ENUM_SERVICE_STATUSW> records(size / sizeof(ENUM_SERVICE_STATUSW) + 1);
        if (!EnumDependentServicesW(handle.get(), SERVICE_ACTIVE, records.data(), size, &size,
                                    &count)) {
            return std::nullopt;
        }
        for (DWORD i = 0; i < count; ++i) {
            names.emplace_back(records[i].lpServiceName);
        }
        return names;
    }

private:
    const UniqueServiceHandle handle;
};

class WindowsServiceControl final : public ServiceControl {
public:
    WindowsServiceControl(const Event& closing, DWORD& graceLeft)
        : closing(closing), graceLeft(graceLeft) {}

    bool Connect() override {
        manager.reset(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        return manager != nullptr;
    }

    std::unique_ptr<Service> Open(const wchar_t* name, DWORD access) override {
        UniqueServiceHandle handle(OpenServiceW(manager.get(), name, access));
        return handle ? std::make_unique<WindowsService>(std::move(handle)) : nullptr;
    }

    DWORD Now() override { return GetTickCount(); }

    bool Pause(DWORD milliseconds) override {
        const DWORD start = Now();
        if (!closing.Wait(milliseconds)) {
            return true;
        }
        const DWORD rest = milliseconds - std::min(Now() - start, milliseconds);
        const DWORD granted = std::min(rest, graceLeft);
        graceLeft -= granted;
        Sleep(granted);
        return graceLeft > 0;
    }

private:
    const Event& closing;
    DWORD& graceLeft;
    UniqueServiceHandle manager;
};

}  // namespace

std::unique_ptr<ServiceControl> MakeServiceControl(const Event& closing, DWORD& graceLeft) {
    return std::make_unique<WindowsServiceControl>(closing, graceLeft);
}
