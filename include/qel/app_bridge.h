// What the library expects of the engine's base library, "Pellix.dll" beside the host executable.
#pragma once

class AppBridge {
public:
    // Exported under its Microsoft decorated name, and called on the command thread. The texts are
    // UTF-8 and valid only during the call. It must not throw: the library cannot catch another
    // compiler's exception, and the process would end.
    static void AddConfigItem(const char* name, const char* value);
};
