/*
 * Builds one stream event and writes it as JSON text: the factory fills type and data, and
 * toJsonText wraps the two into one object.
 */
#include "websockets/JsonEvent.h"

#include "EntityJson.h"
#include "text_messages/TextMessage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace http_request_processor_impl {

// The pointers are read here and must not be null; an empty list still gives an event, with an
// empty "messages" array.
JsonEvent JsonEvent::textMessagesCreated(const QList<const TextMessage *> &textMessages)
{
    QJsonArray messages;
    for (const TextMessage *const textMessage : textMessages)
        messages.append(EntityJson::textMessageToJson(*textMessage));
    return JsonEvent{JsonEventType::TextMessagesCreated, QJsonObject{{QStringLiteral("messages"), messages}}};
}

QString JsonEvent::toJsonText() const
{
    const QJsonObject object{{QStringLiteral("type"), type.name()}, {QStringLiteral("data"), data}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace http_request_processor_impl
