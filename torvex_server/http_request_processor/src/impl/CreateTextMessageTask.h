#pragma once

#include "impl/JsonRequestHandlerTask.h"
#include "impl/UploadedFile.h"

#include <QList>
#include <QString>

namespace http_request_processor_impl {

// Posts a plain text message to a room, then adds the uploaded files to it one after the other.
class CreateTextMessageTask : public JsonRequestHandlerTask
{
    Q_OBJECT

public:
    CreateTextMessageTask(qint64 roomId, const QString &text, const QList<UploadedFile> &files,
                          JsonRequestHandler *owner);

    JsonResponse start() override;

protected:
    void onResponse(const client_server_protocol::Response &response) override;

private:
    const qint64 m_roomId;
    const QString m_text;
    const QList<UploadedFile> m_files;
};

} // namespace http_request_processor_impl
