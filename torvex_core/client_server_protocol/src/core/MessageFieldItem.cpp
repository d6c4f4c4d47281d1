/*
 * Turns the fields of a message into labelled entries of its debug text. The field's type selects
 * a print overload, while the variants with names of their own are chosen by the options of a
 * form, since one type can have several renderings. Each path ends in a call on the
 * DebugStringBuilder, with the label converted from Latin-1.
 */
#include "core/MessageFieldItem.h"

#include "messages/presence/PresenceStatusMapText.h"
#include "prime/DebugStringBuilder.h"
#include "prime/TimeRange.h"
#include "values/PresenceStatusRecords.h"

namespace client_server_protocol {

// Also takes the lengths that MessageFields::printOne passes for size fields and for types without
// a print of their own.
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

// Adds only the length, as a number: a three-byte array prints as 3, and its content stays out of
// the text.
void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const QByteArray &value)
{
    builder.addInt64(QString::fromLatin1(label), value.size());
}

// The enumeration and value class templates of the header end here, so the header can do with a
// forward declaration of DebugStringBuilder.
void MessageFieldItem::printText(DebugStringBuilder &builder, const char *label, const QString &text)
{
    builder.add(QString::fromLatin1(label), text);
}

void MessageFieldItem::printHex(DebugStringBuilder &builder, const char *label, const QByteArray &value)
{
    // Two lowercase digits per byte without separators: the bytes 0x0A 0xFF give "0aff".
    builder.add(QString::fromLatin1(label), QString::fromLatin1(value.toHex()));
}

void MessageFieldItem::printTypedSize(DebugStringBuilder &builder, const char *label, const QByteArray &value)
{
    builder.add(QString::fromLatin1(label), QStringLiteral("QByteArray[size=%1]").arg(value.size()));
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label,
                             const QMap<qint64, PresenceStatus> &value)
{
    builder.add(QString::fromLatin1(label), client_server_protocol_impl::PresenceStatusMapText::toString(value));
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const PresenceStatusRecords &value)
{
    // Goes through the map overload, so records and a plain map with the same entries print alike.
    print(builder, label, value.toMap());
}

void MessageFieldItem::printBraced(DebugStringBuilder &builder, const char *label, const QList<qint64> &value)
{
    // The braces are added here because int64ListToString supplies only the ids between them.
    builder.add(QString::fromLatin1(label), QLatin1Char('{') + int64ListToString(value) + QLatin1Char('}'));
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const QList<qint64> &value)
{
    // Uses the builder's own vector layout, which has blanks; printCompact gives the same ids
    // without them.
    builder.addInt64Vector(QString::fromLatin1(label), value);
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, const QList<qint16> &value)
{
    builder.addInt16Vector(QString::fromLatin1(label), value);
}

void MessageFieldItem::printCompact(DebugStringBuilder &builder, const char *label, const QList<qint64> &value)
{
    builder.add(QString::fromLatin1(label), QLatin1Char('[') + int64ListToString(value) + QLatin1Char(']'));
}

} // namespace client_server_protocol
