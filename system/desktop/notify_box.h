#pragma once

#include <string>

#include "platform/skinned_window.h"

// The notice box. It appears when it is constructed and, inside ShowModal, closes five seconds
// later.
class CNotifyBoxWnd final : public WindowImplBase {
public:
    // `ansiLength` is the text's size in the ANSI code page.
    CNotifyBoxWnd(const wchar_t* text, int ansiLength);

private:
    const wchar_t* GetWindowClassName() const override;
    UINT GetClassStyle() const override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitWindow() override;
    std::wstring GetSkinFolder() const override;
    std::wstring GetSkinFile() const override;
    ResourceType GetResourceType() const override;
    Skin GetPlainSkin() const override;
    LRESULT OnCreate() override;

    void PlaceWindow();

    std::wstring text;
    const int ansiLength;
    CLabelUI* label = nullptr;  // The paint manager's.
};
