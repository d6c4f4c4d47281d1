#pragma once

#include "serialization/ItemCodec.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <concepts>
#include <type_traits>

class AttachmentProperties;
class AttachmentState;
class ClientType;
class DateTimeDuration;
class DebugStringBuilder;
class DirectoryServerOptions;
class GlobalPermissions;
class PresenceStatus;
class PushNotificationOptions;
class RoomPermissions;
class RoomProperties;
class RoomType;
class ServerSslOptions;
class SmtpServerOptions;
class TextMarkupType;
class TextMessageBroadcastRecipients;
class TextMessageProperties;
class TextMessageType;
class UserPictureProperties;
class UserSelfRegistrationOptions;
class UserProperties;
class UserSessionSettings;
class UserStatus;
class PresenceStatusRecords;
class Utf8TextList;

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

template <>
struct ItemCodec<UserSessionSettings> : ByteFormItemCodec<UserSessionSettings>
{
};

template <>
struct ItemCodec<DirectoryServerOptions> : ByteFormItemCodec<DirectoryServerOptions>
{
};

template <>
struct ItemCodec<ServerSslOptions> : ByteFormItemCodec<ServerSslOptions>
{
};

template <>
struct ItemCodec<SmtpServerOptions> : ByteFormItemCodec<SmtpServerOptions>
{
};

template <>
struct ItemCodec<PushNotificationOptions> : ByteFormItemCodec<PushNotificationOptions>
{
};

template <>
struct ItemCodec<UserSelfRegistrationOptions> : ByteFormItemCodec<UserSelfRegistrationOptions>
{
};

template <>
struct ItemCodec<DateTimeDuration> : ByteFormItemCodec<DateTimeDuration>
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
    static void print(DebugStringBuilder &builder, const char *label, const QList<qint16> &value);
    // An id list as "[12,15]".
    static void printCompact(DebugStringBuilder &builder, const char *label, const QList<qint64> &value);
    // An id list as "{12,15}".
    static void printBraced(DebugStringBuilder &builder, const char *label, const QList<qint64> &value);
    // A byte array whose bytes are an opaque id, printed as hex.
    static void printHex(DebugStringBuilder &builder, const char *label, const QByteArray &value);
    // A byte array as "QByteArray[size=N]".
    static void printTypedSize(DebugStringBuilder &builder, const char *label, const QByteArray &value);
    // A presence map as "{12:Available, 15:Offline}".
    static void print(DebugStringBuilder &builder, const char *label, const QMap<qint64, PresenceStatus> &value);
    static void print(DebugStringBuilder &builder, const char *label, const PresenceStatusRecords &value);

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

    // A value class whose text is its debug string (a meeting time).
    template<class Value>
        requires requires(const Value &value) {
            { value.toDebugString() } -> std::convertible_to<QString>;
        }
    static void print(DebugStringBuilder &builder, const char *label, const Value &value)
    {
        printText(builder, label, value.toDebugString());
    }

    // The type that the sequential reader names when the field's item does not read: an enumeration by its
    // number, a value class by its bytes.
    template<class T>
    static constexpr const char *readerTypeName()
    {
        if constexpr (requires { typename ItemCodec<T>::NumberType; })
            return readerTypeName<typename ItemCodec<T>::NumberType>();
        else if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, qint8>)
            return "qint8";
        else if constexpr (std::is_same_v<T, qint16>)
            return "qint16";
        else if constexpr (std::is_same_v<T, quint16>)
            return "quint16";
        else if constexpr (std::is_same_v<T, qint32>)
            return "qint32";
        else if constexpr (std::is_same_v<T, quint32>)
            return "quint32";
        else if constexpr (std::is_same_v<T, qint64>)
            return "qint64";
        else if constexpr (std::is_same_v<T, QList<qint16>>)
            return "QVector<qint16>";
        else if constexpr (std::is_same_v<T, QList<qint64>>)
            return "QVector<qint64>";
        else if constexpr (std::is_same_v<T, QString>)
            return "QString";
        else if constexpr (std::is_same_v<T, QStringList> || std::is_same_v<T, Utf8TextList>)
            return "QStringList";
        else
            return "QByteArray";
    }

    // The value a field holds in a null message: zero, false or empty, the first markup, the plain type, an
    // active user, an attachment in its first state and an unknown client.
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
        else if constexpr (std::is_same_v<T, ClientType>)
            return T(T::Unknown);
        else
            return T();
    }

private:
    static void printText(DebugStringBuilder &builder, const char *label, const QString &text);
};

} // namespace client_server_protocol
