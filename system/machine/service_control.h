// The service control manager and the clock, as far as starting and stopping a service needs them.
// After a failure GetLastError says why.
#pragma once

#include <windows.h>

#include <winsvc.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"

class Service {
public:
    virtual ~Service() = default;

    // A failure leaves `status` as it was.
    virtual bool Query(SERVICE_STATUS& status) = 0;

    virtual bool RequestStop(SERVICE_STATUS& status) = 0;
    virtual bool RequestStart() = 0;
    virtual bool SetDemandStart() = 0;

    // The names of the running services that need this one, in the order in which to stop them.
    virtual std::optional<std::vector<std::wstring>> ActiveDependents() = 0;
};

class ServiceControl {
public:
    virtual ~ServiceControl() = default;

    virtual bool Connect() = 0;

    // Only once connected. Null on failure.
    virtual std::unique_ptr<Service> Open(const wchar_t* name, DWORD access) = 0;

    // Milliseconds, wrapping around as GetTickCount's do.
    virtual DWORD Now() = 0;

    // False when the pause was cut short, and the caller is to wait no more.
    virtual bool Pause(DWORD milliseconds) = 0;
};

// This computer's. Once `closing` is set, its pauses use up the milliseconds in `graceLeft`.
std::unique_ptr<ServiceControl> MakeServiceControl(const Event& closing, DWORD& graceLeft);
