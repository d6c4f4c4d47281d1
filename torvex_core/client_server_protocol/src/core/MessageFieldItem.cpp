#include "core/MessageFieldItem.h"

#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "values/TextMessageBroadcastRecipients.h"

namespace client_server_protocol {

namespace {

// A permission set travels as one ByteArray in its own byte form; a failed decoding leaves *out as it was.
template<class PermissionSet>
bool getPermissionSet(const ArgList &args, qint64 index, PermissionSet *out)
{
    QByteArray bytes;
    PermissionSet set;
    if (!args.getByteArray(index, &bytes) || !PermissionSet::fromByteArray(bytes, &set))
        return false;
    *out = set;
    return true;
}

} // namespace

bool MessageFieldItem::get(const ArgList &args, qint64 index, qint64 *out)
{
    return args.getInt64(index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, bool *out)
{
    return args.getBool(index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, QString *out)
{
    return args.getString(index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, QByteArray *out)
{
    return args.getByteArray(index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, QList<qint64> *out)
{
    return args.getInt64Vector(index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, TextMessageType *out)
{
    qint16 number = 0;
    if (!args.getInt16(index, &number))
        return false;
    *out = TextMessageType::fromInt(number);
    return true;
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, TextMarkupType *out)
{
    qint8 number = 0;
    if (!args.getInt8(index, &number))
        return false;
    *out = TextMarkupType::fromInt(number);
    return true;
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, GlobalPermissions *out)
{
    return getPermissionSet(args, index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, RoomPermissions *out)
{
    return getPermissionSet(args, index, out);
}

bool MessageFieldItem::get(const ArgList &args, qint64 index, TextMessageBroadcastRecipients *out)
{
    QByteArray bytes;
    if (!args.getByteArray(index, &bytes))
        return false;
    *out = TextMessageBroadcastRecipients::fromByteArray(bytes);
    return true;
}

void MessageFieldItem::add(ArgList &args, qint64 value)
{
    args.addInt64(value);
}

void MessageFieldItem::add(ArgList &args, bool value)
{
    args.addBool(value);
}

void MessageFieldItem::add(ArgList &args, const QString &value)
{
    args.addString(value);
}

void MessageFieldItem::add(ArgList &args, const QByteArray &value)
{
    args.addByteArray(value);
}

void MessageFieldItem::add(ArgList &args, const QList<qint64> &value)
{
    args.addInt64Vector(value);
}

void MessageFieldItem::add(ArgList &args, TextMessageType value)
{
    args.addInt16(qint16(value.toInt()));
}

void MessageFieldItem::add(ArgList &args, TextMarkupType value)
{
    args.addInt8(qint8(value.toInt()));
}

void MessageFieldItem::add(ArgList &args, const GlobalPermissions &value)
{
    args.addByteArray(value.toByteArray());
}

void MessageFieldItem::add(ArgList &args, const RoomPermissions &value)
{
    args.addByteArray(value.toByteArray());
}

void MessageFieldItem::add(ArgList &args, const TextMessageBroadcastRecipients &value)
{
    args.addByteArray(value.toByteArray());
}

void MessageFieldItem::print(DebugStringBuilder &builder, const char *label, qint64 value)
{
    builder.addInt64(QString::fromLatin1(label), value);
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
