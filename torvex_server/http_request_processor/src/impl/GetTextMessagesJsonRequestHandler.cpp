/*
 * Serves a page of a room's messages. createRequest() turns the path and the query items into a
 * TextMessagesInRoomRequest, replacing missing items by defaults, and responseToJson() joins the
 * returned messages with their attachments. For the numeric items -1 stands for "not given", so a
 * client that sends -1 gets the default too.
 */
#include "impl/GetTextMessagesJsonRequestHandler.h"

#include "EntityJson.h"
#include "HttpRequest.h"
#include "impl/WebApiPath.h"
#include "attachments/Attachment.h"
#include "messages/charts/TextMessagesInRoomResponse.h"
#include "messages/sync/TextMessagesInRoomRequest.h"
#include "sets/AttachmentSet.h"
#include "sets/TextMessageSet.h"

#include <QJsonArray>

#include <limits>

namespace http_request_processor_impl {

namespace {

using client_server_protocol::TextMessagesInRoomRequest;

// A query item's number; one that is missing keeps the fallback, one that is not a number gives 0.
qint64 int64Item(const HttpRequest &request, const QString &name, qint64 fallback)
{
    // With a fallback of -1, a missing limit gives -1, limit=20 gives 20 and limit=abc gives 0.
    if (!request.hasQueryItem(name))
        return fallback;
    bool ok = false;
    const qint64 value = request.queryItem(name).value().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

client_server_protocol::Request *GetTextMessagesJsonRequestHandler::createRequest()
{
    // The pattern admits only digits: the reading fails only beyond 64 bits.
    bool ok = false;
    const qint64 roomId = WebApiPath::idAt(*context()->request(), 1, &ok);
    if (!ok)
        return nullptr;
    const HttpRequest &request = *context()->request();
    const QString direction = QStringLiteral("direction");
    // Only the exact words "backward" and "back" turn the direction; a missing item or another
    // spelling, such as "Backward", reads forward.
    const bool forward = !request.hasQueryItem(direction)
        || (request.queryItem(direction).value() != u"backward" && request.queryItem(direction).value() != u"back");
    qint64 cursor = int64Item(request, QStringLiteral("cursor"), -1);
    // The default cursor lies at the end where reading starts: 0 when going forward, the largest
    // 64-bit number when going backward.
    if (cursor == -1)
        cursor = forward ? 0 : std::numeric_limits<qint64>::max();
    qint64 parent = int64Item(request, QStringLiteral("parent"), -1);
    if (parent == -1)
        parent = 0;
    qint64 limit = int64Item(request, QStringLiteral("limit"), -1);
    // The range is checked before the narrowing to 32 bits below: 3000000000 becomes 0, where a
    // plain cast would wrap it to -1294967296. A missing limit becomes 2147483647.
    if (limit < std::numeric_limits<qint32>::min() || limit > std::numeric_limits<qint32>::max())
        limit = 0;
    else if (limit == -1)
        limit = std::numeric_limits<qint32>::max();
    return new TextMessagesInRoomRequest(0, roomId, parent, cursor, qint32(limit),
                                         forward ? TextMessagesInRoomRequest::forwardDirection
                                                 : TextMessagesInRoomRequest::backwardDirection);
}

QJsonObject GetTextMessagesJsonRequestHandler::responseToJson(const client_server_protocol::Response &response)
{
    const auto *const page = dynamic_cast<const client_server_protocol::TextMessagesInRoomResponse *>(&response);
    if (!page)
        return QJsonObject();
    QJsonArray messages;
    for (const TextMessage &textMessage : page->textMessages()) {
        QJsonObject message = EntityJson::textMessageToJson(textMessage);
        QJsonArray attachments;
        // The page holds the attachments of its messages in one list, so it is searched once per
        // message; their order is kept.
        for (const Attachment &attachment : page->attachments()) {
            if (attachment.textMessageId() == textMessage.textMessageId())
                attachments.append(EntityJson::attachmentToJson(attachment));
        }
        // Replaces the empty array that textMessageToJson() put there; a message without
        // attachments keeps an empty one.
        message.insert(QStringLiteral("attachments"), attachments);
        messages.append(message);
    }
    return QJsonObject{{QStringLiteral("roomId"), page->roomId()}, {QStringLiteral("messages"), messages}};
}

} // namespace http_request_processor_impl
