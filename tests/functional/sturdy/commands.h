#pragma once

#include <string>
#include <vector>

// A request that a page could send.
struct SampleRequest {
    std::string command;
    std::string params = {};  // With every key that the command reads; empty if it reads none.
    bool succeeds = true;     // With an engine, but no program started and no file chosen.
};

// Every command, and some in several forms. In this order each finds the state that it needs.
extern const std::vector<SampleRequest> kSampleRequests;
