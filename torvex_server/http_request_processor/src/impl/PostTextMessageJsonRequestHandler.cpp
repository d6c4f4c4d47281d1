#include "impl/PostTextMessageJsonRequestHandler.h"

#include "HttpRequest.h"
#include "impl/WebApiPath.h"
#include "text_messages/TextMessageProperties.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace http_request_processor_impl {

client_server_protocol::Request *PostTextMessageJsonRequestHandler::createRequest()
{
    // The pattern admits only digits: the reading fails only beyond 64 bits.
    bool ok = false;
    const qint64 roomId = WebApiPath::idAt(*context()->request(), 1, &ok);
    if (!ok)
        return nullptr;
    const QJsonDocument body = QJsonDocument::fromJson(context()->request()->messageBody());
    if (body.isNull())
        return nullptr;
    // Not a string, or no object at all: an empty text.
    const QString text = body.object().value(QStringLiteral("content")).toString();
    return new client_server_protocol::CreateTextMessageRequest(plainTextRequest(roomId, text));
}

client_server_protocol::CreateTextMessageRequest PostTextMessageJsonRequestHandler::plainTextRequest(qint64 roomId,
                                                                                                     const QString &text)
{
    // Empty bytes would be read as a record whose every field is missing, each logged as an unknown value.
    return client_server_protocol::CreateTextMessageRequest(0, roomId, 0, TextMessageType::Regular,
                                                            TextMarkupType::TextPlain, text,
                                                            TextMessageProperties().toByteArray());
}

} // namespace http_request_processor_impl
