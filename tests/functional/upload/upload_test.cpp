#include <shlobj.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "platform/module.h"
#include "tests/support/client.h"
#include "tests/support/imports.h"
#include "tests/support/programs.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::EndsWith;

// Each log gets a heading, every line ending becomes \r\n, and a last line without an ending
// receives one.
const std::string kMerged = "rtc:\r\none\r\n\r\ntwo\r\ntelvar:\r\n中文\r\n";
const std::string kTimeAndSystem = R"(\d{4}-\d\d-\d\d_\d\d:\d\d:\d\d_os_win[0-9_]+)";

MATCHER_P(Matches, pattern, "") {
    return std::regex_match(arg, std::regex(pattern));
}

// An empty argument gives a setting that is present but blank.
std::string Settings(const std::string& server = "logs.test", const std::string& password = "pw") {
    return "<logUploadServer>" + server + "</logUploadServer><logUploadPassword>" + password +
           "</logUploadPassword><logUploadFolder>/class/logs</logUploadFolder>"
           "<logUploadAccount>uploader</logUploadAccount>";
}

// Both values are pasted into the JSON as they are, so a caller must escape quotes and backslashes
// itself.
std::string Request(const std::string& classId, const std::string& userName = "abc") {
    return R"({"userNumber":7,"classId":")" + classId + R"(","userName":")" + userName + R"("})";
}

class Upload : public testing::Test {
protected:
    // The members are initialized before this body runs, so appData is still built from the folder
    // that applied before the pretence.
    Upload() { PretendUserFolder(CSIDL_APPDATA, appData); }

    // Lets the next start, which must be the cabinet maker's, succeed.
    void Pack() {
        const ProgramRun makecab = programs.Next();
        ASSERT_EQ(makecab.program, "makecab");
        std::ofstream(archive.path) << "cabinet";
        makecab.Exit(0);
    }

    // Uploads run in turn: if a further one is the next to start a program, those before it have
    // ended without starting any more.
    void ExpectNoTransfer() {
        client.Call("GetLogInfo", Request("further"));
        const ProgramRun next = programs.Next();
        EXPECT_EQ(next.program, "makecab");
        EXPECT_EQ(programs.Running(), 1);
    }

    // To curl, braces and brackets would make this a pattern.
    const fs::path appData = UserFolder(CSIDL_APPDATA) / "Tom{1}[2]";
    const fs::path folder = appData / "ynd" / "log";
    const ScopedFile rtc{folder / "rtc.log", "one\r\n\ntwo"};
    const ScopedFile telvar{folder / "telvar.log", "中文\n"};
    // These 100 bytes are longer than kMerged, so a merge that overwrote the file without
    // truncating it would leave a visible tail.
    const ScopedFile merged{folder / "LOG", std::string(100, 'o')};
    const ScopedFile archive{folder / "1.zip", "of an earlier upload"};
    const ScopedFile config = ProductConfigFile(Settings());
    // The host's folder comes first in the search for a program.
    ScopedPrograms programs{{"makecab.exe", "curl.exe"}};
    Client client;
};

TEST_F(Upload, MergesPacksAndTransfers) {
    // Keeps the log open for writing, as a running logger would; merging has to cope with that.
    const std::ofstream stillWriting(telvar.path, std::ios::app);
    EXPECT_EQ(client.Call("GetLogInfo", Request("123")), kOk);

    const ProgramRun makecab = programs.Next();
    EXPECT_EQ(makecab.commandLine, "makecab " + Quoted(merged.path) + " " + Quoted(archive.path));
    EXPECT_TRUE(makecab.hidden);
    EXPECT_EQ(ReadBytes(merged.path), kMerged);
    // The earlier archive must be gone before makecab runs, or a run that writes nothing would
    // leave the old one to be sent.
    EXPECT_FALSE(exists(archive.path));
    std::ofstream(archive.path) << "cabinet";
    makecab.Exit(0);

    const ProgramRun curl = programs.Next();
    EXPECT_EQ(curl.program, HostFolder() / "curl.exe");
    // The folder setting brings its own slash, which makes three in a row. With "--config -" curl
    // reads further options from its input, which keeps the account and password off the command
    // line.
    EXPECT_THAT(
        curl.arguments,
        ElementsAre("--ftp-port", "-", "-T", archive.path.u8string(), "--config", "-",
                    Matches("ftp://logs.test///class/logs/" + kTimeAndSystem + "_123_abc.zip")));
    // globoff makes curl take braces and brackets literally. The two speed settings end a transfer
    // that stays below one byte per second for 60 seconds.
    EXPECT_EQ(curl.input, "user = \"uploader:pw\"\ngloboff\nspeed-limit = 1\nspeed-time = 60\n");
    EXPECT_TRUE(curl.hidden);
}

