/*
 * Registers the request and response types for both directions of chunk transfer, appending to an
 * attachment's file and reading from it. Each request is added next to its response, and a type
 * left out here is not registered by this family.
 */
#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"

namespace client_server_protocol {

void AttachmentChunkMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<AppendAttachmentChunkRequest>();
    registry.add<AppendAttachmentChunkResponse>();
    registry.add<AttachmentChunkRequest>();
    registry.add<AttachmentChunkResponse>();
}

} // namespace client_server_protocol
