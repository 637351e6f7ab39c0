// Lessons that change the stored sources step by step. What is stored shows in what is sent next.

#include <algorithm>

#include "tests/support/client.h"

namespace {

using testing::Contains;

// The engine's numbers, spelled out so that a change to our header shows.
enum VideoType { kCamera, kDesktop, kWindow, kAgentVideo, kFileVideo, kBlack };
// The order matters, because the helpers below write the values into the expected calls: silence
// is 1, and black among the videos is 5.
enum AudioContent { kMicrophone, kSilence, kFileAudio, kAgentAudio };

// The parameters of a request about the main identifier.
std::string Mine(const std::string& members = {}) {
    // With members this gives {"identifier":"me","source":"camera"}, and without them the
    // identifier alone.
    return R"({"identifier":"me")" + (members.empty() ? "" : "," + members) + "}";
}

std::string Video(VideoType type, const std::string& fields = {}) {
    // `fields` starts with a space and lists only what is stored. " render" stands at the end of
    // each of these calls.
    return "engine.AttachVideo('me', {type=" + std::to_string(type) + fields + " render})";
}

std::string Audio(AudioContent content, const std::string& fields = {}) {
    return "engine.AttachAudio('me', {channel=0 content=" + std::to_string(content) + fields + "})";
}

// The mixed audio differs from the main one in its identifier and in its channel, 1 instead of 0.
std::string Mixed(AudioContent content, const std::string& fields = {}) {
    return "engine.AttachAudio('mix', {channel=1 content=" + std::to_string(content) + fields +
           "})";
}

const std::string kMix = R"({"identifier":"mix"})";
const std::string kToCamera = Mine(R"("source":"camera")");
const std::string kToDesktop = Mine(R"("source":"desktop")");
// What a share sends if the request names neither rates nor mode. These values stay stored, so
// they also appear in later calls for the camera or a file.
const std::string kShareFields = " fps=10 keyframes=50 bitrate=240 fullscreen";
// Left open at the end, so that a refusal covers every content of one audio while the other is
// still accepted.
const std::string kMainAudioCall = "engine.AttachAudio('me'";
const std::string kMixedAudioCall = "engine.AttachAudio('mix'";

const std::string kPlay = "engine.PlayMediaFile('me')";
const std::string kHasVideo = "engine.MediaFileHasVideo()";
const std::string kHasAudio = "engine.MediaFileHasAudio()";
const std::string kPause = "engine.PauseMediaFile()";
const std::string kClose = "engine.CloseMediaFile()";
// The empty address and true are the defaults of a request without "streamURI" and "pushAudio".
const std::string kStart = "engine.StartPlayThirdPartyStream('me', '', true)";
const std::string kStop = "engine.StopPlayThirdPartyStream('me')";

// After this both audios count as attached, so a later switch is expected to send both, the main
// one first.
void AttachBothAudios(Client& client) {
    client.Expect({
        {"AttachAudioWithID", Mine(), kOk, {Audio(kMicrophone)}},
        {"AttachMixedAudioWithID", kMix, kOk, {Mixed(kMicrophone)}},
    });
}

TEST(Video, GoesFromCameraToShareToBlackAndBack) {
    // The 60 frames come back as 30 and the keyframe interval of 20 as 30.
    const std::string camera = R"("cameraGuid":"g","cameraWidth":640,"cameraHeight":360,)"
                               R"("cameraFps":60,"cameraBandwidth":500,)"
                               R"("cameraKeyframeInterval":20,"hflip":true)";
    // The size, the camera and the two picture settings stay in every call of the first part, even
    // while a share is sent. Only the rates and what follows `filter` change.
    const auto fields = [](const std::string& rates, const std::string& rest = {}) {
        return " width=640 height=360 " + rates + " camera='g' hflip filter" + rest;
    };
    // The request asks for 0 frames and gets 1. Its interval of 3 seconds at 1 frame a second
    // makes 3 keyframes, just as the default of 5 seconds at 10 makes 50. `fullscreen` is left
    // over from the share before.
    const std::string slides =
        fields("fps=1 keyframes=3 bitrate=90", " fullscreen window='Slides'");

    Client client;
    client.Run();
    // Each step builds on the ones before. Settings made before the first attach are only stored,
    // and an unknown source is accepted without a call. A second pause sends nothing, because the
    // black frame was already accepted. A new quality is sent at once but keeps the picture black
    // until the pause ends.
    client.Expect({
        {"SetVideoDeviceWithID", Mine(camera), kOk},
        {"BeautifyAndDenoiseWithID", Mine(R"("enable":true)"), kOk},
        {"AttachVideo",
         kToCamera,
         kOk,
         {Video(kCamera, fields("fps=30 keyframes=30 bitrate=500"))}},
        {"AttachVideo", Mine(R"("source":"stream")"), kOk},
        {"AttachVideo",
         kToDesktop,
         kOk,
         {Video(kDesktop, fields("fps=10 keyframes=50 bitrate=240", " fullscreen"))}},
        {"AttachVideo",
         Mine(
             R"("source":"desktop","mode":2,"windowName":"Slides","fps":0,"keyframeInterval":3,"bitrate":90)"),
         kOk,
         {Video(kWindow, slides)}},
        {"SendBlackFrame", Mine(R"("pause":true)"), kOk, {Video(kBlack, slides)}},
        {"SendBlackFrame", Mine(R"("pause":true)"), kOk},
        {"SetScreenShareQualityWithID",
         Mine(R"("level":2)"),
         kOk,
         {Video(kBlack, slides + " quality=2")}},
        {"SendBlackFrame", Mine(R"("pause":false)"), kOk, {Video(kWindow, slides + " quality=2")}},
        {"AllPublishAVRelease", "", kOk, {"engine.AllPublishAVRelease()"}},
        // The camera comes back at the share's rates.
        {"AttachVideo", kToCamera, kOk, {Video(kCamera, slides + " quality=2")}},
    });

    // A refusal takes nothing back.
    client.Refuse("engine.");
    // The refused detach still counts, so the pause and the quality after it are only stored. The
    // refused close still clears the record: the next share has no size, camera or window, and
    // mode 1 drops `fullscreen`. That share is refused too but counts as attached, which is why
    // the last pause is sent.
    client.Expect({
        {"DetachVideo", Mine(), kFailed, {"engine.DetachVideo('me')"}},
        {"SendBlackFrame", Mine(R"("pause":true)"), kOk},
        {"SetScreenShareQualityWithID", Mine(R"("level":3)"), kOk},
        {"PublishAVClose", Mine(), kFailed, {"engine.PublishAVClose('me')"}},
        {"AttachVideo",
         Mine(R"("source":"desktop","mode":1)"),
         kFailed,
         {Video(kDesktop, " fps=10 keyframes=50 bitrate=240")}},
        {"SendBlackFrame",
         Mine(R"("pause":true)"),
         kFailed,
         {Video(kBlack, " fps=10 keyframes=50 bitrate=240")}},
    });

    const Lines log = client.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "INFO VERSION < MULTISTREAM"), 1);
    // The last figure is 1 where the quality was sent to the engine, and 0 where it was only
    // stored after the detach.
    EXPECT_THAT(log, Contains("INFO SetScreenShareQualityWithID: 2,me,1"));
    EXPECT_THAT(log, Contains("INFO SetScreenShareQualityWithID: 3,me,0"));
}

