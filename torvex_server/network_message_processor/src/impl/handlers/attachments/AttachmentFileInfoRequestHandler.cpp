/*
 * Reports whether an attachment's file exists on the server and its size, once the record is found
 * and the sender is known to be related to its room. The figures come from the file system, not
 * from the record.
 */
#include "impl/handlers/attachments/AttachmentFileInfoRequestHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "RoomEngine.h"
#include "messages/attachment_state/AttachmentFileInfoResponse.h"
#include "server/TorvexServer.h"

#include <QFileInfo>
#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::AttachmentFileInfoResponse;
using client_server_protocol::Response;

Response *AttachmentFileInfoRequestHandler::handle()
{
    const qint64 attachmentId = request().attachmentId();
    Engine *const engine = server()->engine();
    const Attachment attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    // Both cases get the same answer, so a stranger to the room cannot learn that the id exists.
    // The null test comes first because the room id is taken from the record.
    if (attachment.isNull() || !engine->roomEngine()->isUserRelatedToRoom(userId(), attachment.roomId())) {
        qWarning().noquote() << "Attachment not fount by attachmentId=" + QString::number(attachmentId);
        return new AttachmentFileInfoResponse(request().requestId(), attachmentId, false, 0);
    }
    AttachmentFileStorage *const storage = AttachmentFileStorage::instance(server());
    // Without a storage the path stays empty, which the next line turns into an absent file.
    const QFileInfo file(storage ? storage->filePathName(attachmentId) : QString());
    const bool exists = !file.filePath().isEmpty() && file.isFile();
    // This is the size on disk, so an unfinished upload shows the bytes received so far.
    return new AttachmentFileInfoResponse(request().requestId(), attachmentId, exists, exists ? file.size() : 0);
}

} // namespace network_message_processor_impl
