// A stand-in for the engine's base library. It configures nothing: it reports each call.

#include "qel/app_bridge.h"
#include "standins/stand_in.h"

void AppBridge::AddConfigItem(const char* name, const char* value) {
    ReportCall({}, "base", __func__, name, value);
}
