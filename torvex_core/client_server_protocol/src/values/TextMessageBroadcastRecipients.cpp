/*
 * Carries the recipients of a broadcast to bytes and back as four positional fields: user list,
 * all-users flag, room list, all-rooms flag. Both directions treat empty bytes as the null value,
 * and reading returns the object itself instead of a success flag.
 */
#include "values/TextMessageBroadcastRecipients.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QMessageLogger>

// Lists and flags are stored independently: setting an all flag does not clear the list beside it.
// Empty lists with both flags false still make a non-null value.
TextMessageBroadcastRecipients::TextMessageBroadcastRecipients(const QList<qint64> &userIdsToSendTo,
                                                               bool isSendToAllUsers,
                                                               const QList<qint64> &roomIdsToSendTo,
                                                               bool isSendToAllRooms)
    : m_isNull(false)
    , m_userIdsToSendTo(userIdsToSendTo)
    , m_isSendToAllUsers(isSendToAllUsers)
    , m_roomIdsToSendTo(roomIdsToSendTo)
    , m_isSendToAllRooms(isSendToAllRooms)
{
}

TextMessageBroadcastRecipients TextMessageBroadcastRecipients::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return TextMessageBroadcastRecipients();
    ArgReader reader(bytes);
    // Read into locals in the order toByteArray writes them; each flag follows the list it belongs
    // to.
    const QList<qint64> userIdsToSendTo = reader.readInt64Vector();
    const bool isSendToAllUsers = reader.readBool();
    const QList<qint64> roomIdsToSendTo = reader.readInt64Vector();
    const bool isSendToAllRooms = reader.readBool();
    if (reader.hasError()) {
        // A logger built directly carries no file, line or function, unlike the qCritical macro.
        QMessageLogger().critical() << reader.errorText();
        return TextMessageBroadcastRecipients();
    }
    return TextMessageBroadcastRecipients(userIdsToSendTo, isSendToAllUsers, roomIdsToSendTo, isSendToAllRooms);
}

QByteArray TextMessageBroadcastRecipients::toByteArray() const
{
    // Tests the null mark and not the lists, so a value that names nobody is still written out as
    // a record.
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.addInt64Vector(m_userIdsToSendTo);
    args.addBool(m_isSendToAllUsers);
    args.addInt64Vector(m_roomIdsToSendTo);
    args.addBool(m_isSendToAllRooms);
    return args.toByteArray();
}

QString TextMessageBroadcastRecipients::toString() const
{
    DebugStringBuilder builder(QStringLiteral("TextMessageBroadcastRecipients"));
    // Printed first, since a null value and one that names nobody would otherwise give the same
    // text.
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64Vector(QStringLiteral("m_userIdsToSendTo"), m_userIdsToSendTo);
    builder.addBool(QStringLiteral("m_isSendToAllUsers"), m_isSendToAllUsers);
    builder.addInt64Vector(QStringLiteral("m_roomIdsToSendTo"), m_roomIdsToSendTo);
    builder.addBool(QStringLiteral("m_isSendToAllRooms"), m_isSendToAllRooms);
    return builder.toString();
}
