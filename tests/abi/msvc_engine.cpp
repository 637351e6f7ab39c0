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
    Fill(75, RelayHostCall);
    return reinterpret_cast<TelvarInterface*>(&object);
}

void TelvarInterface::Terminate(TelvarInterface*& engine) {
    CHECK(engine == reinterpret_cast<TelvarInterface*>(&object));
    engine = nullptr;
}
