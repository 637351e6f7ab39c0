#pragma once

#include <windows.h>

#include "platform/event.h"

// A top-level window, with a window class that is registered only while the object lives: a
// class left behind would point into the library after it has been unloaded.
//
// The thread that calls Create does everything else with the object too.
class CWindowWnd {
public:
    CWindowWnd() = default;
    virtual ~CWindowWnd();

    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    // Once for each object. Null on failure. WS_VISIBLE shows the window without activating it.
    HWND Create(HWND parent, const wchar_t* title, DWORD style, DWORD extendedStyle);

    // Runs the thread's message loop until the window is gone, and gives the code passed to
    // Close. Setting `cancel` closes the window. Without a window it returns at once.
    int ShowModal(const Event& cancel);

    // Takes effect after the current message.
    void Close(int code);

    HWND GetHWND() const { return window; }

protected:
    virtual const wchar_t* GetWindowClassName() const = 0;
    virtual UINT GetClassStyle() const = 0;
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    ATOM windowClass = 0;
    HWND window = nullptr;
    int closeCode = IDCANCEL;
};
