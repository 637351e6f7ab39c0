#include "platform/shell.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "platform/com_apartment.h"

std::wstring SpecialFolder(int csidl, bool create) {
    wchar_t folder[MAX_PATH] = {};
    return SHGetSpecialFolderPathW(nullptr, folder, csidl, create) ? folder : L"";
}

bool ShellOpen(const std::wstring& program, const std::wstring& parameters) {
    const ComApartment apartment(kShellApartment);
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", program.c_str(), parameters.c_str(),
                                           nullptr, SW_SHOWNORMAL);
    constexpr INT_PTR kLastErrorCode = 32;
    return reinterpret_cast<INT_PTR>(result) > kLastErrorCode;
}
