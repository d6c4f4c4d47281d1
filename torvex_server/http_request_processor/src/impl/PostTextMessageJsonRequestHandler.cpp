#include "impl/PostTextMessageJsonRequestHandler.h"

#include "HttpRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace http_request_processor_impl {

client_server_protocol::Request *PostTextMessageJsonRequestHandler::createRequest()
{
    const std::optional<qint64> roomId = roomIdOfPath();
    if (!roomId)
        return nullptr;
    const QJsonDocument body = QJsonDocument::fromJson(context()->request()->messageBody());
    if (body.isNull())
        return nullptr;
    // Not a string, or no object at all: an empty text.
    const QString text = body.object().value(QStringLiteral("content")).toString();
    return new client_server_protocol::CreateTextMessageRequest(0, *roomId, 0, TextMessageType::Regular,
                                                                TextMarkupType::TextPlain, text, QByteArray());
}

} // namespace http_request_processor_impl
