#pragma once

#include "impl/JsonRequestHandlerTask.h"
#include "impl/UploadedFile.h"

#include <QList>

namespace http_request_processor_impl {

// Adds the files to a message in their upload order, each once the one before is stored. The first failure
// ends the chain: the message and the files stored so far stay.
class AddAttachmentsTask : public JsonRequestHandlerTask
{
    Q_OBJECT

public:
    // The files are not empty.
    AddAttachmentsTask(qint64 roomId, qint64 textMessageId, const QList<UploadedFile> &files,
                       JsonRequestHandler *owner);

    JsonResponse start() override;

private:
    JsonResponse startNext(const UploadedFile &file);
    void onAttachmentTaskFinished(const JsonResponse &result);

    const qint64 m_roomId;
    const qint64 m_textMessageId;
    const QList<UploadedFile> m_files;
    qint32 m_index = 0;
};

} // namespace http_request_processor_impl
