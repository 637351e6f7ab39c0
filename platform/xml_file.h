#pragma once

#include <tinyxml2.h>

#include <string>

// XMLDocument::LoadFile for a wide path: the client's folder may have a name that the ANSI code
// page cannot spell.
tinyxml2::XMLError LoadXmlFile(tinyxml2::XMLDocument& document, const std::wstring& path);
