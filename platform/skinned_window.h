// A frameless window of labels, built from a skin file. All of it lives on the window's thread.
#pragma once

#include <windows.h>

#include <list>
#include <string>
#include <string_view>

#include "platform/handles.h"
#include "platform/skin.h"
#include "platform/window.h"

// A text on a plain ground. It is a static control, so that a screen reader finds the text, but
// is drawn here: Windows would neither keep to a line height nor break a long word reliably.
class CLabelUI {
public:
    CLabelUI(HWND parent, LabelSkin labelSkin);

    // A multi-line label starts at its top padding and shows as many whole lines as it has room
    // for. Any other is one line, midway between top and bottom.
    void SetMultiLine(bool enable);
    void SetTextPadding(const RECT& newPadding);
    void SetText(const std::wstring& newText);

private:
    friend class CPaintManagerUI;

    void Paint(HDC canvas) const;
    void PaintLines(HDC canvas, const RECT& area) const;
    void PaintLine(HDC canvas, RECT area, std::wstring_view line) const;

    const LabelSkin skin;
    const UniqueFont font;
    const HWND control;  // Goes with its parent.
    std::wstring text;
    RECT padding = {};
    bool multiLine = false;
};

// Owns and paints one window's ground and labels.
class CPaintManagerUI {
public:
    // The folder of the skin files, for the whole process. One thread at a time.
    static void SetResourcePath(std::wstring folder);
    static const std::wstring& GetResourcePath();

    // Gives the window the skin's size and labels.
    void Build(HWND window, const Skin& skin);

    // Null when the skin has no label of that name.
    CLabelUI* FindControl(std::wstring_view name);

    void PaintWindow(HWND window) const;
    void PaintControl(const DRAWITEMSTRUCT& item) const;

private:
    COLORREF background = 0;
    COLORREF border = 0;
    std::list<CLabelUI> labels;
};

// The base of such a window.
class WindowImplBase : public CWindowWnd {
protected:
    enum class ResourceType { File = 1 };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Called once the labels exist, before the window is shown.
    virtual void InitWindow() = 0;

    // Below the host executable's folder. A resource path, once set, is used in its place.
    virtual std::wstring GetSkinFolder() const = 0;
    virtual std::wstring GetSkinFile() const = 0;
    virtual ResourceType GetResourceType() const = 0;

    // The look of a window whose skin file is missing or broken.
    virtual Skin GetPlainSkin() const = 0;

    // The answer to WM_CREATE: 0, or -1 to give the window up.
    virtual LRESULT OnCreate();

    CPaintManagerUI paintManager;
};
