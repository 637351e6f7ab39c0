// Measures the built DLL, each figure beside a floor taken in the same run. The engine is the
// stand-in, which does nothing here, so the times are the library's own.

#include <windows.h>

#include <json/reader.h>
#include <wincrypt.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/handles.h"
#include "qel/qel_interface.h"
#include "standins/reporting_host.h"
#include "system/codecs/md5.h"

namespace {

using Requests = std::vector<std::string>;

constexpr double kNoTarget = 0;
const std::string kKey = "key";
const std::string kAttachVideo =
    R"({"funcName":"AttachVideo","params":{"identifier":"teacher","ContentType":"Camera",)"
    R"("devGuid":"camera-0001","width":640,"height":360,"fps":15,"keyframeInterval":30,)"
    R"("bitrate":500,"enableFilter":true}})";

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Wakes one waiter, once: the cheapest way that Windows has to wake another thread.
class Signal {
public:
    void Raise() { SetEvent(event.get()); }
    void Wait() { WaitForSingleObject(event.get(), INFINITE); }

private:
    UniqueHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

template <typename Work>
double Microseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// A bridge with a running engine, and its host.
class Session final : public ReportingHost {
public:
    Session() : bridge(QELInterface::Create(static_cast<HostCallback*>(this))) {
        Require(bridge, "no bridge");
        Send({R"({"funcName":"SetIdentifier","params":{"userid":"teacher"}})",
              R"({"funcName":"RunQEL"})"},
             2);
    }
    ~Session() { QELInterface::Destroy(bridge); }

    // Posts `count` requests, going round the list, and waits for the last reply.
    void Send(const Requests& requests, int count) {
        for (int i = 0; i < count; ++i) {
            Post(requests[i % requests.size()], i + 1 == count ? kLast : kPlain);
        }
        AwaitLast();
    }

    enum Id { kPlain, kLast, kLastAndHold };
    void Post(const std::string& request, Id id) { bridge->CallFunction(request.c_str(), id); }
    void AwaitLast() {
        answered.Wait();
        Require(!anyFailed, "a request failed, so its time would mean nothing");
    }
    void Release() { released.Raise(); }

private:
    void OnReply(int64_t requestId, const char* json) override {
        if (std::string_view(json, 9) != R"({"code":0)") {
            anyFailed = true;
        }
        if (requestId != kPlain) {
            answered.Raise();
        }
        if (requestId == kLastAndHold) {
            released.Wait();
        }
    }
    void OnEvent(int, const char*) override {}
    void OnMessage(const char*, const char*) override {}
    void OnHostCall(const std::string&) override {}