TEST(Video, SendsARefusedBlackFrameAgainUntilOneIsAccepted) {
    const std::string pause = Mine(R"("pause":true)");
    const std::string resume = Mine(R"("pause":false)");
    Client client;
    client.Run();
    client.Refuse("engine.AttachVideo");
    // Resuming sends nothing, since no pause came before it, even though the camera itself was
    // refused. The pause is sent twice because neither attempt was accepted.
    client.Expect({
        {"AttachVideo", kToCamera, kFailed, {Video(kCamera)}},
        {"SendBlackFrame", resume, kOk},
        {"SendBlackFrame", pause, kFailed, {Video(kBlack)}},
        {"SendBlackFrame", pause, kFailed, {Video(kBlack)}},
    });
    client.Accept("engine.AttachVideo");
    // The first pause is accepted, so the second has nothing left to do.
    client.Expect(
        {{"SendBlackFrame", pause, kOk, {Video(kBlack)}}, {"SendBlackFrame", pause, kOk}});

    // Another command's send does as well.
    client.Refuse("engine.AttachVideo");
    client.Expect({{"SendBlackFrame", resume, kFailed, {Video(kCamera)}}});
    client.Accept("engine.AttachVideo");
    // Attaching the camera sends the same picture that the refused resume wanted, so the resume
    // after it makes no call.
    client.Expect(
        {{"AttachVideo", kToCamera, kOk, {Video(kCamera)}}, {"SendBlackFrame", resume, kOk}});
}