TEST_F(Upload, FindsTheCabinetMakerAlongPathButNotInTheCurrentDirectory) {
    const ScopedFile planted(HostFolder() / "downloads" / "makecab.exe", "not a program");
    const fs::path tools = HostFolder() / "tools";
    // The copy has to be made before the next line removes its source.
    const ScopedFile installed(tools / "makecab.exe", ReadBytes(HostFolder() / "makecab.exe"));
    fs::remove(HostFolder() / "makecab.exe");
    const std::wstring searchPath = _wgetenv(L"PATH");
    const fs::path directory = fs::current_path();
    // Both "." and the empty entry can stand for the current directory, where the planted file
    // lies. The search has to pass over them and reach tools.
    SetEnvironmentVariableW(L"PATH", (L".;;" + tools.wstring()).c_str());
    fs::current_path(planted.path.parent_path());

    client.Call("GetLogInfo", Request("1"));
    // An exception is caught here instead of leaving the test, so that the directory and PATH are
    // restored below in any case.
    EXPECT_NO_THROW(Pack());
    EXPECT_NO_THROW(programs.Next());

    fs::current_path(directory);
    SetEnvironmentVariableW(L"PATH", searchPath.c_str());
}

TEST_F(Upload, LeavesTheHostsHandlesWithTheHost) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    UniqueHandle event(CreateEventW(&inheritable, TRUE, FALSE, L"qel_inheritable"));
    client.Call("GetLogInfo", Request("1"));
    Pack();
    const ProgramRun curl = programs.Next();
    // A named event lives until its last handle is closed. If curl had inherited one, the event
    // could still be opened after this.
    event.reset();
    EXPECT_FALSE(UniqueHandle(OpenEventW(SYNCHRONIZE, FALSE, L"qel_inheritable")));
}

TEST_F(Upload, RunsOneAtATimeEachUnderItsOwnName) {
    // The second request lacks userNumber and the third userName. Both are refused at once and
    // must not take a turn, so the loop below meets only the first and the last.
    client.Expect({
        {"GetLogInfo", Request("1", "ann"), kOk},
        {"GetLogInfo", R"({"classId":"2","userName":"bob"})", kFailed},
        {"GetLogInfo", R"({"classId":"2","userNumber":7})", kFailed},
        {"GetLogInfo", Request("3", "cat"), kOk},
    });
    for (const char* name : {"_1_ann.zip", "_3_cat.zip"}) {
        Pack();
        const ProgramRun curl = programs.Next();
        EXPECT_THAT(curl.commandLine, EndsWith(name));
        EXPECT_EQ(programs.Running(), 1);
        // The second upload would use the same archive path, so it must not touch the file while
        // curl is still sending it.
        EXPECT_EQ(ReadBytes(archive.path), "cabinet");
    }
}

TEST_F(Upload, SendsNothingThatTheCabinetMakerDidNotFinish) {
    client.Call("GetLogInfo", Request("1"));
    client.Call("GetLogInfo", Request("2"));
    const ProgramRun failing = programs.Next();
    std::ofstream(archive.path) << "half a cab";
    failing.Exit(1);

    // That makecab comes next shows that the failed run led to no curl. This second run reports
    // success but writes no archive, which must not be sent either, nor may the half one left by
    // the first.
    const ProgramRun idle = programs.Next();
    EXPECT_EQ(idle.program, "makecab");
    idle.Exit(0);
    ExpectNoTransfer();
}

TEST_F(Upload, SendsNothingUnderTooLongAName) {
    client.Call("GetLogInfo", Request(""));
    Pack();
    // The time in the name has a fixed width, so only the class id changes the length. If the line
    // takes 200 characters with an empty id, 822 more reach the limit of 1022 exactly, and one
    // more is too many.
    const size_t room = 1022 - programs.Next().commandLine.size();

    client.Call("GetLogInfo", Request(std::string(room, 'c')));
    Pack();
    EXPECT_EQ(programs.Next().commandLine.size(), 1022u);

    client.Call("GetLogInfo", Request(std::string(room + 1, 'c')));
    Pack();
    ExpectNoTransfer();
}

TEST_F(Upload, SendsNothingWithoutAllItsSettings) {
    // Replaces the fixture's settings with ones that have a blank password. The request is still
    // accepted and packed; only the transfer is left out.
    const auto incomplete = ProductConfigFile(Settings("logs.test", ""));
    EXPECT_EQ(client.Call("GetLogInfo", Request("1")), kOk);
    Pack();
    ExpectNoTransfer();
}

