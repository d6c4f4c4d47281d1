#pragma once

#include "core/FieldsRequest.h"

#include <QString>

namespace client_server_protocol {

// Creates an attachment of a text message; the file follows in chunks once the attachment exists. The text
// names the message before the room, the reverse of the wire order.
class CreateAttachmentRequest final
    : public FieldsRequest<CreateAttachmentRequest, NetworkMessageType::CreateAttachmentRequest, qint64, qint64,
                           QString, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<4> form{.labels = {"m_roomId", "m_textMessageId", "m_fileName", "m_fileSize"},
                                        .printsRequestId = true,
                                        .printOrder = {1, 0, 2, 3}};

    qint64 roomId() const { return field<0>(); }
    qint64 textMessageId() const { return field<1>(); }
    const QString &fileName() const { return field<2>(); }
    qint64 fileSize() const { return field<3>(); }
};

} // namespace client_server_protocol