// In the second half the first share request fails on its mode, after its rates were stored:
// 4294967295 frames are held to 30, and 5 seconds make 150 keyframes. The next two fail without
// storing anything. One has a bitrate just above the signed 32-bit range, and in the other
// 429496730 seconds at 10 frames give 4294967300, more than 32 bits can hold. The camera therefore
// returns with 30 and 150.
TEST(Video, KeepsWhatAHalfReadRequestStored) {
    // Unlike the 20 in the test above, the interval of 45 at 15 frames a second is kept as it is.
    const std::string sizes = R"("cameraWidth":4,"cameraHeight":3,"cameraFps":15,)"
                              R"("cameraBandwidth":9,"cameraKeyframeInterval":45)";
    // Long enough to move the stored text in memory.
    const std::string longGuid(200, 'g');

    Client client;
    client.Run();
    // The first failed request leaves no camera behind. The later one comes when settings are
    // already stored, and it replaces the camera's name but not the width: 4 stays although 8 was
    // sent.
    client.Expect({
        {"SetVideoDeviceWithID", Mine(R"("cameraGuid":"first")"), kFailed},
        {"AttachVideo", kToCamera, kOk, {Video(kCamera)}},
        {"SetVideoDeviceWithID", Mine(R"("cameraGuid":"second",)" + sizes), kOk},
        {"SetVideoDeviceWithID", Mine(R"("cameraWidth":8,"cameraGuid":")" + longGuid + '"'),
         kFailed},
        {"AttachVideo",
         kToCamera,
         kOk,
         {Video(kCamera,
                " width=4 height=3 fps=15 keyframes=45 bitrate=9 camera='" + longGuid + "'")}},

        {"PublishAVClose", Mine(), kOk, {"engine.PublishAVClose('me')"}},
        {"AttachVideo", Mine(R"("source":"desktop","fps":4294967295,"mode":-1)"), kFailed},
        {"AttachVideo", Mine(R"("source":"desktop","bitrate":2147483648)"), kFailed},
        {"AttachVideo", Mine(R"("source":"desktop","keyframeInterval":429496730)"), kFailed},
        {"AttachVideo", kToCamera, kOk, {Video(kCamera, " fps=30 keyframes=150 bitrate=240")}},
    });
}

