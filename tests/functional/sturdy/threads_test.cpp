/*
 * Runs nine actors side by side against one client and then checks that each left a complete,
 * ordered trail. One writes to the log pipe, one keeps calling InitPipe, two change device
 * volumes, one calls the setters and four post requests. The steps carry numbers, so replies,
 * engine calls, log lines, messages and events can each be compared with an unbroken sequence.
 * Replies are checked first, Destroy follows, and only then are the other records taken.
 */
#include <atomic>
#include <thread>

#include "tests/support/classroom.h"

namespace {

constexpr int kRounds = 100;
constexpr int kPosters = 4;
constexpr int kStepsPerRound = 10;
constexpr int kSteps = kRounds * kStepsPerRound;

// Runs each actor's rounds on a thread of its own. They start each round together, so that a
// quick one cannot be done before a slow one has begun.
void RunSideBySide(const std::vector<std::function<void(int round)>>& actors) {
    // The count is never reset: with nine actors, round 0 opens at 9 arrivals and round 2 at 27. A
    // quick actor may already have counted itself in for the next round, hence the comparison with
    // >= and not ==.
    std::atomic<size_t> arrivals = 0;
    std::vector<std::thread> threads;
    for (const auto& actor : actors) {
        threads.emplace_back([&] {
            // COM is initialized per thread, so each actor's thread holds an apartment of its own
            // until its last round is over.
            const ComApartment apartment(COINIT_MULTITHREADED);
            for (int round = 0; round < kRounds; ++round) {
                ++arrivals;
                WaitUntil([&] { return arrivals >= (round + 1) * actors.size(); });
                actor(round);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// An actor that takes several numbered steps in each round.
std::function<void(int round)> InSteps(std::function<void(int step)> act) {
    // The copy of act is needed because the returned function outlives this call. Round 3 yields
    // steps 30 to 39, so all rounds together yield 0 to 999 without a gap.
    return [act](int round) {
        for (int i = 0; i < kStepsPerRound; ++i) {
            act(round * kStepsPerRound + i);
        }
    };
}

// Expects that the lines with this prefix go on with exactly rest(0), ..., rest(count - 1).
void ExpectSequence(const Lines& lines, const std::string& prefix, int count,
                    const std::function<std::string(int)>& rest) {
    int seen = 0;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            // Lines with other prefixes may lie in between. A missing, doubled or swapped line
            // fails here, at the first number that is off; lines lost from the very end show only
            // in the count below.
            ASSERT_EQ(line, prefix + rest(seen++));
        }
    }
    EXPECT_EQ(seen, count) << prefix;
}

std::string Number(int number) {
    return std::to_string(number);
}

// Each has its own length and letter, so that one that is read while it is set would show.
std::string LoginPage(int step) {
    // Step 27 gives 27 times 'b' and step 0 an empty page. The length alone determines the whole
    // text, which lets ExpectReplies rebuild a page from its size.
    return std::string(step, static_cast<char>('a' + step % 26));
}

// A poster's step: its window, and requests that reach the engine, the log and the setters' state.
// Their ids start with the poster's digit.
constexpr int kRequestsPerStep = 4;
constexpr int kIdsPerPoster = 1'000'000;

void PostStep(Client& client, int poster, int step) {
    // Poster 2 at step 5 has the mark 2000005 and the ids 2000020 to 2000023. Step 999 ends at an
    // offset of 3999, far below kIdsPerPoster, so the posters' ranges cannot meet.
    const int mark = poster * kIdsPerPoster + step;
    int id = poster * kIdsPerPoster + step * kRequestsPerStep;
    client->SetMainWindow(reinterpret_cast<HWND>(mark));
    for (const std::string& request : {
             RequestText("SeekMediaFile", R"({"position":)" + Number(mark) + "}"),
             RequestText("SaveLogToDisk", R"({"log":"page )" + Number(mark) + "\"}"),
             RequestText("GetMedias", R"({"type":)" + Number(mark) + "}"),
             RequestText(step % 2 ? "GetClientLoginPage" : "GetSpeakerVolumeWR"),
         }) {
        client->CallFunction(request.c_str(), id++);
    }
}

void ExpectReplies(Client& client) {
    // Posters count from 1, so slot 0 stays unused.
    int answered[kPosters + 1] = {};
    size_t newestPage = 0;
    for (int i = 0; i < kPosters * kSteps * kRequestsPerStep; ++i) {
        const std::string line = client.replies.Next();
        const std::string reply = line.substr(line.find(' ') + 1);
        const int poster = std::stoi(line) / kIdsPerPoster;
        const int turn = std::stoi(line) % kIdsPerPoster;
        ASSERT_TRUE(poster >= 1 && poster <= kPosters) << line;
        // Each poster's replies must come back in the order of its ids, while those of different
        // posters may mix freely.
        ASSERT_EQ(turn, answered[poster]++) << line;

        const int step = turn / kRequestsPerStep;
        if (turn % kRequestsPerStep < 2) {
            ASSERT_EQ(reply, kOk);
        } else if (turn % kRequestsPerStep == 2) {
            const std::string mark = Number(poster * kIdsPerPoster + step);
            ASSERT_EQ(reply, OkWith(R"({"medias":null,"type":")" + mark + "\"}"));
        } else if (step % 2) {
            // What the reply has beyond one with an empty page is the page's length. A page mixed
            // from two steps would not match the text rebuilt from it.
            const size_t page = reply.size() - OkWith(R"({"login_page":""})").size();
            ASSERT_EQ(reply, OkWith(R"({"login_page":")" + LoginPage(page) + "\"}"));
            // The setter only ever lengthens the page, so no reply, whichever poster asked, may
            // show a shorter one than the reply before it.
            ASSERT_GE(page, std::exchange(newestPage, page));
        } else {
            ASSERT_THAT(reply, testing::StartsWith(R"({"code":0,"data":{"mute":false,"volume":)"));
        }
    }
}

TEST(HostThreads, LoseNothingDoubleNothingAndKeepTheirOrder) {
    Classroom room;
    Client& client = room.client;
    client->InitPipe();
    client.Run();
    ASSERT_EQ(room.Choose(kDesk), kOk);

    // Step 250 gives 0.5, which the event reports as 50. Neighbouring steps always differ, so each
    // step is a real change of volume.
    const auto levelAt = [](int step) { return static_cast<float>(step % 100) / 100; };
    std::vector<std::function<void(int)>> actors = {
        [](int round) { SendToPipe(Client::kLogPrefix, Number(round)); },
        [&](int) {
            client->SetLogPrefix(Client::kLogPrefix);
            client->InitPipe();
        },
        InSteps([&](int step) { room.mic.master.Change(levelAt(step)); }),
        InSteps([&](int step) { room.speaker.session.Change(levelAt(step)); }),
        InSteps([&](int step) {
            client->SetClientLoginPage(LoginPage(step).c_str());
            client->SetFullscreenState(Number(step).c_str());
            client->setCallParams(std::to_wstring(step).c_str());
            client->SetEngineFlag(step % 2);
            client->ForwardToEngine(step, 0, 0, 0, 0);
        }),
    };
    for (int poster = 1; poster <= kPosters; ++poster) {
        // The poster's number is captured by value, since the loop variable has changed or gone by
        // the time the threads run.
        actors.push_back(InSteps([&, poster](int step) { PostStep(client, poster, step); }));
    }
    RunSideBySide(actors);

    // A failed ASSERT leaves only the helper it stands in; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(ExpectReplies(client));
    EXPECT_EQ(client.Call("GetFullscreenState"),
              OkWith(R"({"isFullscreen":")" + Number(kSteps - 1) + "\"}"));
    client.Destroy();
    // ExpectReplies took exactly the expected number and Call took its own, so anything left would
    // be a doubled reply.
    EXPECT_EQ(client.replies.Take(), Lines{});