TEST_F(Upload, PacksNothingWithoutBothLogs) {
    remove(telvar.path);
    EXPECT_EQ(client.Call("GetLogInfo", Request("1")), kOk);
    // The file starts out with 100 bytes, so its emptying shows that the upload has begun. Without
    // this wait, Destroy might drop the upload before it did anything.
    WaitUntil([&] { return ReadBytes(merged.path).empty(); });
    client.Destroy();
    EXPECT_EQ(programs.Running(), 0);
    EXPECT_EQ(ReadBytes(archive.path), "of an earlier upload");
}

TEST_F(Upload, DestroyLeavesATransferToFinishAndDropsTheRest) {
    client.Call("GetLogInfo", Request("1"));
    client.Call("GetLogInfo", Request("2"));
    Pack();
    const ProgramRun curl = programs.Next();
    client.Destroy();
    EXPECT_TRUE(curl.IsRunning());
    // Only the first upload's curl is left; the second upload never got to start makecab.
    EXPECT_EQ(programs.Running(), 1);
    EXPECT_EQ(ReadBytes(archive.path), "cabinet");
}

// Wine's ways out to the machine that it runs on.

std::string UnixPath(const fs::path& path) {
    char* converted = FindExport<char*(const wchar_t*)>(GetModuleHandleW(L"kernel32.dll"),
                                                        "wine_get_unix_file_name")(path.c_str());
    // Wine allocates the text on the process heap, so it is copied before it is freed.
    const std::string result = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// The exit code of a shell script, which sees `arguments` as $1 and on.
long RunUnixScript(const char* script, const Lines& arguments) {
    // The second "sh" becomes $0, which makes the first argument $1. The pointers borrow from
    // `arguments`, and a null must end the list.
    std::vector<const char*> words = {"sh", "-c", script, "sh"};
    for (const std::string& argument : arguments) {
        words.push_back(argument.c_str());
    }
    words.push_back(nullptr);
    return FindExport<long WINAPI(const char**, int)>(GetModuleHandleW(L"ntdll.dll"),
                                                      "__wine_unix_spawnvp")(words.data(), TRUE);
}

// Wine's cabarc does the work of makecab, and the machine's curl that of curl.exe.
TEST_F(Upload, ArrivesOnARealServer) {
    const char* server = std::getenv("QEL_LOG_SERVER");
    ASSERT_TRUE(server) << "scripts/test starts the server";
    const auto real = ProductConfigFile(Settings(server, std::getenv("QEL_LOG_SERVER_PASSWORD")));
    ASSERT_EQ(
        RunUnixScript(R"(cd "$QEL_LOG_SERVER_FILES" && rm -rf class && mkdir -p class/logs)", {}),
        0);
    // Once the JSON is decoded, the name holds quotes, a line break, a backslash and characters
    // special to curl or URLs. The slash, line break and backslash should arrive as underscores,
    // and "%2f" as those three characters.
    client.Call("GetLogInfo", Request("../1%2f2", R"(李 \"x\"\r\n\\{a,b}#?;type=a)"));

    const ProgramRun makecab = programs.Next();
    // makecab names the source first and the archive second, cabarc the other way round.
    const std::string cabarc =
        "cabarc N " + Quoted(makecab.arguments.at(1)) + " " + Quoted(makecab.arguments.at(0));
    makecab.Exit(_wsystem(fs::u8path(cabarc).c_str()));

    const ProgramRun curl = programs.Next();
    const ScopedFile input(folder / "input", curl.input);
    Lines arguments = curl.arguments;
    // Index 3 is the path after -T. It has to be converted before the insertion below shifts the
    // positions.
    arguments.at(3) = UnixPath(fs::u8path(arguments.at(3)));
    arguments.insert(arguments.begin(), UnixPath(input.path));
    ASSERT_EQ(RunUnixScript(R"(input=$1; shift; no_proxy='*' curl "$@" <"$input")", arguments), 0);

    const ScopedFile names(folder / "names", "");
    const ScopedFile content(folder / "content", "");
    ASSERT_EQ(RunUnixScript(R"(cd "$QEL_LOG_SERVER_FILES" && find . -type f >"$1" &&
                               cabextract -p class/logs/* >"$2")",
                            {UnixPath(names.path), UnixPath(content.path)}),
              0);
    // The pattern must match the whole listing, so a second file on the server would fail it too.
    EXPECT_THAT(ReadBytes(names.path), Matches(R"(\./class/logs/)" + kTimeAndSystem +
                                               R"(_\.\._1%2f2_李 "x"___\{a,b\}#\?;type=a\.zip\n)"));
    EXPECT_EQ(ReadBytes(content.path), kMerged);
}

}  // namespace
