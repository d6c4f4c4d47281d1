#include "core/MessageFieldItem.h"

#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "prime/DebugStringBuilder.h"
#include "values/TextMessageBroadcastRecipients.h"

namespace client_server_protocol {

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, qint64 value)
{
    builder.addInt64(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, qint32 value)
{
    builder.addInt(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, qint16 value)
{
    builder.addInt(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, qint8 value)
{
    builder.addInt(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, bool value)
{
    builder.addBool(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const QString &value)
{
    builder.add(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const QByteArray &value)
{
    builder.addInt64(QString::fromLatin1(label), value.size());
}

void MessageFieldItem::printText(DebugStringBuilder &builder, const char *label, const QString &text)
{
    builder.add(QString::fromLatin1(label), text);
}

void MessageFieldItem::printHex(DebugStringBuilder &builder, const char *label, const QByteArray &value)
{
    builder.add(QString::fromLatin1(label), QString::fromLatin1(value.toHex()));
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const QList<qint64> &value)
{
    builder.addInt64Vector(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, TextMessageType value)
{
    builder.add(QString::fromLatin1(label), value.name());
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, TextMarkupType value)
{
    builder.add(QString::fromLatin1(label), value.name());
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const GlobalPermissions &value)
{
    builder.add(QString::fromLatin1(label), value.toString());
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const RoomPermissions &value)
{
    builder.add(QString::fromLatin1(label), value.toString());
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const TextMessageBroadcastRecipients &value)
{
    builder.add(QString::fromLatin1(label), value.toString());
}

} // namespace client_server_protocol
