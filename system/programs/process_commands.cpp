// The commands that keep other programs out of a class.

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"
#include "platform/command_line.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/text_encoding.h"
#include "system/programs/processes.h"

namespace {

// Runs for as long as the window is in the occupied full-screen mode.
constexpr char kFullScreenProgram[] = "quarnex.exe";

void StartFullScreenProgram() {
    ProgramOptions options;
    options.creationFlags = CREATE_NO_WINDOW;
    if (GetExeDirectory(options.folder)) {
        StartProgram(Quote(options.folder + Utf8ToUtf16(kFullScreenProgram)), options);
    }
}

}  // namespace

const char* QELImple::GetBlackList(Params params) {
    BlackList blackList;
    for (const Json::Value& element : params.RequiredArray("blackList")) {
        const Params entry(element);
        const auto shownName = entry.Required<std::string>("name");
        for (const Json::Value& executable : entry.RequiredArray("processNameList")) {
            if (executable.isNull()) {
                return ReplyErr();
            }
            blackList.emplace(Convert<std::string>(executable), shownName);
        }
    }
    Json::Value result;
    HandleUserProcess(blackList, result);
    return ReplyOkJson(result);
}

const char* QELImple::KillProcesses(Params params) {
    // All of them first, so that a bad list ends nothing.
    std::vector<std::string> names;
    for (const Json::Value& name : params.RequiredArray("list")) {
        names.push_back(Convert<std::string>(name));
    }
    for (const std::string& name : names) {
        KillProcessByName(name, closing);
    }
    PostEngineEvent("KillProcessesComplete", JsonObject({{"code", 0}}));
    return ReplyOk();
}

const char* QELImple::ToggleFullScreen(Params params) {
    const auto fullscreen = params.Required<bool>("fullscreen");
    const auto occupiedModel = params.Required<bool>("occupiedModel");
    KillProcessByName(kFullScreenProgram, closing);
    if (occupiedModel) {
        StartFullScreenProgram();
    }
    Host().ToggleFullScreen(fullscreen, occupiedModel);
    return ReplyOk();
}
