// The named pipe on which the client's launcher leaves one message for each connection.

#include "bridge/launcher_pipe.h"

#include <cstdlib>
#include <optional>

#include "bridge/qel_impl.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

namespace {

constexpr wchar_t kPipeNamePrefix[] = L"\\\\.\\Pipe\\YEBDLL_";
constexpr std::string_view kSwitchReport = "switchenv_msg:";
constexpr size_t kMaxCodeLength = 127;
constexpr DWORD kMaxMessageSize = 10240;
constexpr DWORD kDefaultClientTimeoutMs = 1000;

// One instance of the pipe, good for one client. Its I/O is overlapped so that `stop` can end any
// wait, even that for a client which connects and stays silent.
class PipeInstance {
public:
    PipeInstance(const std::wstring& name, const Event& stop)
        : stop(stop),
          pipeHandle(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, 0,
                                      kDefaultClientTimeoutMs, nullptr)) {}

    // A client that kept its end open would keep the one instance in use, and the next could
    // not be made.
    ~PipeInstance() {
        if (pipeHandle) {
            DisconnectNamedPipe(pipeHandle.get());
        }
    }

    explicit operator bool() const { return static_cast<bool>(pipeHandle); }

    // Waits for a client and reads its message, up to the first NUL.
    std::optional<std::string> Receive() {
        char buffer[kMaxMessageSize + 1] = {};
        if (Connect() &&
            Finish(ReadFile(pipeHandle.get(), buffer, kMaxMessageSize, nullptr, Begin()))) {
            return buffer;
        }
        return std::nullopt;
    }

private:
    bool Connect() {
        const BOOL connected = ConnectNamedPipe(pipeHandle.get(), Begin());
        // A quick client is already there, or has even written and gone.
        const DWORD error = connected ? ERROR_SUCCESS : GetLastError();
        return error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA || Finish(connected);
    }

    OVERLAPPED* Begin() {
        operation = {};
        operation.hEvent = done.get();
        return &operation;
    }

    // Takes what the call that began the operation returned, and sees the operation to its end.
    bool Finish(BOOL completed) {
        if (completed || GetLastError() != ERROR_IO_PENDING) {
            return completed;
        }
        if (!stop.WaitUnlessSet(done.get())) {
            CancelIo(pipeHandle.get());
        }
        DWORD transferred = 0;
        return GetOverlappedResult(pipeHandle.get(), &operation, &transferred, TRUE);
    }

    const Event& stop;
    Event done;
    OVERLAPPED operation = {};
    UniqueFileHandle pipeHandle;
};

}  // namespace

bool QELImple::ReadCmdLineParamsPipeThreadImpl() {
    while (!pipeStopFlag.IsSet()) {
        PipeInstance pipe(kPipeNamePrefix + Utf8ToUtf16(logPrefix.Get()), pipeStopFlag);
        if (!pipe) {
            break;  // Another running client serves this name.
        }
        const std::optional<std::string> message = pipe.Receive();
        if (!message) {
            continue;
        }
        if (pipeStopFlag.IsSet() || !host) {
            break;
        }
        HandlePipeMessage(*message);
    }
    return false;
}

void QELImple::HandlePipeMessage(const std::string& message) {
    LogInfo("pipe buffer: " + message);
    if (message.compare(0, kSwitchReport.size(), kSwitchReport) != 0) {
        host->OnMessage("OnRecvPipeMsg", message.c_str());
        return;
    }

    envCode = std::atoi(message.substr(kSwitchReport.size(), kMaxCodeLength).c_str());
    const UniqueHandle semaphore(OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, FALSE, kLaunchSemaphoreName));
    if (semaphore) {
        ReleaseSemaphore(semaphore.get(), 1, nullptr);
    } else {
        LogError("open sem failed");
    }
}
