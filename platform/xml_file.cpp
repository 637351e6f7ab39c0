#include "platform/xml_file.h"

#include "platform/handles.h"

tinyxml2::XMLError LoadXmlFile(tinyxml2::XMLDocument& document, const std::wstring& path) {
    const UniqueStream file(_wfopen(path.c_str(), L"rbN"));
    return file ? document.LoadFile(file.get()) : tinyxml2::XML_ERROR_FILE_NOT_FOUND;
}
