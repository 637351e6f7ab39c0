// The command that shows a notice, and the worker on which the box lives.

#include "bridge/qel_impl.h"
#include "platform/text_encoding.h"
#include "system/desktop/notify_box.h"

const char* QELImple::DesktopNotification(Params params) {
    auto content = params.Required<std::string>("content");
    if (content.empty()) {
        return ReplyErr();
    }

    // One box at a time: this waits for the previous one, which `closing` also ends.
    notifyBoxThread.Restart([&] { notifyContent = std::move(content); });
    if (host) {
        host->OnDesktopNotification();
    }
    return ReplyOk();
}

bool QELImple::ShowNotifyBoxThread() {
    // A window's text ends at a NUL, so what follows one must not be measured either.
    const std::wstring text = Utf8ToUtf16(notifyContent.c_str());
    const auto ansiLength = static_cast<int>(Utf16ToAnsi(text).size());
    if (!closing.IsSet()) {
        CNotifyBoxWnd(text.c_str(), ansiLength).ShowModal(closing);
    }
    return false;
}
