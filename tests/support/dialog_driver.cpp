#include "tests/support/dialog_driver.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <stdexcept>

#include "tests/support/installation.h"

namespace {

void DeliverSentMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

UniqueWindow MakeMainWindow(Client& client) {
    UniqueWindow window(CreateWindowW(L"STATIC", L"Class", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                      nullptr, nullptr, nullptr, nullptr));
    client->SetMainWindow(window.get());
    return window;
}

HWND FindNoticeBox() {
    return FindWindowW(kNoticeBoxClass, nullptr);
}

HWND AwaitNoticeBox() {
    WaitUntil([] { return IsWindowVisible(FindNoticeBox()); });
    EXPECT_TRUE(KillTimer(FindNoticeBox(), kNoticeCloseTimer));
    SendMessageW(FindNoticeBox(), WM_NULL, 0, 0);
    return FindNoticeBox();
}

HWND FindOpenDialog() {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, WC_DIALOG, nullptr));) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
            IsWindowEnabled(window)) {
            return window;
        }
    }
    return nullptr;
}

OpenDialog::OpenDialog(HWND beneath) {
    WaitUntil([&] {
        DeliverSentMessages();
        window = FindOpenDialog();
        return window && window != beneath;
    });
}

HWND OpenDialog::NameBox() const {
    for (const int id : {cmb13, edt1}) {
        if (const HWND box = GetDlgItem(window, id)) {
            return box;
        }
    }
    throw std::runtime_error("the dialog has no box for a name");
}

std::wstring OpenDialog::Name() const {
    wchar_t name[1024] = {};
    SendMessageW(NameBox(), WM_GETTEXT, std::size(name), reinterpret_cast<LPARAM>(name));
    return name;
}

void OpenDialog::Enter(const std::wstring& name) const {
    SendMessageW(NameBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    PostMessageW(window, WM_COMMAND, IDOK, 0);
}

void OpenDialog::GoTo(const std::wstring& folder) const {
    const auto isThere = [&] {
        wchar_t shown[MAX_PATH] = {};
        SendMessageW(window, CDM_GETFOLDERPATH, std::size(shown), reinterpret_cast<LPARAM>(shown));
        return shown == folder;
    };
    if (!isThere()) {
        Enter(folder);
        WaitUntil(isThere);
    }
}

void OpenDialog::Choose(const std::wstring& name) const {
    Enter(name);
    AwaitEnd();
}

void OpenDialog::ChooseFolder(const std::wstring& folder) const {
    SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
    Answer(IDOK);
}

void OpenDialog::Answer(int button) const {
    PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(button), 0);
    AwaitEnd();
}

void OpenDialog::AwaitEnd() const {
    WaitUntil([this] {
        DeliverSentMessages();
        return !IsWindow(window);
    });
}
