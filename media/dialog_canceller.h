#pragma once

#include <windows.h>

#include "platform/event.h"
#include "platform/handles.h"

// For a scope, cancels this thread's modal dialogs once `signal` is set.
//
// It works from inside: a timer ticks in whichever message loop the thread is running, and each
// tick dismisses the dialog on top. So it needs no hook, which would change a common dialog's
// look, and it cannot miss a dialog that is still being made or that lies under a message box.
class DialogCanceller {
public:
    explicit DialogCanceller(const Event& signal);

    // False when Windows had no timer to give. A dialog shown now could not be cancelled.
    bool IsArmed() const { return armed; }

private:
    UniqueResource<HWND, DestroyWindow> timerWindow;  // The timer ends with it.
    bool armed = false;
};
