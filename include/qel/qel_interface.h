// What a host application calls.
//
// The headers of this folder need no Windows header and suit both the Microsoft and the MinGW
// C++ ABI. Virtual operations are called by position: never reorder, insert or overload one.
// Narrow texts are UTF-8 and NUL-terminated.
#pragma once

#include <stdint.h>

#ifdef QEL_BUILDING_LIBRARY
#define QEL_API __declspec(dllexport)
#else
#define QEL_API __declspec(dllimport)
#endif

struct HWND__;  // HWND is a pointer to this.

// The bridge. Set it up in this order:
//
//   Create, SetLogPrefix, setCallParams, InitPipe, then the other setters as needed,
//   then the requests "InitQEL", "SetIdentifier" and "RunQEL".
//
// Between Create and Destroy any thread may call any operation, and none of them throws. Texts
// are copied before the call returns; a null text counts as an empty one.
class QEL_API QELInterface {
public:
    // Makes the bridge, or returns null when memory or threads have run out. `host` is your
    // HostCallback (convert to HostCallback* first), and must outlive the bridge. A process has
    // one bridge at a time, and only the first one gets plugins.
    static QELInterface* Create(void* host);

    // Ends the bridge, if `obj` is not null, and sets `obj` to null. Requests that the worker has
    // already taken are answered; the others are dropped. Dialogs and notices are closed. Once
    // this returns, no thread of the library runs and no callback follows, so the library may be
    // unloaded.
    //
    // Best called on the thread that called Create. Never call it from inside a HostCallback
    // operation, or for a message that one has sent and is waiting on. While it waits for the
    // library's threads it delivers sent messages; called again for one of those, it only clears
    // `obj`, and the promise above is the outer call's.
    static void Destroy(QELInterface*& obj);

    QELInterface();
    QELInterface(const QELInterface&);
    QELInterface& operator=(const QELInterface&);

    // Starts a log file in %LOCALAPPDATA%\<prefix>\log. The prefix also ends the name of the
    // launcher pipe and is handed to the engine and the plugins. Keep it ASCII: the log's path
    // is in the ANSI code page.
    virtual void SetLogPrefix(const char* prefix) = 0;

    // Queues {"funcName":...,"params":{...}} and returns at once. Requests run one at a time, in
    // order, and each gets exactly one HostCallback::OnReply with its `requestId`.
    virtual void CallFunction(const char* request, int64_t requestId) = 0;

    // Makes "RunQEL" do without the engine. Returns 1.
    virtual int DisableEngine() = 0;

    // Starts serving the launcher pipe, unless it is being served already. Returns 1.
    virtual int InitPipe() = 0;

    // Sets the text that "GetClientLoginPage" answers.
    virtual void SetClientLoginPage(const char* text) = 0;

    // Sets the owner of the dialogs and the engine's window. Queued in order with the requests.
    virtual void SetMainWindow(HWND__* window) = 0;

    // Sets the text that "GetFullscreenState" answers.
    virtual void SetFullscreenState(const char* text) = 0;

    // Hands the flag to the engine: on this thread if there is one, otherwise when it is made.
    virtual void SetEngineFlag(bool flag) = 0;

    // Takes the host's launch parameters. "IsAdmin" anywhere in them marks an administrator.
    virtual void setCallParams(const wchar_t* text) = 0;

    // Calls TelvarInterface::RelayHostCall on this thread. Returns 0 while there is no engine.
    virtual int32_t ForwardToEngine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;

protected:
    // Last, because it takes one slot in the Microsoft ABI and two in MinGW's.
    virtual ~QELInterface();
};
