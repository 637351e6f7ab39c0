#include "system/desktop/notify_box.h"

#include <utility>

#include "bridge/product_config.h"
#include "platform/paths.h"
#include "system/desktop/notice_layout.h"

namespace {

constexpr DWORD kStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

constexpr wchar_t kLabelName[] = L"tipsLabel";

constexpr UINT_PTR kCloseTimer = 30;
constexpr UINT kLifetimeMs = 5000;

std::wstring SkinFolderName() {
    return ProductConfig::Instance().isChinese ? L"DSRES_ZH" : L"DSRES_EN";
}

}  // namespace

CNotifyBoxWnd::CNotifyBoxWnd(const wchar_t* text, int ansiLength)
    : text(text), ansiLength(ansiLength) {
    std::wstring hostFolder;
    if (GetExeDirectory(hostFolder)) {
        CPaintManagerUI::SetResourcePath(hostFolder + SkinFolderName());
        Create(nullptr, L"提示", kStyle, kExtendedStyle);
    }
}

const wchar_t* CNotifyBoxWnd::GetWindowClassName() const {
    return L"kwoMsgNotifyWnd";
}

UINT CNotifyBoxWnd::GetClassStyle() const {
    return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
}

LRESULT CNotifyBoxWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kCloseTimer) {
        KillTimer(GetHWND(), kCloseTimer);
        Close(IDCLOSE);
    }
    return WindowImplBase::HandleMessage(message, wParam, lParam);
}

void CNotifyBoxWnd::InitWindow() {
    label = paintManager.FindControl(kLabelName);
    if (!label) {
        return;
    }
    NoticeLayout layout = LayOutNotice(text, ansiLength);
    text = std::move(layout.text);
    label->SetMultiLine(true);
    label->SetTextPadding({0, layout.topPadding, 0, 0});
    label->SetText(text);
}

std::wstring CNotifyBoxWnd::GetSkinFolder() const {
    return L'\\' + SkinFolderName() + L'\\';
}

std::wstring CNotifyBoxWnd::GetSkinFile() const {
    return L"UINotifyBoxWnd.xml";
}

WindowImplBase::ResourceType CNotifyBoxWnd::GetResourceType() const {
    return ResourceType::File;
}

// The text alone, in the colours of a tooltip.
Skin CNotifyBoxWnd::GetPlainSkin() const {
    LabelSkin tips = {};
    tips.name = kLabelName;
    tips.x = 12;
    tips.y = 1;
    tips.width = 276;
    tips.height = kNoticeLabelHeight;
    tips.color = GetSysColor(COLOR_INFOTEXT);
    tips.background = GetSysColor(COLOR_INFOBK);
    tips.font = L"MS Shell Dlg 2";
    tips.fontSize = 12;
    tips.lineHeight = kNoticeLineHeight;
    tips.columns = kNoticeBytesPerLine;
    return {tips.width + 2 * tips.x, tips.height + 2 * tips.y, tips.background, tips.color, {tips}};
}

LRESULT CNotifyBoxWnd::OnCreate() {
    const LRESULT result = WindowImplBase::OnCreate();
    PlaceWindow();
    // A box without its timer would stay for ever, and the next notice would hold the queue.
    return SetTimer(GetHWND(), kCloseTimer, kLifetimeMs, nullptr) ? result : -1;
}

void CNotifyBoxWnd::PlaceWindow() {
    RECT workArea = {};
    RECT box = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    GetWindowRect(GetHWND(), &box);
    const auto [x, y] = PlaceNotice(workArea.right - workArea.left, workArea.bottom - workArea.top,
                                    box.right - box.left);
    SetWindowPos(GetHWND(), nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}
