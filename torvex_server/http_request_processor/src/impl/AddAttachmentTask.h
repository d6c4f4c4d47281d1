#pragma once

#include "attachments/Attachment.h"
#include "impl/JsonRequestHandlerTask.h"
#include "impl/UploadedFile.h"

namespace http_request_processor_impl {

// Adds one uploaded file to a message: the protocol's attachment record first, then the file's copy staged for
// the room moves into the record's place, and the record's state tells how that went.
class AddAttachmentTask : public JsonRequestHandlerTask
{
    Q_OBJECT

public:
    AddAttachmentTask(qint64 roomId, qint64 textMessageId, const UploadedFile &file, JsonRequestHandler *owner);

    JsonResponse start() override;

protected:
    void onResponse(const client_server_protocol::Response &response) override;

private:
    void completeAttachment(const Attachment &attachment);
    void onFileStored(qint64 attachmentId, bool isStored);

    const qint64 m_roomId;
    const qint64 m_textMessageId;
    const UploadedFile m_file;
};

} // namespace http_request_processor_impl
