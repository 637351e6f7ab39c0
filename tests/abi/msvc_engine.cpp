// An engine for the Microsoft ABI that does without our declaration of the interface: it fills
// its table by slot number. A call to any other slot fails the test, and one with the wrong
// argument list fails it or upsets the stack.

#include "check.h"

namespace {

constexpr int kSlotCount = 79;

void* table[kSlotCount];
void** object = table;

template <typename Function>
void Fill(int slot, Function* function) {
    table[slot - 1] = reinterpret_cast<void*>(function);
}

void WrongSlot() {
    CHECK(!"a call to the wrong slot");
}

void __thiscall SetLogPrefix(void* self, const char* prefix) {
    CHECK(self == &object && Same(prefix, "qel_abi"));
}

// A bool is AL alone; the rest of the register is noise that the caller must ignore.
unsigned __thiscall SetHost(void*, void* host) {
    CHECK(host);
    return 0xABCDEF01;
}

void __thiscall SetMainWindow(void*, unsigned window) {
    CHECK(window == 42);
}

void __thiscall SetEngineFlag(void*, bool flag) {
    CHECK(flag);
}

unsigned __thiscall GetNS(void*) {
    return 0xABCDEF00;
}

bool __thiscall SetPreviewCamera(void*, const char* identifier, const char* guid, int width,
                                 int height, int fps, bool crop, bool hflip, bool vflip) {
    CHECK(Same(identifier, "id") && Same(guid, "guid"));
    CHECK(width == 640 && height == 360 && fps == 15 && crop && !hflip && !vflip);
    return true;
}

template <typename Field>
Field At(const char* record, int offset) {
    return *reinterpret_cast<const Field*>(record + offset);
}

bool __thiscall AttachVideo(void*, const char* identifier, const char* video) {
    CHECK(Same(identifier, "id"));
    CHECK(At<int>(video, 0) == 2 && At<int>(video, 4) == 640 && At<int>(video, 8) == 360);
    CHECK(At<int>(video, 12) == 10 && At<int>(video, 16) == 50 && At<int>(video, 20) == 240);
    CHECK(Same(At<const char*>(video, 24), "guid"));
    CHECK(video[28] == 0 && video[29] == 1 && video[30] == 0 && video[31] == 0 && video[32] == 0);
    CHECK(Same(At<const char*>(video, 36), "window") && At<int>(video, 40) == 3 && video[44] == 1);
    return true;
}

bool __thiscall PlayAV(void*, const char* streamName, const char* playIp, const char* domain,
                       const char* playPort, const char* mount, const char* audioOnly,
                       const char* identifier, int bufferMs, bool hasAudio, int linkType,
                       const char* publishIp, const char* publishPort, const char* main) {
    CHECK(Same(streamName, "name") && Same(playIp, "from") && Same(domain, "domain"));
    CHECK(Same(playPort, "1") && Same(mount, "mgclient") && Same(audioOnly, "7"));
    CHECK(Same(identifier, "id") && bufferMs == 2500 && hasAudio && linkType == 4);
    CHECK(Same(publishIp, "to") && Same(publishPort, "2") && Same(main, "me"));
    return true;
}

unsigned __thiscall ChangeStreamVolume(void*, const char* streamName, float volume) {
    CHECK(Same(streamName, "name") && volume == 0.1f);
    return 0xABCDEF00;
}

bool videoDumped = false;

void __thiscall DumpVideo(void*) {
    videoDumped = true;
}

int __thiscall RelayHostCall(void*, int a, int b, int c, int d, int e) {
    return (((a * 10 + b) * 10 + c) * 10 + d) * 10 + e;
}

}  // namespace

class TelvarInterface {
public:
    __declspec(dllexport) static TelvarInterface* Create();
    __declspec(dllexport) static void Terminate(TelvarInterface*& engine);
};

TelvarInterface* TelvarInterface::Create() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        Fill(slot, WrongSlot);
    }
    Fill(1, SetLogPrefix);
    Fill(2, SetHost);
    Fill(3, SetMainWindow);
    Fill(5, SetEngineFlag);
    Fill(21, GetNS);
    Fill(31, SetPreviewCamera);
    Fill(47, AttachVideo);
    Fill(51, PlayAV);
    Fill(56, ChangeStreamVolume);
    Fill(75, RelayHostCall);
    Fill(79, DumpVideo);
    return reinterpret_cast<TelvarInterface*>(&object);
}

void TelvarInterface::Terminate(TelvarInterface*& engine) {
    CHECK(engine == reinterpret_cast<TelvarInterface*>(&object));
    CHECK(videoDumped);
    engine = nullptr;
}
