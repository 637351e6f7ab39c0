#include <windows.h>

#include <shellapi.h>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

using testing::Contains;

void AnswerText(Client& client, const char* text) {
    // Only the pointer is captured, so the text must outlive the client's use of it, as literals
    // do. A null pointer stands for an engine that returns NULL.
    client.On("engine.", [text](StandInAnswer& answer) { answer.text = text; });
}

TEST(Lists, AreTheEnginesJsonWrittenAnew) {
    // The first row shows what writing anew changes: spaces go, keys are sorted, the escape
    // becomes the character itself and 0.5 gets two decimals. Text that cannot be parsed and NULL
    // give different failures.
    const std::pair<const char*, std::string> cases[] = {
        {R"({ "b": [0.5], "a": "\u4e2d" })", OkWith(R"({"a":"中","b":[0.50]})")},
        {"[]", OkWith("[]")},
        {"not JSON", kFailed},
        {nullptr, FailedWith("return NULL")},
    };
    Client client;
    client.Run();
    for (const auto& [text, reply] : cases) {
        AnswerText(client, text);
        // The frame size is in the request but reaches the engine as 0, 0, because no small class
        // has been set.
        client.Expect({
            {"EnumAudioDevices", "", reply, {"engine.EnumAudioDevices()"}},
            {"EnumVideoDevices", "", reply, {"engine.EnumVideoDevices()"}},
            {"GetOpenWindowList",
             R"({"frameWidth":640,"frameHeight":360})",
             reply,
             {"engine.GetOpenWindowList(0, 0, false)"}},
        });
    }
}

TEST(GetOpenWindowList, NeedsTheFrameSizeOnlyInASmallClass) {
    Client client;
    client.Run();
    AnswerText(client, "[]");
    client.Call("SetSmallClass", R"({"isSmallClass":true})");
    // Removes whatever SetSmallClass sent, so that only the calls of the exchanges below are
    // compared.
    client.calls.Take();
    // In a small class a missing height, a negative width and an empty request fail before the
    // engine is called.
    client.Expect({
        {"GetOpenWindowList",
         R"({"frameWidth":640,"frameHeight":360})",
         OkWith("[]"),
         {"engine.GetOpenWindowList(640, 360, true)"}},
        {"GetOpenWindowList", R"({"frameWidth":640})", kFailed},
        {"GetOpenWindowList", R"({"frameWidth":-1,"frameHeight":360})", kFailed},
        {"GetOpenWindowList", "", kFailed},
    });

    client.Call("SetSmallClass", R"({"isSmallClass":false})");
    client.calls.Take();
    client.Expect(
        {{"GetOpenWindowList", "", OkWith("[]"), {"engine.GetOpenWindowList(0, 0, false)"}}});
}

