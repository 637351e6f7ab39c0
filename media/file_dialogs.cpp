// The four Windows dialogs. Each holds its thread until the user or Destroy closes it.

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include "bridge/qel_impl.h"
#include "media/dialog_canceller.h"
#include "media/file_names.h"
#include "platform/com_apartment.h"
#include "platform/directory_keeper.h"
#include "platform/item_list.h"
#include "platform/text_encoding.h"

namespace {

constexpr size_t kPathCapacity = 1024;
constexpr size_t kSelectionCapacity = 61440;
constexpr size_t kLongestSuggestedName = 259;

constexpr wchar_t kMediaPatterns[] =
    L"*.mp4;*.avi;*.mp3;*.wav;*.wmv;*.wma;*.mkv;*.flv;*.m4a;*.m4p;*.aac;*.asf;*.mpeg;*.mpg;*.mpe;"
    L"*.3gp;*.3g2;*.mov;*.m2v;*.ogg";

// Calls `show`, which tells whether the user chose something. Nothing is shown once `closing` is
// set, and nothing counts as chosen after that.
template <typename Show>
bool RunDialog(const Event& closing, Show&& show) {
    if (closing.IsSet()) {
        return false;
    }
    const ComApartment apartment(kShellApartment);
    const DialogCanceller canceller(closing);
    return canceller.IsArmed() && show() && !closing.IsSet();
}

struct FileDialog {
    decltype(&GetOpenFileNameW) show;
    DWORD flags;
    std::wstring filterDescription;
    std::wstring filterPatterns;
    size_t capacity = kPathCapacity;
    std::wstring suggestedName = {};
};

// The dialog's whole buffer, NULs included; empty when nothing was chosen.
std::wstring RunFileDialog(const FileDialog& dialog, HWND owner, const Event& closing) {
    const std::wstring filter = dialog.filterDescription + L'\0' + dialog.filterPatterns + L'\0';
    std::wstring buffer = dialog.suggestedName.substr(0, kLongestSuggestedName);
    buffer.resize(dialog.capacity);

    OPENFILENAMEW request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = buffer.data();
    request.nMaxFile = buffer.size();
    request.Flags = dialog.flags;

    // Not OFN_NOCHANGEDIR: of two dialogs, the second would put back where the first had gone.
    const DirectoryKeeper directory;
    return RunDialog(closing, [&] { return dialog.show(&request); }) ? buffer : L"";
}

}  // namespace

std::string QELImple::OpenMediaFileDialog() const {
    const FileDialog dialog = {GetOpenFileNameW, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                               L"Media Files (" + std::wstring(kMediaPatterns) + L")",
                               kMediaPatterns};
    return Utf16ToUtf8(RunFileDialog(dialog, mainWindow, closing).c_str());
}

std::vector<std::string> QELImple::OpenMediaFilesDialog() const {
    const FileDialog dialog = {
        GetOpenFileNameW,
        OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
        L"Media Files(*.mp4)", kMediaPatterns, kSelectionCapacity};
    return SplitFileSelection(Utf16ToUtf8(RunFileDialog(dialog, mainWindow, closing)));
}

std::string QELImple::SaveRecordFileDialog() const {
    FileDialog dialog = {GetSaveFileNameW, OFN_OVERWRITEPROMPT | OFN_SHOWHELP, L".flv", L"*.flv"};
    dialog.suggestedName = defaultRecordFileName;
    return Utf16ToUtf8(RunFileDialog(dialog, mainWindow, closing).c_str());
}

std::string QELImple::BrowseFolderDialog() const {
    wchar_t displayName[kPathCapacity] = {};
    BROWSEINFOW request = {};
    request.hwndOwner = mainWindow;
    request.pszDisplayName = displayName;
    request.lpszTitle = L"请选择目录";
    request.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;

    wchar_t folder[kPathCapacity] = {};
    const bool chosen = RunDialog(closing, [&] {
        const UniqueItemList item(SHBrowseForFolderW(&request));
        return item && SHGetPathFromIDListW(item.get(), folder);
    });
    return chosen ? Utf16ToUtf8(folder) : "";
}
