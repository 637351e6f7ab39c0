// The commands that turn one request into one engine call and store nothing.

#include "tests/support/client.h"

namespace {

// One row of the table that three tests walk through. The first sends `required` alone, then with
// `optional` if there is any, then alone again to an engine that refuses. The second leaves out
// one required member at a time, and the third sends the row without an engine. A command may have
// several rows, as AttachVideo has for its kinds of content, and several commands may lead to the
// same engine call, as PublishAVClose and PublishAVReleaseWithID do.
struct Forwarding {
    std::string command;
    Lines required;  // Each a member, as JSON text.
    std::string call;
    // Further members, and the call that they make of it.
    Lines optional = {};
    // Used only if `optional` has members. It is the whole call again, not just the part that
    // differs.
    std::string fullCall = {};
    // The reply when the engine refuses. DumpVideo and SetBlockQuota set it to kOk, because their
    // replies do not depend on the engine's result.
    std::string whenRefused = kFailed;
};

// `left` is taken by value, so the shared lists below can be extended without being changed.
Lines operator+(Lines left, const Lines& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Members must already be JSON text, since nothing is quoted or escaped here. An empty list gives
// "{}", which is a valid request and not the same as an empty text.
std::string Object(const Lines& members) {
    std::string text;
    for (const std::string& member : members) {
        // The comma goes before each member but the first, so two members give {"a":1,"b":2}.
        text += (text.empty() ? "" : ",") + member;
    }
    return "{" + text + "}";
}

// Has to stand above kVideo, which is built from it when the program starts: variables in one file
// are initialised from top to bottom.
const Lines kIdentifier = {R"("identifier":"id")"};
const Lines kStreamName = {R"("streamName":"s")"};
// The port is a number here but reaches the engine as the text '1935'. Without "domain" and
// "audioCodec" the call carries '' and 1.
const Lines kPublish = {R"("linkType":2)", R"("streamName":"s")", R"("identifier":"id")",
                        R"("publishIp":"ip")", R"("publishPort":1935)"};
// Not enough for PlayAV by itself: "audioOnly" and "streamBuffer" are required too and are added
// where the list is used. One port is a number and the other a text, and both arrive as text.
const Lines kPlayAddress = {R"("linkType":2)",       R"("streamName":"s")",
                            R"("identifier":"id")",  R"("playIp":"from")",
                            R"("playPort":1935)",    R"("publishIp":"to")",
                            R"("publishPort":"80")", R"("hasAudioStream":true)"};
// Asks for 60 frames a second, while VideoCall expects 30, so each AttachVideo row also checks the
// upper limit. SetPreviewCamera has no such limit and passes its 60 on.
const Lines kVideo = kIdentifier + Lines{R"("width":640)", R"("height":360)", R"("fps":60)",
                                         R"("keyframeInterval":7)", R"("bitrate":500)"};

// Builds the call that kVideo leads to, so a change to kVideo needs one here too. `rest` starts
// with a space and keeps the engine's order of fields. Type 0 also stands for a content name that
// is not known: "camera" in small letters gives 0, and so no camera is named.
std::string VideoCall(int type, const std::string& rest) {
    return "AttachVideo('id', {type=" + std::to_string(type) +
           " width=640 height=360 fps=30 keyframes=7 bitrate=500" + rest + "})";
}

// clang-format off
const Forwarding kForwardings[] = {
    {"SetAudioDevice", {R"("micGuid":"麦")", R"("speakerGuid":"s")"}, "SetAudioDevice('麦', 's')"},
    {"SetAudioDevicesVolume", {R"("micVolume":30)", R"("speakerVolume":70.9)"},
     "SetAudioDevicesVolume(30, 70)"},
    {"SetMicVolume", {R"("micVolume":-3)"}, "SetMicVolume(-3)"},
    {"SetMicScaling", {R"("level":4)"}, "SetMicScaling(4)"},
    {"SetNS", {R"("enable":1)"}, "SetNS(true)"},
    {"SetEC", {R"("enable":0)"}, "SetEC(false)"},
    {"SetAGC", {R"("enable":true)"}, "SetAGC(true)"},
    {"FixChannelBug", {R"("enable":true)", R"("left":false)", R"("right":true)"},
     "FixChannelBug(true, false, true, false)",
     {R"("auto":true)"}, "FixChannelBug(true, false, true, true)"},
    {"SetBoostLevel", {}, "SetBoostLevel(0)", {R"("level":1.5)"}, "SetBoostLevel(1.5)"},
    {"MicPlayback", {R"("enable":true)"}, "MicPlayback(true)"},
    {"StartPlayingWaveFile", {},
     "StartPlayingWaveFile('" + (HostFolder() / "SpeakerTest.wav").u8string() + "')"},
    {"StopPlayingWaveFile", {}, "StopPlayingWaveFile()"},

    {"DumpVideo", {}, "DumpVideo()", {}, {}, kOk},
    {"PopupCameraSettingWindow", {R"("guid":"g")"}, "PopupCameraSettingWindow('g')"},
    {"PopupVideoWindow", {R"("id":"id")", R"("popup":true)", R"("extended":false)"},
     "PopupVideoWindow('id', true, false, true)",
     {R"("usm":false)"}, "PopupVideoWindow('id', true, false, false)"},
    {"SetPreviewCamera", kIdentifier + Lines{R"("cameraGuid":"g")", R"("cameraWidth":640)",
                                             R"("cameraHeight":360)", R"("cameraFps":60)"},
     "SetPreviewCamera('id', 'g', 640, 360, 60, false, false, false)",
     {R"("hflip":true)"}, "SetPreviewCamera('id', 'g', 640, 360, 60, false, true, false)"},
    {"SetPreviewCameraWidescreen", kIdentifier + Lines{R"("wideScreen":true)"},
     "SetPreviewCameraWidescreen('id', true)"},
    {"SetPreviewCameraBeauty", kIdentifier + Lines{R"("beauty":true)"},
     "SetPreviewCameraBeauty('id', true)"},
    {"StartPlayLocalVideo", kIdentifier, "StartPlayLocalVideo('id')"},
    {"StopPlayLocalVideo", kIdentifier, "StopPlayLocalVideo('id')"},
    {"StopPlayLocalVideoWithID", kIdentifier, "StopPlayLocalVideo('id')"},

    {"PublishAV", kPublish, "PublishAV({2, 's', 'id', 'ip', '1935', '', 1})",
     {R"("domain":"d")", R"("audioCodec":3)"}, "PublishAV({2, 's', 'id', 'ip', '1935', 'd', 3})"},
    {"PublishAVWithID", kPublish, "PublishAV({2, 's', 'id', 'ip', '1935', '', 1})"},
    {"PublishAVClose", kIdentifier, "PublishAVClose('id')"},
    {"PublishAVCloseWithID", kIdentifier, "PublishAVClose('id')"},
    {"PublishAVReleaseWithID", kIdentifier, "PublishAVClose('id')"},
    {"AllPublishAVRelease", {}, "AllPublishAVRelease()"},

    {"AttachVideo",
     kVideo + Lines{R"("ContentType":"Camera")", R"("devGuid":"g")", R"("enableFilter":true)"},
     VideoCall(0, " camera='g' filter render"),
     {R"("crop":true)", R"("vflip":true)", R"("render":false)", R"("source":null)"},
     VideoCall(0, " camera='g' crop vflip filter")},
    {"AttachVideo", kVideo + Lines{R"("ContentType":"Desktop")", R"("isFullscreen":true)"},
     VideoCall(1, " fullscreen quality=1 render"),
     {R"("screenQuality":3)"}, VideoCall(1, " fullscreen quality=3 render")},
    {"AttachVideo", kVideo + Lines{R"("ContentType":"AppWindow")", R"("appWindowName":"w")"},
     VideoCall(2, " window='w' quality=1 render"),
     {R"("screenQuality":3)"}, VideoCall(2, " window='w' quality=3 render")},
    {"AttachVideo", kVideo + Lines{R"("ContentType":"RtmpAgent")"}, VideoCall(3, " render")},
    {"AttachVideo", kVideo + Lines{R"("ContentType":"MediaAv")"}, VideoCall(4, " render")},
    {"AttachVideo", kVideo + Lines{R"("ContentType":"camera")"}, VideoCall(0, " render")},
    {"DetachVideo", kIdentifier, "DetachVideo('id')"},
    {"DetachVideoWithID", kIdentifier, "DetachVideo('id')"},
    {"AttachAudio", kIdentifier + Lines{R"("ChannelType":"MixChannel")",
                                        R"("ContentType":"MediaAv")", R"("replaceMicData":true)"},
     "AttachAudio('id', {channel=1 content=2 replace})"},
    {"AttachAudio", kIdentifier + Lines{R"("ChannelType":"")", R"("ContentType":"MuteData")"},
     "AttachAudio('id', {channel=0 content=1})"},
    {"AttachAudio", kIdentifier + Lines{R"("ChannelType":"")", R"("ContentType":"RtmpAgent")"},
     "AttachAudio('id', {channel=0 content=3})"},
    {"AttachAudio", kIdentifier + Lines{R"("ChannelType":"")", R"("ContentType":"mediaav")"},
     "AttachAudio('id', {channel=0 content=0})"},
    {"DetachAudio", {}, "DetachAudio('me')", kIdentifier, "DetachAudio('id')"},
    {"DetachMixedAudioWithID", {}, "DetachAudio('me')", kIdentifier, "DetachAudio('id')"},

    {"PlayAV", kPlayAddress + Lines{R"("audioOnly":4294967295)", R"("streamBuffer":0.3)"},
     "PlayAV('s', 'from', '', '1935', 'mgclient', '4294967295', 'id', 300, true, 2, 'to', '80', 'me')",
     {R"("domain":"d")", R"("mount":"m")"},
     "PlayAV('s', 'from', 'd', '1935', 'm', '4294967295', 'id', 300, true, 2, 'to', '80', 'me')"},
    {"PlayAVClose", kStreamName, "PlayAVClose('s')"},
    {"PlayAVRelease", kStreamName, "PlayAVClose('s')"},
    {"AllPlayAVRelease", {}, "AllPlayAVRelease()"},
    {"SwitchAudioStream", kStreamName + Lines{R"("hasAudioStream":false)"},
     "SwitchAudioStream('s', false)"},
    {"ChangeStreamVolume", kStreamName + Lines{R"("volume":0.25)"}, "ChangeStreamVolume('s', 0.25)"},
    {"GetLinksVolume", {}, "GetLinksVolume()"},
    {"GetStreamsInfo", {}, "GetStreamsInfo()"},
    {"SetStreamContentType", kStreamName + Lines{R"("ContentType":"BlackFrame")"},
     "SetStreamContentType('s', 5)"},
    {"SetBlockQuota", {R"("audio_lr":1)", R"("video_lr":2)", R"("camera_fps":3)",
                       R"("desktop_fps":4)", R"("media_fps":5)", R"("buffer_max_packet":6)",
                       R"("buffer_min_ms":7)"},
     "SetBlockQuota({1, 2, 3, 4, 5, 6, 7})", {}, {}, kOk},

    {"RestartRtmpAgentService", {}, "RestartRtmpAgentService()"},
    {"StopRtmpAgentService", {}, "StopRtmpAgentService()"},
    {"GetThirdPartyStreams", {}, "GetThirdPartyStreams()"},
    // From here on, these only forward because no source has been stored.
    {"StartPlayThirdPartyStream", {}, "StartPlayThirdPartyStream('me', '', true)",
     {R"("streamURI":"u")", R"("pushAudio":false)"}, "StartPlayThirdPartyStream('me', 'u', false)"},
    {"StopPlayThirdPartyStream", {}, "StopPlayThirdPartyStream('me')"},
    {"OpenMediaFile", {R"("mediaUrl":"C:\\课.mp4")"}, R"(OpenMediaFile('C:\课.mp4'))"},
    {"PlayMediaFile", kIdentifier, "PlayMediaFile('id')"},
    {"SeekMediaFile", {R"("position":90)"}, "SeekMediaFile(90)"},
    {"SetMediaFileVolume", {}, "SetMediaFileVolume(0)", {R"("volume":8)"}, "SetMediaFileVolume(8)"},
    {"PauseMediaFile", {}, "PauseMediaFile()"},
    {"StopMediaFile", {}, "StopMediaFile()"},
    {"CloseMediaFile", {}, "CloseMediaFile()"},
};
// clang-format on

TEST(Forwarding, PassesTheKeysOnAndAnswersAsTheEngineDoes) {
    Client client;
    // Besides giving the commands an engine, this sets the identifier 'me', which calls such as
    // DetachAudio use when the request names none.
    client.Run();
    for (const Forwarding& row : kForwardings) {
        // The round before ended with an engine that refuses, so this has to be undone first.
        client.Accept("engine.");
        // With the required keys alone the optional ones take their defaults. SetBoostLevel, for
        // example, sends 0 for "{}" and 1.5 once "level" is given.
        client.Expect({{row.command, Object(row.required), kOk, {"engine." + row.call}}});
        if (!row.optional.empty()) {
            client.Expect({{row.command,
                            Object(row.required + row.optional),
                            kOk,
                            {"engine." + row.fullCall}}});
        }
        // The call must still be made, with the same values. Only the reply may change.
        client.Refuse("engine.");
        client.Expect(
            {{row.command, Object(row.required), row.whenRefused, {"engine." + row.call}}});
    }
}

TEST(Forwarding, NeedsEachRequiredKey) {
    Client client;
    // The engine is there, so a failure below can only come from the key that is left out.
    client.Run();
    for (const Forwarding& row : kForwardings) {
        // A row with three required members gives three requests, and a row with none gives none.
        for (size_t missing = 0; missing < row.required.size(); ++missing) {
            // Each round starts from a fresh copy, so that exactly one member is missing.
            Lines members = row.required;
            members.erase(members.begin() + missing);
            // No call is listed, so a command that reached the engine before it noticed the gap
            // would fail the test.
            client.Expect({{row.command, Object(members), kFailed}});
        }
    }
}

TEST(Forwarding, NeedsAnEngine) {
    Client client;
    for (const Forwarding& row : kForwardings) {
        // Even DumpVideo fails here, although it answers kOk when an engine refuses: having no
        // engine is a different case from being refused.
        client.Expect({{row.command, Object(row.required), kFailed}});
    }
}

// Gathers the cases that the table cannot express: an empty request, a null, a wrong type and
// numbers at the edge of their range. An empty text fails for SetBoostLevel and SetMediaFileVolume
// although "{}" is enough for them, while DetachAudio takes it and falls back to 'me'. A key that
// is present but null is not treated as absent: "identifier" and "mount" then make the request
// fail.
TEST(Forwarding, HasAFewKeysWithRulesOfTheirOwn) {
    // One text may hold several members, since commas are put only between the texts.
    const auto play = [](const Lines& members) { return Object(kPlayAddress + members); };
    Client client;
    client.Run();
    // "audioOnly" is an unsigned number of 32 bits: the table's 4294967295 passes and -1 does not.
    // "streamBuffer" is in seconds and is sent in milliseconds, so 0.3 becomes 300, while
    // 2147483.648 becomes 2147483648, one more than a signed 32-bit number holds.
    // StartPlayThirdPartyStream ignores values of the wrong type and uses its defaults, so
    // "pushAudio":0 still sends true. The two media commands name a wrong type in their reply,
    // whereas a missing key gives the plain failure.
    client.Expect({
        {"SetBoostLevel", "", kFailed},
        {"SetMediaFileVolume", "", kFailed},
        {"DetachAudio", "", kOk, {"engine.DetachAudio('me')"}},
        {"DetachAudio", R"({"identifier":null})", kFailed},
        {"PlayAV", play({R"("audioOnly":0,"streamBuffer":1,"mount":null)"}), kFailed},
        {"PlayAV", play({R"("audioOnly":-1,"streamBuffer":1)"}), kFailed},
        {"PlayAV", play({R"("audioOnly":0,"streamBuffer":2147483.648)"}), kFailed},
        {"StartPlayThirdPartyStream",
         R"({"streamURI":5,"pushAudio":0})",
         kOk,
         {"engine.StartPlayThirdPartyStream('me', '', true)"}},
        {"OpenMediaFile", R"({"mediaUrl":5})", FailedWith("params wrong type")},
        {"PlayMediaFile", R"({"identifier":5})", FailedWith("params wrong type")},
    });
}

}  // namespace
