#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <type_traits>

class ArgList;
class DebugStringBuilder;
class GlobalPermissions;
class RoomPermissions;
class TextMarkupType;
class TextMessageBroadcastRecipients;
class TextMessageType;

namespace client_server_protocol {

// How one field of a message travels as an ArgList item and how its debug text prints it. FieldsRequest picks
// the overload by the field's type, so a class only lists its field types and labels.
class MessageFieldItem
{
public:
    // False, with *out unchanged, when the item is missing, of another type or (for an embedded value) does not
    // decode; an enumeration number outside its table is no failure: fromInt logs it and substitutes, and
    // recipient bytes that do not decode give the null recipients after that reader's log line.
    static bool get(const ArgList &args, qint64 index, qint64 *out);
    static bool get(const ArgList &args, qint64 index, bool *out);
    static bool get(const ArgList &args, qint64 index, QString *out);
    static bool get(const ArgList &args, qint64 index, QByteArray *out);
    static bool get(const ArgList &args, qint64 index, QList<qint64> *out);
    static bool get(const ArgList &args, qint64 index, TextMessageType *out);
    static bool get(const ArgList &args, qint64 index, TextMarkupType *out);
    static bool get(const ArgList &args, qint64 index, GlobalPermissions *out);
    static bool get(const ArgList &args, qint64 index, RoomPermissions *out);
    static bool get(const ArgList &args, qint64 index, TextMessageBroadcastRecipients *out);

    static void add(ArgList &args, qint64 value);
    static void add(ArgList &args, bool value);
    static void add(ArgList &args, const QString &value);
    static void add(ArgList &args, const QByteArray &value);
    static void add(ArgList &args, const QList<qint64> &value);
    static void add(ArgList &args, TextMessageType value);
    static void add(ArgList &args, TextMarkupType value);
    static void add(ArgList &args, const GlobalPermissions &value);
    static void add(ArgList &args, const RoomPermissions &value);
    static void add(ArgList &args, const TextMessageBroadcastRecipients &value);

    // Byte arrays print as their length, enumerations as their names, permission sets as their own text.
    static void print(DebugStringBuilder &builder, const char *label, qint64 value);
    static void print(DebugStringBuilder &builder, const char *label, bool value);
    static void print(DebugStringBuilder &builder, const char *label, const QString &value);
    static void print(DebugStringBuilder &builder, const char *label, const QByteArray &value);
    static void print(DebugStringBuilder &builder, const char *label, const QList<qint64> &value);
    static void print(DebugStringBuilder &builder, const char *label, TextMessageType value);
    static void print(DebugStringBuilder &builder, const char *label, TextMarkupType value);
    static void print(DebugStringBuilder &builder, const char *label, const GlobalPermissions &value);
    static void print(DebugStringBuilder &builder, const char *label, const RoomPermissions &value);
    static void print(DebugStringBuilder &builder, const char *label, const TextMessageBroadcastRecipients &value);

    // The value a field holds in a null message: zero, false or empty, the first markup and the plain type.
    template<class T>
    static T nullValue()
    {
        if constexpr (std::is_same_v<T, TextMessageType>)
            return T(T::Regular);
        else if constexpr (std::is_same_v<T, TextMarkupType>)
            return T(T::TextPlain);
        else
            return T();
    }
};

} // namespace client_server_protocol
