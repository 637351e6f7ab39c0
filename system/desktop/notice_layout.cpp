#include "system/desktop/notice_layout.h"

#include <algorithm>

#include "platform/text_wrap.h"

namespace {

constexpr int kMaxLines = 2;
constexpr int kRightMargin = 16;  // Pixels.

}  // namespace

NoticeLayout LayOutNotice(std::wstring_view text, int ansiLength) {
    int lines = ansiLength > 0 ? (ansiLength - 1) / kNoticeBytesPerLine + 1 : 0;
    if (lines > kMaxLines) {
        lines = kMaxLines;
        // A surrogate pair that the code page lacks may have become a single byte.
        const int units = std::max(static_cast<int>(text.size()), 1);
        const int bytesPerUnit = std::max(ansiLength / units, 1);
        text = CutText(text, kMaxLines * kNoticeBytesPerLine / bytesPerUnit);
    }
    return {std::wstring(text), (kNoticeLabelHeight - kNoticeLineHeight * lines) / 2};
}

NoticePosition PlaceNotice(int workAreaWidth, int workAreaHeight, int boxWidth) {
    return {workAreaWidth - boxWidth - kRightMargin, workAreaHeight / 10};
}
