// How a stand-in library reports a call and learns what to answer.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/module.h"
#include "standins/call_text.h"

struct StandInAnswer {
    int result = 1;                  // For a bool or an int.
    const char* text = nullptr;      // For a text. Must outlive the call.
    const float* outputs = nullptr;  // For the results written through pointers, in order.
};

// Exported by a host executable that wants to watch or script the stand-ins. `answer` arrives
// filled with the stand-in's own. Called on whichever thread called the stand-in.
extern "C" __declspec(dllexport) void OnStandInCall(const char* call, StandInAnswer* answer);

// Reports owner.operation(arguments...) and gives the answer, which is `usual` unless scripted.
template <typename... Arguments>
StandInAnswer ReportCall(StandInAnswer usual, std::string_view owner, std::string_view operation,
                         const Arguments&... arguments) {
    static auto* const observer =
        FindExport<decltype(OnStandInCall)>(GetModuleHandleW(nullptr), "OnStandInCall");
    if (observer) {
        observer(CallText(owner, operation, arguments...).c_str(), &usual);
    }
    return usual;
}
