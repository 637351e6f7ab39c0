#include "tests/functional/recording/class_folder.h"
#include "tests/support/client.h"
#include "tests/support/dialog_driver.h"

namespace {

using Dialogs = ClassFolderTest;

const std::string kFiles = R"({"type":"File"})";

std::string Posted(const std::string& event, const std::string& json) {
    return "engine.PostEvent('" + event + "', '" + json + "\n')";
}

TEST_F(Dialogs, AChosenMediaFileIsAnnouncedAndThenOpened) {
    AddFile(L"片.MP4");
    Client client;
    client.Run();
    EXPECT_EQ(client.Call("GetMediaFileName"), kOk);
    const OpenDialog first;
    client.Post("GetMediaFileNameWithID");  // Waits for the first dialog.
    first.Cancel();
    EXPECT_EQ(client.NextReply(), kOk);
    OpenDialog().Choose(folder / L"片.MP4");

    EXPECT_EQ(client.calls.Next(),
              Posted("GetMediaFileNameComplete", R"({"code":-1,"fileName":""})"));
    EXPECT_EQ(client.calls.Next(),
              Posted("GetMediaFileNameComplete", R"({"code":0,"fileName":"片.MP4"})"));
    EXPECT_EQ(client.calls.Next(), R"(engine.OpenMediaFile('C:\课 堂\片.MP4'))");
}

TEST_F(Dialogs, GetMediasListsTheChosenFiles) {
    AddFile(L"a.mp4");
    AddFile(L"b.mp4");
    const ScopedFile inRoot[] = {{"C:\\x.mp4", ""}, {"C:\\y.mp4", ""}};
    const struct {
        std::filesystem::path place;
        std::wstring typed;
        std::string medias;
    } cases[] = {
        {folder, L"a.mp4", R"("C:\\课 堂\\a.mp4")"},
        {folder, LR"("b.mp4" "a.mp4")", R"("C:\\课 堂\\b.mp4","C:\\课 堂\\a.mp4")"},
        {"C:\\", LR"("x.mp4" "y.mp4")", R"("C:\\x.mp4","C:\\y.mp4")"},
    };
    Client client;
    for (const auto& [place, typed, medias] : cases) {
        client.Post("GetMedias", kFiles);
        const OpenDialog dialog;
        dialog.GoTo(place);
        dialog.Choose(typed);
        EXPECT_EQ(client.NextReply(), OkWith(R"({"medias":[)" + medias + R"(],"type":"File"})"));
    }
    client.Post("GetMedias", kFiles);
    OpenDialog().Cancel();
    EXPECT_EQ(client.NextReply(), OkWith(kFiles));
}

TEST_F(Dialogs, GetMediasEchoesOtherTypes) {
    Client().Expect({
        {"GetMedias", R"({"type":"Rtmp"})", OkWith(R"({"type":"Rtmp"})")},
        {"GetMedias", R"({"type":"VideoDevice"})", OkWith(R"({"type":"VideoDevice"})")},
        {"GetMedias", R"({"type":"AudioDevice"})", OkWith(R"({"type":"AudioDevice"})")},
        {"GetMedias", R"({"type":"file"})", OkWith(R"({"medias":null,"type":"file"})")},
        {"GetMedias", "{}", kFailed},
    });
}

TEST_F(Dialogs, TheSaveDialogStartsFromTheLastSuggestedName) {
    const std::string event = "GetRecordFilePathComplete";
    Client client;
    client.Run();
    client.Call("GetRecordFilePath", R"({"fileName":")" + std::string(2000, 'n') + "\"}");
    EXPECT_EQ(OpenDialog().Name(), std::wstring(259, L'n'));
    OpenDialog().Cancel();
    EXPECT_EQ(client.calls.Next(), Posted(event, R"({"code":-1,"filePath":""})"));

    EXPECT_EQ(client.Call("GetRecordFilePath", R"({"fileName":"第一课"})"), kOk);
    OpenDialog().Choose(folder / "a.avi");
    EXPECT_EQ(client.calls.Next(),
              Posted(event, R"({"code":0,"filePath":"C:\\课 堂\\a.avi.flv"})"));

