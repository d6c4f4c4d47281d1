/*
 * Binds text messages to the shared entity and list forms. TextMessageForm lists the item types
 * once, so that writing and reading agree on the layout. The set functions pass this class to
 * EntityListForm, which turns each message into bytes and back through the single-message
 * functions.
 */
#include "impl/TextMessageSerializer.h"

#include "impl/EntityForm.h"
#include "impl/EntityListForm.h"

namespace client_server_protocol {

using client_server_protocol_impl::EntityForm;
using client_server_protocol_impl::EntityListForm;

namespace {

using TextMessageForm = EntityForm<TextMessage, qint64, qint64, qint64, qint64, TextMessageType, TextMarkupType,
                                   QString, TextMessageProperties, qint64, qint64>;

} // namespace

QByteArray TextMessageSerializer::toByteArray(const TextMessage &textMessage)
{
    // The order must match TextMessageForm. The first four values are all qint64 ids (message,
    // user, room, parent), so the compiler would not notice two of them changing places.
    return TextMessageForm::write(textMessage, textMessage.textMessageId(), textMessage.userId(), textMessage.roomId(),
                                  textMessage.parentTextMessageId(), textMessage.textMessageType(),
                                  textMessage.textMarkupType(), textMessage.text(), textMessage.properties(),
                                  textMessage.createdUtcMillis(), textMessage.lastModifiedUtcMillis());
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessage *textMessage)
{
    return TextMessageForm::read(bytes, textMessage);
}

QByteArray TextMessageSerializer::toByteArray(const TextMessageSet &textMessages, int byteBudget, int *writtenCount)
{
    // Messages past the budget are left out without an error here; a caller learns of it by
    // comparing *writtenCount with the size of the set.
    return EntityListForm::writeAll<TextMessageSerializer>(textMessages, byteBudget, writtenCount);
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages)
{
    return EntityListForm::readAll<TextMessageSerializer, TextMessage>(bytes, textMessages);
}

} // namespace client_server_protocol