    const Lines calls = client.calls.Take();
    const Lines log = client.Log();
    for (int poster = 1; poster <= kPosters; ++poster) {
        const auto markAt = [&](int step) { return Number(poster * kIdsPerPoster + step); };
        // The prefix already holds the poster's digit: mark 2000005 is matched as "2" and then
        // "000005".
        const auto rest = [&](int step) { return markAt(step).substr(1); };
        ExpectSequence(log, "INFO page " + Number(poster), kSteps, rest);

        // A window is queued like a request, so each must arrive just before its step's own.
        Lines own;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(own), [&](const auto& call) {
            return call.rfind("engine.SetMainWindow(" + Number(poster), 0) == 0 ||
                   call.rfind("engine.SeekMediaFile(" + Number(poster), 0) == 0;
        });
        // Entries 10 and 11 are both of step 5: first its window, then its seek.
        ExpectSequence(own, "engine.", 2 * kSteps, [&](int i) {
            return (i % 2 ? "SeekMediaFile(" : "SetMainWindow(") + markAt(i / 2) + ")";
        });
    }
    // The flag shows only whether a step was odd, so this checks the alternation and the count.
    ExpectSequence(calls, "engine.SetEngineFlag", kSteps,
                   [](int step) { return step % 2 ? "(true)" : "(false)"; });
    ExpectSequence(calls, "engine.RelayHostCall(", kSteps,
                   [](int step) { return Number(step) + ", 0, 0, 0, 0)"; });
    ExpectSequence(log, "INFO callParams from CEF: [", kSteps,
                   [](int step) { return Number(step) + "]"; });
    ExpectSequence(client.messages.Take(), "", kRounds, Number);

    const Lines events = client.events.Take();
    for (const std::string device : {"mic", "speaker"}) {
        ExpectSequence(events, R"({"funcName":")" + device, kSteps, [](int step) {
            return R"(VolumeChange","params":{"code":0,"mute":false,"volume":)" +
                   Number(step % 100) + "}}";
        });
    }
}

}  // namespace
