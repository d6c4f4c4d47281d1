/*
 * Supplies named sample messages of the listing responses. The rows of the family pair a name with
 * a lambda that builds a new response when called, and the helper functions above it provide the
 * maps, pages and attachments the constructors need.
 */
#include "messages/listings/AttachmentIdToLastModifiedResponse.h"
#include "messages/listings/AttachmentPagesResponse.h"
#include "messages/listings/AttachmentSummaryChecksumsResponse.h"
#include "messages/listings/AttachmentsResponse.h"
#include "messages/listings/TextMessageIdToLastModifiedResponse.h"
#include "messages/listings/TextMessageSummaryChecksumsResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

EntityIdToLastModifiedMap idToLastModified()
{
    EntityIdToLastModifiedMap map;
    // The last digit of a value repeats its key, so an entry paired with the wrong time shows up
    // at once.
    map.insert(3, 1700000000003);
    map.insert(9, 1700000000009);
    return map;
}

EntityPageList pages()
{
    EntityPageList list;
    // The ranges 1-10 and 11-15 adjoin without overlapping, and the fill bytes tell the two
    // 20-byte checksums apart.
    list.append(EntityPage(1, 10, QByteArray(20, '\x01')));
    list.append(EntityPage(11, 15, QByteArray(20, '\x02')));
    return list;
}

AttachmentSet listingAttachments()
{
    // One attachment has content, a 32-byte array and differing times; the other has size 0, an
    // empty array and equal times.
    return AttachmentSet({Attachment(4, 40, 2, AttachmentState::ReadyForDownloadFromServerToClient, "report.pdf",
                                     1024, QByteArray(32, '\x0c'), AttachmentProperties(), 1700000000000,
                                     1700000000500),
                          Attachment(5, 40, 2, AttachmentState::Initial, "notes.txt", 0, QByteArray(),
                                     AttachmentProperties(), 1700000000000, 1700000000000)});
}

// The lambdas return raw pointers from new, so the caller owns the message.
const MessageSamples::Family listingSamples({
    {"TextMessageSummaryChecksumsResponse",
     [] {
         return new TextMessageSummaryChecksumsResponse(
             1, {{2, QByteArray(20, '\x02')}, {5, QByteArray(20, '\x05')}});
     }},
    {"AttachmentSummaryChecksumsResponseWithoutRooms", [] { return new AttachmentSummaryChecksumsResponse(2, {}); }},
    {"AttachmentPagesResponse", [] { return new AttachmentPagesResponse(3, 2, pages()); }},
    {"TextMessageIdToLastModifiedResponse",
     [] { return new TextMessageIdToLastModifiedResponse(4, 2, EntityIdRange(1, 10), idToLastModified()); }},
    {"AttachmentIdToLastModifiedResponse",
     [] { return new AttachmentIdToLastModifiedResponse(5, 2, EntityIdRange(9, 3), idToLastModified()); }},
    {"AttachmentsResponse", [] { return new AttachmentsResponse(6, listingAttachments()); }},
});

} // namespace
