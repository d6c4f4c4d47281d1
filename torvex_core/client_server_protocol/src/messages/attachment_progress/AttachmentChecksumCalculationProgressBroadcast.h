#pragma once

#include "messages/attachment_progress/AttachmentProgressMessage.h"

namespace client_server_protocol {

// Sent by the uploading client while it hashes the file on its side; the server forwards it as read to the
// attachment's room.
class AttachmentChecksumCalculationProgressBroadcast final
    : public AttachmentProgressMessage<AttachmentChecksumCalculationProgressBroadcast,
                                       NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast>
{
public:
    using AttachmentProgressMessage::AttachmentProgressMessage;
};

} // namespace client_server_protocol
