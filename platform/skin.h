// A window's look, as a skin file describes it. The format is in docs/skins.md.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct LabelSkin {
    std::wstring name;
    std::wstring text;
    int x, y, width, height;
    COLORREF color, background;
    std::wstring font;
    int fontSize;
    bool bold;
    bool centered;
    int lineHeight;
    int columns;  // 0 when only the width ends a line.
};

struct Skin {
    int width, height;
    COLORREF background, border;
    std::vector<LabelSkin> labels;
};

// Nothing when the file is missing, is not XML, or lacks or misspells a value.
std::optional<Skin> LoadSkin(const std::wstring& path);