    Signal answered;
    Signal released;
    std::atomic<bool> anyFailed = false;
    QELInterface* bridge;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the two in turn, so that a change in the machine's load meets both, and prints the medians.
void Compare(const char* title, double target, const std::function<double()>& measure,
             const std::function<double()>& floor) {
    constexpr int kRounds = 9;
    std::vector<double> measured;
    std::vector<double> floors;
    for (int round = 0; round < kRounds; ++round) {
        measured.push_back(measure());
        floors.push_back(floor());
    }
    const double ratio = Median(measured) / Median(floors);
    std::printf("%-52s %10.1f us %10.1f us %6.2fx", title, Median(measured), Median(floors), ratio);
    if (target != kNoTarget) {
        std::printf(" %5.1fx%s", target, ratio <= target ? "" : " MISSED");
    }
    std::printf("\n");
    std::fflush(stdout);
}

template <typename Work>
double MicrosecondsEach(int count, Work&& work) {
    const double total = Microseconds([&] {
        for (int i = 0; i < count; ++i) {
            work();
        }
    });
    return total / count;
}

void RoundTrip() {
    constexpr int kCount = 2000;
    Session session;
    const Requests requests = {kAttachVideo};
    const auto handOff = [] {
        Signal there;
        Signal back;
        std::thread other([&] {
            for (int i = 0; i < kCount; ++i) {
                there.Wait();
                back.Raise();
            }
        });
        const double each = MicrosecondsEach(kCount, [&] {
            there.Raise();
            back.Wait();
        });
        other.join();
        return each;
    };
    Compare(
        "AttachVideo round trip / bare hand-off", 1.5,
        [&] { return MicrosecondsEach(kCount, [&] { session.Send(requests, 1); }); }, handOff);
}

double MicrosecondsInBurst(Session& session, const Requests& requests, int count) {
    return Microseconds([&] { session.Send(requests, count); }) / count;
}

void Burst() {
    Session session;
    const auto parse = [] {
        Json::Value root;
        Json::Reader().parse(kAttachVideo.data(), kAttachVideo.data() + kAttachVideo.size(), root,
                             false);
    };
    Compare(
        "request in a burst of 100,000 / parsing alone", 2,
        [&] { return MicrosecondsInBurst(session, {kAttachVideo}, 100'000); },
        [&] { return MicrosecondsEach(20'000, parse); });
}

void PostWhileBlocked() {
    constexpr int kCount = 1000;
    Session session;
    const auto timePost = [&](Session::Id id) {
        return Microseconds([&] { session.Post(kAttachVideo, id); }) / kCount;
    };
    const auto blocked = [&] {
        session.Post(kAttachVideo, Session::kLastAndHold);
        session.AwaitLast();
        double each = 0;
        for (int i = 0; i < kCount; ++i) {
            each += timePost(Session::kPlain);
        }
        session.Release();
        session.Send({kAttachVideo}, 1);
        return each;
    };
    const auto idle = [&] {
        double each = 0;
        for (int i = 0; i < kCount; ++i) {
            each += timePost(Session::kLast);
            session.AwaitLast();
        }
        return each;
    };
    Compare("CallFunction, queue blocked / queue idle", 1.2, blocked, idle);
}

std::string ShareDesktop(int stream) {
    return R"({"funcName":"AttachVideo","params":{"source":"desktop","identifier":"stream)" +
           std::to_string(100'000 + stream) + R"("}})";
}

void StoredStreams() {
    const auto withStreams = [](int count) {
        Requests requests;
        for (int stream = 0; stream < count; ++stream) {
            requests.push_back(ShareDesktop(stream));
        }
        std::shuffle(requests.begin(), requests.end(), std::mt19937());
        Session session;
        session.Send(requests, count);
        return MicrosecondsInBurst(session, requests, 20'000);
    };
    Compare(
        "command with 10,000 stored streams / with 10", 1.3, [&] { return withStreams(10'000); },
        [&] { return withStreams(10); });
}

// Windows' own DES, under the key that DecodeData derives from kKey and the salt.
class PlatformDes {
public:
    PlatformDes() {
        struct {
            BLOBHEADER header = {PLAINTEXTKEYBLOB, CUR_BLOB_VERSION, 0, CALG_DES};
            DWORD length = 8;
            char bytes[8];
        } blob;
        Md5Hex(kKey + Md5Hex(DECODE_KEY_SALT)).copy(blob.bytes, blob.length);
        const DWORD mode = CRYPT_MODE_ECB;
        Require(
            CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
                CryptImportKey(provider, reinterpret_cast<BYTE*>(&blob), sizeof blob, 0, 0, &key) &&
                CryptSetKeyParam(key, KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0),
            "the platform has no DES");
    }
    ~PlatformDes() {
        CryptDestroyKey(key);
        CryptReleaseContext(provider, 0);
    }

    // `size` bytes of ciphertext over random letters.
    std::vector<BYTE> Ciphertext(DWORD size) const {
        std::vector<BYTE> data(size);
        std::generate(data.begin(), data.end(),
                      [random = std::mt19937()]() mutable { return 'a' + random() % 26; });
        Require(CryptEncrypt(key, 0, FALSE, 0, data.data(), &size, size), "CryptEncrypt failed");
        return data;
    }

    double MicrosecondsToDecrypt(std::vector<BYTE> data) const {
        DWORD size = data.size();
        return Microseconds([&] {
            Require(CryptDecrypt(key, 0, FALSE, 0, data.data(), &size), "CryptDecrypt failed");
        });
    }

private:
    HCRYPTPROV provider = 0;
    HCRYPTKEY key = 0;
};

std::string Base64Encode(const std::vector<BYTE>& data) {
    std::string text(data.size() * 2, '\0');
    DWORD length = text.size();
    Require(CryptBinaryToStringA(data.data(), data.size(),
                                 CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, text.data(), &length),
            "CryptBinaryToString failed");
    return text.substr(0, length);
}

double DecodeMicroseconds(Session& session, const std::string& encoded) {
    const Requests request = {R"({"funcName":"DecodeData","params":{"key":")" + kKey +
                              R"(","encodedData":")" + encoded + R"("}})"};
    return MicrosecondsInBurst(session, request, 1);
}

void Decoding() {
    Session session;
    const PlatformDes des;
    const std::vector<BYTE> ciphertext = des.Ciphertext(1 << 20);
    const std::string whole = Base64Encode(ciphertext);
    const std::string half = Base64Encode(des.Ciphertext(1 << 19));

    // After a leading "=" nothing is decoded, which leaves the cost of carrying and parsing the
    // request. The rest is base64, DES and writing the reply.
    const auto decryption = [&](const std::string& encoded) {
        return DecodeMicroseconds(session, encoded) - DecodeMicroseconds(session, '=' + encoded);
    };
    const auto floor = [&] { return des.MicrosecondsToDecrypt(ciphertext); };
    Compare(
        "decryption of 1 MiB / the platform's DES", 1, [&] { return decryption(whole); }, floor);
    Compare(
        "decryption of 1 MiB / twice that of 512 KiB", kNoTarget, [&] { return decryption(whole); },
        [&] { return 2 * decryption(half); });
    Compare(
        "whole DecodeData of 1 MiB / the platform's DES", kNoTarget,
        [&] { return DecodeMicroseconds(session, whole); }, floor);
}

// Both are counted by hand: Wine does not keep the process's own counters.
int CommittedKibibytes() {
    SIZE_T bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region);
         address += region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            bytes += region.RegionSize;
        }
    }
    return static_cast<int>(bytes / 1024);
}

int OpenHandles() {
    int count = 0;
    for (uintptr_t value = 4; value < 0x4000; value += 4) {
        DWORD flags;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return count;
}

void Growth() {
    const Requests mixed = {
        kAttachVideo,
        ShareDesktop(1),
        R"({"funcName":"AttachAudioWithID","params":{"identifier":"teacher"}})",
        R"({"funcName":"MuteMic"})",
        R"({"funcName":"EnumVideoDevices"})",
        R"({"funcName":"PublishAVClose","params":{"identifier":"stream100001"}})",
        R"({"funcName":"GetCurrentPerform"})",
        R"({"funcName":"SetWindowTitle","params":{"title":"Lesson"}})",
        R"({"funcName":"DecodeData","params":{"key":"k","encodedData":"AAAAAAAAAAA="}})",
        R"({"funcName":"ForAPlugin"})",
    };
    Session session;
    // In slices, so that what is measured is not the host's own backlog.
    const auto send = [&](int count) {
        for (int sent = 0; sent < count; sent += 1000) {
            session.Send(mixed, 1000);
        }
    };
    send(10'000);
    const int memory = CommittedKibibytes();
    const int handles = OpenHandles();
    send(990'000);
    std::printf("\nafter    10,000 mixed requests: %d KiB committed, %d handles\n", memory,
                handles);
    std::printf("after 1,000,000 mixed requests: %d KiB committed, %d handles\n",
                CommittedKibibytes(), OpenHandles());
}

}  // namespace

int main() {
    try {
        std::printf("%-52s %13s %13s %7s %6s\n", "measure / floor", "measure", "floor", "ratio",
                    "target");
        RoundTrip();
        Burst();
        PostWhileBlocked();
        StoredStreams();
        Decoding();
        Growth();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
