/*
 * Adds six listing responses to the registry the caller passes in: two about text messages and
 * four about attachments.
 */
#include "messages/listings/ListingMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/listings/AttachmentIdToLastModifiedResponse.h"
#include "messages/listings/AttachmentPagesResponse.h"
#include "messages/listings/AttachmentSummaryChecksumsResponse.h"
#include "messages/listings/AttachmentsResponse.h"
#include "messages/listings/TextMessageIdToLastModifiedResponse.h"
#include "messages/listings/TextMessageSummaryChecksumsResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ListingMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Checksums and id-to-last-modified maps come for both kinds of entity; the pages and the
    // entity list are registered for attachments alone. A new listing response needs its own line
    // here.
    registry.add<TextMessageSummaryChecksumsResponse>();
    registry.add<TextMessageIdToLastModifiedResponse>();
    registry.add<AttachmentSummaryChecksumsResponse>();
    registry.add<AttachmentPagesResponse>();
    registry.add<AttachmentIdToLastModifiedResponse>();
    registry.add<AttachmentsResponse>();
}

} // namespace client_server_protocol
