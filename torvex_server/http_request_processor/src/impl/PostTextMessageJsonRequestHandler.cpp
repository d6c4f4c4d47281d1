#include "impl/PostTextMessageJsonRequestHandler.h"

#include "HttpRequest.h"
#include "impl/WebApiPath.h"
#include "messages/text_messages/CreateTextMessageRequest.h"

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
    return new client_server_protocol::CreateTextMessageRequest(0, roomId, 0, TextMessageType::Regular,
                                                                TextMarkupType::TextPlain, text, QByteArray());
}

} // namespace http_request_processor_impl
