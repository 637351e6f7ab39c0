#include "platform/window.h"

#include "platform/guarded.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr LRESULT kRefuseCreation = -1;

HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

}  // namespace

CWindowWnd::~CWindowWnd() {
    if (window) {
        // The derived object is gone, so the last messages must not reach it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (windowClass) {
        UnregisterClassW(MAKEINTATOM(windowClass), ThisModule());
    }
}

HWND CWindowWnd::Create(HWND parent, const wchar_t* title, DWORD style, DWORD extendedStyle) {
    WNDCLASSW description = {};
    description.style = GetClassStyle();
    description.lpfnWndProc = WindowProcedure;
    description.hInstance = ThisModule();
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = GetWindowClassName();
    windowClass = RegisterClassW(&description);

    return CreateWindowExW(extendedStyle, GetWindowClassName(), title, style, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                           ThisModule(), this);
}

int CWindowWnd::ShowModal(const Event& cancel) {
    const HANDLE cancelled = cancel.get();
    while (window) {
        MSG message;
        if (MsgWaitForMultipleObjectsEx(1, &cancelled, INFINITE, QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0 + 1) {
            DestroyWindow(window);
            break;
        }
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    return closeCode;
}

void CWindowWnd::Close(int code) {
    closeCode = code;
    if (window) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<CWindowWnd*>(creation->lpCreateParams);
        owner->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* self = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }

    LRESULT result = message == WM_CREATE ? kRefuseCreation : 0;
    Guarded([&] { result = self->HandleMessage(message, wParam, lParam); });

    if (message == WM_CREATE && result != kRefuseCreation && (creation->style & WS_VISIBLE)) {
        // Windows is about to show the window and activate it, unless it is visible already.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    } else if (message == WM_NCDESTROY) {
        self->window = nullptr;
    }
    return result;
}
