#include <windows.h>

#include <shlobj.h>
#include <tlhelp32.h>
#include <winternl.h>

#include "platform/module.h"
#include "tests/support/classroom.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/programs.h"

namespace {

// Commands that go on for long, each with its reply when Destroy cuts it short.
const Exchange kMediaFileDialog = {"GetMediaFileName", "", kOk};
const Exchange kRecordPathDialog = {"GetRecordFilePath", R"({"fileName":"a"})", kOk};
const Exchange kFolderDialog = {"GetRecordFileDirectory", "", kOk};
const Exchange kMediasDialog = {"GetMedias", R"({"type":"File"})", OkWith(R"({"type":"File"})")};
const Exchange kRecordDialog = {"StartRecord", "", kFailed};
const Exchange kNotice = {"DesktopNotification", R"({"content":"c"})", kOk};
const Exchange kUpload = {"GetLogInfo", R"({"classId":1,"userNumber":2,"userName":"n"})", kOk};
const Exchange kSwitch = {"SwitchEnv",
                          R"({"url":"u","env":"live","window":"w","xp":"x","mac":"m"})", kFailed};

HMODULE ModuleWhereThreadStarted(DWORD id) {
    const UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id));
    void* start = nullptr;
    FindExport<decltype(NtQueryInformationThread)>(GetModuleHandleW(L"ntdll.dll"),
                                                   "NtQueryInformationThread")(
        thread.get(), ThreadQuerySetWin32StartAddress, &start, sizeof start, nullptr);
    MEMORY_BASIC_INFORMATION memory = {};
    VirtualQuery(start, &memory, sizeof memory);
    return static_cast<HMODULE>(memory.AllocationBase);
}

// Those that started in the library or, as a std::thread does, in the C runtime. These tests start
// none of their own, and Windows' workers start elsewhere.
int CountLibraryThreads() {
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL found = Thread32First(snapshot.get(), &entry); found;
         found = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            const HMODULE module = ModuleWhereThreadStarted(entry.th32ThreadID);
            count += module == GetModuleHandleW(L"libqeldll.dll") ||
                     module == GetModuleHandleW(L"msvcrt.dll");
        }
    }
    return count;
}

// A class in full swing: with an engine, a plugin, the pipe, watched volumes and a main window.
struct Lesson {
    Lesson() {
        client->InitPipe();
        client.Run();
        EXPECT_EQ(room.Choose(kDesk), kOk);
    }

    // Posts a request that must have its reply by the time Destroy returns.
    void Post(const Exchange& exchange) {
        client.Post(exchange.command, exchange.params);
        owedReplies.push_back(exchange.reply);
    }

    void ShowDialog(const Exchange& exchange) {
        Post(exchange);
        dialog = dialog ? dialog->Prompt() : OpenDialog();
        EXPECT_EQ(dialog->Owner(), mainWindow.get());
    }

    void ShowNotice() {
        Post(kNotice);
        AwaitNoticeBox();
    }

    void StartUpload() {
        Post(kUpload);
        cabinetMaker.emplace(programs.Next());
    }

    void StartSwitch() {
        Post(kSwitch);
        launcher.emplace(programs.Next());
    }

    void ConnectSilently() { silentClient = ConnectToPipe(Client::kLogPrefix); }

    // The command thread is held meanwhile, and so takes all of them as one batch.
    void PostBatch(const Exchange& first) {
        client.On("host.Zoom", [this](StandInAnswer&) { gate.Pass(); });
        Post({"ZoomIn", "", kOk});
        gate.AwaitArrival();
        Post(first);
        for (int i = 0; i < 50; ++i) {
            for (const Exchange& exchange :
                 {kMediaFileDialog, kRecordPathDialog, kFolderDialog, kMediasDialog, kRecordDialog,
                  kNotice, kUpload, kSwitch}) {
                Post(exchange);
            }
        }
        gate.Open();
    }

    const std::filesystem::path logs = UserFolder(CSIDL_APPDATA) / "ynd" / "log";
    const ScopedFile logFiles[3] = {
        {logs / "rtc.log", ""}, {logs / "telvar.log", ""}, {logs / "LOG", ""}};
    const ScopedFile config = ProductConfigFile("<Env>test</Env>");
    const ScopedPlugins plugins{805};
    ScopedPrograms programs{{"makecab.exe", HostFolder().parent_path() / "HalvoClient.exe"}};
    Gate gate;
    Classroom room{COINIT_APARTMENTTHREADED};
    Client& client = room.client;
    const UniqueWindow mainWindow = MakeMainWindow(client);

