#include <shlobj.h>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

namespace fs = std::filesystem;

BOOL WINAPI FlushToBrokenDisk(HANDLE) {
    return FALSE;
}

class LocalStorage : public testing::Test {
protected:
    LocalStorage() { fs::remove_all(folder); }
    ~LocalStorage() override { fs::remove_all(folder); }

    static ScopedFile Configure(const std::string& cacheName = "store") {
        return ProductConfigFile("<CacheName>" + cacheName + "</CacheName>");
    }

    std::vector<fs::path> Files() const { return {fs::directory_iterator(folder), {}}; }

    const fs::path folder = UserFolder(CSIDL_APPDATA) / "CEF_LOCAL_STORAGE";
    const fs::path file = folder / "store.json";
};

TEST_F(LocalStorage, KeepsTheLastObjectForTheNextRun) {
    const ScopedFile config = Configure();
    Client().Expect({
        {"ReadLocalStorage", "", FailedWith("file not exist")},
        {"WriteLocalStorage", "[1]", kFailed},
    });
    EXPECT_FALSE(fs::exists(folder));

    const std::string stored = R"({"a":[0.50,null],"b":"中\n"})";
    Client().Expect({
        {"WriteLocalStorage", R"({"old":")" + std::string(10'000, 'x') + "\"}", kOk},
        {"ReadLocalStorage", "", OkWith(R"({"old":")" + std::string(10'000, 'x') + "\"}")},
        {"WriteLocalStorage", "{}", kOk},
        {"ReadLocalStorage", "", OkWith("{}")},
        {"WriteLocalStorage", R"({"n":[1.7976931348623157e308,5e-324]})", kOk},
        {"ReadLocalStorage", "",
         OkWith(R"({"n":[1.7976931348623157e+308,4.940656458412465e-324]})")},
        {"WriteLocalStorage", R"({"b": "\u4e2d\n", "a": [0.5, null]})", kOk},
    });
    EXPECT_EQ(ReadBytes(file), stored + "\r\n");
    EXPECT_EQ(Files(), std::vector{file});
    EXPECT_EQ(Client().Call("ReadLocalStorage"), OkWith(stored));
}

TEST_F(LocalStorage, ReadsAnyJsonAndNothingElse) {
    const ScopedFile config = Configure();
    Client client;
    const std::pair<std::string, std::string> cases[] = {
        {"// edited\r\n[1, 2]", OkWith("[1,2]")},
        {"", kFailed},
        {R"({"a":)", kFailed},
    };
    for (const auto& [content, reply] : cases) {
        const ScopedFile store(file, content);
        EXPECT_EQ(client.Call("ReadLocalStorage"), reply) << content;
    }
    fs::create_directory(file);
    EXPECT_EQ(client.Call("ReadLocalStorage"), kFailed);
}

TEST_F(LocalStorage, ReportsAFailedWriteAndKeepsTheOldContent) {
    const ScopedFile config = Configure();
    const ScopedFile store(file, "[1]");
    Client client;
    const auto expectFailure = [&] {
        EXPECT_EQ(client.Call("WriteLocalStorage", R"({"a":2})"), kFailed);
        EXPECT_EQ(ReadBytes(file), "[1]");
        EXPECT_EQ(Files(), std::vector{file});
    };
    {
        const UniqueFileHandle reader(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                  nullptr, OPEN_EXISTING, 0, nullptr));
        expectFailure();
    }
    REPLACE_IMPORT(FlushFileBuffers, FlushToBrokenDisk);
    expectFailure();
}

UniqueStream otherClient;

BOOL WINAPI MoveAndLetTheReaderFinish(const wchar_t* from, const wchar_t* to, DWORD flags) {
    const BOOL moved = MoveFileExW(from, to, flags);
    const DWORD error = GetLastError();
    otherClient.reset();
    SetLastError(error);
    return moved;
}

TEST_F(LocalStorage, WaitsForAReaderToFinish) {
    const ScopedFile config = Configure();
    const ScopedFile store(file, "[1]");
    otherClient.reset(_wfopen(file.c_str(), L"r"));
    ASSERT_TRUE(otherClient);
    Client client;
    REPLACE_IMPORT(MoveFileExW, MoveAndLetTheReaderFinish);
    EXPECT_EQ(client.Call("WriteLocalStorage", "{}"), kOk);
    EXPECT_EQ(ReadBytes(file), "{}\r\n");
}

TEST_F(LocalStorage, NeedsItsFolderAndThenAName) {
    Client client;
    {
        const ScopedFile inTheWay(folder, "");
        EXPECT_EQ(client.Call("WriteLocalStorage", "{}"), FailedWith("create directory failed"));
    }
    EXPECT_EQ(client.Call("WriteLocalStorage", "{}"), FailedWith("can't get filename"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(client.Call("ReadLocalStorage"), kFailed);
}

TEST_F(LocalStorage, RefusesAPathThatIsTooLong) {
    const ScopedFile config = Configure(std::string(500, 'n'));
    Client().Expect({{"WriteLocalStorage", "{}", kFailed}, {"ReadLocalStorage", "", kFailed}});
}

TEST(SaveLogToDisk, LogsUtf8AndCodePage936Alike) {
    Client client;
    client.Expect({
        {"SaveLogToDisk", R"({"log":"plain %s"})", kOk},
        {"SaveLogToDisk", R"({"log":"中文"})", kOk},
        {"SaveLogToDisk", "{\"log\":\"\xD6\xD0\xCE\xC4\"}", kOk},
        {"SaveLogToDisk", "{}", kFailed},
        {"SaveLogToDisk", R"({"log":""})", kOk},
    });
    const Lines log = client.Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(Lines(log.end() - 4, log.end()),
              (Lines{"INFO plain %s", "INFO 中文", "INFO 中文", "INFO "}));
}

}  // namespace
