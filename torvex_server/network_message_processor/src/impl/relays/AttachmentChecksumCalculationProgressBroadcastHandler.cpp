/*
 * Relays a progress message to a room. The message names only an attachment, so the attachment is
 * looked up first to learn which room's connections should receive it.
 */
#include "impl/relays/AttachmentChecksumCalculationProgressBroadcastHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "attachments/Attachment.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"

#include <QtDebug>

namespace network_message_processor_impl {

void AttachmentChecksumCalculationProgressBroadcastHandler::handle(const Message &message, TorvexServer *server,
                                                                   UserSession *, TcpConnection *)
{
    const Attachment attachment =
        server->engine()->attachmentEngine()->findAttachmentByAttachmentId(message.attachmentId());
    // Without the attachment there is no room to send to, so the message is logged and dropped,
    // and the sender gets no reply.
    if (attachment.isNull()) {
        qCritical().noquote() << "Attachment not fount by attachmentId=" + QString::number(message.attachmentId());
        return;
    }
    TorvexServerUtil(server).tcpConnectionsByRoomId(attachment.roomId()).sendToClients(message);
}

} // namespace network_message_processor_impl
