// The commands that let the user choose a file or a folder, and their workers.
//
// A worker whose dialog Destroy has closed posts nothing: the user has not answered.

#include "bridge/json_text.h"
#include "bridge/qel_impl.h"
#include "media/file_names.h"
#include "platform/text_encoding.h"

namespace {

int OutcomeCode(const std::string& chosenPath) {
    return chosenPath.empty() ? -1 : 0;
}

}  // namespace

const char* QELImple::GetMedias(Params params) {
    const auto type = params.Required<std::string>("type");
    Json::Value data = JsonObject({{"type", type}});
    if (type == "File") {
        for (const std::string& path : OpenMediaFilesDialog()) {
            data["medias"].append(path);
        }
    } else if (type != "Rtmp" && type != "VideoDevice" && type != "AudioDevice") {
        data["medias"] = Json::nullValue;
    }
    return ReplyOkJson(data);
}

const char* QELImple::GetMediaFileName(Params) {
    mediaFileNameThread.Restart();
    return ReplyOk();
}

bool QELImple::GetMediaFileNameThread() {
    const std::string path = OpenMediaFileDialog();
    if (closing.IsSet() || !engine) {
        return false;
    }
    PostEngineEvent(
        "GetMediaFileNameComplete",
        JsonObject({{"code", OutcomeCode(path)}, {"fileName", std::string(FileNameOf(path))}}));
    if (!path.empty()) {
        Engine().OpenMediaFile(path.c_str());
    }
    return false;
}

const char* QELImple::GetRecordFilePath(Params params) {
    const std::wstring fileName = Utf8ToUtf16(params.Required<std::string>("fileName"));
    recordFilePathThread.Restart([&] { defaultRecordFileName = fileName; });
    return ReplyOk();
}

bool QELImple::GetRecordFilePathThread() {
    std::string path = SaveRecordFileDialog();
    if (closing.IsSet()) {
        return false;
    }
    if (!path.empty()) {
        AppendRecordExtension(path);
    }
    PostEngineEvent("GetRecordFilePathComplete",
                    JsonObject({{"code", OutcomeCode(path)}, {"filePath", path}}));
    return false;
}

const char* QELImple::GetRecordFileDirectory(Params) {
    recordDirectoryThread.Restart();
    return ReplyOk();
}

bool QELImple::ChooseRecordFileDirectoryThread() {
    if (const std::string folder = BrowseFolderDialog(); !folder.empty()) {
        PostEngineEvent("GetRecordFileDirectoryComplete", JsonObject({{"fileDirectory", folder}}));
    }
    return false;
}
