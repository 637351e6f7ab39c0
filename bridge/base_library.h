// "Pellix.dll", bound at run time so that a client without it still starts.
#pragma once

#include <string>

// Loads it, if it is there, ahead of a DLL that may import it.
void LoadBaseLibrary();

// AppBridge::AddConfigItem; false when the library or that export is missing.
bool AddBaseConfigItem(const char* name, const std::string& value);
