// Plays the user at the dialogs and notices of this process.
//
// Wine 8 hangs at the 64th file dialog of a process: each leaves an RPC endpoint behind, and its
// listener cannot wait for more. To repeat a suite with dialogs, start its program again.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/client.h"

using UniqueWindow = UniqueResource<HWND, DestroyWindow>;

// The host's window. It belongs to the test's thread, the one that calls Destroy.
UniqueWindow MakeMainWindow(Client& client);

inline constexpr wchar_t kNoticeBoxClass[] = L"kwoMsgNotifyWnd";
inline constexpr WPARAM kNoticeCloseTimer = 30;

// The notice box, or null.
HWND FindNoticeBox();

// Returns once the box is on screen and its thread takes messages. Its timer is stopped, so that
// it stays however slow the machine is.
HWND AwaitNoticeBox();

// The visible dialog on top, or null.
HWND FindOpenDialog();

class OpenDialog {
public:
    // Waits for a dialog to be on screen. Messages sent to this thread are delivered meanwhile,
    // so the dialog's owner may be one of its windows.
    OpenDialog() : OpenDialog(nullptr) {}

    // Waits likewise for a message box on top of this dialog.
    OpenDialog Prompt() const { return OpenDialog(window); }

    // Waits likewise for a second dialog, beside this one.
    OpenDialog Another() const { return Prompt(); }

    HWND Owner() const { return GetWindow(window, GW_OWNER); }

    // What stands in a file dialog's name box.
    std::wstring Name() const;

    // Types into that box and presses OK.
    void Enter(const std::wstring& name) const;

    // Takes a file dialog to another folder.
    void GoTo(const std::wstring& folder) const;

    // These return once the dialog has gone.
    void Choose(const std::wstring& name) const;
    void ChooseFolder(const std::wstring& folder) const;  // In the folder browser.
    void Answer(int button) const;
    void Cancel() const { Answer(IDCANCEL); }

private:
    explicit OpenDialog(HWND beneath);
    HWND NameBox() const;
    void AwaitEnd() const;

    HWND window = nullptr;
};
