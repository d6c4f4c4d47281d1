#pragma once

#include "serialization/ItemCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <concepts>
#include <type_traits>

class AttachmentProperties;
class AttachmentState;
class DebugStringBuilder;
class GlobalPermissions;
class RoomPermissions;
class RoomProperties;
class TextMarkupType;
class TextMessageBroadcastRecipients;
class TextMessageProperties;
class TextMessageType;
class UserPictureProperties;
class UserProperties;
class UserStatus;

template <>
struct ItemCodec<GlobalPermissions> : ByteFormItemCodec<GlobalPermissions>
{
};

template <>
struct ItemCodec<RoomPermissions> : ByteFormItemCodec<RoomPermissions>
{
};

template <>
struct ItemCodec<TextMessageBroadcastRecipients> : ByteFormItemCodec<TextMessageBroadcastRecipients>
{
};

template <>
struct ItemCodec<AttachmentProperties> : ByteFormItemCodec<AttachmentProperties>
{
};

template <>
struct ItemCodec<TextMessageProperties> : ByteFormItemCodec<TextMessageProperties>
{
};

template <>
struct ItemCodec<RoomProperties> : ByteFormItemCodec<RoomProperties>
{
};

template <>
struct ItemCodec<UserProperties> : ByteFormItemCodec<UserProperties>
{
};

template <>
struct ItemCodec<UserPictureProperties> : ByteFormItemCodec<UserPictureProperties>
{
};

namespace client_server_protocol {

// How the debug text of a message prints one of its fields, and the value the field holds in a null message. The
// field travels as the ArgList item its ItemCodec names (an enumeration number outside its table is no failure:
// fromInt logs it and substitutes; recipient bytes that do not decode give the null recipients after that reader's
// log line). FieldsRequest picks the overload by the field's type, so a class only lists its field types and
// labels.
class MessageFieldItem
{
public:
    // Byte arrays print as their length.
    static void print(DebugStringBuilder &builder, const char *label, qint64 value);
    static void print(DebugStringBuilder &builder, const char *label, qint32 value);
    static void print(DebugStringBuilder &builder, const char *label, qint16 value);
    static void print(DebugStringBuilder &builder, const char *label, qint8 value);
    static void print(DebugStringBuilder &builder, const char *label, bool value);
    static void print(DebugStringBuilder &builder, const char *label, const QString &value);
    static void print(DebugStringBuilder &builder, const char *label, const QByteArray &value);
    static void print(DebugStringBuilder &builder, const char *label, const QList<qint64> &value);
    // An id list as "[12,15]".
    static void printCompact(DebugStringBuilder &builder, const char *label, const QList<qint64> &value);
    // A byte array whose bytes are an opaque id, printed as hex.
    static void printHex(DebugStringBuilder &builder, const char *label, const QByteArray &value);

    // An enumeration class prints as its name.
    template<class Enumeration>
        requires requires(const Enumeration &value) {
            value.name();
            Enumeration::fromInt(0);
        }
    static void print(DebugStringBuilder &builder, const char *label, const Enumeration &value)
    {
        printText(builder, label, value.name());
    }

    // A value class (a permission set, the recipients) prints as its own text.
    template<class Value>
        requires requires(const Value &value) {
            { value.toString() } -> std::convertible_to<QString>;
        }
    static void print(DebugStringBuilder &builder, const char *label, const Value &value)
    {
        printText(builder, label, value.toString());
    }

    // The value a field holds in a null message: zero, false or empty, the first markup, the plain type, an
    // active user and an attachment in its first state.
    template<class T>
    static T nullValue()
    {
        if constexpr (std::is_same_v<T, TextMessageType>)
            return T(T::Regular);
        else if constexpr (std::is_same_v<T, TextMarkupType>)
            return T(T::TextPlain);
        else if constexpr (std::is_same_v<T, UserStatus>)
            return T(T::Active);
        else if constexpr (std::is_same_v<T, AttachmentState>)
            return T(T::Initial);
        else
            return T();
    }

private:
    static void printText(DebugStringBuilder &builder, const char *label, const QString &text);
};

} // namespace client_server_protocol
