// The command that sends the logs to the log server.

#include "bridge/product_config.h"
#include "bridge/qel_impl.h"
#include "platform/guarded.h"
#include "system/programs/log_upload.h"

const char* QELImple::GetLogInfo(Params params) {
    LogUpload upload;
    upload.logClassId = params.Required<std::string>("classId");
    params.Required<std::string>("userNumber");
    upload.logUserName = params.Required<std::string>("userName");

    const ProductConfig& config = ProductConfig::Instance();
    upload.logUploadServer = config.GetValue("logUploadServer");
    upload.logUploadFolder = config.GetValue("logUploadFolder");
    upload.logUploadAccount = config.GetValue("logUploadAccount");
    upload.logUploadPassword = config.GetValue("logUploadPassword");

    if (!logUploads) {
        logUploads.emplace();
    }
    logUploads->PostTask([this, upload] { Guarded([&] { LogUploadThread(upload, closing); }); });
    return ReplyOk();
}
