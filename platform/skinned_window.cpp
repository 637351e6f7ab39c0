#include "platform/skinned_window.h"

#include <algorithm>
#include <utility>

#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/text_wrap.h"

namespace {

// An ampersand is text, not a shortcut.
constexpr UINT kPlainLine = DT_SINGLELINE | DT_NOPREFIX;

std::wstring resourcePath;

UniqueFont MakeFont(const LabelSkin& skin) {
    LOGFONTW font = {};
    font.lfHeight = -skin.fontSize;
    font.lfWeight = skin.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FF_SWISS;  // Guides the choice when the face is not installed.
    skin.font.copy(font.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&font));
}

HBRUSH BrushOf(HDC canvas, COLORREF color) {
    SetDCBrushColor(canvas, color);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

int TextWidth(HDC canvas, std::wstring_view text) {
    RECT extent = {};
    DrawTextW(canvas, text.data(), static_cast<int>(text.size()), &extent,
              kPlainLine | DT_CALCRECT);
    return extent.right;
}

}  // namespace

CLabelUI::CLabelUI(HWND parent, LabelSkin labelSkin)
    : skin(std::move(labelSkin)),
      font(MakeFont(skin)),
      control(CreateWindowExW(0, L"STATIC", skin.text.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
                              skin.x, skin.y, skin.width, skin.height, parent, nullptr, nullptr,
                              nullptr)),
      text(skin.text) {}

void CLabelUI::SetMultiLine(bool enable) {
    multiLine = enable;
}

void CLabelUI::SetTextPadding(const RECT& newPadding) {
    padding = newPadding;
}

void CLabelUI::SetText(const std::wstring& newText) {
    text = newText;
    SetWindowTextW(control, text.c_str());
}

void CLabelUI::Paint(HDC canvas) const {
    const RECT whole = {0, 0, skin.width, skin.height};
    FillRect(canvas, &whole, BrushOf(canvas, skin.background));
    SelectObject(canvas, font.get());
    SetTextColor(canvas, skin.color);
    SetBkMode(canvas, TRANSPARENT);

    const RECT area = {padding.left, padding.top, skin.width - padding.right,
                       skin.height - padding.bottom};
    if (multiLine) {
        PaintLines(canvas, area);
    } else {
        PaintLine(canvas, area, text);
    }
    SelectObject(canvas, GetStockObject(SYSTEM_FONT));  // A font in use cannot be deleted.
}

void CLabelUI::PaintLines(HDC canvas, const RECT& area) const {
    // The last line may pass the column limit: the alternative is to drop text that has room.
    const auto fits = [&](std::wstring_view line, bool isLast) {
        const bool withinColumns = isLast || skin.columns == 0 ||
                                   static_cast<int>(Utf16ToAnsi(line).size()) <= skin.columns;
        return withinColumns && TextWidth(canvas, line) <= area.right - area.left;
    };
    const LONG maxLines = std::max<LONG>((area.bottom - area.top) / skin.lineHeight, 1);

    LONG top = area.top;
    for (const std::wstring_view line : WrapText(text, maxLines, fits)) {
        PaintLine(canvas, {area.left, top, area.right, top + skin.lineHeight}, line);
        top += skin.lineHeight;
    }
}

void CLabelUI::PaintLine(HDC canvas, RECT area, std::wstring_view line) const {
    // Not clipped, because a font's cell may be taller than the line.
    DrawTextW(canvas, line.data(), static_cast<int>(line.size()), &area,
              kPlainLine | DT_VCENTER | DT_NOCLIP | (skin.centered ? DT_CENTER : DT_LEFT));
}

void CPaintManagerUI::SetResourcePath(std::wstring folder) {
    resourcePath = std::move(folder);
}

const std::wstring& CPaintManagerUI::GetResourcePath() {
    return resourcePath;
}

void CPaintManagerUI::Build(HWND window, const Skin& skin) {
    background = skin.background;
    border = skin.border;
    SetWindowPos(window, nullptr, 0, 0, skin.width, skin.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    for (const LabelSkin& label : skin.labels) {
        labels.emplace_back(window, label);
    }
}

CLabelUI* CPaintManagerUI::FindControl(std::wstring_view name) {
    for (CLabelUI& label : labels) {
        if (label.skin.name == name) {
            return &label;
        }
    }
    return nullptr;
}

void CPaintManagerUI::PaintWindow(HWND window) const {
    PAINTSTRUCT painting;
    const HDC canvas = BeginPaint(window, &painting);
    RECT whole;
    GetClientRect(window, &whole);
    FillRect(canvas, &whole, BrushOf(canvas, background));
    FrameRect(canvas, &whole, BrushOf(canvas, border));
    EndPaint(window, &painting);
}

void CPaintManagerUI::PaintControl(const DRAWITEMSTRUCT& item) const {
    for (const CLabelUI& label : labels) {
        if (label.control == item.hwndItem) {
            label.Paint(item.hDC);
        }
    }
}

LRESULT WindowImplBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnCreate();
        case WM_PAINT:
            paintManager.PaintWindow(GetHWND());
            return 0;
        case WM_DRAWITEM:
            paintManager.PaintControl(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // Labels have no use for the keyboard.

        // The skin is the whole window, whatever frame and least size its style would bring.
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
            return 0;
        case WM_NCACTIVATE:
            return TRUE;
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {1, 1};
            return 0;

        default:
            return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
}

LRESULT WindowImplBase::OnCreate() {
    const std::wstring& sharedFolder = CPaintManagerUI::GetResourcePath();
    const std::wstring folder =
        sharedFolder.empty() ? PathBesideHost(GetSkinFolder()) : sharedFolder + L'\\';
    const std::optional<Skin> skin =
        GetResourceType() == ResourceType::File ? LoadSkin(folder + GetSkinFile()) : std::nullopt;
    paintManager.Build(GetHWND(), skin ? *skin : GetPlainSkin());
    InitWindow();
    return 0;
}
