#include "bridge/platform_thread.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/event.h"
#include "platform/guarded.h"

namespace {

constexpr SIZE_T kStackReservation = 1024 * 1024;
constexpr DWORD kThreadNameException = 0x406D1388;

LONG CALLBACK SwallowThreadNameException(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == kThreadNameException
               ? EXCEPTION_CONTINUE_EXECUTION
               : EXCEPTION_CONTINUE_SEARCH;
}

// A debugger learns a thread's name from this exception. GCC has no __try, so a vectored handler
// swallows it.
void SetThreadName(const char* name) {
    const UniqueResource<void*, RemoveVectoredExceptionHandler> handler(
        AddVectoredExceptionHandler(TRUE, SwallowThreadNameException));
    if (!handler) {
        return;
    }
    constexpr ULONG_PTR kRecordType = 0x1000;
    constexpr auto kCallingThread = static_cast<ULONG_PTR>(-1);
    const ULONG_PTR record[] = {kRecordType, reinterpret_cast<ULONG_PTR>(name), kCallingThread, 0};
    RaiseException(kThreadNameException, 0, std::size(record), record);
}

}  // namespace

PlatformThread::PlatformThread(ThreadRunFunction runFunction, void* object, std::string name)
    : runFunction(runFunction), object(object), name(std::move(name)) {}

void PlatformThread::Start() {
    stop = false;
    thread.reset(CreateThread(nullptr, kStackReservation, ThreadProc, this,
                              STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) {
        FatalErrorReport(__FILE_NAME__, __LINE__, "thread_", "CreateThread failed");
    }
}

void PlatformThread::Stop(DWORD milliseconds) {
    if (!thread) {
        return;
    }
    QueueUserAPC(RaiseStopFlag, thread.get(), reinterpret_cast<ULONG_PTR>(&stop));
    if (WaitForThread(thread.get(), milliseconds)) {
        thread.reset();
    }
}

DWORD WINAPI PlatformThread::ThreadProc(void* self) {
    Guarded([self] { static_cast<PlatformThread*>(self)->RunLoop(); });
    return 0;
}

void CALLBACK PlatformThread::RaiseStopFlag(ULONG_PTR flag) {
    *reinterpret_cast<bool*>(flag) = true;
}

void PlatformThread::RunLoop() {
    if (!name.empty()) {
        SetThreadName(name.c_str());
    }
    while (runFunction(object)) {
        SleepEx(0, TRUE);  // Alertable, so that a queued RaiseStopFlag runs.
        if (stop) {
            return;
        }
    }
}

void FatalErrorReport(const char* file, int line, const char* check, const char* message) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fprintf(stderr, "\n\n#\n# Fatal error in %s, line %d\n# Check failed: %s\n# %s\n#\n", file,
                 line, check, message);
    std::fflush(stderr);
    std::abort();
}
