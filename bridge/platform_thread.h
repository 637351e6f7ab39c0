#pragma once

#include <windows.h>

#include <string>

#include "platform/handles.h"

// Called again and again on the thread until it returns false.
using ThreadRunFunction = bool (*)(void* object);

// The run function that calls a member function of the thread's object.
template <typename Object, bool (Object::*Member)()>
bool RunMember(void* object) {
    return (static_cast<Object*>(object)->*Member)();
}

// A named worker thread that can be started and stopped any number of times, by one controlling
// thread at a time. Its owner stops it before destroying it.
class PlatformThread {
public:
    PlatformThread(ThreadRunFunction runFunction, void* object, std::string name);
    virtual ~PlatformThread() = default;

    PlatformThread(const PlatformThread&) = delete;
    PlatformThread& operator=(const PlatformThread&) = delete;

    // Only while not running. The run function is called at least once.
    void Start();

    // Asks the thread to end after the current call of its run function, which is not
    // interrupted, and waits. When the time runs out, the thread still counts as running.
    void Stop(DWORD milliseconds = INFINITE);

    // Waits for the previous run, if any, and starts another. `prepare` runs in between, the one
    // moment at which the run function's input can be written without a lock.
    template <typename Prepare>
    void Restart(Prepare&& prepare) {
        Stop();
        prepare();
        Start();
    }
    void Restart() {
        Restart([] {});
    }

    // True from Start until a Stop that saw the thread end, even if it ended long before.
    bool IsRunning() const { return thread != nullptr; }

private:
    static DWORD WINAPI ThreadProc(void* self);
    static void CALLBACK RaiseStopFlag(ULONG_PTR flag);
    void RunLoop();

    const ThreadRunFunction runFunction;
    void* const object;
    const std::string name;
    bool stop = false;  // Once the thread exists, only it touches this, if need be in an APC.
    UniqueHandle thread;
};

// Reports a failed check on standard error and ends the process.
[[noreturn]] void FatalErrorReport(const char* file, int line, const char* check,
                                   const char* message);
