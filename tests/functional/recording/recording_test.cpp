#include <shlobj.h>

#include <optional>

#include "tests/functional/recording/class_folder.h"
#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

using testing::Contains;
using testing::MatchesRegex;

using Recording = ClassFolderTest;

const std::string kNoFolder = FailedWith("本地录制失败，路径不存在");
const std::string kNoSpace = FailedWith("本地录制失败, 磁盘空间不足");
const std::string kWrongParameters = FailedWith("本地录制失败, 参数错误");
const std::string kStarted = "host.OnRecordingStateChanged(true)";
const std::string kStopped = "host.OnRecordingStateChanged(false)";

constexpr ULONGLONG k500MiB = 524288000;

// The keys of StartRecordFile for a name in the class folder.
std::string To(const std::string& name, const std::string& moreKeys = {}) {
    return R"({"filePath":"C:\\课 堂\\)" + name + '"' + (moreKeys.empty() ? "" : ",") + moreKeys +
           "}";
}

std::string FullScreenTo(const std::string& name) {
    return R"(engine.StartRecord(true, 0, 0, 'C:\课 堂\)" + name + "', false, false, false)";
}

// Nothing stands for a query that fails.
std::optional<ULONGLONG> freeBytes;

BOOL WINAPI ReportFreeBytes(LPCWSTR, PULARGE_INTEGER toCaller, PULARGE_INTEGER, PULARGE_INTEGER) {
    toCaller->QuadPart = freeBytes.value_or(0);
    return freeBytes.has_value();
}

TEST_F(Recording, StartsPausesAndStops) {
    Client client;
    client.Run();
    client.Expect({
        {"StartRecordFile",
         To("a.flv", R"("width":"unread")"),
         kOk,
         {FullScreenTo("a.flv"), kStarted}},
        {"PauseRecording", R"({"enable":true})", kOk, {"engine.PauseRecording(true)", kStopped}},
        {"PauseRecording", R"({"enable":false})", kOk, {"engine.PauseRecording(false)", kStarted}},
        {"TurnOnMic", R"({"turnOn":true})", kOk, {"engine.TurnOnMic(true)"}},
        {"RecSystemPlayout", R"({"enable":true})", kOk, {"engine.RecSystemPlayout(true)"}},
        {"NewMessageNotify", R"({"hasNewMessage":1})", kOk, {"engine.NewMessageNotify(true)"}},
        {"NewMessageNotify", "{}", kOk, {"engine.NewMessageNotify(false)"}},
        {"StopRecord", "", kOk, {"engine.StopRecord()", kStopped}},
        {"StartRecordFile",
         To("a", R"("isFullscreen":false,"width":640,"height":360,"addWaterMark":true)"),
         kOk,
         {R"(engine.StartRecord(false, 640, 360, 'C:\课 堂\a', true, false, false))", kStarted}},
        {"StartRecordFile",
         To("a", R"("turnOnMic":true)"),
         kOk,
         {R"(engine.StartRecord(true, 0, 0, 'C:\课 堂\a', false, true, false))", kStarted}},
    });
}

TEST_F(Recording, KnowsOfTheSmallClassLayout) {
    Client client;
    client.Run();
    client.Call("SetSmallClass", R"({"isSmallClass":true})");
    client.Call("StartRecordFile", To("a"));
    EXPECT_THAT(client.calls.Take(),
                Contains(R"(engine.StartRecord(true, 0, 0, 'C:\课 堂\a', false, false, true))"));
}

TEST_F(Recording, FailsWithoutTellingTheHost) {
    Client client;
    client.Run();
    client.Refuse("engine.");
    client.Expect({
        {"StartRecordFile", To("a.flv"), kWrongParameters, {FullScreenTo("a.flv")}},
        {"StopRecord", "", kFailed, {"engine.StopRecord()"}},
        {"RecSystemPlayout", R"({"enable":false})", kFailed, {"engine.RecSystemPlayout(false)"}},

        {"StartRecordFile", To("a", R"("isFullscreen":false,"width":0,"height":1)"),
         kWrongParameters},
        {"StartRecordFile", To("a", R"("isFullscreen":false,"width":1)"), kWrongParameters},
        {"StartRecordFile", To("a", R"("isFullscreen":false,"height":"1")"), kWrongParameters},
        {"StartRecordFile", To("a", R"("isFullscreen":false,"width":"1","height":1)"), kFailed},
        {"StartRecordFile", To(R"(two\\levels\\a)", R"("turnOnMic":"unread")"), kNoFolder},
        {"StartRecordFile", R"({"filePath":"bare.flv"})", kNoFolder},
        {"StartRecordFile", "{}", kFailed},
        {"GetRecordFilePath", "{}", kFailed},
        {"PauseRecording", "{}", kFailed},
        {"TurnOnMic", "{}", kFailed},
        {"RecSystemPlayout", "{}", kFailed},
        {"PopupFileFolder", "{}", kFailed},
        {"NewMessageNotify", "", kFailed},
    });
    EXPECT_FALSE(std::filesystem::exists("bare.flv"));
}

