#pragma once

#include <string>

// Identifies the computer: for each network adapter with a hardware address, a digest of that
// address and the processor's signature. Commas stand between them; no adapter gives no text.
std::string ComputeMachineCode();
