// A stand-in for a plugin of any type. It only reports its calls, as "plugin<type>".

#include <cstring>

#include "qel/plugin_service.h"
#include "standins/stand_in.h"

namespace {

template <typename... Arguments>
StandInAnswer Report(int type, const char* operation, const Arguments&... arguments) {
    return ReportCall({}, "plugin" + std::to_string(type), operation, arguments...);
}

class StandInService final : public PluginService {
public:
    explicit StandInService(int type) : type(type) {}

    bool Start(PluginContext* startContext) override {
        context = startContext;
        return Report(type, __func__, context->version, context->logPrefix, context->roomId).result;
    }

    // With the context's texts as they are now, to show that they change in place.
    void OnRequest(const char* request) override {
        Report(type, __func__, request, context->logPrefix, context->roomId);
    }

    // A scripted text of `size` bytes or more is left without a terminator.
    void GetInfo(char* buffer, int size) override {
        if (const char* text = Report(type, __func__, size).text) {
            std::strncpy(buffer, text, size);
        }
    }

private:
    const int type;
    const PluginContext* context = nullptr;
};

}  // namespace

void CreateKWOService(int type, PluginService** service) {
    if (Report(type, "Create").result) {
        *service = new StandInService(type);
    }
}

void FreeKWOService(int type, PluginService* service) {
    Report(type, "Free", service != nullptr);
    delete static_cast<StandInService*>(service);
}
