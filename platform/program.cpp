#include "platform/program.h"

#include <vector>

#include "platform/module.h"

namespace {

// The reading end, inheritable, of a pipe that holds `text` and then ends. Null on failure.
UniqueHandle PipeHolding(const std::string& text) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, text.size() + 1)) {
        return nullptr;
    }
    UniqueHandle reader(readEnd);
    const UniqueHandle writer(writeEnd);

    // Nobody reads yet, so a write that does not fit must fail rather than wait.
    DWORD mode = PIPE_NOWAIT;
    DWORD written = 0;
    const bool ready = SetNamedPipeHandleState(writeEnd, &mode, nullptr, nullptr) &&
                       WriteFile(writeEnd, text.data(), text.size(), &written, nullptr) &&
                       written == text.size() &&
                       SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return ready ? std::move(reader) : nullptr;
}

// The process attribute that limits inheritance to one handle. Its functions came with Vista.
class SoleInheritance {
public:
    explicit SoleInheritance(HANDLE inherited) : handle(inherited) {
        if (!IsSupported()) {
            return;
        }
        SIZE_T size = 0;
        initialize(nullptr, 1, 0, &size);
        storage.resize(size);
        initialized = initialize(List(), 1, 0, &size);
        filled = initialized && update(List(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handle,
                                       sizeof handle, nullptr, nullptr);
    }

    ~SoleInheritance() {
        if (initialized) {
            destroy(List());
        }
    }

    SoleInheritance(const SoleInheritance&) = delete;
    SoleInheritance& operator=(const SoleInheritance&) = delete;

    bool IsSupported() const { return initialize && update && destroy; }
    LPPROC_THREAD_ATTRIBUTE_LIST get() { return filled ? List() : nullptr; }

private:
    using Initialize = decltype(InitializeProcThreadAttributeList);
    using Update = decltype(UpdateProcThreadAttribute);
    using Destroy = decltype(DeleteProcThreadAttributeList);

    LPPROC_THREAD_ATTRIBUTE_LIST List() {
        return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    }

    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    Initialize* initialize = FindExport<Initialize>(kernel, "InitializeProcThreadAttributeList");
    Update* update = FindExport<Update>(kernel, "UpdateProcThreadAttribute");
    Destroy* destroy = FindExport<Destroy>(kernel, "DeleteProcThreadAttributeList");

    HANDLE handle;  // The list points here.
    std::vector<char> storage;
    bool initialized = false;
    bool filled = false;
};

}  // namespace

UniqueHandle StartProgram(std::wstring commandLine, const ProgramOptions& options) {
    DWORD flags = options.creationFlags;
    STARTUPINFOEXW extended = {};
    STARTUPINFOW& startup = extended.StartupInfo;
    startup.cb = sizeof startup;
    if (options.hidden) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }

    UniqueHandle input;
    std::optional<SoleInheritance> inheritance;
    if (options.input) {
        input = PipeHolding(*options.input);
        if (!input) {
            return nullptr;
        }
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = input.get();
        if (inheritance.emplace(input.get()).IsSupported()) {
            extended.lpAttributeList = inheritance->get();
            if (!extended.lpAttributeList) {
                return nullptr;
            }
            startup.cb = sizeof extended;
            flags |= EXTENDED_STARTUPINFO_PRESENT;
        }
    }

    const wchar_t* file = options.file.empty() ? nullptr : options.file.c_str();
    const wchar_t* folder = options.folder.empty() ? nullptr : options.folder.c_str();
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(file, commandLine.data(), nullptr, nullptr, input != nullptr, flags,
                        nullptr, folder, &startup, &started)) {
        return nullptr;
    }
    const UniqueHandle thread(started.hThread);
    return UniqueHandle(started.hProcess);
}
