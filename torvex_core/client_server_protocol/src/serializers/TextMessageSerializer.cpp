/*
 * Writes text messages to bytes and reads them back, singly or as a set. The single form is a
 * fixed sequence of fields without names, which the writing and the reading method must keep
 * identical. The set form hands the list work to EntityListForm, which is given this class for the
 * single messages. Success is reported by the returned bool, while the message itself comes out
 * through the pointer.
 */
#include "serializers/TextMessageSerializer.h"

#include "impl/EntityListForm.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol {

using client_server_protocol_impl::EntityListForm;

QByteArray TextMessageSerializer::toByteArray(const TextMessage &textMessage)
{
    // Returns before any field is written, so a null message costs no bytes and stays distinct
    // from one whose text is merely empty.
    if (textMessage.isNull())
        return {};
    ArgList args;
    args.addInt64(textMessage.textMessageId());
    args.addInt64(textMessage.userId());
    args.addInt64(textMessage.roomId());
    args.addInt64(textMessage.parentTextMessageId());
    // The message type takes two bytes and the markup type below takes one. A number such as 300
    // survives the 16-bit cast but would come out of an 8-bit one as 44, so the widths are not
    // interchangeable.
    args.addInt16(qint16(textMessage.textMessageType().toInt()));
    args.addInt8(qint8(textMessage.textMarkupType().toInt()));
    args.addString(textMessage.text());
    args.addByteArray(textMessage.properties().toByteArray());
    args.addInt64(textMessage.createdUtcMillis());
    args.addInt64(textMessage.lastModifiedUtcMillis());
    return args.toByteArray();
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessage *textMessage)
{
    // Answers true with a null message, so callers that need a real one must test isNull as well
    // as the result.
    if (bytes.isEmpty()) {
        *textMessage = TextMessage();
        return true;
    }
    // Each value is read into a named local first, because the order of evaluation of constructor
    // arguments is unspecified in C++ and reads placed there could run out of sequence.
    ArgReader reader(bytes);
    const qint64 textMessageId = reader.readInt64();
    const qint64 userId = reader.readInt64();
    const qint64 roomId = reader.readInt64();
    const qint64 parentTextMessageId = reader.readInt64();
    const qint16 textMessageType = reader.readInt16();
    const qint8 textMarkupType = reader.readInt8();
    const QString text = reader.readString();
    const QByteArray properties = reader.readByteArray();
    const qint64 createdUtcMillis = reader.readInt64();
    const qint64 lastModifiedUtcMillis = reader.readInt64();
    // Nothing has been assigned to the target yet, so a record that fails to read leaves it as it
    // was.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *textMessage = TextMessage(textMessageId, userId, roomId, parentTextMessageId,
                               TextMessageType::fromInt(textMessageType), TextMarkupType::fromInt(textMarkupType), text,
                               TextMessageProperties::fromByteArray(properties), createdUtcMillis,
                               lastModifiedUtcMillis);
    return true;
}

QByteArray TextMessageSerializer::toByteArray(const TextMessageSet &textMessages, int byteBudget, int *writtenCount)
{
    return EntityListForm::writeAll<TextMessageSerializer>(textMessages, byteBudget, writtenCount);
}

// The element type is named explicitly beside the serializer, since the set is only a pointer
// argument here and the items are read as TextMessage.
bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages)
{
    return EntityListForm::readAll<TextMessageSerializer, TextMessage>(bytes, textMessages);
}

} // namespace client_server_protocol
