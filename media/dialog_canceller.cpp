#include "media/dialog_canceller.h"

#include "platform/guarded.h"

namespace {

constexpr UINT kTickMs = 50;

bool IsDialog(HWND window) {
    return GetClassLongW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

BOOL CALLBACK DismissIfOnTop(HWND window, LPARAM) noexcept {
    // A dialog is disabled while it waits for one above it. Its turn comes with a later tick.
    if (!IsDialog(window) || !IsWindowEnabled(window)) {
        return TRUE;
    }
    if (GetDlgItem(window, IDCANCEL)) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    } else {
        EndDialog(window, IDNO);  // A yes-or-no question ignores both IDCANCEL and WM_CLOSE.
    }
    return TRUE;
}

// The timer's id is the address of the event that it watches.
void CALLBACK Tick(HWND, UINT, UINT_PTR signal, DWORD) {
    Guarded([signal] {
        if (reinterpret_cast<const Event*>(signal)->IsSet()) {
            EndMenu();  // An open context menu has a loop of its own.
            EnumThreadWindows(GetCurrentThreadId(), DismissIfOnTop, 0);
        }
    });
}

}  // namespace

// A system class, so that there is none of ours to unregister.
DialogCanceller::DialogCanceller(const Event& signal)
    : timerWindow(CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)) {
    armed = timerWindow &&
            SetTimer(timerWindow.get(), reinterpret_cast<UINT_PTR>(&signal), kTickMs, Tick);
}
