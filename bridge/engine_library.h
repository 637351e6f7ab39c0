// "Telvar.dll", bound at run time so that a client without it still starts.
#pragma once

#include "qel/telvar_interface.h"

// TelvarInterface::Create; null also when the library or one of its two exports is missing.
TelvarInterface* CreateEngine();

// TelvarInterface::Terminate, for an engine from CreateEngine.
void TerminateEngine(TelvarInterface*& engine);
