// Plays the user at the Windows dialogs of this process.
#pragma once

#include <windows.h>

#include <string>

// The visible dialog on top, or null.
HWND FindOpenDialog();

class OpenDialog {
public:
    // Waits for a dialog to be on screen. Messages sent to this thread are delivered meanwhile,
    // so the dialog's owner may be one of its windows.
    OpenDialog() : OpenDialog(nullptr) {}

    // Waits likewise for a message box on top of this dialog.
    OpenDialog Prompt() const { return OpenDialog(window); }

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
