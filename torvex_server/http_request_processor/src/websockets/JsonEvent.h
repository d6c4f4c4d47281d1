#pragma once

#include "websockets/JsonEventType.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class TextMessage;

namespace http_request_processor_impl {

// One event of the WebSocket stream: its type and its data.
struct JsonEvent
{
    JsonEventType type;
    QJsonObject data;

    // The messages in the order given, each with empty "attachments".
    static JsonEvent textMessagesCreated(const QList<const TextMessage *> &textMessages);

    // {"type": name, "data": data} as an indented JSON document.
    QString toJsonText() const;
};

} // namespace http_request_processor_impl
