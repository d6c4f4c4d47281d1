#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Creates an attachment of a text message; the file follows in chunks once the attachment exists.
// Hand-written: its text names the message before the room, unlike the wire.
class CreateAttachmentRequest final : public Request
{
public:
    CreateAttachmentRequest();
    CreateAttachmentRequest(qint32 requestId, qint64 roomId, qint64 textMessageId, const QString &fileName,
                            qint64 fileSize);

    static CreateAttachmentRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Names the text message before the room, the reverse of the wire order.
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 textMessageId() const { return m_textMessageId; }
    const QString &fileName() const { return m_fileName; }
    qint64 fileSize() const { return m_fileSize; }

private:
    qint64 m_roomId = 0;
    qint64 m_textMessageId = 0;
    QString m_fileName;
    qint64 m_fileSize = 0;
};

} // namespace client_server_protocol
