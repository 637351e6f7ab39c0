// Starting and stopping the Windows service "TabletInputService". Both print their progress to
// standard output. A wait that is cut short ends as if its time had run out.
#pragma once

#include "system/machine/service_control.h"

// These numbers appear in the log.
enum class ServiceStartResult {
    kStarted = 0,  // Or it was not stopped to begin with.
    kNoManager = -1,
    kNoService = -2,
    kNoStatus = -3,
    kNoStatusWhileStopping = -4,
    kEarlierStopStalled = -5,
    kRefused = -6,
    kNoStatusAfterStart = -7,
    kNotRunning = -8,
};

enum class ServiceStopResult {
    kStopped = 0,
    kNoManager = -1,
    kNoService = -2,
    kNoStatus = -3,
    kNoStatusWhileStopping = -4,
    kEarlierStopTimedOut = -5,
    kTimedOut = -6,
    kRefused = -9,
};

ServiceStartResult StartTabletInputService(ServiceControl& control);

// Also keeps the service from starting with Windows, which a later start does not undo.
ServiceStopResult StopTabletInputService(ServiceControl& control);
