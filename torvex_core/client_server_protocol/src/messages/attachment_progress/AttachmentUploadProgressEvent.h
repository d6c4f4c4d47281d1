#pragma once

#include "messages/attachment_progress/AttachmentProgressMessage.h"

namespace client_server_protocol {

// Sent by the server to an attachment's room while it receives the file's chunks and while it hashes the
// stored file: the bytes done so far.
class AttachmentUploadProgressEvent final
    : public AttachmentProgressMessage<AttachmentUploadProgressEvent, NetworkMessageType::AttachmentUploadProgressEvent>
{
public:
    using AttachmentProgressMessage::AttachmentProgressMessage;
};

} // namespace client_server_protocol