TEST(Queries, CarryTheEnginesValue) {
    // The same number can mean different things: -1 is passed on as a microphone volume but is a
    // failure for the speaker. The switches turn 0 and 1 into booleans, and for GetBoostParam 1 is
    // success with outputs left at zero.
    const struct {
        std::string command;
        int value;
        std::string reply;
    } cases[] = {
        {"GetMicVolume", -1, OkWith(R"({"micVolume":-1})")},
        {"GetSpeakerVolume", 0, OkWith(R"({"speakerVolume":0})")},
        {"GetSpeakerVolume", -1, kFailed},
        {"GetMicScaling", 3, OkWith(R"({"level":3})")},
        {"GetSpeechLevel", 9, OkWith(R"({"speechLevel":9})")},
        {"GetNS", 0, OkWith(R"({"enabled":false})")},
        {"GetEC", 1, OkWith(R"({"enabled":true})")},
        {"GetAGC", 0, OkWith(R"({"enabled":false})")},
        {"GetRtmpAgentStatus", 0, OkWith(R"({"available":false})")},
        {"GetBoostParam", 1, OkWith(R"({"curLevel":0.0,"maxLevel":0.0,"step":0.0})")},
        {"GetBoostParam", 0, kFailed},
    };
    Client client;
    client.Run();
    for (const auto& [command, value, reply] : cases) {
        client.Answer("engine.", value);
        // The engine's method has the command's name, so the expected call is built from it.
        client.Expect({{command, "", reply, {"engine." + command + "()"}}});
    }

    // Static, so that the lambda can use it without a capture. GetVideoResolution takes the first
    // two as width and height. The third shows that a float is widened before it is written: 0.1f
    // becomes 0.1000000014901161.
    static constexpr float kOutputs[] = {640, 360, 0.1f};
    client.On("engine.", [](StandInAnswer& answer) { answer.outputs = kOutputs; });
    client.Expect({
        {"GetBoostParam",
         "",
         OkWith(R"({"curLevel":640.0,"maxLevel":360.0,"step":0.1000000014901161})"),
         {"engine.GetBoostParam()"}},
        {"GetVideoResolution",
         R"({"id":"v"})",
         OkWith(R"({"height":360,"width":640})"),
         {"engine.GetVideoResolution('v')"}},
    });
    client.Refuse("engine.");
    EXPECT_EQ(client.Call("GetVideoResolution", R"({"id":"v"})"), kFailed);

    AnswerText(client, "rtmp://agent");
    EXPECT_EQ(client.Call("GetRtmpAgentURL"), OkWith(R"({"agentURL":"rtmp://agent"})"));
    AnswerText(client, nullptr);
    EXPECT_EQ(client.Call("GetRtmpAgentURL"), FailedWith("return NULL"));
}

TEST(SetAudioDevice, LogsEvenWhenItFails) {
    Client client;
    // The request has no keys and there is no engine, yet the log line is written, so it comes
    // before either is checked.
    client.Expect({{"SetAudioDevice", "", kFailed}});
    EXPECT_THAT(client.Log(), Contains("INFO QELImple::SetAudioDevice:Enter"));
}

TEST(NamesWithoutEffect, SucceedWithoutAnEngine) {
    Client client;
    for (const char* name : {"SetVideoDevice", "ReconfigVideoClarity", "SetPushLinkType",
                             "InitStreamBuffer", "SetStreamBuffer"}) {
        client.Expect({{name, "", kOk}});
    }
}

TEST(UseHardwareAccelerate, SetsEachItemAsItIsRead) {
    // The values differ in type on purpose: each is passed on as its JSON text, true as 'true' and
    // 0 as '0'.
    const std::string both = R"({"hardwareEncoder":true,"hardwareDecoder":0})";
    const std::string encoder = "base.AddConfigItem('use_hw_accelerate_en', 'true')";
    const std::filesystem::path library = HostFolder() / "Pellix.dll";
    const std::filesystem::path aside = HostFolder() / "Pellix.aside";

    Client client;
    // Comes before the first success, because a library that is already loaded would not be looked
    // for again. Once it is back the same request works, so the failure is not remembered.
    std::filesystem::rename(library, aside);
    client.Expect({{"UseHardwareAccelerate", both, kFailed}});
    std::filesystem::rename(aside, library);

    // Without the decoder the encoder's item has already been set when the command fails. Without
    // the encoder nothing is set, so the encoder is read first.
    client.Expect({
        {"UseHardwareAccelerate",
         both,
         kOk,
         {encoder, "base.AddConfigItem('use_hw_accelerate_de', '0')"}},
        {"UseHardwareAccelerate", R"({"hardwareEncoder":true})", kFailed, {encoder}},
        {"UseHardwareAccelerate", R"({"hardwareDecoder":true})", kFailed},
    });
}

std::wstring shellCall;
INT_PTR shellResult;

HINSTANCE WINAPI NoteShellCall(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
    shellCall = std::wstring(verb) + L"|" + file + L"|" + parameters;
    // ShellExecuteW returns a number dressed as a handle, and values above 32 mean success.
    return reinterpret_cast<HINSTANCE>(shellResult);
}

TEST(PopupSoundCplWindow, StartsTheControlPanelFromTheSystemFolder) {
    Client client;
    REPLACE_IMPORT(ShellExecuteW, NoteShellCall);
    // The lowest value that means success. The 32 further down is the highest that means failure.
    shellResult = 33;
    EXPECT_EQ(client.Call("PopupSoundCplWindow"), kOk);

    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    // The full path is expected, so the search path has no say in which rundll32.exe is started.
    EXPECT_EQ(shellCall, L"open|" + std::wstring(folder) +
                             L"\\rundll32.exe|shell32.dll,Control_RunDLL mmsys.cpl,,");

    shellResult = 32;
    EXPECT_EQ(client.Call("PopupSoundCplWindow"), FailedWith("ShellExecute failed"));
}

}  // namespace