TEST(Sources, AreStoredButNotAttachedWithoutAnEngine) {
    Client client;
    // A failed reply does not mean that nothing was stored. The share, the quality, the pause and
    // the mute all survive, and the failed close does not clear them. OpenMediaFile gives the
    // plain failure in spite of its wrong type, so the engine is checked first.
    client.Expect({
        {"SetIdentifier", R"({"userid":"me"})", kOk},
        {"AttachVideo", kToDesktop, kFailed},
        {"SetScreenShareQualityWithID", Mine(R"("level":2)"), kOk},
        {"SendBlackFrame", Mine(R"("pause":true)"), kOk},
        {"AttachAudioWithID", Mine(), kFailed},
        {"AttachMixedAudioWithID", kMix, kFailed},
        {"MuteMic", "", kOk},
        {"SendMicDataMediaFile", R"({"sendMicData":0})", kFailed},
        {"OpenMediaFile", R"({"mediaUrl":5})", kFailed},
        {"PublishAVClose", Mine(), kFailed},
    });
    client.Run();
    // The first two still send nothing, because nothing has been attached yet. The external stream
    // then attaches everything with what was stored: a black picture with the share's rates and
    // silence in both audios. There is no " replace", so the failed SendMicDataMediaFile was not
    // stored.
    client.Expect({
        {"SetScreenShareQualityWithID", Mine(R"("level":2)"), kOk},
        {"MuteMic", "", kOk},
        {"StartPlayThirdPartyStream",
         "",
         kOk,
         {kStart, Video(kBlack, kShareFields + " quality=2"), Audio(kSilence), Mixed(kSilence)}},
    });
}

TEST(Audio, IsMutedWhereItIsAttached) {
    Client client;
    client.Run();
    // Has no lasting effect: the audios attached next start with the microphone, because attaching
    // sets the mute anew from "muted".
    client.Expect({{"MuteMic", "", kOk}});
    AttachBothAudios(client);
    // Muting reaches only what is attached at that moment: both audios at first, then the mixed
    // one alone, then neither. The mute is still stored for a detached audio, so UnMuteMic without
    // a call decides what CloseMediaFile sends next.
    client.Expect({
        {"MuteMic", "", kOk, {Audio(kSilence), Mixed(kSilence)}},
        {"AttachAudioWithID", Mine(R"("muted":true)"), kOk, {Audio(kSilence)}},
        {"AttachMixedAudioWithID", R"({"identifier":"mix","muted":true})", kOk, {Mixed(kSilence)}},
        {"UnMuteMic", "", kOk, {Audio(kMicrophone), Mixed(kMicrophone)}},
        {"DetachAudio", "", kOk, {"engine.DetachAudio('me')"}},
        {"MuteMic", "", kOk, {Mixed(kSilence)}},
        {"DetachMixedAudioWithID", kMix, kOk, {"engine.DetachAudio('mix')"}},
        {"UnMuteMic", "", kOk},
        // A switch attaches both again, until the mixed audio's stream is closed.
        {"CloseMediaFile", "", kOk, {kClose, Audio(kMicrophone), Mixed(kMicrophone)}},
        {"MuteMic", "", kOk, {Audio(kSilence), Mixed(kSilence)}},
        {"PublishAVClose", kMix, kOk, {"engine.PublishAVClose('mix')"}},
        {"CloseMediaFile", "", kOk, {kClose, Audio(kSilence)}},
        // The identifier is stored before "muted" is read. The close lifted its mute.
        {"AttachMixedAudioWithID", R"({"identifier":"mix","muted":"no"})", kFailed},
        {"CloseMediaFile", "", kOk, {kClose, Audio(kSilence), Mixed(kMicrophone)}},
    });
}

TEST(Audio, MutingFailsWhenEitherSendIsRefused) {
    Client client;
    client.Run();
    AttachBothAudios(client);
    for (const std::string& refused : {kMainAudioCall, kMixedAudioCall}) {
        client.Refuse(refused);
        // Both sends are expected although one is refused, so a refused main audio must not hold
        // back the mixed one.
        client.Expect({
            {"MuteMic", "", kFailed, {Audio(kSilence), Mixed(kSilence)}},
            {"UnMuteMic", "", kFailed, {Audio(kMicrophone), Mixed(kMicrophone)}},
        });
        // Undone before the next round, so that only one of the two is refused at a time.
        client.Accept(refused);
    }
}