    client.Post("StartRecord");
    EXPECT_EQ(OpenDialog().Name(), L"第一课");
    OpenDialog().Cancel();
    EXPECT_EQ(client.NextReply(), kFailed);
    EXPECT_EQ(client.calls.Take(), Lines{});
}

TEST_F(Dialogs, StartRecordOverwritesOnlyWhatTheUserAgreedTo) {
    AddFile(L"a.flv");
    Client client;
    client.Run();
    client.Post("StartRecord");
    OpenDialog().Choose(folder / "a");
    EXPECT_EQ(client.NextReply(), OkWith(R"({"filePath":"C:\\课 堂\\a_1.flv"})"));
    EXPECT_EQ(client.calls.Take(),
              Lines{R"(engine.StartRecord(true, 0, 0, 'C:\课 堂\a_1.flv', false, false, false))"});

    client.Refuse("engine.StartRecord");
    client.Post("StartRecord");
    const OpenDialog dialog;
    dialog.Enter(folder / "a.flv");
    dialog.Prompt().Answer(IDYES);
    EXPECT_EQ(client.NextReply(), kFailed);
    EXPECT_EQ(client.calls.Take(),
              Lines{R"(engine.StartRecord(true, 0, 0, 'C:\课 堂\a.flv', false, false, false))"});
}

TEST_F(Dialogs, OnlyAChosenFolderIsAnnounced) {
    Client client;
    client.Run();
    EXPECT_EQ(client.Call("GetRecordFileDirectory"), kOk);
    OpenDialog().Cancel();
    EXPECT_EQ(client.Call("GetRecordFileDirectory"), kOk);
    OpenDialog().ChooseFolder(folder);
    EXPECT_EQ(client.calls.Next(),
              Posted("GetRecordFileDirectoryComplete", R"({"fileDirectory":"C:\\课 堂"})"));
}

TEST_F(Dialogs, TheLastOneToClosePutsTheCurrentDirectoryBack) {
    const auto directory = std::filesystem::current_path();
    Client client;
    client.Run();
    client.Call("GetMediaFileName");
    const OpenDialog first;
    first.GoTo(folder);
    WaitUntil([&] { return std::filesystem::current_path() == folder; });
    client.Post("StartRecord");
    const OpenDialog second = first.Another();

    first.Cancel();
    client.calls.Next();
    second.Choose(folder / "a.flv");
    client.NextReply();
    EXPECT_EQ(std::filesystem::current_path(), directory);
}

// Every command with a dialog, and its reply when Destroy closes that dialog.
const Exchange kDialogCommands[] = {
    {"GetMediaFileName", "", kOk},       {"GetRecordFilePath", R"({"fileName":"a"})", kOk},
    {"GetRecordFileDirectory", "", kOk}, {"GetMedias", kFiles, OkWith(kFiles)},
    {"StartRecord", "", kFailed},
};

void ExpectQuietDestroy(Client& client) {
    client.Destroy();
    EXPECT_EQ(FindOpenDialog(), nullptr);
    EXPECT_EQ(client.calls.Take(), Lines{"engine.Terminate()"});
}

TEST_F(Dialogs, DestroyClosesOneThatIsBeingMade) {
    for (const Exchange& exchange : kDialogCommands) {
        SCOPED_TRACE(exchange.command);
        Client client;
        const auto mainWindow = MakeMainWindow(client);
        client.Run();
        client.Post(exchange.command, exchange.params);
        // The dialog is stuck at its first message to the owner until Destroy waits.
        WaitUntil([] { return HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0; });
        ExpectQuietDestroy(client);
        EXPECT_EQ(client.NextReply(), exchange.reply);
        EXPECT_TRUE(IsWindowEnabled(mainWindow.get()));
    }
}

TEST_F(Dialogs, DestroyClosesOneBeneathAMessageBox) {
    AddFile(L"a.flv");
    // A yes-or-no question about overwriting, and a complaint about a missing file.
    for (const auto& [command, name] :
         {std::pair("StartRecord", "a.flv"), std::pair("GetMediaFileName", "missing.mp4")}) {
        SCOPED_TRACE(command);
        Client client;
        client.Run();
        client.Post(command);
        const OpenDialog dialog;
        dialog.Enter(folder / name);
        dialog.Prompt();
        ExpectQuietDestroy(client);
    }
}

}  // namespace
