#pragma once

#include "impl/ListByteBudget.h"
#include "sets/TextMessageSet.h"
#include "text_messages/TextMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// The byte forms of a text message and of a set of them inside messages. Readers return false, after one
// critical log line, and leave the target untouched when the bytes do not fit.
class TextMessageSerializer
{
public:
    // Zero bytes for the null message.
    static QByteArray toByteArray(const TextMessage &textMessage);
    // Zero bytes give the null message.
    static bool fromByteArray(const QByteArray &bytes, TextMessage *textMessage);

    // The longest leading run of messages, in ascending id order, whose list form is at most byteBudget bytes;
    // *writtenCount, when given, is the number written.
    static QByteArray toByteArray(const TextMessageSet &textMessages, int byteBudget = ListByteBudget::Default,
                                  int *writtenCount = nullptr);
    static bool fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages);
};

} // namespace client_server_protocol