TEST(ExternalStream, TakesOverAndGivesBack) {
    // The order is part of the expectation: the engine's start, then the picture, the main audio
    // and the mixed audio.
    const Lines started = {kStart, Video(kAgentVideo, kShareFields), Audio(kAgentAudio, " replace"),
                           Mixed(kAgentAudio, " replace")};
    // After the stop the main audio keeps " replace" and the mixed one loses it. The picture
    // returns to the camera but keeps the share's rates.
    const Lines stopped = {kStop, Video(kCamera, kShareFields), Audio(kMicrophone, " replace"),
                           Mixed(kMicrophone)};
    Client client;
    client.Run();
    // The mixed audio alone is not switched, for the switch depends on a record for 'me'.
    // Attaching a share makes that record, and from then on the main audio is sent too, although
    // it was never attached by itself. Choosing the camera while the stream plays sends the
    // stream's picture, and the choice takes effect at the stop.
    client.Expect({
        {"AttachMixedAudioWithID", kMix, kOk, {Mixed(kMicrophone)}},
        // Neither makes a record for the main identifier.
        {"StartPlayThirdPartyStream", "", kOk, {kStart}},
        {"StopPlayThirdPartyStream", "", kOk, {kStop}},
        {"AttachVideo", kToDesktop, kOk, {Video(kDesktop, kShareFields)}},
        {"SendMicDataMediaFile", R"({"sendMicData":0})", kOk},
        {"StartPlayThirdPartyStream", "", kOk, started},
        {"AttachVideo", kToCamera, kOk, {Video(kAgentVideo, kShareFields)}},
        {"StopPlayThirdPartyStream", "", kOk, stopped},
    });

    // Whatever is refused, the sources are switched. Only the reply differs.
    const struct {
        // Both replies depend on the mixed audio, and the start also on the engine's own start. A
        // refused stop, picture or main audio goes unreported.
        std::string refused, startReply, stopReply;
    } cases[] = {
        {kStart, kFailed, kOk},
        {kStop, kOk, kOk},
        {"engine.AttachVideo", kOk, kOk},
        {kMainAudioCall, kOk, kOk},
        {kMixedAudioCall, kFailed, kFailed},
    };
    for (const auto& [refused, startReply, stopReply] : cases) {
        // All rows fail on the same lines, so the refused call is named in the message.
        SCOPED_TRACE(refused);
        client.Refuse(refused);
        client.Expect({
            {"SendMicDataMediaFile", R"({"sendMicData":0})", kOk},
            {"StartPlayThirdPartyStream", "", startReply, started},
            {"StopPlayThirdPartyStream", "", stopReply, stopped},
        });
        client.Accept(refused);
    }
}

// The second half plays behind a share: the engine is not asked about video, and only the audios
// are switched. Attaching an audio during playback gives it the file's sound but drops its "
// replace". When the camera is chosen, the file's picture appears, with the share's rates. Closing
// the file under a share gives back the sound alone, and the camera returns with the next choice.
TEST(MediaFile, PlaysIntoTheMainStreamAndGivesItBack) {
    Client client;
    client.Run();
    AttachBothAudios(client);
    // The identifier "other" goes only into the play call, while picture and sound go to 'me' and
    // 'mix'. Without "displayCamera" the engine is paused before the command fails, so the failure
    // does not undo the pause. With 0 the file stays attached, and with 1 the camera and the
    // microphone return and " replace" is gone.
    client.Expect({
        {"PlayMediaFile",
         R"({"identifier":"other"})",
         kOk,
         {"engine.PlayMediaFile('other')", kHasVideo, Video(kFileVideo), kHasAudio,
          Audio(kFileAudio), Mixed(kFileAudio)}},
        {"SendMicDataMediaFile",
         R"({"sendMicData":0})",
         kOk,
         {Audio(kFileAudio, " replace"), Mixed(kFileAudio, " replace")}},
        {"MuteMic", "", kOk, {Audio(kSilence, " replace"), Mixed(kSilence, " replace")}},
        {"UnMuteMic", "", kOk, {Audio(kFileAudio, " replace"), Mixed(kFileAudio, " replace")}},
        {"PauseMediaFile", R"({"displayCamera":0})", kOk, {kPause}},
        {"PauseMediaFile", "", kFailed, {kPause}},
        {"PauseMediaFile",
         R"({"displayCamera":1})",
         kOk,
         {kPause, Video(kCamera), Audio(kMicrophone), Mixed(kMicrophone)}},

        // Behind a share only the sound plays, and the picture follows when the share ends.
        {"AttachVideo", kToDesktop, kOk, {Video(kDesktop, kShareFields)}},
        {"SendMicDataMediaFile", R"({"sendMicData":0})", kOk},
        {"PlayMediaFile",
         Mine(),
         kOk,
         {kPlay, kHasAudio, Audio(kFileAudio, " replace"), Mixed(kFileAudio, " replace")}},
        {"AttachAudioWithID", Mine(), kOk, {Audio(kFileAudio)}},
        {"AttachMixedAudioWithID", kMix, kOk, {Mixed(kFileAudio)}},
        {"AttachVideo", kToCamera, kOk, {Video(kFileVideo, kShareFields)}},
        {"AttachVideo", kToDesktop, kOk, {Video(kDesktop, kShareFields)}},
        {"CloseMediaFile", "", kOk, {kClose, Audio(kMicrophone), Mixed(kMicrophone)}},
        {"AttachVideo", kToCamera, kOk, {Video(kCamera, kShareFields)}},
    });
}

