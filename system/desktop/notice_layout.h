// How much of a notice is shown, and where.
#pragma once

#include <string>
#include <string_view>

// The skins are drawn to match. Heights are in pixels.
inline constexpr int kNoticeBytesPerLine = 18;
inline constexpr int kNoticeLabelHeight = 46;
inline constexpr int kNoticeLineHeight = 14;

struct NoticeLayout {
    std::wstring text;  // Cut to two lines.
    int topPadding;     // Centres those lines in the label.
};

// Text is measured by `ansiLength`, its size in the ANSI code page, where a Chinese character
// takes two bytes as it takes twice the width.
NoticeLayout LayOutNotice(std::wstring_view text, int ansiLength);

struct NoticePosition {
    int x;
    int y;
};

// In screen coordinates. Only the work area's size counts, not where it starts.
NoticePosition PlaceNotice(int workAreaWidth, int workAreaHeight, int boxWidth);
