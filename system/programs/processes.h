// Finding and ending processes by their executable's file name, which is UTF-8 and is compared
// exactly. Any thread may call these.
#pragma once

#include <windows.h>

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "platform/event.h"

// From an executable's name to the name that the user is shown.
using BlackList = std::map<std::string, std::string>;

std::vector<DWORD> GetAllProcessIds();

// Empty when the name cannot be read.
std::string GetProcessNameById(DWORD id);

// Sets result["list"] to the shown names of the listed programs that run, each once, or to null.
void HandleUserProcess(const BlackList& blackList, Json::Value& result);

// Ends every process of this name that may be ended. Gives each some seconds to go, unless
// `stopWaiting` is set.
void KillProcessByName(const std::string& name, const Event& stopWaiting);