TEST(MediaFile, LeavesAMixedAudioAloneThatIsNotThereYet) {
    Client client;
    client.Run();
    client.Call("AttachAudioWithID", Mine());
    client.Call("PlayMediaFile", Mine());
    // Drops the calls of the first play, which has already switched the picture. That is why the
    // second play below asks about video but sends none.
    client.calls.Take();
    // The last call is written out because Mixed() would put channel=1. The failed request stored
    // the name but no channel, so 'mix' is sent with channel 0, and without the " replace" that
    // only the main audio received.
    client.Expect({
        {"SendMicDataMediaFile", R"({"sendMicData":0})", kOk, {Audio(kFileAudio, " replace")}},
        // Half read, this names the mixed audio without resetting it.
        {"AttachMixedAudioWithID", R"({"identifier":"mix","muted":"no"})", kFailed},
        {"PlayMediaFile",
         Mine(),
         kOk,
         {kPlay, kHasVideo, kHasAudio, Audio(kFileAudio, " replace"),
          "engine.AttachAudio('mix', {channel=0 content=2})"}},
    });
}

TEST(MediaFile, SwitchesOnlyWhatTheFileHasAndTheEngineDid) {
    Client client;
    client.Run();
    client.Expect({{"SendMicDataMediaFile", R"({"sendMicData":1})", kOk}});

    // Refusing this question means that the file has no video, so the picture stays as it is and
    // only the sound is switched.
    client.Refuse(kHasVideo);
    client.Expect(
        {{"PlayMediaFile", Mine(), kOk, {kPlay, kHasVideo, kHasAudio, Audio(kFileAudio)}}});

    client.Accept(kHasVideo);
    client.Refuse(kHasAudio);
    client.Refuse("engine.AttachVideo");
    // The first play fails because the picture is refused, but the switch is stored, so the second
    // has nothing to send and succeeds. The main audio still has the file's sound from the play
    // before, which is why the close gives back both. Its reply is kOk although the camera is
    // refused.
    client.Expect({
        {"PlayMediaFile", Mine(), kFailed, {kPlay, kHasVideo, Video(kFileVideo), kHasAudio}},
        {"PlayMediaFile", Mine(), kOk, {kPlay, kHasVideo, kHasAudio}},
        {"CloseMediaFile", "", kOk, {kClose, Video(kCamera), Audio(kMicrophone)}},
    });

    client.Refuse("engine.");
    // When the engine refuses the command itself, it is asked nothing more and no source is
    // switched.
    client.Expect({
        {"PlayMediaFile", Mine(), kFailed, {kPlay}},
        {"PauseMediaFile", R"({"displayCamera":1})", kFailed, {kPause}},
        {"CloseMediaFile", "", kFailed, {kClose}},
    });
}

}  // namespace