TEST_F(Recording, DoesNothingWithoutAnEngine) {
    Client().Expect({
        {"StartRecordFile", To(R"(new\\a.flv)"), kFailed},
        {"StartRecord", "", kFailed},
        {"StopRecord", "", kFailed},
        {"PauseRecording", R"({"enable":true})", kFailed},
        {"TurnOnMic", R"({"turnOn":true})", kFailed},
        {"RecSystemPlayout", R"({"enable":true})", kFailed},
        {"NewMessageNotify", "{}", kFailed},
    });
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(Recording, MakesTheFolderAndNeverOverwrites) {
    AddFile(L"a_b_.flv");
    AddFile(L"a_b__1.flv");
    Client client;
    client.Run();
    client.Expect({
        {"StartRecordFile", To("a:b?.flv"), kOk, {FullScreenTo("a_b__2.flv"), kStarted}},
        {"StartRecordFile",
         To(R"(a_b_.flv\u0000\\x)"),
         kOk,
         {FullScreenTo("a_b__2.flv"), kStarted}},
        {"StartRecordFile", To(R"(new\\a.flv)"), kOk, {FullScreenTo(R"(new\a.flv)"), kStarted}},
        {"StartRecordFile", To("new"), kOk, {FullScreenTo("new_1"), kStarted}},
    });
    EXPECT_TRUE(std::filesystem::is_empty(folder / "new"));
}

TEST_F(Recording, NeedsMoreThan500MiBWhenTheDriveTells) {
    const std::pair<std::optional<ULONGLONG>, std::string> cases[] = {
        {k500MiB, kNoSpace}, {k500MiB + 1, kOk}, {1ULL << 32, kOk}, {std::nullopt, kOk}};
    Client client;
    client.Run();
    REPLACE_IMPORT(GetDiskFreeSpaceExW, ReportFreeBytes);
    for (const auto& [bytes, reply] : cases) {
        freeBytes = bytes;
        EXPECT_EQ(client.Call("StartRecordFile", To("a.flv")), reply) << bytes.value_or(0);
    }
}

TEST_F(Recording, SystemPlayoutTestsTheVersionBeforeItsKey) {
    Client client;
    client.Run();
    PretendWindows(kWindowsXp);
    client.Expect({{"RecSystemPlayout", "", FailedWith("XP系统不支持该功能")}});
    PretendWindows(std::nullopt);
    client.Expect({{"RecSystemPlayout", "", FailedWith("GetVersionEx failed")}});
}

TEST_F(Recording, SpeaksEnglishToAnEnglishUser) {
    const ScopedFile config = ProductConfigFile("<ProgName>Client.exe</ProgName>");
    const ScopedLanguage language("en-US");
    Client client;
    client.Run();
    REPLACE_IMPORT(GetDiskFreeSpaceExW, ReportFreeBytes);
    PretendWindows(kWindowsXp);
    freeBytes = 0;
    client.Expect({
        {"StartRecordFile", To("a"),
         FailedWith("Local Recording failed, Disk space is not enough")},
        {"RecSystemPlayout", "", FailedWith("This feature is only available in Vista or later")},
    });
    freeBytes = std::nullopt;
    EXPECT_EQ(client.Call("StartRecordFile", To("a", R"("isFullscreen":false)")),
              FailedWith("Local Recording failed, Parameters are wrong"));
}

TEST(InterfaceLanguage, IsChineseUnlessTheProgramsKeySaysEnglish) {
    const std::string english = FailedWith("Local Recording failed, path does not exist");
    const struct {
        std::string progName;
        std::string tag;  // Under the key of "Client".
        std::string reply;
    } cases[] = {
        {"Client.exe", "lang=EN-us", english},
        {"Client1234", "en-US", english},
        {"Client.exe", "en-US, ZH-cn", kNoFolder},
        {"Client.exe", "fr-FR", kNoFolder},
        {"Client.exe", "en-US" + std::string(254, ' '), english},
        {"Client.exe", "en-US" + std::string(255, ' '), kNoFolder},
        {"Client", "en-US", kNoFolder},
        {"", "en-US", kNoFolder},
        {"Client.exe</ProgName><Unclosed><ProgName>", "en-US", kNoFolder},
    };
    for (const auto& [progName, tag, reply] : cases) {
        const ScopedFile config = ProductConfigFile("<ProgName>" + progName + "</ProgName>");
        const ScopedLanguage language(tag);
        Client client;
        client.Run();
        EXPECT_EQ(client.Call("StartRecordFile", R"({"filePath":"a"})"), reply)
            << progName << " " << tag;
    }
}

TEST_F(Recording, TheDefaultFolderIsTheDesktop) {
    std::string desktop;
    for (const char character : UserFolder(CSIDL_DESKTOPDIRECTORY).u8string()) {
        desktop.append(character == '\\' ? 2 : 1, character);
    }
    EXPECT_EQ(Client().Call("GetRecordFileDefaultDirectory"),
              OkWith(R"({"fileDirectory":")" + desktop + "\"}"));
}

// Explorer is kept out of it: its window would outlive the test.
std::wstring shownItem;
HRESULT showResult;

HRESULT WINAPI NoteShownItem(const ITEMIDLIST* item, UINT, const ITEMIDLIST**, DWORD) {
    wchar_t path[MAX_PATH] = {};
    SHGetPathFromIDListW(item, path);
    shownItem = path;
    return showResult;
}

TEST_F(Recording, IsShownInItsFolder) {
    AddFile(L"a.flv");
    const std::string doubled = R"({"path":"C:\\\\课 堂\\\\\\a.flv"})";
    const std::string failure = FailedWith("ShellExecute failed");
    Client client;
    REPLACE_IMPORT(SHOpenFolderAndSelectItems, NoteShownItem);
    showResult = S_OK;
    EXPECT_EQ(client.Call("PopupFileFolder", doubled), kOk);
    EXPECT_EQ(shownItem, (folder / "a.flv").wstring());

    EXPECT_EQ(client.Call("PopupFileFolder", R"({"path":"C:\\missing\\a.flv"})"), failure);
    EXPECT_THAT(client.Log(),
                Contains(MatchesRegex(R"(INFO ##### ILCreateFromPath return failed: \[\d+\])")));

    showResult = S_FALSE;
    EXPECT_EQ(client.Call("PopupFileFolder", doubled), failure);
}

}  // namespace
