// A Windows service that does nothing but start and stop, under whatever name it was installed.

#include <windows.h>

namespace {

SERVICE_STATUS_HANDLE statusHandle = nullptr;

void ReportState(DWORD state) {
    SERVICE_STATUS status = {};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    SetServiceStatus(statusHandle, &status);
}

void WINAPI OnControl(DWORD control) {
    if (control == SERVICE_CONTROL_STOP) {
        ReportState(SERVICE_STOPPED);
    }
}

void WINAPI ServiceMain(DWORD, wchar_t** arguments) {
    statusHandle = RegisterServiceCtrlHandlerW(arguments[0], OnControl);
    ReportState(SERVICE_RUNNING);
}

}  // namespace

int main() {
    wchar_t anyName[] = L"";
    const SERVICE_TABLE_ENTRYW services[] = {{anyName, ServiceMain}, {}};
    return StartServiceCtrlDispatcherW(services) ? 0 : 1;
}
