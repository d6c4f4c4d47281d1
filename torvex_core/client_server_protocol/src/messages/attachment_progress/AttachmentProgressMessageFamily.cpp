/*
 * Registers the two progress messages, one for upload and one for checksum calculation, with the
 * caller's registry. A further progress message needs its own add line here.
 */
#include "messages/attachment_progress/AttachmentProgressMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void AttachmentProgressMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<AttachmentUploadProgressEvent>();
    registry.add<AttachmentChecksumCalculationProgressBroadcast>();
}

} // namespace client_server_protocol
