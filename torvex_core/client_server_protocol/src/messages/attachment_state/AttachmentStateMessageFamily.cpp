/*
 * Enters the messages about an attachment's upload into a MessageClassRegistry, with each request
 * followed by its response. The classes are passed as template arguments, so their full
 * definitions are included here, while the family's header gets by with a forward declaration of
 * the registry.
 */
#include "messages/attachment_state/AttachmentStateMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/attachment_state/AttachmentFileInfoRequest.h"
#include "messages/attachment_state/AttachmentFileInfoResponse.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/SetAttachmentFileChecksumResponse.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void AttachmentStateMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // No message object is built here; a class added to this family needs a line of its own.
    registry.add<AttachmentFileInfoRequest>();
    registry.add<AttachmentFileInfoResponse>();
    registry.add<UpdateAttachmentStateRequest>();
    registry.add<UpdateAttachmentStateResponse>();
    registry.add<SetAttachmentFileChecksumRequest>();
    registry.add<SetAttachmentFileChecksumResponse>();
}

} // namespace client_server_protocol