    Lines owedReplies;
    std::optional<OpenDialog> dialog;
    std::optional<ProgramRun> cabinetMaker;
    std::optional<ProgramRun> launcher;
    UniqueFileHandle silentClient;
};

struct Activity {
    const char* name;
    void (*begin)(Lesson& lesson);  // Returns once it is under way. It would never end by itself.
};

void PrintTo(const Activity& activity, std::ostream* stream) {
    *stream << activity.name;
}

const Activity kActivities[] = {
    {"MediaFileDialog", [](Lesson& lesson) { lesson.ShowDialog(kMediaFileDialog); }},
    {"RecordPathDialog", [](Lesson& lesson) { lesson.ShowDialog(kRecordPathDialog); }},
    {"FolderDialog", [](Lesson& lesson) { lesson.ShowDialog(kFolderDialog); }},
    {"MediasDialog", [](Lesson& lesson) { lesson.ShowDialog(kMediasDialog); }},
    {"RecordDialog", [](Lesson& lesson) { lesson.ShowDialog(kRecordDialog); }},
    {"Notice", [](Lesson& lesson) { lesson.ShowNotice(); }},
    {"Switch", [](Lesson& lesson) { lesson.StartSwitch(); }},
    {"Upload", [](Lesson& lesson) { lesson.StartUpload(); }},
    {"SilentPipeClient", [](Lesson& lesson) { lesson.ConnectSilently(); }},
    {"FullQueue",
     [](Lesson& lesson) {
         lesson.StartSwitch();
         for (int i = 0; i < 100'000; ++i) {
             lesson.client.Post("StartRecord");  // Never taken, so never answered.
         }
     }},
    {"BatchOfLongCommands",
     [](Lesson& lesson) {
         // The rest of the batch waits for this dialog's worker.
         lesson.PostBatch(kMediaFileDialog);
         OpenDialog();
     }},
    {"AllAtOnce",
     [](Lesson& lesson) {
         lesson.ConnectSilently();
         lesson.StartUpload();
         lesson.ShowNotice();
         for (const Exchange& exchange : {kMediaFileDialog, kRecordPathDialog, kFolderDialog}) {
             lesson.ShowDialog(exchange);
         }
         lesson.PostBatch(kSwitch);
         lesson.launcher.emplace(lesson.programs.Next());
     }},
};

using Shutdown = testing::TestWithParam<Activity>;

TEST_P(Shutdown, LeavesNothingBehind) {
    Lesson lesson;
    Client& client = lesson.client;
    GetParam().begin(lesson);
    // At least the command thread, the pipe's, the monitor and the one that keeps COM going.
    // Under Wine a new thread has no start address until it has first run.
    WaitUntil([] { return CountLibraryThreads() >= 4; });

    client.Destroy();
    EXPECT_EQ(CountLibraryThreads(), 0);
    const Lines replies = client.replies.Take();
    const Lines calls = client.calls.Take();
    WNDCLASSW leftOver;
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(L"libqeldll.dll"), kNoticeBoxClass, &leftOver));
    client.Unload();

    ASSERT_EQ(replies.size(), lesson.owedReplies.size());
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_THAT(replies[i], testing::EndsWith(' ' + lesson.owedReplies[i])) << i;
    }
    // No dialog counts as answered, and the engine goes last.
    Lines others;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(others),
                 [](const std::string& call) { return call.rfind("host.", 0) != 0; });
    EXPECT_EQ(others, (Lines{"plugin805.Free(true)", "engine.Terminate()"}));
    EXPECT_EQ(calls.back(), "engine.Terminate()");

    EXPECT_EQ(FindOpenDialog(), nullptr);
    EXPECT_EQ(FindNoticeBox(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(lesson.mainWindow.get()));
    // The launcher goes on alone, the cabinet maker is ended, and no other was started.
    WaitUntil([&] { return !lesson.cabinetMaker || !lesson.cabinetMaker->IsRunning(); });
    EXPECT_EQ(lesson.programs.Running(), lesson.launcher ? 1 : 0);

    // Whatever could still lead into the library would now find no code there.
    lesson.room.mic.master.Change(0.5f);
    lesson.room.speaker.session.Change(0.5f);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(lesson.silentClient.get(), "late", 4, &written, nullptr));
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        DispatchMessageW(&message);
    }
    for (Journal* journal : {&client.replies, &client.calls, &client.events, &client.messages}) {
        EXPECT_EQ(journal->Take(), Lines{});
    }
}

INSTANTIATE_TEST_SUITE_P(During, Shutdown, testing::ValuesIn(kActivities),
                         testing::PrintToStringParamName());

}  // namespace
